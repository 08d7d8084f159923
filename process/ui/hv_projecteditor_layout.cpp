// Building the editor's window: groups, controls and actions.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "controls/ui/qv_compext_labeledit.h"
#include "frame/hv_common_edition.h"
#include "frame/hv_common_units.h"
#include "process/ui/hv_projecteditor.h"
#include "process/ui/hv_projecteditor_form.h"
#include "process/ui/hv_projecteditor_picture.h"
#include "process/hv_projecteditor_res.h"
#include "process/ui/hv_projecteditor_ui.h"

namespace res = hv_projecteditor_res;
namespace form = hv_projecteditor_form;
using namespace pe::ui;

// Every action goes into alEditor with a caption resource and a handler. A third lambda, where
// given, is a condition read from the current state: acClearProjectGraph's holds only while
// ProjectDef().GraphFileName is not empty. This must run before CreateCommonGroups and the other
// builders, because their buttons are bound to the action pointers set here.
void TfHVProjectEditor::CreateActions()
{
    alEditor = new qv::TQVActionList(this);
    acSave = alEditor->Add(form::acsave, [this] { acSaveExecute(); });
    acCancel = alEditor->Add(form::accancel, [this] { acCancelExecute(); });
    acClose = alEditor->Add(form::acclose, [this] { close(); });
    acSaveAs = alEditor->Add(form::acsaveas, [] {});
    acSetProjectGraph = alEditor->Add(form::acsetprojectgraph, [this] { acSetProjectGraphExecute(); });
    acClearProjectGraph = alEditor->Add(form::acclearprojectgraph, [this] { acClearProjectGraphExecute(); },
                                        [this] { return !ProjectDef().GraphFileName.isEmpty(); });
    // The chooser is optional, and with none set the action does nothing. It is offered the
    // checked kind and returns a preset or an empty optional. Only a returned preset reaches
    // ApplyOvenPreset, so an empty result leaves the form as it was.
    acOvenSel = alEditor->Add(form::acovensel, [this] {
        if (!OvenPresetChooser)
            return;
        if (const std::optional<TOvenPreset> preset = OvenPresetChooser(CheckedKind()))
            ApplyOvenPreset(*preset);
    });
    // Zone rows are rebuilt only when ReadZoneCount succeeds and has filled n. The condition
    // limits the action to the reflow oven and wave solder kinds, the two whose radio handlers
    // refresh the zone grid.
    acSetTempZoneAmount = alEditor->Add(
        form::acsettempzoneamount,
        [this] {
            int n = 0;
            if (ReadZoneCount(true, n))
                SetZoneRows(n);
        },
        [this] { return IsChecked(rbReflowOven) || IsChecked(rbWaveSolder); });
    // The three channel-count actions share one caption and differ only by the index passed on: 0
    // for reflow oven, 1 for wave solder and 2 for laminator. This is the numbering ShowKindPage
    // and FillChannelGrid use.
    acSetChannelCount = alEditor->Add(form::acsetchannelcount, [this] { SetChannelCountOf(0); });
    acSetWSChannelCount = alEditor->Add(form::acsetchannelcount, [this] { SetChannelCountOf(1); });
    acSetLMChannelCount = alEditor->Add(form::acsetchannelcount, [this] { SetChannelCountOf(2); });
    // The column chooser holds only while that kind has channels in ProjectDef(), for reflow oven
    // here and laminator below; the wave solder one has no condition.
    acROCustomStatColShowing = alEditor->Add(form::accustomstatcolshowing, [this] { ShowStatColChooser(0); },
                                             [this] { return !ProjectDef().ReflowOven.Channels.isEmpty(); });
    acWSCustomStatColShowing = alEditor->Add(form::accustomstatcolshowing, [this] { ShowStatColChooser(1); });
    acLMCustomStatColShowing = alEditor->Add(form::accustomstatcolshowing, [this] { ShowStatColChooser(2); },
                                             [this] { return !ProjectDef().Laminator.Channels.isEmpty(); });
}

// Builds the top row (kind radios, oven info, preset button), hands the middle groups to the other
// builders, then places the bottom buttons. No kind radio is checked here.
void TfHVProjectEditor::CreateCommonGroups()
{
    gbOvenType = Group(this, "gbOvenType", form::gboventype, {8, 4, 368, 52});
    rbReflowOven = Radio(gbOvenType, "rbReflowOven", form::rbreflowoven, {8, 22, 112, 22});
    rbWaveSolder = Radio(gbOvenType, "rbWaveSolder", form::rbwavesolder, {128, 22, 112, 22});
    rbLaminator = Radio(gbOvenType, "rbLaminator", form::rblaminator, {248, 22, 112, 22});
    // The button group is exclusive by default in Qt, so only one kind can be checked at a time.
    auto *kinds = new QButtonGroup(this);
    for (QRadioButton *b : {rbReflowOven, rbWaveSolder, rbLaminator})
        kinds->addButton(b);
    // Switching kind emits toggled on the old button with false and on the new one with true. Only
    // the true call acts, and nothing is done while showingKind_ is set. The laminator handler
    // below does not refresh the zone grid.
    connect(rbReflowOven, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !showingKind_) {
            ShowKindPage(0);
            RefreshZoneGrid();
        }
    });
    connect(rbWaveSolder, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !showingKind_) {
            ShowKindPage(1);
            RefreshZoneGrid();
        }
    });
    connect(rbLaminator, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !showingKind_)
            ShowKindPage(2);
    });

    gbOvenInfo = Group(this, "gbOvenInfo", form::gboveninfo, {384, 4, 432, 52});
    leManufacture = Edit(gbOvenInfo, "leManufacture", form::lemanufacture, QString(), {72, 22, 140, 24});
    leModel = Edit(gbOvenInfo, "leModel", form::lemodel, QString(), {284, 22, 140, 24});
    bOvenSel = Button(this, "bOvenSel", acOvenSel, {824, 20, 134, 30});

    CreateBasicGroup();
    CreatePictureGroup();
    CreateValidDataGroups();

    bSave = Button(this, "bSave", acSave, {648, 630, 96, 30});
    bClose = Button(this, "bClose", acClose, {754, 630, 96, 30});
    bCancel = Button(this, "bCancel", acCancel, {860, 630, 96, 30});
    bSaveAs = Button(this, "bSaveAs", acSaveAs, {540, 630, 96, 30});
    bSaveAs->setVisible(false);
}

void TfHVProjectEditor::CreateBasicGroup()
{
    gbBasicInf = Group(this, "gbBasicInf", form::gbbasicinf, {8, 60, 440, 236});
    leConveyorVelo = Edit(gbBasicInf, "leConveyorVelo", form::leconveyorvelo, QString(), {96, 24, 100, 24});
    // Velocity and conveyor length each get their own length-unit combo, built from the same pick
    // list.
    cmbLenUnit1 = Combo(gbBasicInf, "cmbLenUnit1", LengthUnitPickList(), {204, 24, 80, 24});
    auto *slash = new QLabel(QStringLiteral("/"), gbBasicInf);
    slash->setGeometry(290, 24, 10, 24);
    cmbTimeUnit = Combo(gbBasicInf, "cmbTimeUnit", TimeUnitPickList(), {304, 24, 70, 24});
    leConveyorLen = Edit(gbBasicInf, "leConveyorLen", form::leconveyorlen, QString(), {96, 56, 100, 24});
    cmbLenUnit2 = Combo(gbBasicInf, "cmbLenUnit2", LengthUnitPickList(), {204, 56, 80, 24});
    cbWSDoubleWave = Check(gbBasicInf, "cbWSDoubleWave", form::cbwsdoublewave, {300, 56, 120, 24});
    leTempZoneAmount = Edit(gbBasicInf, "leTempZoneAmount", form::letempzoneamount, QString(), {96, 88, 100, 24});
    leTempZoneAmount->setText(QStringLiteral("0"));   // no zones until the user sets them
    Button(gbBasicInf, "bSetTempZoneAmount", acSetTempZoneAmount, {204, 86, 80, 28});
    lROTempZoneType = new QLabel(form::lrotempzonetype, gbBasicInf);
    lROTempZoneType->setObjectName(QStringLiteral("lROTempZoneType"));
    lROTempZoneType->setGeometry(36, 124, 60, 24);
    rbROTZTypeSingle = Radio(gbBasicInf, "rbROTZTypeSingle", form::rbrotztypesingle, {96, 124, 90, 24});
    rbROTZTypeDual = Radio(gbBasicInf, "rbROTZTypeDual", form::rbrotztypedual, {190, 124, 100, 24});
    cbROSameTemp = Check(gbBasicInf, "cbROSameTemp", form::cbrosametemp, {296, 124, 130, 24});
    auto *zoneTypes = new QButtonGroup(gbBasicInf);
    zoneTypes->addButton(rbROTZTypeSingle);
    zoneTypes->addButton(rbROTZTypeDual);
    // Dual is checked before the toggled handlers below are connected, so setting this default
    // does not call RefreshZoneGrid.
    rbROTZTypeDual->setChecked(true);
    // A change of zone type unchecks one button and checks the other: only
    // the one checked refreshes, so a bad zone count is reported once.
    for (QAbstractButton *b : {static_cast<QAbstractButton *>(rbROTZTypeSingle),
                               static_cast<QAbstractButton *>(rbROTZTypeDual), static_cast<QAbstractButton *>(cbROSameTemp)})
        connect(b, &QAbstractButton::toggled, this, [this, b](bool on) {
            // cbROSameTemp refreshes on both states, since it has no partner button that turns on.
            if (!showingKind_ && (on || b == cbROSameTemp))
                RefreshZoneGrid();
        });
    leWSPresetSolderTemp = Edit(gbBasicInf, "leWSPresetSolderTemp", form::lewspresetsoldertemp, TempUnitName(),
                                {96, 160, 100, 24});
    leWaveSolderThresHold = Edit(gbBasicInf, "leWaveSolderThresHold", form::lewavesolderthreshold,
                                 TempUnitName(), {96, 192, 100, 24});

    gbTempZoneSetting = Group(this, "gbTempZoneSetting", form::gbtempzonesetting, {456, 60, 280, 236});
    auto *zoneUnit = new QLabel(form::ltempzonelenunit, gbTempZoneSetting);
    zoneUnit->setGeometry(10, 22, 90, 24);
    cmbTempZoneLenUnit = Combo(gbTempZoneSetting, "cmbTempZoneLenUnit", LengthUnitPickList(), {104, 22, 80, 24});
    sgTempZones = NewGrid(gbTempZoneSetting, "sgTempZones", {8, 52, 264, 176});
    // Row 0 of the zone grid is fixed and serves as its header row.
    sgTempZones->SetFixedRows(1);
}

void TfHVProjectEditor::CreatePictureGroup()
{
    gbProjectGraph = Group(this, "gbProjectGraph", form::gbprojectgraph, {824, 56, 134, 0});
    // This geometry replaces the rectangle passed to Group on the line above.
    gbProjectGraph->setGeometry(744, 60, 214, 252);
    iGraph = new TEditorPicture(gbProjectGraph);
    iGraph->setObjectName(QStringLiteral("iGraph"));
    iGraph->setGeometry(7, 22, 200, 183);
    // Markers show (and drag) only for a kind the edition enables.
    iGraph->markers = [this] {
        // The list is rebuilt from ProjectDef() on each call, so it reflects the kind checked at
        // the time of the call.
        const int32_t kind = CheckedKind();
        return IsMachineKindEnabled(kind) ? pe::SensorParamsOf(ProjectDef(), kind) : QVector<TSensorParam>();
    };
    iGraph->onMarkerMoved = [this](int index, pe::TMarkerPos pos) {
        // A drag writes the new position at that index into ProjectDef() through
        // pe::SetChannelPosition, for the kind checked now.
        pe::SetChannelPosition(ProjectDef(), CheckedKind(), index, pos);
    };
    Button(gbProjectGraph, "bSetProjectGraph", acSetProjectGraph, {7, 212, 98, 30});
    Button(gbProjectGraph, "bClearProjectGraph", acClearProjectGraph, {109, 212, 98, 30});
}

// Builds two matching rule groups, start and stop, from one table. They differ only in resources,
// object names, top and the member fields they are stored in.
void TfHVProjectEditor::CreateValidDataGroups()
{
    struct TRuleGroup {
        const char *name;
        const qv::TResString &origin;
        const qv::TResString &caption;
        const qv::TResString &byTemp;
        const qv::TResString &byTime;
        int top;
    };
    // With tops of 318 and 468 and a height of 144, the start group ends at 462, six pixels above
    // the stop group.
    const TRuleGroup groups[2] = {
        {"gbValidDataStartBy", form::rgvaliddatastartbyorigin, form::gbvaliddatastartby, form::rgvaliddatastartbytemp,
         form::rgvaliddatastartbytime, 318},
        {"gbValidDataStopBy", form::rgvaliddatastopbyorigin, form::gbvaliddatastopby, form::rgvaliddatastopbytemp,
         form::rgvaliddatastopbytime, 468},
    };
    // At the end of each pass, the conditional picks the start or stop member as the target of
    // each assignment.
    for (int g = 0; g < 2; ++g) {
        const bool start = g == 0;
        QGroupBox *box = Group(this, groups[g].name, groups[g].caption, {744, groups[g].top, 214, 144});
        const QString prefix = start ? QStringLiteral("rgValidDataStartBy") : QStringLiteral("rgValidDataStopBy");
        const QString edits = start ? QStringLiteral("leValidDataStartBy") : QStringLiteral("leValidDataStopBy");
        // Object names are joined from a prefix and a suffix and passed as Latin-1 bytes. For
        // example, rgValidDataStopBy plus Time gives rgValidDataStopByTime.
        QRadioButton *origin = Radio(box, (prefix + "Origin").toLatin1(), groups[g].origin, {8, 20, 190, 22});
        QRadioButton *byTemp = Radio(box, (prefix + "Temp").toLatin1(), groups[g].byTemp, {8, 44, 200, 22});
        TQVDualLabeledEdit *temp = Edit(box, (edits + "Temp").toLatin1(), QString(), TempUnitName(), {28, 68, 110, 22});
        QRadioButton *byTime = Radio(box, (prefix + "Time").toLatin1(), groups[g].byTime, {8, 92, 200, 22});
        TQVDualLabeledEdit *time = Edit(box, (edits + "Time").toLatin1(), QString(), TimeUnitNameOf(0), {28, 116, 110, 22});
        // Origin is the default rule. It is checked before the handlers are connected, so no
        // update runs here.
        origin->setChecked(true);
        auto *rules = new QButtonGroup(box);
        for (QRadioButton *b : {origin, byTemp, byTime}) {
            rules->addButton(b);
            // A switch emits toggled on both the old and the new button, so the update runs twice.
            // The lambda ignores the bool, so both calls are the same.
            connect(b, &QRadioButton::toggled, this, [this, start] { start ? UpdateStartByEdits() : UpdateStopByEdits(); });
        }
        (start ? gbValidDataStartBy : gbValidDataStopBy) = box;
        (start ? rgValidDataStartByOrigin : rgValidDataStopByOrigin) = origin;
        (start ? rgValidDataStartByTemp : rgValidDataStopByTemp) = byTemp;
        (start ? rgValidDataStartByTime : rgValidDataStopByTime) = byTime;
        (start ? leValidDataStartByTemp : leValidDataStopByTemp) = temp;
        (start ? leValidDataStartByTime : leValidDataStopByTime) = time;
    }
    // The default was set before connecting, so the edits are brought in line with it here by
    // hand.
    UpdateStartByEdits();
    UpdateStopByEdits();
}

// Adds a tab holding a grid, an editable channel-count combo and two buttons bound to the caller's
// actions. The grid and combo are handed back through the reference parameters, and their object
// names are left empty for the caller to set.
QWidget *TfHVProjectEditor::CreateChannelPage(QTabWidget *pages, const QString &caption, pe::TEditorGrid *&grid,
                                              QComboBox *&count, qv::TQVAction *setCount, qv::TQVAction *chooser)
{
    // The page has no parent until addTab adopts it into the tab widget.
    auto *page = new QWidget;
    pages->addTab(page, caption);
    grid = NewGrid(page, "", {8, 8, 520, 240});
    // The counts on offer are given as one comma-separated list.
    count = Combo(page, "", QStringLiteral("4,6,8,16,32"), {540, 8, 80, 24});
    count->setEditable(true);
    // A count is typed as a whole: no completing "3" to "32", and the pick
    // list keeps its own entries.
    count->setCompleter(nullptr);
    count->setInsertPolicy(QComboBox::NoInsert);
    count->setCurrentText(QStringLiteral("4"));
    Button(page, "", setCount, {540, 40, 120, 30});
    Button(page, "", chooser, {540, 76, 120, 30});
    return page;
}
