// The profile prediction window and its hand-over with the analysis window.
#include "analysis/ui/hv_profileprediction.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSlider>

#include "analysis/ui/hv_dataanalysis.h"
#include "analysis/ui/hv_dataanalysis_ui.h"
#include "analysis/hv_profileprediction_res.h"
#include "controls/ui/qv_compext_chart.h"
#include "controls/ui/qv_compext_labeledit.h"
#include "frame/hv_common_units.h"
#include "platform/qv_format.h"
#include "platform/ui/qv_actionlist.h"
#include "platform/ui/qv_grid.h"
#include "platform/ui/qv_radiogroup.h"
#include "platform/ui/qv_stringgrid.h"
#include "process/ui/hv_projecteditor_ui.h"

using namespace hv_profileprediction_res;

// Set by the constructor and cleared by the destructor; OpenProfilePrediction reuses it only while
// it belongs to the same analysis window.
TfHVProfilePrediction *fHVProfilePrediction = nullptr;

namespace {

// Both index edits use this one format, so the measured and predicted values read alike.
QString PWIText(float pwi) { return qv::Format(fmt_pwi, {pwi}); }

} // namespace

// The analysis window is the QObject parent, so this window is deleted with it; the Tool flag
// keeps it above that window and working during its modal run.
TfHVProfilePrediction::TfHVProfilePrediction(TfHVDataAnalysis *analysisWindow)
    : QWidget(analysisWindow, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint |
                                  Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      AnalysisWindow(analysisWindow)
{
    // A later window for another analysis window takes this pointer over; the older one stays
    // alive under its own parent.
    fHVProfilePrediction = this;
    setWindowTitle(caption);
    QFont f = font();
    f.setFamily(UiFontName());
    f.setPixelSize(12);
    setFont(f);
    alMain = new qv::TQVActionList(this);
    acPrediction = alMain->Add(acprediction, [this] { Predict(); });
    acClose = alMain->Add(acclose, [this] { close(); });
    // Added to the widget so the actions' shortcuts work while this window has focus.
    for (qv::TQVAction *a : alMain->Actions())
        addAction(a);
    CreateLayout();
}

TfHVProfilePrediction::~TfHVProfilePrediction()
{
    // Only when still current: if a newer window took the pointer over, clearing it here would
    // lose that one.
    if (fHVProfilePrediction == this)
        fHVProfilePrediction = nullptr;
}

void TfHVProfilePrediction::CreateLayout()
{
    using namespace pe::ui;
    setFixedSize(470, 374);
    gbPWI = Group(this, "gbPWI", gbpwi, {8, 6, 454, 52});
    leOrgPWI = Edit(gbPWI, "leOrgPWI", leorgpwi, QString(), {72, 20, 110, 22});
    leNewPWI = Edit(gbPWI, "leNewPWI", lenewpwi, QString(), {300, 20, 110, 22});

    gbConveyorVelo = Group(this, "gbConveyorVelo", gbconveyorvelo, {8, 64, 454, 52});
    leOrgConveyorVelo = Edit(gbConveyorVelo, "leOrgConveyorVelo", leorgconveyorvelo, QString(), {48, 20, 100, 22});
    leNewConveyorVelo = Edit(gbConveyorVelo, "leNewConveyorVelo", lenewconveyorvelo, QString(), {276, 20, 100, 22});
    // The new speed edit is left writable; Predict reads the speed from it.
    leOrgPWI->setReadOnly(true);
    leNewPWI->setReadOnly(true);
    leOrgConveyorVelo->setReadOnly(true);

    gbTempZoneSetting = Group(this, "gbTempZoneSetting", gbtempzonesetting, {8, 122, 454, 210});
    sgTempZoneSetting = new qv::TQVStringGrid(gbTempZoneSetting);
    sgTempZoneSetting->setObjectName(QStringLiteral("sgTempZoneSetting"));
    sgTempZoneSetting->setGeometry(8, 20, 438, 182);
    // Editable as a whole; ShowSettings then marks every column but the two preset ones read-only.
    sgTempZoneSetting->SetEditable(true);

    bPrediction = Button(this, "bPrediction", acPrediction, {286, 340, 84, 26});
    bClose = Button(this, "bClose", acClose, {378, 340, 84, 26});
}

// Must run before ShowSettings, which shows NewSettings alongside the measured PredictionData.
void TfHVProfilePrediction::InitFromMeasured() { Prediction.InitFromMeasured(); }

void TfHVProfilePrediction::ShowSettings()
{
    const TPredictionData &m = Prediction.PredictionData;
    const TPredictionData &s = Prediction.NewSettings;
    const QString speed = Prediction.SpeedText();
    leOrgConveyorVelo->setText(speed);
    leNewConveyorVelo->setText(speed);
    leOrgConveyorVelo->SubLabelB()->SetCaption(SpeedUnitText({m.VeloUnitLen, m.VeloUnitTime}));
    leNewConveyorVelo->SubLabelB()->SetCaption(SpeedUnitText({s.VeloUnitLen, s.VeloUnitTime}));
    // The indexes belong to a prediction of the set before.
    leOrgPWI->clear();
    leNewPWI->clear();

    qv::TQVStringGrid &g = *sgTempZoneSetting;
    // Dropped before clearing, so an open cell editor cannot write its text into the rebuilt grid.
    g.CancelEditor();
    g.ClearCells();
    g.SetFixedRows(0);
    g.SetFixedCols(0);
    g.SetColCount(0);
    g.SetRowCount(0);
    const TZoneGridTexts texts = Prediction.ZoneGrid(CurrentDisplayUnits().TEMPUNIT);
    // With no zone rows the grid stays at 0 x 0.
    if (texts.Rows.isEmpty())
        return;
    // One extra row for the titles, e.g. 8 zones give 9 rows.
    g.SetRowCount(static_cast<int>(texts.Rows.size()) + 1);
    g.SetColCount(static_cast<int>(texts.Titles.size()));
    for (int c = 0; c < texts.Titles.size(); ++c) {
        qv::TQVGridColumn column;
        column.Title = texts.Titles[c];
        column.TitleAlignment = Qt::AlignCenter;
        column.Alignment = c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter;
        // Only the two preset columns accept typing.
        column.ReadOnly = c != texts.PresetCol(0) && c != texts.PresetCol(1);
        g.SetColumn(c, column);
        // Titles are also written into row 0, which becomes the fixed row below.
        g.SetCells(c, 0, texts.Titles[c]);
    }
    for (int r = 0; r < texts.Rows.size(); ++r)
        for (int c = 0; c < texts.Rows[r].size(); ++c)
            g.SetCells(c, r + 1, texts.Rows[r][c]);
    g.SetFixedRows(1);
    // The cursor starts in the first preset column of the first zone row.
    g.SetCurrentCell(texts.PresetCol(0), 1);
    // While hidden the columns are fitted in showEvent instead.
    if (isVisible())
        qv::FitGridColumnsToTitles(&g);
}

void TfHVProfilePrediction::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous shows, such as a restore after minimizing, keep the position and the saved
    // title.
    if (event->spontaneous())
        return;
    qv::Guarded("profile prediction", [this] {
        if (AnalysisWindow) {
            AnalysisWindow->rgXAxisMarkMode->setEnabled(false);
            // Kept so RestoreAnalysis can put the title back after the prediction curves are gone.
            SavedTitle = AnalysisWindow->scTempCurve->Title();
        }
        // The top-right corner of the screen.
        const QScreen *s = AnalysisWindow ? AnalysisWindow->screen() : screen();
        if (s) {
            const QRect r = s->geometry();
            // E.g. a screen at 0,0 of width 1920 and a frame 486 wide give x = 1434, y = 0.
            move(r.x() + r.width() - frameGeometry().width(), r.y());
        }
        qv::FitGridColumnsToTitles(sgTempZoneSetting);
    });
}

void TfHVProfilePrediction::closeEvent(QCloseEvent *event)
{
    // Restored before the base handler, so the chart shows the measured set once this window is
    // gone.
    qv::Guarded("profile prediction", [this] { RestoreAnalysis(); });
    QWidget::closeEvent(event);
}

void TfHVProfilePrediction::Predict()
{
    // A cell still in its editor is committed first, so its typed value is part of the run.
    sgTempZoneSetting->CommitEditor();
    TNewSettingsTexts typed;
    typed.Velo = leNewConveyorVelo->text();
    // Row 1 onwards skips the title row; every column is sent, read-only ones included.
    for (int r = 1; r < sgTempZoneSetting->RowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < sgTempZoneSetting->ColCount(); ++c)
            row << sgTempZoneSetting->Cells(c, r);
        typed.Rows << row;
    }
    TPredictionError error;
    // On refusal Run fills error and the chart keeps its present curves.
    if (!Prediction.Run(typed, error)) {
        ShowRefusal(error);
        return;
    }
    ShowResult();
}

void TfHVProfilePrediction::ShowRefusal(const TPredictionError &error)
{
    // A cell error (Col >= 0) wins over a speed error; with neither, only the message shows.
    if (error.Col >= 0) {
        sgTempZoneSetting->setFocus();
        sgTempZoneSetting->SetCurrentCell(error.Col, error.Row);
    } else if (error.Speed) {
        leNewConveyorVelo->setFocus();
        leNewConveyorVelo->selectAll();
    }
    ShowErrorMsg(error.Message);
}

void TfHVProfilePrediction::ShowResult()
{
    if (!AnalysisWindow)
        return;
    TfHVDataAnalysis &a = *AnalysisWindow;
    // So the axes grow to hold predicted curves that run beyond the measured ones.
    a.scTempCurve->SetAutoAdjustCoordField(true);
    {
        // The pause lasts to the closing brace, covering the whole curve swap.
        TRedrawPause pause(a.scTempCurve);
        a.ResetCurveControl();
        TChartCurves curves = PredictionCurves(a.Data, Prediction.Curves, a.tbarLineWidth->value());
        // Channels hidden in the analysis window stay hidden among the predicted curves.
        HideChannels(curves.Curves, a.HiddenChannels());
        // The chart at its final length first, so no curve grows twice.
        a.scTempCurve->SetCurvePoints(curves.Span.Points);
        a.AddCurves(curves.Curves);
        a.SetupAxesAndZoneLines();
    }
    a.ClearStatGrids();
    // The statistics refresh comes first, since it sets the MaxPWI and MaxPredictedPWI read below.
    a.RefreshStatistics();
    leOrgPWI->setText(PWIText(a.MaxPWI));
    leNewPWI->setText(PWIText(a.MaxPredictedPWI));
}

void TfHVProfilePrediction::RestoreAnalysis()
{
    if (!AnalysisWindow)
        return;
    TfHVDataAnalysis &a = *AnalysisWindow;
    const TAnalysisSet &set = a.Data;
    // The X mark mode is enabled again only with a loaded process whose OvenType is not 2.
    a.rgXAxisMarkMode->setEnabled(set.ProjectLoaded && set.ProjectDef.OvenType != 2);
    TRedrawPause pause(a.scTempCurve);
    a.RebuildChart();
    // Set after the rebuild, so the title the window saw when shown is the one left.
    a.scTempCurve->SetTitle(SavedTitle);
}

// ---- the analysis window's side ----

bool ProfilePredictionEnabled(const TfHVDataAnalysis &w)
{
    // Enabled only with both data and a process loaded and OvenType 0.
    return w.Data.DataLoaded && w.Data.ProjectLoaded && w.Data.ProjectDef.OvenType == 0;
}

void OpenProfilePrediction(TfHVDataAnalysis &w)
{
    // The prediction runs on the time axis: index 0 is forced and the choice locked until
    // RestoreAnalysis.
    qv::SetRadioIndex(w.rgXAxisMarkMode, 0);
    w.rgXAxisMarkMode->setEnabled(false);
    w.ApplyXAxisMode();
    TfHVProfilePrediction *p = fHVProfilePrediction;
    // A window of another analysis window is left to it; a new one is made with w as parent.
    if (!p || p->AnalysisWindow != &w)
        p = new TfHVProfilePrediction(&w);
    p->AnalysisWindow = &w;
    // Order matters: the measured set first, then the new settings from it, then both shown.
    p->Prediction.PredictionData = PredictionDataOf(w.Data);
    p->InitFromMeasured();
    p->ShowSettings();
    p->show();
    // Raised as well, since a reused window may already be shown behind others.
    p->raise();
}

void CloseProfilePrediction(TfHVDataAnalysis &w)
{
    // Only a shown window of w is closed, so closeEvent's restore runs once and only on w.
    if (fHVProfilePrediction && fHVProfilePrediction->AnalysisWindow == &w && fHVProfilePrediction->isVisible())
        fHVProfilePrediction->close();
}
