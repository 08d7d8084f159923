// Loading a curve set, its curves, zone lines, title and process picture.
#include "analysis/ui/hv_dataanalysis.h"

#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QToolButton>

#include <cmath>

#include "analysis/ui/hv_dataanalysis_ui.h"
#include "analysis/ui/hv_profileprediction.h"
#include "analysis/hv_chartcurves.h"
#include "analysis/hv_zonelines.h"
#include "controls/ui/qv_compext_chart.h"
#include "frame/hv_common_marker.h"
#include "frame/hv_common_settings.h"
#include "frame/hv_common_units.h"
#include "platform/ui/qv_actionlist.h"
#include "platform/ui/qv_radiogroup.h"
#include "platform/ui/qv_stringgrid.h"
#include "process/hv_projecteditor_markers.h"

namespace {

constexpr float kZoneLineWidth = 0.6f;   // mm

} // namespace

// Runs the whole load in a fixed order. It first clears the curves, channel grid, statistics and
// picture under one redraw pause. It then loads Path into Data and, only on success, rebuilds
// everything from it. On failure the window stays cleared with the mark mode disabled. Returns
// what LoadAnalysisSet returned.
bool TfHVDataAnalysis::LoadDataFile(const QString &Path)
{
    // A shown prediction belongs to the set before: back to it first.
    CloseProfilePrediction(*this);
    acSwitchROStatGrid->setEnabled(false);
    bool loaded = false;
    {
        // One pause for the whole block: the nested pauses in the called methods leave redrawing
        // off, so the chart repaints once when the block closes. That happens before
        // alMain->UpdateAll refreshes the actions.
        TRedrawPause pause(scTempCurve);
        ResetCurveControl();
        ClearChannelGrid();
        ClearStatGrids();
        ClearProjectPicture();
        // Every control is emptied before loading, so a failed load never shows parts of the
        // previous set next to nothing.
        loaded = LoadAnalysisSet(Path, Data);
        if (loaded) {
            // The zone table is offered only when a project came with the set and its OvenType is
            // 0.
            acSwitchROStatGrid->setEnabled(Data.ProjectLoaded && Data.ProjectDef.OvenType == 0);
            // Time marks from the start, so the axis caption cannot keep a
            // distance unit from the set before.
            qv::SetRadioIndex(rgXAxisMarkMode, 0);
            UpdateXAxisCaption();
            // The choice of mark mode stays open only with a loaded project whose OvenType is not
            // 2.
            rgXAxisMarkMode->setEnabled(Data.ProjectLoaded && Data.ProjectDef.OvenType != 2);
            FillChannelGrid();
            BuildCurveTitle();
            // Reset to default settings before SetupCurves reads them, so the grid step and Y
            // range of the previous set don't carry over.
            Data.AxisSettings = CurveAxisSettings();
            // Curves must exist before RefreshStatistics, which reads them back from
            // scTempCurve->Curves() and CurveRealPoints.
            SetupCurves();
            RefreshStatistics();
            DrawProjectPicture();
        } else {
            rgXAxisMarkMode->setEnabled(false);
        }
        // Runs in both branches, so the button always matches the action's enabled state.
        bSwitchROStatGrid->setVisible(acSwitchROStatGrid->isEnabled());
    }
    // Runs after the pause block has ended.
    alMain->UpdateAll();
    return loaded;
}

// Returns the chart to its start: no title, curves, guide lines or memo, two points and Y 0..100.
// CurveRealPoints is cleared together with the curves because AddCurves fills both, and
// RunStatistics reads them side by side.
void TfHVDataAnalysis::ResetCurveControl()
{
    // Nested inside LoadDataFile's and RebuildChart's pauses, it leaves redrawing off at its end
    // because the outer pause found it off.
    TRedrawPause pause(scTempCurve);
    scTempCurve->SetTitle(QString());
    scTempCurve->Curves().Clear();
    CurveRealPoints.clear();
    scTempCurve->GuideLines().Clear();
    scTempCurve->SetCurvePoints(2);
    scTempCurve->SetCoordYMin(0);
    scTempCurve->SetCoordYMax(100);
    scTempCurve->Memo().SetLines({});
    scTempCurve->RestoreView();
    sbarHintPanel->clear();
}

void TfHVDataAnalysis::ClearProjectPicture()
{
    // An image box without a bitmap has nothing to clear.
    if (iGraph->Bitmap.isNull())
        return;
    QPainter p(&iGraph->Bitmap);
    ClearCanvasArea(p, iGraph->Bitmap.width(), iGraph->Bitmap.height());
    // Painting on the bitmap is finished before the widget is asked to repaint from it.
    p.end();
    iGraph->update();
}

void TfHVDataAnalysis::CalcValidDataRange() { ::CalcValidDataRange(Data); }

// Gets the visible span from AxisSpan, given the current point count. It then sets the X grid and
// adds the channel curves, and fixes or auto-scales Y. It always ends by adding the zone lines,
// even when no curve was added.
void TfHVDataAnalysis::SetupCurves()
{
    TRedrawPause pause(scTempCurve);
    CalcValidDataRange();
    const TChartSpan span = AxisSpan(Data, scTempCurve->CurvePoints());
    scTempCurve->SetCurvePoints(span.Points);
    scTempCurve->SetDrawCurveTo(span.DrawTo);
    TQVSCVerGridStyle &grid = scTempCurve->CoordStyle().VerGridStyle();
    const CurveAxisSettings &a = Data.AxisSettings;
    // A fixed grid step needs mode 1 and a positive step. For example, mode 1 with step 0 falls
    // back to 10 equal divisions.
    if (a.XGridMode == 1 && a.XGridStep > 0) {
        grid.SetGridResMode(egrmFixedValue);
        grid.SetGridRes(a.XGridStep);
    } else {
        grid.SetGridResMode(egrmEquallyDivide);
        grid.SetGridRes(10);
    }
    // With one point or fewer no curves are added and the Y range is left as ResetCurveControl set
    // it.
    if (scTempCurve->CurvePoints() > 1) {
        AddCurves(ChannelCurves(Data, span, CurveLineWidth(tbarLineWidth->value(), false)).Curves);
        // A fixed range needs YMax above YMin, both converted to the display unit. Equal or
        // reversed limits fall back to auto scaling.
        if (a.YRangeMode == 1 && a.YMax > a.YMin) {
            scTempCurve->SetAutoAdjustCoordField(false);
            scTempCurve->SetCoordYMax(ToDisplayTemp(a.YMax));
            scTempCurve->SetCoordYMin(ToDisplayTemp(a.YMin));
        } else {
            scTempCurve->SetAutoAdjustCoordField(true);
            scTempCurve->AutoAdjustCoord(true, 100, 0);
        }
        scTempCurve->RestoreView();
    }
    SetupAxesAndZoneLines();
}

// Curves are added in the current temperature display unit, and CurveRealPoints is updated
// alongside for the statistics.
void TfHVDataAnalysis::AddCurves(const QVector<TChartCurve> &Curves)
{
    AddChartCurves(scTempCurve->Curves(), scTempCurve->CurvePoints(), Curves, CurrentDisplayUnits().TEMPUNIT,
                   CurveRealPoints);
}

// A single curve is wrapped in a one-element vector for the overload below.
void TfHVDataAnalysis::SetCurveSeriesData(const TCurveData &Curve, bool Resize, bool OwnEnd)
{
    SetCurveSeriesData(QVector<TCurveData>{Curve}, Resize, OwnEnd);
}

// With Resize, the chart's point count only grows, up to the longest curve. For example, 400
// points with curves of 300 and 450 values become 450 points, while a longest curve of 350 leaves
// 400.
void TfHVDataAnalysis::SetCurveSeriesData(const QVector<TCurveData> &Curves, bool Resize, bool OwnEnd)
{
    if (Resize) {
        int longest = 0;
        for (const TCurveData &c : Curves)
            longest = std::max(longest, static_cast<int>(c.Values.size()));
        if (longest > scTempCurve->CurvePoints())
            scTempCurve->SetCurvePoints(longest);
    }
    AddCurves(ChartCurvesOf(Curves, OwnEnd));
}

void TfHVDataAnalysis::SetupAxesAndZoneLines()
{
    // Without a project no zone lines are added, and existing guide lines are kept.
    if (!Data.ProjectLoaded)
        return;
    TRedrawPause pause(scTempCurve);
    TQVSCGuideLines &lines = scTempCurve->GuideLines();
    // Only LMTimeLines is rebuilt here; guide lines are appended. LoadDataFile and RebuildChart
    // clear them beforehand through ResetCurveControl.
    LMTimeLines.clear();
    for (const TZoneLine &z : ProcessZoneLines(Data)) {
        TQVSCGuideLine *g = nullptr;
        if (z.Vertical) {
            TQVSCVerGuideLine *v = lines.AddVerGuideLine(z.PointIndex);
            v->SetLocked(z.Locked);
            // Only vertical lines with a phase of 0 or more are recorded in LMTimeLines, with
            // their phase and time point.
            if (z.Phase >= 0)
                LMTimeLines.append({v, z.Phase, z.TimePoint});
            g = v;
        } else {
            TQVSCHorGuideLine *h = lines.AddHorGuideLine(static_cast<float>(z.Value));
            // A horizontal zone line covers only the samples from StartIndex to EndIndex, not the
            // full width.
            h->SetFullLength(false);
            h->StartIndex = z.StartIndex;
            h->EndIndex = z.EndIndex;
            g = h;
        }
        g->LineStyle().SetColor(SysCfg.TEMPAREALINECOLOR);
        g->LineStyle().SetStyle(psSolid);
        g->LineStyle().SetVisible(SysCfg.SHOWTEMPAREALINE);
        g->LineStyle().SetWidth(kZoneLineWidth);
        // The mark handlers in BindChartMarks give text only to lines tagged kUserGuideLineTag,
        // and they tell lines apart by this tag.
        g->SetTag(1);
    }
}

void TfHVDataAnalysis::BuildCurveTitle() { scTempCurve->SetTitle(::BuildCurveTitle(Data)); }

// Draws the project's picture fitted into the bitmap, then its sensor markers. It draws nothing
// when there is no project or bitmap, or when the picture fails to load; the bitmap then stays as
// ClearProjectPicture left it.
void TfHVDataAnalysis::DrawProjectPicture()
{
    if (!Data.ProjectLoaded || iGraph->Bitmap.isNull() ||
        !LoadPictureToBitmap(Data.ProjectDef.GraphFileName, ProjectPicture))
        return;
    QPainter p(&iGraph->Bitmap);
    // The same rectangle goes to DrawPictureFit and to each DrawSensorMarker, so the markers are
    // placed against the area the picture was fitted to.
    TRect fitted{0, 0, iGraph->Bitmap.width(), iGraph->Bitmap.height()};
    DrawPictureFit(p, ProjectPicture, {0, 0, ProjectPicture.width(), ProjectPicture.height()}, pe::kPictureMargin,
                   fitted);
    const QVector<TSensorParam> markers = pe::SensorParamsOf(Data.ProjectDef, Data.ProjectDef.OvenType);
    // From the last definition to the first, so the first marker lies on top.
    for (auto it = markers.crbegin(); it != markers.crend(); ++it)
        DrawSensorMarker(p, fitted, *it);
    p.end();
    iGraph->update();
}

// Rebuilds the chart from the Data already loaded, without reading the file again. Channel checks
// are applied after SetupCurves has created the curves they act on.
void TfHVDataAnalysis::RebuildChart()
{
    {
        TRedrawPause pause(scTempCurve);
        ResetCurveControl();
        BuildCurveTitle();
        SetupCurves();
        ApplyChannelChecks();
    }
    // Statistics run after the pause has ended, so the chart has repainted before any message box
    // that RefreshStatistics opens.
    ClearStatGrids();
    RefreshStatistics();
}

// These members forward to the free functions of the same name over Data or its ProjectDef. The ::
// prefix picks the free function rather than calling the member again.
int32_t TfHVDataAnalysis::ChannelColor(int ChannelNo) const { return ::ChannelColor(Data.ProjectDef, ChannelNo); }

int TfHVDataAnalysis::FindChannelDefIndex(int ChannelNo) const
{
    return ::FindChannelDefIndex(Data.ProjectDef, ChannelNo);
}

QString TfHVDataAnalysis::ChannelDefName(int ChannelNo) const
{
    return ::ChannelDefName(Data.ProjectDef, ChannelNo);
}

float TfHVDataAnalysis::SampleTime(int Index) const { return ::SampleTime(Data, Index); }
qv::TDateTime TfHVDataAnalysis::SampleClockTime(int Index) const { return ::SampleClockTime(Data, Index); }
bool TfHVDataAnalysis::TimeToSampleIndex(float Seconds, int &Index) const
{
    return ::TimeToSampleIndex(Data, Seconds, Index);
}
float TfHVDataAnalysis::SampleDistance(int Index) const { return ::SampleDistance(Data, Index); }
float TfHVDataAnalysis::SampleDisplayDistance(int Index) const { return ::SampleDisplayDistance(Data, Index); }
int TfHVDataAnalysis::DistanceToSampleIndex(float Mm) const { return ::DistanceToSampleIndex(Data, Mm); }
QString TfHVDataAnalysis::FormatDuration(float Seconds) const { return ::FormatDuration(Seconds); }

void TfHVDataAnalysis::ResetMaxPWI()
{
    MaxPWI = 0;
    MaxPredictedPWI = 0;
}

// Keeps the value of largest magnitude together with its sign. For example, with MaxPWI at -80, a
// Value of 60 leaves -80 and a Value of -90 replaces it. A tie keeps the earlier value.
void TfHVDataAnalysis::TrackMaxPWI(float Value)
{
    if (std::fabs(Value) > std::fabs(MaxPWI))
        MaxPWI = Value;
}

void TfHVDataAnalysis::TrackMaxPredictedPWI(float Value)
{
    if (std::fabs(Value) > std::fabs(MaxPredictedPWI))
        MaxPredictedPWI = Value;
}
