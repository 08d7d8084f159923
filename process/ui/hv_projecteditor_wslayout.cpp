// Building the wave-soldering pages of the editor: eight statistic pages of
// show boxes and limit edits, and the channel page.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QTabWidget>

#include "controls/ui/qv_compext_labeledit.h"
#include "frame/hv_common_res.h"
#include "frame/hv_common_units.h"
#include "process/ui/hv_projecteditor.h"
#include "process/ui/hv_projecteditor_form.h"
#include "process/ui/hv_projecteditor_ui.h"

namespace cres = hv_common_res;
namespace form = hv_projecteditor_form;
using namespace pe::ui;

namespace {

// Pairs a widget's object name with its caption resource. The caption is held by reference, so it
// must be a resource object that outlives these tables, such as the form:: ones used here.
struct TControlText {
    const char *name;
    const qv::TResString &caption;
};

// Indexed by field number. CreateWSPage looks up kFieldTexts[f] with f taken from the kPages rows,
// so the order here must follow the wf... numbering of the fields.
const TControlText kFieldTexts[pe::kWSFieldCount] = {
    {"leWSHeatingFromLowTemp", form::lewsheatingfromlowtemp},
    {"leWSHeatingToHighTemp", form::lewsheatingtohightemp},
    {"leWSHeatingSlopeLowerLimit", form::lewsheatingslopelowerlimit},
    {"leWSHeatingSlopeUpperLimit", form::lewsheatingslopeupperlimit},
    {"leWSHeatingSlopeCalcPeriod", form::lewsheatingslopecalcperiod},
    {"leWSHeatingTimeLowerLimit", form::lewsheatingtimelowerlimit},
    {"leWSHeatingTimeUpperLimit", form::lewsheatingtimeupperlimit},
    {"leWSTopTempLowerLimit", form::lewstoptemplowerlimit},
    {"leWSTopTempUpperLimit", form::lewstoptempupperlimit},
    {"leWSBottomTempLowerLimit", form::lewsbottomtemplowerlimit},
    {"leWSBottomTempUpperLimit", form::lewsbottomtempupperlimit},
    {"leWSSubWaveTempLowerLimit", form::lewssubwavetemplowerlimit},
    {"leWSSubWaveTempUpperLimit", form::lewssubwavetempupperlimit},
    {"leWSSubWaveSolderTimeLowerLimit", form::lewssubwavesoldertimelowerlimit},
    {"leWSSubWaveSolderTimeUpperLimit", form::lewssubwavesoldertimeupperlimit},
    {"leWSSubWaveParallelLowerLimit", form::lewssubwaveparallellowerlimit},
    {"leWSSubWaveParallelUpperLimit", form::lewssubwaveparallelupperlimit},
    {"leWSMainWaveTempLowerLimit", form::lewsmainwavetemplowerlimit},
    {"leWSMainWaveTempUpperLimit", form::lewsmainwavetempupperlimit},
    {"leWSMainWaveSolderTimeLowerLimit", form::lewsmainwavesoldertimelowerlimit},
    {"leWSMainWaveSolderTimeUpperLimit", form::lewsmainwavesoldertimeupperlimit},
    {"leWSMainWaveParallelLowerLimit", form::lewsmainwaveparallellowerlimit},
    {"leWSMainWaveParallelUpperLimit", form::lewsmainwaveparallelupperlimit},
    {"leWSTotalSolderTimeLowerLimit", form::lewstotalsoldertimelowerlimit},
    {"leWSTotalSolderTimeUpperLimit", form::lewstotalsoldertimeupperlimit},
    {"leWSTopMaxTempLowerLimit", form::lewstopmaxtemplowerlimit},
    {"leWSTopMaxTempUpperLimit", form::lewstopmaxtempupperlimit},
    {"leWSCoolingFromHighTemp", form::lewscoolingfromhightemp},
    {"leWSCoolingToLowTemp", form::lewscoolingtolowtemp},
    {"leWSCoolingSlopeLowerLimit", form::lewscoolingslopelowerlimit},
    {"leWSCoolingSlopeUpperLimit", form::lewscoolingslopeupperlimit},
    {"leWSCoolingSlopeCalcPeriod", form::lewscoolingslopecalcperiod},
    {"leWSOutTempLowerLimit", form::lewsouttemplowerlimit},
    {"leWSOutTempUpperLimit", form::lewsouttempupperlimit},
};

// Indexed by show-box number. The pages take consecutive runs of this table: 2, 3, 4, 4, 1, 1, 1
// and 1 entries, which add up to all 17. Each box is therefore created once, as long as the ws...
// start indices in kPages follow this order.
const TControlText kShowTexts[pe::kWSShowCount] = {
    {"cbWSShowHeatingSlope", form::cbwsshowheatingslope},
    {"cbWSShowHeatingTime", form::cbwsshowheatingtime},
    {"cbWSShowPeakTempBeforeSolder", form::cbwsshowpeaktempbeforesolder},
    {"cbWSShowTempBeforeSolder", form::cbwsshowtempbeforesolder},
    {"cbWSShowTempFall", form::cbwsshowtempfall},
    {"cbWSShowSubWavePeakTemp", form::cbwsshowsubwavepeaktemp},
    {"cbWSShowSubWaveFirstSolder", form::cbwsshowsubwavefirstsolder},
    {"cbWSShowSubWaveTotalSolder", form::cbwsshowsubwavetotalsolder},
    {"cbWSShowSubWaveParallel", form::cbwsshowsubwaveparallel},
    {"cbWSShowMainWavePeakTemp", form::cbwsshowmainwavepeaktemp},
    {"cbWSShowMainWaveFirstSolder", form::cbwsshowmainwavefirstsolder},
    {"cbWSShowMainWaveTotalSolder", form::cbwsshowmainwavetotalsolder},
    {"cbWSShowMainWaveParallel", form::cbwsshowmainwaveparallel},
    {"cbWSShowTotalSolderingTime", form::cbwsshowtotalsolderingtime},
    {"cbWSShowTopMaxTemp", form::cbwsshowtopmaxtemp},
    {"cbWSShowCoolingSlope", form::cbwsshowcoolingslope},
    {"cbWSShowOutTemp", form::cbwsshowouttemp},
};

// A page: its show boxes (a run from `firstShow`) down the left, its edits
// in rows of a lower and an upper limit (-1: none).
struct TPageLayout {
    // The tab title.
    const qv::TResString &caption;
    // The show-box index of the first box on this page; the page takes showCount boxes in a row
    // from kShowTexts.
    int firstShow;
    int showCount;
    // Four edit rows. Slot 0 is the lower limit, at x 300, and slot 1 is the upper limit, at x
    // 570. A -1 leaves that slot empty.
    std::array<std::array<int, 2>, 4> rows;
};

using namespace pe;
// One entry for each statistic tab, in tab order. Take the heating page: it has 2 show boxes, then
// rows for from/to temperature, slope lower/upper, the slope period alone in the left slot, and
// time lower/upper.
const TPageLayout kPages[] = {
    {form::tswsheating, wsHeatSlope, 2,
     {{{wfHeatFrom, wfHeatTo}, {wfHeatSlopeLower, wfHeatSlopeUpper}, {wfHeatPeriod, -1},
       {wfHeatTimeLower, wfHeatTimeUpper}}}},
    {form::tswsbeforesolder, wsBeforePeak, 3,
     {{{wfTopTempLower, wfTopTempUpper}, {wfBottomTempLower, wfBottomTempUpper}, {-1, -1}, {-1, -1}}}},
    {form::tswssubwave, wsSubPeak, 4,
     {{{wfSubTempLower, wfSubTempUpper}, {wfSubTimeLower, wfSubTimeUpper}, {wfSubParallelLower, wfSubParallelUpper},
       {-1, -1}}}},
    {form::tswsmainwave, wsMainPeak, 4,
     {{{wfMainTempLower, wfMainTempUpper}, {wfMainTimeLower, wfMainTimeUpper},
       {wfMainParallelLower, wfMainParallelUpper}, {-1, -1}}}},
    {form::tswstotalsolder, wsTotal, 1, {{{wfTotalTimeLower, wfTotalTimeUpper}, {-1, -1}, {-1, -1}, {-1, -1}}}},
    {form::tswstopmaxtemp, wsTopMax, 1, {{{wfTopMaxLower, wfTopMaxUpper}, {-1, -1}, {-1, -1}, {-1, -1}}}},
    {form::tswscooling, wsCoolSlope, 1,
     {{{wfCoolFrom, wfCoolTo}, {wfCoolSlopeLower, wfCoolSlopeUpper}, {wfCoolPeriod, -1}, {-1, -1}}}},
    {form::tswsouttemp, wsOut, 1, {{{wfOutLower, wfOutUpper}, {-1, -1}, {-1, -1}, {-1, -1}}}},
};

// The unit beside an edit: slopes and periods as they are stored.
QString UnitText(int field)
{
    // The unit follows the kind of value the field holds, not the field itself. Every temperature
    // field therefore shares one unit label.
    switch (WSFieldValue(field)) {
    case TWSValue::kTemp: return TempUnitName();
    case TWSValue::kTime: return TimeUnitName();
    case TWSValue::kRisingSlope:
    // Both slope directions use the name of temperature unit 0 plus "/s", whatever temperature
    // unit is currently chosen.
    case TWSValue::kFallingSlope: return TempUnitNameOf(0) + QStringLiteral("/s");
    case TWSValue::kPeriod: return QStringLiteral("s");
    case TWSValue::kWidth: return LengthUnitName();
    }
    // Any kind not handled above gives an empty unit label.
    return {};
}

} // namespace

void TfHVProjectEditor::CreateWaveGroup()
{
    // The group box that holds all the wave-soldering tabs.
    gbWaveProject = Group(this, "gbWaveProject", form::gbprojectsetting, {8, 300, 728, 322});
    pcWaveProject = new QTabWidget(gbWaveProject);
    pcWaveProject->setObjectName(QStringLiteral("pcWaveProject"));
    pcWaveProject->setGeometry(8, 20, 712, 294);
    // Builds the statistic pages in kPages order, so a tab's index equals its kPages index. The
    // channel page is added after them as the last tab.
    for (int page = 0; page < static_cast<int>(std::size(kPages)); ++page)
        CreateWSPage(page);
    // The grid and combo box are named right after this call, so CreateChannelPage must assign
    // them through these arguments.
    tsWSChannelDef = CreateChannelPage(pcWaveProject, cres::project_channeldef, sgWSChannelDef, cmbWSChannelCount,
                                       acSetWSChannelCount, acWSCustomStatColShowing);
    sgWSChannelDef->setObjectName(QStringLiteral("sgWSChannelDef"));
    cmbWSChannelCount->setObjectName(QStringLiteral("cmbWSChannelCount"));
    // Opens on the first statistic page.
    pcWaveProject->setCurrentIndex(0);
    // Toggling double wave changes which pages apply. EnableWSPages also runs once at the end of
    // construction, so the starting state is right before any toggle.
    connect(cbWSDoubleWave, &QCheckBox::toggled, this, [this] { EnableWSPages(); });
    EnableWSPages();
}

void TfHVProjectEditor::CreateWSPage(int index)
{
    // index must be within kPages; it comes from the loop in CreateWaveGroup.
    const TPageLayout &layout = kPages[index];
    auto *page = new QWidget;
    pcWaveProject->addTab(page, layout.caption);
    for (int i = 0; i < layout.showCount; ++i) {
        const int s = layout.firstShow + i;
        // Boxes stack 30 px apart from y 12, so the third box on a page sits at y 72. Each box is
        // stored at its show index so that EnableWSPages can reach it.
        wsShows[s] = Check(page, kShowTexts[s].name, kShowTexts[s].caption, {12, 12 + 30 * i, 170, 24});
        // Any show box that changes re-evaluates which edits and pages are enabled.
        connect(wsShows[s], &QCheckBox::toggled, this, [this] { EnableWSPages(); });
    }
    // Rows are 34 px apart. Worked example: the upper edit of row 2 lands at (570, 80).
    constexpr int kEditX[2] = {300, 570};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 2; ++c) {
            const int f = layout.rows[r][c];
            // A -1 slot creates no edit. A field that appears in no page row never gets a wsEdits
            // entry.
            if (f >= 0)
                wsEdits[f] = Edit(page, kFieldTexts[f].name, kFieldTexts[f].caption, UnitText(f),
                                  {kEditX[c], 12 + 34 * r, 80, 24});
        }
}
