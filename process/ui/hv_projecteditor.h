/*
 * Declares the process editor dialog: its public controls, actions and the routines the other
 * parts of the editor call, with private methods grouped by stage (building, kind pages, loading,
 * saving, picture, channels, grid mechanics, zones and the per-kind statistic pages). The opener's
 * accessors return references into session_, so whatever the opener writes lands in the edit
 * session directly, and InitialProjectDef keeps the copy taken at first show. Machine kinds are
 * numbered 0 reflow oven, 1 wave soldering and 2 laminator throughout. A save reads the controls
 * into a copy and passes it to session_ only after every read succeeds.
 */
#pragma once
// TfHVProjectEditor: the modal editor of one process definition. The opener
// sets ProjectDef (through Session()), FileName and IsNew, calls
// LoadProjectToEditor, runs it and reads back Saved() and LastSavedProject().
// Its logic that needs no window lives in the hv_projecteditor_* units.
#include <QDialog>

#include <array>
#include <functional>
#include <optional>

#include "frame/hv_common_project.h"
#include "frame/hv_xmlstore_preset.h"
#include "platform/ui/qv_actionlist.h"
#include "process/ui/hv_projecteditor_gridcells.h"
#include "process/hv_projecteditor_rostats.h"
#include "process/hv_projecteditor_session.h"
#include "process/hv_projecteditor_validators.h"
#include "process/hv_projecteditor_wsfields.h"
#include "process/hv_projecteditor_zones.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TEditorPicture;
class TfHVCustomStatColShowing;
class TQVDualLabeledEdit;

class TfHVProjectEditor : public QDialog {
public:
    explicit TfHVProjectEditor(QWidget *parent = nullptr);
    ~TfHVProjectEditor() override;

    // ---- the opener's side ----
    TProjectDef &ProjectDef() { return session_.ProjectDef; }
    // Like ProjectDef, these are references into session_, so the opener assigns through them.
    QString &FileName() { return session_.FileName; }
    bool &IsNew() { return session_.IsNew; }
    bool Saved() const { return session_.Saved(); }
    // The record last written (what the opener takes back when Saved()).
    const TProjectDef &LastSavedProject() const { return session_.LastSaved(); }
    // Copied at the first show, after the opener has set ProjectDef; before that it is
    // default-constructed.
    const TProjectDef &InitialProjectDef() const { return initialProjectDef_; }

    // Opens the oven-presets manager as a chooser for a machine kind; the
    // chosen preset, or nothing. Replaceable (tests, the presets manager).
    std::function<std::optional<TOvenPreset>(int32_t kind)> OvenPresetChooser;
    // Runs the statistic-column chooser modally; tests drive it instead.
    std::function<void(TfHVCustomStatColShowing &)> StatColChooserRunner;

    // Overwrites ProjectDef with a cleared record whose kind is the first one the edition enables.
    void InitNewProject();
    void LoadProjectToEditor();
    // Takes 0, 1 or 2; any other value changes nothing.
    void ShowKindPage(int32_t kind);
    // Ignores hidden buttons and falls back to 0.
    int32_t CheckedKind() const;
    // Does nothing for a preset of a kind the edition disables; otherwise it switches to that
    // kind's page and writes the names, units, zone lengths or phase count, leaving the conveyor
    // velocity as it was.
    void ApplyOvenPreset(const TOvenPreset &preset);

    // ---- actions ----
    qv::TQVActionList *alEditor = nullptr;
    qv::TQVAction *acSave = nullptr, *acCancel = nullptr, *acClose = nullptr, *acSaveAs = nullptr;
    qv::TQVAction *acSetProjectGraph = nullptr, *acClearProjectGraph = nullptr, *acOvenSel = nullptr;
    qv::TQVAction *acSetTempZoneAmount = nullptr;
    qv::TQVAction *acSetChannelCount = nullptr, *acSetWSChannelCount = nullptr, *acSetLMChannelCount = nullptr;
    qv::TQVAction *acROCustomStatColShowing = nullptr, *acWSCustomStatColShowing = nullptr,
                  *acLMCustomStatColShowing = nullptr;

    // ---- controls ----
    QGroupBox *gbOvenType = nullptr, *gbOvenInfo = nullptr, *gbBasicInf = nullptr, *gbTempZoneSetting = nullptr;
    QGroupBox *gbLMBasicSetting = nullptr, *gbReflowProject = nullptr, *gbWaveProject = nullptr,
              *gbLaminatorProject = nullptr;
    QGroupBox *gbProjectGraph = nullptr, *gbValidDataStartBy = nullptr, *gbValidDataStopBy = nullptr;
    QRadioButton *rbReflowOven = nullptr, *rbWaveSolder = nullptr, *rbLaminator = nullptr;
    TQVDualLabeledEdit *leManufacture = nullptr, *leModel = nullptr;
    QPushButton *bOvenSel = nullptr;
    TQVDualLabeledEdit *leConveyorVelo = nullptr, *leConveyorLen = nullptr, *leTempZoneAmount = nullptr;
    QComboBox *cmbLenUnit1 = nullptr, *cmbTimeUnit = nullptr, *cmbLenUnit2 = nullptr, *cmbTempZoneLenUnit = nullptr;
    QCheckBox *cbWSDoubleWave = nullptr, *cbROSameTemp = nullptr;
    QLabel *lROTempZoneType = nullptr;
    QRadioButton *rbROTZTypeSingle = nullptr, *rbROTZTypeDual = nullptr;
    TQVDualLabeledEdit *leWSPresetSolderTemp = nullptr, *leWaveSolderThresHold = nullptr;
    // Zone rows start at row 1, and column 1 holds each zone's length.
    pe::TEditorGrid *sgTempZones = nullptr;
    QTabWidget *pcReflowProject = nullptr, *pcWaveProject = nullptr, *pcLMProject = nullptr;
    TEditorPicture *iGraph = nullptr;
    QRadioButton *rgValidDataStartByOrigin = nullptr, *rgValidDataStartByTemp = nullptr,
                 *rgValidDataStartByTime = nullptr;
    QRadioButton *rgValidDataStopByOrigin = nullptr, *rgValidDataStopByTemp = nullptr,
                 *rgValidDataStopByTime = nullptr;
    TQVDualLabeledEdit *leValidDataStartByTemp = nullptr, *leValidDataStartByTime = nullptr;
    TQVDualLabeledEdit *leValidDataStopByTemp = nullptr, *leValidDataStopByTime = nullptr;
    QPushButton *bSave = nullptr, *bClose = nullptr, *bCancel = nullptr, *bSaveAs = nullptr;

    // Laminator.
    QGroupBox *rgLMPhaseAmount = nullptr;
    QButtonGroup *rgLMPhaseButtons = nullptr;
    pe::TEditorGrid *sgLMPhaseSetting = nullptr;
    struct TLMPhasePage {
        QWidget *peakPage = nullptr, *abovePage = nullptr, *lamPage = nullptr;
        QCheckBox *cbShowPeakTemp = nullptr, *cbShowAboveTemp = nullptr, *cbShowLaminatTime = nullptr;
        TQVDualLabeledEdit *peakUpper = nullptr, *peakLower = nullptr;
        pe::TEditorGrid *sgAboveTemp = nullptr;
        qv::TQVAction *acAddAboveTemp = nullptr, *acRemoveAboveTemp = nullptr;
        TQVDualLabeledEdit *rangeTo = nullptr, *rangeFrom = nullptr, *timeUpper = nullptr, *timeLower = nullptr;
    };
    // One set of pages per laminator phase, indexed by phase.
    std::array<TLMPhasePage, 3> lmPhase;
    QWidget *tsLMChannelDef = nullptr;
    pe::TEditorGrid *sgLMChannelDef = nullptr;
    QComboBox *cmbLMChannelCount = nullptr;

    // Reflow statistic pages.
    QCheckBox *cbROShowHeatingTime = nullptr, *cbROShowAboveTemp = nullptr, *cbROShowCoolingTime = nullptr,
              *cbROShowTopTemp = nullptr, *cbROShowHeatingSlope = nullptr, *cbROShowCoolingSlope = nullptr,
              *cbROShowCurveValidTime = nullptr, *cbROShowPeakTempDiff = nullptr;
    pe::TEditorGrid *sgROHeatingTime = nullptr, *sgAboveTemp = nullptr, *sgCoolingTime = nullptr,
                    *sgHeatingSlope = nullptr, *sgCoolingSlope = nullptr;
    TQVDualLabeledEdit *leTopTempUpper = nullptr, *leTopTempLower = nullptr;
    TQVDualLabeledEdit *leCurveValidTimeUpper = nullptr, *leCurveValidTimeLower = nullptr;
    qv::TQVAction *acAddHeatingTime = nullptr, *acRemoveHeatingTime = nullptr, *acAddAboveTemp = nullptr,
                  *acRemoveAboveTemp = nullptr, *acAddCoolingTime = nullptr, *acRemoveCoolingTime = nullptr,
                  *acAddHeatingSlope = nullptr, *acRemoveHeatingSlope = nullptr, *acAddCoolingSlope = nullptr,
                  *acRemoveCoolingSlope = nullptr;
    // Wave statistic pages: the edits and show boxes by pe::TWSField and pe::TWSShow.
    std::array<TQVDualLabeledEdit *, pe::kWSFieldCount> wsEdits{};
    std::array<QCheckBox *, pe::kWSShowCount> wsShows{};

    // Reflow and wave channel pages.
    QWidget *tsROChannelDef = nullptr, *tsWSChannelDef = nullptr;
    pe::TEditorGrid *sgROChannelDef = nullptr, *sgWSChannelDef = nullptr;
    QComboBox *cmbChannelCount = nullptr, *cmbWSChannelCount = nullptr;

    // The cell of the last input failure.
    pe::TEditorGrid *MarkedGrid = nullptr;
    // Both are -1 while no cell is marked; ReportCellFailure sets them together with MarkedGrid.
    int MarkedCol = -1, MarkedRow = -1;

    // ---- routines other parts of the editor call ----
    void ReportFailure(const QString &message);
    // Each Report routine brings the control's tab page to front and focuses it before the
    // message; an empty message shows no box.
    void ReportEditFailure(const QString &message, QLineEdit *edit);
    void ReportComboFailure(const QString &message, QWidget *box);
    // col and row also become the marked cell, on both the editor and the grid.
    void ReportCellFailure(const QString &message, pe::TEditorGrid *grid, int col, int row);
    void ClearMarkedCell();
    void SetLMPhaseCount(int n);
    int LMPhaseCount() const;
    void DrawPicture();
    bool ReadZoneCount(bool messages, int &count);
    void SetZoneRows(int n);
    void RefreshZoneGrid();

protected:
    // Its setup runs once, on the first show.
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Window building.
    void CreateActions();
    void CreateCommonGroups();
    void CreateBasicGroup();
    void CreateValidDataGroups();
    void CreatePictureGroup();
    void CreateReflowGroup();
    void CreateWaveGroup();
    void CreateLaminatorGroups();
    void CreateLMPhasePages(int phase);
    QWidget *CreateChannelPage(QTabWidget *pages, const QString &caption, pe::TEditorGrid *&grid, QComboBox *&count,
                               qv::TQVAction *setCount, qv::TQVAction *chooser);
    // Shows only the kind buttons the edition enables, packed to the left, and hides every kind
    // page until one is chosen.
    void ApplyEdition();

    // Kind pages.
    void ShowReflowPage();
    void ShowWavePage();
    // Shared by kinds 0 and 1.
    void ShowConveyorKindPage(int32_t kind);
    void ShowLaminatorPage();
    void UpdateStartByEdits();
    void UpdateStopByEdits();
    void EnableLMPhasePages();

    // Loading.
    void LoadValidDataRules();
    // Exactly one pointer is non-null; ro is used whenever it is given.
    void LoadConveyorAndZones(const TReflowOvenProjectDef *ro, const TWaveSolderProjectDef *ws);
    void LoadLaminator();
    void LoadLMPhase(int n, const TLMPhase &phase);

    // Saving.
    void acSaveExecute();
    void acCancelExecute();
    bool ReadCommon(TProjectDef &work);
    bool ReadValidDataRule(bool start, TProjectDef &work);
    // The outputs can be partly written when it returns false.
    bool ReadConveyor(float &velo, int32_t &veloLen, int32_t &veloTime, float &len, int32_t &lenUnit);
    bool ReadReflowPages(TProjectDef &work);
    bool ReadWavePages(TProjectDef &work);
    bool ReadLaminatorPages(TProjectDef &work);
    bool ReadLMPhase(int n, TLMPhase &phase);
    void CommitOpenEdits();

    // Picture.
    void acSetProjectGraphExecute();
    void acClearProjectGraphExecute();
    void LoadDefaultPicture();

    // Channels.
    void SetChannelCountOf(int32_t kind);
    void SetChannelRows(int32_t kind, int n, bool afresh);
    void FillChannelGrid(int32_t kind);
    bool ReadChannelGrid(int32_t kind, TProjectDef &work);
    void ChooseChannelColor(int32_t kind, int row, int col);
    void ShowStatColChooser(int32_t kind);
    pe::TEditorGrid *ChannelGridOf(int32_t kind) const;
    QComboBox *ChannelCountBoxOf(int32_t kind) const;

    // Grid mechanics.
    void PrepareStatGrid(pe::TEditorGrid *grid, const std::array<QStringList, 2> &headers, const QStringList &tags,
                         bool clearsOnKeyUp);
    void PrepareAboveTempGrid(pe::TEditorGrid *grid);
    void FillStatRows(pe::TEditorGrid *grid, const QVector<pe::TStatRowFill> &rows);
    void RemoveEmptyStatRows(pe::TEditorGrid *grid, pe::TEmptyTest test);
    void CreateRowButtons(QWidget *page, pe::TEditorGrid *grid, pe::TEmptyTest test, QPoint at, qv::TQVAction *&add,
                          qv::TQVAction *&remove, std::function<bool()> allowed = {});

    // Zones of the reflow oven and wave soldering.
    void LoadZoneRows(const QVector<pe::TZoneRowFill> &rows);
    bool ZoneColumnsFit(int expected);
    void ReportGridFailure(const pe::TCellFailure &failure, pe::TEditorGrid *grid);
    void MirrorZoneTemp(int col, int row);

    // Reflow-oven pages.
    struct TROListPage {
        // One entry per reflow list page: which list it is, its show box, its grid and a function
        // returning whether the page is enabled.
        pe::TROList list;
        QCheckBox *show;
        pe::TEditorGrid *grid;
        bool (*enabled)();
    };
    // Five entries, one per reflow list page.
    std::array<TROListPage, 5> ROListPages() const;
    void CreateROListPage(pe::TROList list, const QString &caption, const char *showName, QCheckBox *&show,
                          const char *gridName, pe::TEditorGrid *&grid, qv::TQVAction *&add, qv::TQVAction *&remove,
                          bool (*enabled)());
    void PrepareROListGrid(pe::TROList list, pe::TEditorGrid *grid);
    void CreateROLimitPage(const QString &caption, const char *showName, QCheckBox *&show, const char *upperName,
                           TQVDualLabeledEdit *&upper, const char *lowerName, TQVDualLabeledEdit *&lower,
                           bool (*enabled)());
    void EnableROPages();
    void LoadReflowPages();
    bool ReadROZones(TReflowOvenProjectDef &ro);
    bool ReadROStatPages(TReflowOvenProjectDef &ro);
    bool ReadROLimitEdits(TQVDualLabeledEdit *upper, TQVDualLabeledEdit *lower, float &up, float &low);

    // Wave-soldering pages.
    void CreateWSPage(int page);
    void EnableWSPages();
    void LoadWavePages();
    bool ReadWSSolderTemps(TWaveSolderProjectDef &ws);
    bool ReadWSZones(TWaveSolderProjectDef &ws);

    // Owns the record, the file name and the new flag that the opener works with.
    pe::TEditSession session_;
    TProjectDef initialProjectDef_;
    // Set on the first show, so that setup never repeats.
    bool shown_ = false;
    // True only while ShowKindPage is switching pages.
    bool showingKind_ = false;
};
