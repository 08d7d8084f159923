/*
 * A dialog for browsing recorded curve files. It shows a list of records with filter controls and
 * a preview chart beside it. Actions are created first and drive the buttons, while the list's
 * selection, header clicks and double clicks are wired to methods and actions. Every
 * non-spontaneous show resets the result and sorts by record time, newest first, then opens the
 * last history data path. Load accepts with SelectedFile set to the one selected path, and Close
 * rejects.
 */
#include "analysis/ui/hv_datasel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "analysis/hv_analysisset.h"
#include "analysis/hv_datasel_res.h"
#include "analysis/ui/hv_dataanalysis_ui.h"
#include "controls/ui/qv_compext_chart.h"
#include "frame/hv_common_datafile.h"
#include "frame/hv_common_settings.h"
#include "frame/hv_common_units.h"
#include "frame/hv_projectfile.h"
#include "frame/qvu_common.h"
#include "frame/ui/qvu_common_grid.h"
#include "platform/qv_msgsink.h"
#include "platform/ui/qv_actionlist.h"

using namespace hv_datasel_res;

namespace {

// Widths in the order of the header labels set in CreateLayout, one for each of the dcColumnCount
// columns.
constexpr int kColumnWidths[dcColumnCount] = {100, 150, 150, 80, 80, 70};

// Grid lines between the cells of the list.
class TGridLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Paints the item as usual, then its right and bottom edges in the mid colour. save and
    // restore keep the pen from leaking into the next item.
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(p, option, index);
        p->save();
        p->setPen(option.palette.color(QPalette::Mid));
        const QRect r = option.rect;
        p->drawLine(r.topRight(), r.bottomRight());
        p->drawLine(r.bottomLeft(), r.bottomRight());
        p->restore();
    }
};

// A bold label owned by parent.
QLabel *Header(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

// Actions come before the layout, which makes buttons from them. The chart setup follows the
// layout that creates scTempCurve, and acClear runs last, once every control exists.
TfHVDataSel::TfHVDataSel(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(caption);
    setFont(QFont(UiFontName()));
    resize(1000, 620);
    CreateActions();
    CreateLayout();
    SetupPreviewChart();
    ResetFilterCombos();
    acClear->Execute();
}

void TfHVDataSel::CreateActions()
{
    alDataSel = new qv::TQVActionList(this);
    acFilter = alDataSel->Add(acfilter, [this] { acFilterExecute(); });
    acClear = alDataSel->Add(acclear, [this] { acClearExecute(); });
    acSelectDataPath = alDataSel->Add(acselectdatapath, [this] {
        // An empty folder name, as from a cancelled choice, leaves the path unchanged.
        const QString folder = qv::MessageSink().FolderName(hint_selectdatapath, SysCfg.LASTHISDATAPATH);
        if (!folder.isEmpty())
            SetDataPath(folder);
    });
    acRestoreDefaultDataPath = alDataSel->Add(acrestoredefaultdatapath, [this] { SetDataPath(DataPath); });
    acRefresh = alDataSel->Add(acrefresh, [this] { acRefreshExecute(); });
    acLoad = alDataSel->Add(
        acload,
        [this] {
            // value(0) gives an empty string with nothing selected, but the check below allows
            // loading only with one selected path.
            SelectedFile = SelectedPaths().value(0);
            Accepted = true;
            accept();
        },
        [this] {
            // Loading needs exactly one selected path, and that path must be an existing file.
            const QStringList paths = SelectedPaths();
            return paths.size() == 1 && QFileInfo(paths[0]).isFile();
        });
    // Removing needs at least one selected path.
    acRemove = alDataSel->Add(acremove, [this] { acRemoveExecute(); }, [this] { return !SelectedPaths().isEmpty(); });
    acClose = alDataSel->Add(acclose, [this] {
        // Accepted is set before the dialog ends, so callers read it together with the result.
        Accepted = false;
        reject();
    });
}

void TfHVDataSel::CreateLayout()
{
    auto *root = new QVBoxLayout(this);
    auto *split = new QSplitter(Qt::Horizontal, this);
    auto *listSide = new QWidget(split);
    auto *lv = new QVBoxLayout(listSide);
    lv->setContentsMargins(0, 0, 0, 0);
    lv->addWidget(Header(lrecordlist, listSide));
    lvDataList = new QTreeWidget(listSide);
    lvDataList->setObjectName(QStringLiteral("lvDataList"));
    lvDataList->setColumnCount(dcColumnCount);
    lvDataList->setHeaderLabels({col_curvename, col_project, col_recordtime, col_line, col_oven, col_samplecount});
    for (int c = 0; c < dcColumnCount; ++c)
        lvDataList->setColumnWidth(c, kColumnWidths[c]);
    lvDataList->setRootIsDecorated(false);
    // Several rows can be selected, which acRemove uses; acLoad still needs exactly one.
    lvDataList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvDataList->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvDataList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvDataList->setUniformRowHeights(true);
    lvDataList->setItemDelegate(new TGridLineDelegate(lvDataList));
    lvDataList->header()->setSectionsClickable(true);
    lvDataList->header()->setStretchLastSection(false);
    lv->addWidget(lvDataList, 1);
    auto *previewSide = new QWidget(split);
    auto *pv = new QVBoxLayout(previewSide);
    pv->setContentsMargins(0, 0, 0, 0);
    pv->addWidget(Header(lcurvepreview, previewSide));
    scTempCurve = new TQVStaticCurve(previewSide);
    pv->addWidget(scTempCurve, 1);
    // The list side gets three parts of extra width for every two of the preview, starting at 640
    // and 360 pixels.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    split->setSizes({640, 360});
    root->addWidget(split, 1);

    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(new QLabel(lmcurrentpath, this));
    lCurrentPath = new QLabel(this);
    // Ignored width lets a long path be cut off rather than widen the dialog.
    lCurrentPath->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    pathRow->addWidget(lCurrentPath, 1);
    root->addLayout(pathRow);
    root->addWidget(CreateFilterGroup());

    auto *buttons = new QHBoxLayout;
    for (qv::TQVAction *a : {acSelectDataPath, acRestoreDefaultDataPath, acRefresh})
        buttons->addWidget(qv::ActionButton(this, a));
    buttons->addStretch(1);
    for (qv::TQVAction *a : {acLoad, acRemove, acClose})
        buttons->addWidget(qv::ActionButton(this, a));
    root->addLayout(buttons);

    connect(lvDataList->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { qv::Guarded("data browser", [&] { ColumnClicked(column); }); });
    connect(lvDataList, &QTreeWidget::itemSelectionChanged, this, GuardedSlot([this] { SelectionChanged(); }));
    // A double click runs the same action as the Load button.
    connect(lvDataList, &QTreeWidget::itemDoubleClicked, this, [this] { acLoad->Execute(); });
}

QWidget *TfHVDataSel::CreateFilterGroup()
{
    gbFilter = new QGroupBox(gbfilter, this);
    auto *row = new QHBoxLayout(gbFilter);
    // Adds a caption label and a combo of at least 120 pixels to the filter row and returns the
    // combo.
    const auto combo = [this, row](const QString &caption, const char *name) {
        row->addWidget(new QLabel(caption, gbFilter));
        auto *c = new QComboBox(gbFilter);
        c->setObjectName(QString::fromLatin1(name));
        c->setMinimumWidth(120);
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        row->addWidget(c);
        return c;
    };
    cmbProjectSel = combo(lfilterbyproject, "cmbProjectSel");
    cmbLineSel = combo(lfilterbylinename, "cmbLineSel");
    cmbOvenSel = combo(lfilterbyovenname, "cmbOvenSel");
    cbFilterByDate = new QCheckBox(cbfilterbydate, gbFilter);
    row->addWidget(cbFilterByDate);
    // Going through pointers to the members lets one block create and set up both date edits.
    for (QDateEdit **d : {&dtpDateFrom, &dtpDateTo}) {
        *d = new QDateEdit(gbFilter);
        (*d)->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        (*d)->setCalendarPopup(true);
        row->addWidget(*d);
    }
    row->addStretch(1);
    row->addWidget(qv::ActionButton(gbFilter, acFilter));
    row->addWidget(qv::ActionButton(gbFilter, acClear));
    return gbFilter;
}

// A view-only preview chart with 10 equal divisions, no vertical grid marks, the title on top,
// auto-scaled Y and the temperature unit on the Y axis.
void TfHVDataSel::SetupPreviewChart()
{
    TQVStaticCurve &c = *scTempCurve;
    c.SetCurveOperationMode(ecomView);
    SetEqualDivisionGrids(c, 10);
    c.CoordStyle().VerGridStyle().SetShowGridMark(false);
    c.SetShowTitleOn(etsShowOnTop);
    c.SetAutoAdjustCoordField(true);
    c.SetFocusCurveWhenSelected(true);
    SetChartFontName(c, UiFontName());
    c.CoordStyle().YAxisStyle().SetAxisMarkStr(TempUnitName());
    ClearPreview();
}

void TfHVDataSel::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A show event sent by the window system, such as on restoring a minimized dialog, keeps the
    // current path, sort and selection.
    if (event->spontaneous())
        return;
    qv::Guarded("data browser", [this] {
        Accepted = false;
        SelectedFile.clear();
        SortColumn = dcRecordTime;
        SortDescending = true;
        SetDataPath(SysCfg.LASTHISDATAPATH);
        AutoSizeListViewColumns(lvDataList);
    });
}

// Returns the preview to an empty chart of two points with Y 0..100.
void TfHVDataSel::ClearPreview()
{
    TQVStaticCurve &c = *scTempCurve;
    TRedrawPause pause(scTempCurve);
    c.SetTitle(QString());
    c.Curves().Clear();
    c.GuideLines().Clear();
    c.SetCurvePoints(2);
    c.SetCoordYMin(0);
    c.SetCoordYMax(100);
    c.RestoreView();
}

// Loads a curve file and, only if that works, its companion project. The preview flags are reset
// first, so a failed load leaves both false. Returns whether the curve data loaded.
bool TfHVDataSel::PreviewFile(const QString &Path)
{
    PreviewDataLoaded = false;
    PreviewProjectLoaded = false;
    ClearProjectDef(PreviewProject);
    PreviewDataLoaded = LoadCurveDataFile(Path, PreviewData);
    if (PreviewDataLoaded)
        PreviewProjectLoaded = LoadProjectFile(CompanionProjectFile(Path), PreviewProject);
    // The definition is cleared again after a failed project load, so colours never come from a
    // partly read or previous project.
    if (!PreviewProjectLoaded)
        ClearProjectDef(PreviewProject);
    ShowPreview();
    return PreviewDataLoaded;
}

void TfHVDataSel::ShowPreview()
{
    // A preview needs loaded data with at least two samples; otherwise the chart is left as it is.
    if (!PreviewDataLoaded || PreviewData.SampleCount < 2)
        return;
    TQVStaticCurve &c = *scTempCurve;
    TRedrawPause pause(scTempCurve);
    c.SetCurvePoints(PreviewData.SampleCount);
    const int32_t unit = CurrentDisplayUnits().TEMPUNIT;
    for (const TChannelData &channel : PreviewData.Channels) {
        TQVCurve *curve = c.Curves().Add();
        curve->SetTag(channel.ChannelId);
        // The colours the analysis window gives the channel.
        curve->LineStyle().SetColor(static_cast<TColor>(ChannelColor(PreviewProject, channel.ChannelId)));
        const float *samples = channel.Samples.constData();
        // A channel with fewer samples than SampleCount fills only its own. For example, 480
        // samples on a 500-point chart give 480 values.
        const int n = std::min(c.CurvePoints(), static_cast<int>(channel.Samples.size()));
        // Each stored Celsius sample is converted to the current display unit as it is filled in.
        curve->FillValuesBy(n, [samples, unit](int i) { return CelsiusToDisplay(samples[i], unit); });
    }
    c.AutoAdjustCoord(true, 100, 0);
    c.RestoreView();
}
