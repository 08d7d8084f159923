#pragma once
// The analysis window: one recorded curve set with the process it was
// recorded for: the curves of the valid range, the zone or laminator time
// lines, the title, the channel list, the process picture with its sensor
// markers, and the statistics grid. The computation lives in window-free
// units (hv_analysisset, hv_chartcurves, hv_zonelines, hv_statistics); this
// window shows it.
//
// Files: hv_dataanalysis.cpp (creation, show, opener), _layout (controls and
// actions), _load (loading, curves, lines, title, picture), _stat
// (statistics grid), _channels (channel list and settings), _marks (chart
// mark texts), _actions (the tool bar's actions and the windows they
// open), _guides (curve modes, guide lines, time lines, chart events).
#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QVector>

#include <cstdint>

#include "analysis/hv_analysisguides.h"
#include "analysis/hv_analysisset.h"
#include "analysis/hv_chartcurves.h"
#include "analysis/hv_statistics.h"
#include "report/hv_print_handover.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QSlider;
class QSplitter;
class QStatusBar;
class QToolBar;
class QToolButton;
class TQVStaticCurve;
class TColorButton;
class TfHVGuideLine;
class TImageBox;

namespace qv {
class ICanvas;
class TQVAction;
class TQVActionList;
class TQVStringGrid;
} // namespace qv

class TfHVDataAnalysis : public QDialog {
public:
    explicit TfHVDataAnalysis(QWidget *parent = nullptr);
    ~TfHVDataAnalysis() override;

    // Loads a curve set and its process and rebuilds everything; true when
    // the curve data file was read (the window is empty otherwise).
    bool LoadDataFile(const QString &Path);
    // LoadDataFile on a file the user asked for; tells the user when it does
    // not read.
    bool OpenDataFile(const QString &Path);

    // ---- rebuild operations ----
    void ResetCurveControl();
    void ClearChannelGrid();
    void ClearStatGrids();
    void ClearProjectPicture();
    void FillChannelGrid();
    void CalcValidDataRange();
    void SetupCurves();
    void SetupAxesAndZoneLines();
    void BuildCurveTitle();
    void DrawProjectPicture();
    void ApplyXAxisMode();
    void ApplyTimeUnit();
    void RefreshStatistics();
    // The chart built anew from the curve set (after a change of process,
    // axis settings or zone-line settings): curves, lines and title; the
    // channel list's choice applied; the statistics refreshed.
    void RebuildChart();
    void ShowStatGrid();
    void ShowZoneStatGrid();
    // The reflow zone table (sgROStatData2), as the report takes it.
    qv::TQVStringGrid *ZoneStatGrid() const { return sgROStatData2; }

    // Adds one curve (display values from its °C values); with Resize the
    // chart grows to it, with OwnEnd it ends at its own last value.
    void SetCurveSeriesData(const TCurveData &Curve, bool Resize, bool OwnEnd);
    // Several curves at once, their values filled on several threads.
    void SetCurveSeriesData(const QVector<TCurveData> &Curves, bool Resize, bool OwnEnd);
    // Built curves into the chart as it is, their own points noted.
    void AddCurves(const QVector<TChartCurve> &Curves);
    int32_t ChannelColor(int ChannelNo) const;
    int FindChannelDefIndex(int ChannelNo) const;
    QString ChannelDefName(int ChannelNo) const;
    int32_t ChannelRowColor(int Row) const;
    // The chart curve of a statistics row; false when the row has none or
    // the chart no longer holds that curve.
    bool CurveOfStatRow(int Row, int &CurveIndex) const;
    // Shows or hides every curve of a channel (measured and predicted);
    // true when a curve matched.
    bool SetChannelVisible(int ChannelNo, bool Visible);
    // The channel list's check marks applied to the curves.
    void ApplyChannelChecks();
    // The channel numbers the channel list leaves unchecked.
    QVector<int> HiddenChannels() const;

    // ---- conversions (point index 0 is the first sample of the valid range) ----
    float SampleTime(int Index) const;
    qv::TDateTime SampleClockTime(int Index) const;
    bool TimeToSampleIndex(float Seconds, int &Index) const;
    float SampleDistance(int Index) const;
    float SampleDisplayDistance(int Index) const;
    int DistanceToSampleIndex(float Mm) const;
    QString FormatDuration(float Seconds) const;

    void ResetMaxPWI();
    void TrackMaxPWI(float Value);
    void TrackMaxPredictedPWI(float Value);

    // ---- state ----
    // The curve set, its process, the valid range and the axis settings
    // (DataFilePath, DataLoaded, ProjectFilePath, ProjectDef, ProjectLoaded,
    // DevData, ValidFirst, ValidLast, AxisSettings).
    TAnalysisSet Data;
    QImage ProjectPicture;
    QString PWICaption;
    QString PredictedPWICaption;
    QVector<TStatRowMapEntry> StatRowMap;
    QVector<TStatCellMark> FlaggedCells;
    bool ShowPWI = false;
    float MaxPWI = 0;
    float MaxPredictedPWI = 0;
    // Own points of each chart curve, in curve order; the rest is padding.
    QVector<int> CurveRealPoints;

    // ---- exports, guide lines, chart events and the windows it opens ----
    // The laminator time lines of the chart with their process time points.
    QVector<TLMTimeLineRef> LMTimeLines;
    // Where the mouse was last released on the chart.
    QPoint ChartMouse;
    // The statistics grid's rows as the export writes them: row 0 the
    // channel title and the column titles, then the cells.
    QVector<QStringList> StatGridTexts() const;
    // Font colours of the statistics cells for the report.
    QVector<QVector<int32_t>> CellMarks() const;
    // What the report window is handed.
    THVPrintHandOver PrintHandOver() const;
    // One of the five curve modes checked, its hint in the status bar.
    void SelectCurveMode(qv::TQVAction *mode);
    void ClearCurrentValueColumn();
    void scTempCurveClick();

    // ---- controls ----
    qv::TQVActionList *alMain = nullptr;
    qv::TQVAction *acLoadData = nullptr;
    qv::TQVAction *acLoadDataFromFile = nullptr;
    qv::TQVAction *acProject = nullptr;
    qv::TQVAction *acPrint = nullptr;
    qv::TQVAction *acClose = nullptr;
    qv::TQVAction *acFileInf = nullptr;
    qv::TQVAction *acExportCurveData = nullptr;
    qv::TQVAction *acSaveAs = nullptr;
    qv::TQVAction *acExportStatData = nullptr;
    qv::TQVAction *acProfilePrediction = nullptr;
    qv::TQVAction *acSwitchROStatGrid = nullptr;
    qv::TQVAction *acViewCurve = nullptr;
    qv::TQVAction *acZoomCurve = nullptr;
    qv::TQVAction *acPanCurve = nullptr;
    qv::TQVAction *acGuideLine = nullptr;
    qv::TQVAction *acLMGuideLine = nullptr;
    qv::TQVAction *acClearGuideLine = nullptr;
    qv::TQVAction *acSetCurveCoord = nullptr;
    qv::TQVAction *acSelectAllChannel = nullptr;
    qv::TQVAction *acSelectInvertChannel = nullptr;

    QToolBar *tbMain = nullptr;
    QSplitter *spCurveStat = nullptr;
    TQVStaticCurve *scTempCurve = nullptr;
    QLabel *pStatDataHeader = nullptr;
    QToolButton *bSwitchROStatGrid = nullptr;
    qv::TQVStringGrid *sgStatData = nullptr;
    qv::TQVStringGrid *sgROStatData2 = nullptr;
    QCheckBox *cbShowTempZoneLine = nullptr;
    TColorButton *cbTempZoneLineColor = nullptr;
    QCheckBox *cbShowRefValue = nullptr;
    QCheckBox *cbShowPWI = nullptr;
    QSlider *tbarLineWidth = nullptr;
    QGroupBox *rgXAxisMarkMode = nullptr;
    QGroupBox *rgTimeUnit = nullptr;
    qv::TQVStringGrid *sgChannelList = nullptr;
    TImageBox *iGraph = nullptr;
    QStatusBar *sbarHint = nullptr;
    QLabel *sbarHintPanel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateActions();
    void CreateLayout();
    QWidget *CreateCurveArea();
    QWidget *CreateRightColumn();
    void SetupChart();
    void SetupGrids();
    void BindControls();
    void BindChartMarks();
    void BindStatGridDrawing();
    void BindActions();
    void BindCurveModes();
    void BindChartEvents();
    void acLoadDataExecute();
    void acLoadDataFromFileExecute();
    void acProjectExecute();
    void acPrintExecute();
    void acFileInfExecute();
    // A save dialog for a file of Kind, opened where such a file was saved
    // last, else in the set's folder.
    QString AskSaveName(const QString &Title, const QString &Kind, const QString &Filter) const;
    void ExportCsv(const QByteArray &Bytes, const QString &FileName);
    void acExportCurveDataExecute();
    void acExportStatDataExecute();
    void acSaveAsExecute();
    void acSetCurveCoordExecute();
    void acClearGuideLineExecute();
    // The process the editor saved, taken over with its chart and statistics.
    void TakeEditedProject(const TProjectDef &Def);
    // The guide-line dialog's result applied to a new (both -1), horizontal or vertical line.
    void ApplyGuideLine(const TfHVGuideLine &Dialog, int HorLine, int VerLine);
    bool LaminatorTimeLinesActive() const;
    void TimeLineMoving(int Line, int Point, bool &Accept);
    void TimeLineMoved(int Line, int Point);
    void DrawPWICaption(qv::ICanvas &Canvas);
    void sgStatDataClick();
    void ChannelChecked(int Row);
    void SelectAllChannels();
    void InvertChannelSelection();
    void ShowTempZoneLineChanged();
    void TempZoneLineColorChanged();
    void LineWidthChanged();
    void ShowRefValueChanged();
    void ShowPWIChanged();
    void SizeProjectPicture();
    void UpdateXAxisCaption();
    void FillStatGrid(const TStatTable &table);
    void FillZoneStatGrid(const TZoneStatTable &table);
    // One statistics run into the grids; what it has to tell the user.
    QStringList RunStatistics();
    bool FRefreshing = false;
    bool FRefreshPending = false;
    // The curves in °C of the last refresh, whose buffers the next one refills.
    QVector<TStatCurve> FStatCurves;
};

// The open analysis window, or null.
extern TfHVDataAnalysis *fHVDataAnalysis;

// The launcher's opener: creates the window, loads dataFile when it is not
// empty, removes the minimise button, runs it modally and frees it.
void OpenDataAnalysis(const QString &dataFile);
