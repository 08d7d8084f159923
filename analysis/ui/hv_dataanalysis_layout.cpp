// The analysis window's controls and actions.
#include "analysis/ui/hv_dataanalysis.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "analysis/hv_dataanalysis_res.h"
#include "analysis/ui/hv_dataanalysis_ui.h"
#include "controls/ui/qv_compext_chart.h"
#include "frame/hv_common_units.h"
#include "platform/ui/qv_actionlist.h"
#include "platform/ui/qv_radiogroup.h"
#include "platform/ui/qv_stringgrid.h"

using namespace hv_dataanalysis_res;

namespace {

// Fixed width of the right-hand column. It also sets the project image's height to three quarters
// of it, 177 px.
constexpr int kRightColumnWidth = 236;
constexpr int kStatusPanelWidth = 300;

// The header line of a panel, as the panels of the right column show it.
QLabel *PanelHeader(const QString &text, QWidget *parent)
{
    auto *header = new QLabel(text, parent);
    header->setAlignment(Qt::AlignCenter);
    header->setFrameShape(QFrame::Panel);
    header->setFrameShadow(QFrame::Raised);
    header->setAutoFillBackground(true);
    header->setMinimumHeight(22);
    QFont f = header->font();
    f.setBold(true);
    header->setFont(f);
    return header;
}

// Builds a text-only button that expands horizontally, so buttons sharing a row split its width.
QToolButton *ActionButton(qv::TQVAction *action, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

} // namespace

// Must run before CreateLayout, whose toolbar and buttons take these actions. BindCurveModes later
// replaces the placeholder handlers of the mode actions.
void TfHVDataAnalysis::CreateActions()
{
    alMain = new qv::TQVActionList(this);
    // Actions without their handlers yet stay disabled.
    auto add = [this](const QString &text) { return alMain->Add(text, {}, [] { return false; }); };
    acLoadData = add(acloaddata);
    acLoadDataFromFile = add(acloaddata);
    acProject = add(acproject);
    acPrint = add(acprint);
    acClose = alMain->Add(acclose, [this] { close(); });
    acFileInf = add(acfileinf);
    acExportCurveData = add(acexportcurvedata);
    acSaveAs = add(acsaveas);
    acExportStatData = add(acexportstatdata);
    acProfilePrediction = add(acprofileprediction);
    // Whichever statistics grid is hidden is shown. The visibility of the second grid decides
    // which way to switch.
    acSwitchROStatGrid = alMain->Add(acswitchrostatgrid, [this] {
        if (sgROStatData2->isVisible())
            ShowStatGrid();
        else
            ShowZoneStatGrid();
    });
    acSwitchROStatGrid->setEnabled(false);
    acViewCurve = add(acviewcurve);
    acZoomCurve = add(aczoomcurve);
    acPanCurve = add(acpancurve);
    acGuideLine = add(acguideline);
    acLMGuideLine = add(aclmguideline);
    acClearGuideLine = add(acclearguideline);
    acSetCurveCoord = add(acsetcurvecoord);
    for (qv::TQVAction *a : {acViewCurve, acZoomCurve, acPanCurve, acGuideLine, acLMGuideLine})
        a->setCheckable(true);
    // View mode starts checked, matching the ecomView mode that SetupChart gives the chart.
    acViewCurve->setChecked(true);
    // The null check is needed because this can run before CreateRightColumn has created the
    // channel grid.
    const auto hasRows = [this] { return sgChannelList && sgChannelList->RowCount() > 0; };
    acSelectAllChannel = alMain->Add(acselectallchannel, [this] { SelectAllChannels(); }, hasRows);
    acSelectInvertChannel = alMain->Add(acselectinvertchannel, [this] { InvertChannelSelection(); }, hasRows);
    // The actions are added to the window itself, so their shortcuts work while it has focus.
    for (qv::TQVAction *a : alMain->Actions())
        addAction(a);
}

void TfHVDataAnalysis::CreateLayout()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    tbMain = new QToolBar(this);
    tbMain->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (qv::TQVAction *a : {acLoadData, acProject, acPrint, acClose, acFileInf, acExportCurveData, acSaveAs,
                             acExportStatData, acProfilePrediction})
        tbMain->addAction(a);
    root->addWidget(tbMain);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(2, 2, 2, 2);
    body->setSpacing(4);
    // The curve area takes all spare width. The right column keeps its fixed width.
    body->addWidget(CreateCurveArea(), 1);
    body->addWidget(CreateRightColumn());
    root->addLayout(body, 1);

    sbarHint = new QStatusBar(this);
    sbarHint->setSizeGripEnabled(false);
    sbarHintPanel = new QLabel(sbarHint);
    sbarHintPanel->setMinimumWidth(kStatusPanelWidth);   // a longer hint takes the rest of the bar
    sbarHint->addWidget(sbarHintPanel, 1);
    root->addWidget(sbarHint);
}

QWidget *TfHVDataAnalysis::CreateCurveArea()
{
    spCurveStat = new QSplitter(Qt::Vertical, this);
    scTempCurve = new TQVStaticCurve(spCurveStat);
    scTempCurve->setMinimumHeight(200);

    auto *statPanel = new QWidget(spCurveStat);
    auto *v = new QVBoxLayout(statPanel);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *headerRow = new QHBoxLayout;
    pStatDataHeader = PanelHeader(title_statdata, statPanel);
    headerRow->addWidget(pStatDataHeader, 1);
    bSwitchROStatGrid = new QToolButton(statPanel);
    bSwitchROStatGrid->setDefaultAction(acSwitchROStatGrid);
    bSwitchROStatGrid->setVisible(false);
    headerRow->addWidget(bSwitchROStatGrid);
    v->addLayout(headerRow);
    sgStatData = new qv::TQVStringGrid(statPanel);
    // The second statistics grid sits in the same panel, hidden. acSwitchROStatGrid swaps the two
    // grids.
    sgROStatData2 = new qv::TQVStringGrid(statPanel);
    sgROStatData2->setVisible(false);
    v->addWidget(sgStatData, 1);
    v->addWidget(sgROStatData2, 1);

    spCurveStat->addWidget(scTempCurve);
    spCurveStat->addWidget(statPanel);
    // Room for a dozen rows of statistics under the curves.
    spCurveStat->setStretchFactor(0, 3);
    spCurveStat->setStretchFactor(1, 2);
    // The starting heights of 420 and 280 follow the same 3:2 ratio as the stretch factors.
    spCurveStat->setSizes({420, 280});
    return spCurveStat;
}

QWidget *TfHVDataAnalysis::CreateRightColumn()
{
    auto *column = new QWidget(this);
    column->setFixedWidth(kRightColumnWidth);
    auto *v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);

    v->addWidget(PanelHeader(pcurvecontrol, column));
    // The curve tool bar, in two rows.
    auto *modes = new QGridLayout;
    modes->setSpacing(2);
    qv::TQVAction *const order[] = {acViewCurve,   acZoomCurve,      acPanCurve,     acGuideLine,
                                    acLMGuideLine, acClearGuideLine, acSetCurveCoord};
    for (int i = 0; i < 7; ++i)
        modes->addWidget(ActionButton(order[i], column), i / 4, i % 4, 1, i == 6 ? 2 : 1);
    v->addLayout(modes);

    cbShowTempZoneLine = new QCheckBox(cbshowtempzoneline, column);
    v->addWidget(cbShowTempZoneLine);
    auto *colorRow = new QHBoxLayout;
    colorRow->addWidget(new QLabel(ltempzonelinecolor, column));
    cbTempZoneLineColor = new TColorButton(column);
    colorRow->addWidget(cbTempZoneLineColor);
    colorRow->addStretch(1);
    v->addLayout(colorRow);
    auto *refRow = new QHBoxLayout;
    cbShowRefValue = new QCheckBox(cbshowrefvalue, column);
    cbShowPWI = new QCheckBox(cbshowpwi, column);
    // Disabled until ShowRefValueChanged sees reference values ticked.
    cbShowPWI->setEnabled(false);
    refRow->addWidget(cbShowRefValue);
    refRow->addWidget(cbShowPWI);
    refRow->addStretch(1);
    v->addLayout(refRow);
    auto *widthRow = new QHBoxLayout;
    widthRow->addWidget(new QLabel(llinewidth, column));
    tbarLineWidth = new QSlider(Qt::Horizontal, column);
    // Widths 1 and 2 are the only slider values passed to CurveLineWidth.
    tbarLineWidth->setRange(1, 2);
    tbarLineWidth->setValue(1);
    tbarLineWidth->setPageStep(1);
    tbarLineWidth->setTickPosition(QSlider::TicksBelow);
    widthRow->addWidget(tbarLineWidth, 1);
    v->addLayout(widthRow);
    auto *radios = new QHBoxLayout;
    // Created with no items.
    rgXAxisMarkMode = qv::RadioGroup(column, rgxaxismarkmode, {});
    rgTimeUnit = qv::RadioGroup(column, rgtimeunit, {});
    radios->addWidget(rgXAxisMarkMode);
    radios->addWidget(rgTimeUnit);
    v->addLayout(radios);

    auto *channelHeader = new QHBoxLayout;
    channelHeader->addWidget(PanelHeader(pchannelselect, column), 1);
    channelHeader->addWidget(ActionButton(acSelectAllChannel, column), 0);
    channelHeader->addWidget(ActionButton(acSelectInvertChannel, column), 0);
    v->addLayout(channelHeader);
    sgChannelList = new qv::TQVStringGrid(column);
    v->addWidget(sgChannelList, 1);

    v->addWidget(PanelHeader(pprojectgraph, column));
    iGraph = new TImageBox(column);
    iGraph->setFixedHeight(kRightColumnWidth * 3 / 4);
    // The window filters the image box's events itself.
    iGraph->installEventFilter(this);
    v->addWidget(iGraph);
    return column;
}

void TfHVDataAnalysis::SetupChart()
{
    TQVStaticCurve &c = *scTempCurve;
    SetChartFontName(c, UiFontName());
    c.SetCurveOperationMode(ecomView);
    c.MouseTrace = true;
    c.ShowCrossLine = true;
    c.MouseCursorValueHint = true;
    c.ShowTraceValue = true;
    // The chart is drawn with 10 equal grid divisions.
    SetEqualDivisionGrids(c, 10);
    c.SetAutoAdjustCoordField(true);
    c.Memo().SetVisible(true);
    c.Memo().SetHorAlignment(tmhaRight);
    c.Memo().SetVerAlignment(tmvaTop);
    c.GuideLines().ShowHorGuideLineMark = true;
    c.GuideLines().ShowVerGuideLineMark = true;
    c.SetShowTitleOn(etsShowOnTop);
    c.SetTitleSpace(4);
    // The Y axis caption is the temperature unit name. The X caption is set by UpdateXAxisCaption.
    c.CoordStyle().YAxisStyle().SetAxisMarkStr(TempUnitName());
}

void TfHVDataAnalysis::SetupGrids()
{
    // Both statistics grids start as a single fixed title cell and are sized as statistics are
    // filled in.
    for (qv::TQVStringGrid *g : {sgStatData, sgROStatData2}) {
        g->SetFixedRows(1);
        g->SetFixedCols(1);
        g->SetRowCount(1);
        g->SetColCount(1);
        g->SetRowSelect(false);
    }
    // Two-line column titles.
    sgStatData->SetRowHeight(0, 2 * sgStatData->DefaultRowHeight());

    qv::TQVStringGrid &c = *sgChannelList;
    c.SetFixedRows(0);
    c.SetFixedCols(0);
    // Four columns: tick, number, name and colour, as filled by FillChannelGrid.
    c.SetColCount(4);
    c.SetRowCount(0);
    c.SetEditable(true);
    qv::TQVGridColumn check;
    check.Alignment = Qt::AlignCenter;
    check.CheckBox = true;
    c.SetColumn(0, check);
    qv::TQVGridColumn text;
    // Only the tick column stays editable, so OnCellEdited fires only for column 0.
    text.ReadOnly = true;
    text.Alignment = Qt::AlignCenter;
    c.SetColumn(1, text);
    // The same column settings are reused, with left alignment, for the name and colour columns.
    text.Alignment = Qt::AlignLeft | Qt::AlignVCenter;
    c.SetColumn(2, text);
    c.SetColumn(3, text);
    // The widths sum to 212 px, which fits inside the 236 px column.
    c.SetColWidth(0, 24);
    c.SetColWidth(1, 36);
    c.SetColWidth(2, 112);
    c.SetColWidth(3, 40);
}
