// Building the laminator groups of the editor.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include "controls/ui/qv_compext_labeledit.h"
#include "frame/hv_common_edition.h"
#include "frame/hv_common_res.h"
#include "frame/hv_common_units.h"
#include "process/ui/hv_projecteditor.h"
#include "process/ui/hv_projecteditor_form.h"
#include "process/hv_projecteditor_res.h"
#include "process/hv_projecteditor_rows.h"
#include "process/ui/hv_projecteditor_lmitems.h"
#include "process/ui/hv_projecteditor_ui.h"

namespace res = hv_projecteditor_res;
namespace cres = hv_common_res;
namespace form = hv_projecteditor_form;
using namespace pe::ui;

namespace {

// Holds one entry per zero-based phase: the edition queries for the phase and its three items, and
// the tab captions for those items.
struct TLMItemQueries {
    bool (*phase)();
    bool (*peak)();
    bool (*above)();
    bool (*laminat)();
    const qv::TResString *peakCaption, *aboveCaption, *laminatCaption;
};

const TLMItemQueries kLMItems[3] = {
    {IsLMPhase1Enabled, IsLMP1PeakTempEnabled, IsLMP1AboveTempEnabled, IsLMP1LaminatTimeEnabled,
     &cres::prj_lm_p1_peaktemp, &cres::prj_lm_p1_abovetemp, &cres::prj_lm_p1_laminattime},
    {IsLMPhase2Enabled, IsLMP2PeakTempEnabled, IsLMP2AboveTempEnabled, IsLMP2LaminatTimeEnabled,
     &cres::prj_lm_p2_peaktemp, &cres::prj_lm_p2_abovetemp, &cres::prj_lm_p2_laminattime},
    {IsLMPhase3Enabled, IsLMP3PeakTempEnabled, IsLMP3AboveTempEnabled, IsLMP3LaminatTimeEnabled,
     &cres::prj_lm_p3_peaktemp, &cres::prj_lm_p3_abovetemp, &cres::prj_lm_p3_laminattime},
};

QByteArray Name(const char *format, int phase)
{
    // Substitutes the phase number for %1. For example, ("cbLMP%1ShowPeakTemp", 2) gives
    // cbLMP2ShowPeakTemp.
    return QString::fromLatin1(format).arg(phase).toLatin1();
}

} // namespace

// phase must be 0, 1 or 2, since it indexes the three-entry table unchecked.
bool LMPeakEnabled(int phase) { return kLMItems[phase].peak(); }
bool LMAboveEnabled(int phase) { return kLMItems[phase].above(); }
bool LMLaminatEnabled(int phase) { return kLMItems[phase].laminat(); }
bool LMPhaseEnabled(int phase) { return kLMItems[phase].phase(); }

void TfHVProjectEditor::CreateLaminatorGroups()
{
    gbLMBasicSetting = Group(this, "gbLMBasicSetting", form::gbbasicinf, {8, 60, 728, 236});
    rgLMPhaseAmount = Group(gbLMBasicSetting, "rgLMPhaseAmount", form::rglmphaseamount, {8, 20, 90, 120});
    // StrongFocus lets the group box itself take focus, which ReadLaminatorPages uses when no
    // phase count is chosen.
    rgLMPhaseAmount->setFocusPolicy(Qt::StrongFocus);
    rgLMPhaseButtons = new QButtonGroup(rgLMPhaseAmount);
    // Radios are added only up to the first disabled phase, each with its zero-based index as id.
    // If phase 2 is disabled, only one radio exists even when phase 3 is enabled.
    for (int i = 0; i < 3; ++i) {
        if (!LMPhaseEnabled(i))
            break;
        QRadioButton *b = Radio(rgLMPhaseAmount, "", QString::number(i + 1), {12, 22 + 30 * i, 60, 24});
        rgLMPhaseButtons->addButton(b, i);
    }
    // idClicked comes from clicks, not from checks set in code, so SetCheckedQuiet calls do not
    // re-enter SetLMPhaseCount.
    connect(rgLMPhaseButtons, &QButtonGroup::idClicked, this, [this](int id) { SetLMPhaseCount(id + 1); });
    sgLMPhaseSetting = NewGrid(gbLMBasicSetting, "sgLMPhaseSetting", {106, 20, 420, 206});

    gbLaminatorProject = Group(this, "gbLaminatorProject", form::gbprojectsetting, {8, 300, 728, 322});
    pcLMProject = new QTabWidget(gbLaminatorProject);
    pcLMProject->setObjectName(QStringLiteral("pcLMProject"));
    pcLMProject->setGeometry(8, 20, 712, 294);
    // Pages are built for all three phases, but CreateLMPhasePages adds tabs only for enabled
    // items. The channel tab follows them.
    for (int phase = 0; phase < 3; ++phase)
        CreateLMPhasePages(phase);
    tsLMChannelDef = CreateChannelPage(pcLMProject, cres::prj_lm_channeldef, sgLMChannelDef, cmbLMChannelCount,
                                       acSetLMChannelCount, acLMCustomStatColShowing);
    // Names are set here because CreateChannelPage leaves them empty.
    sgLMChannelDef->setObjectName(QStringLiteral("sgLMChannelDef"));
    cmbLMChannelCount->setObjectName(QStringLiteral("cmbLMChannelCount"));
    pcLMProject->setCurrentIndex(0);
}

void TfHVProjectEditor::CreateLMPhasePages(int phase)
{
    // Builds the peak, above-temperature and laminating-time pages of one phase. Each page has a
    // show box whose toggling reruns EnableLMPhasePages.
    TLMPhasePage &pg = lmPhase[phase];
    const int n = phase + 1;
    const QString show = form::cbshowstatcol;
    // Phase 3's limits are dual-labelled edits, phases 1 and 2 labelled ones:
    // they look alike here, their names differ.
    const char *editPrefix = phase == 2 ? "dleLMP%1" : "leLMP%1";
    // The prefix keeps %1 through the join, and Name fills in n. For example, phase 2 with
    // PeakTempUpper gives dleLMP3PeakTempUpper.
    auto edit = [&](QWidget *page, const char *suffix, const QString &caption, const QString &unit, int top) {
        return Edit(page, Name((QString::fromLatin1(editPrefix) + QString::fromLatin1(suffix)).toLatin1(), n),
                    caption, unit, {96, top, 110, 24});
    };

    pg.peakPage = new QWidget;
    pg.cbShowPeakTemp = Check(pg.peakPage, Name("cbLMP%1ShowPeakTemp", n), show, {12, 10, 200, 24});
    pg.peakUpper = edit(pg.peakPage, "PeakTempUpper", form::letempupper, TempUnitName(), 44);
    pg.peakLower = edit(pg.peakPage, "PeakTempLower", form::letemplower, TempUnitName(), 76);
    connect(pg.cbShowPeakTemp, &QCheckBox::toggled, this, [this] { EnableLMPhasePages(); });

    pg.abovePage = new QWidget;
    pg.cbShowAboveTemp = Check(pg.abovePage, Name("cbLMP%1ShowAboveTemp", n), show, {12, 10, 200, 24});
    pg.sgAboveTemp = NewGrid(pg.abovePage, Name("sgLMP%1AboveTemp", n), {12, 68, 420, 180});
    CreateRowButtons(pg.abovePage, pg.sgAboveTemp, pe::TEmptyTest::kRow, {12, 40}, pg.acAddAboveTemp,
                     pg.acRemoveAboveTemp);
    connect(pg.cbShowAboveTemp, &QCheckBox::toggled, this, [this] { EnableLMPhasePages(); });

    pg.lamPage = new QWidget;
    pg.cbShowLaminatTime = Check(pg.lamPage, Name("cbLMP%1ShowLaminatTime", n), show, {12, 10, 200, 24});
    pg.rangeTo = edit(pg.lamPage, "LaminatTimeTempRangeTo", form::letempupper, TempUnitName(), 44);
    pg.rangeFrom = edit(pg.lamPage, "LaminatTimeTempRangeFrom", form::letemplower, TempUnitName(), 76);
    pg.timeUpper = edit(pg.lamPage, "LaminatTimeUpperLimit", form::letimeupper, TimeUnitName(), 108);
    pg.timeLower = edit(pg.lamPage, "LaminatTimeLowerLimit", form::letimelower, TimeUnitName(), 140);
    connect(pg.cbShowLaminatTime, &QCheckBox::toggled, this, [this] { EnableLMPhasePages(); });

    // Pages whose item the edition leaves out are not offered.
    if (LMPeakEnabled(phase))
        pcLMProject->addTab(pg.peakPage, kLMItems[phase].peakCaption->Str());
    if (LMAboveEnabled(phase))
        pcLMProject->addTab(pg.abovePage, kLMItems[phase].aboveCaption->Str());
    if (LMLaminatEnabled(phase))
        pcLMProject->addTab(pg.lamPage, kLMItems[phase].laminatCaption->Str());
    // Pages left out of the tab widget are kept as hidden children of the editor, so their widgets
    // still exist for code that reads every phase's controls.
    for (QWidget *page : {pg.peakPage, pg.abovePage, pg.lamPage})
        if (pcLMProject->indexOf(page) < 0)
            page->setParent(this), page->hide();
    // The above-temperature grid is set up once here, and LoadLMPhase prepares it again on load.
    PrepareAboveTempGrid(pg.sgAboveTemp);
}
