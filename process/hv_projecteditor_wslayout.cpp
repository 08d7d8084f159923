// Building the wave-soldering pages of the editor: eight statistic pages of
// show boxes and limit edits, and the channel page.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QTabWidget>

#include "controls/qv_compext_labeledit.h"
#include "frame/hv_common_units.h"
#include "process/hv_projecteditor.h"
#include "process/hv_projecteditor_ui.h"

using namespace pe::ui;

namespace {

// The object name and caption of one control; both tables below hold them, and captions are
// decoded from UTF-8 where they are used.
struct TControlText {
    const char *name;
    const char *caption;
};

// Indexed by TWSField, so entries must stay in enum order; with fewer initializers than
// kWSFieldCount the trailing entries would be null pointers.
const TControlText kFieldTexts[pe::kWSFieldCount] = {
    {"leWSHeatingFromLowTemp", "起始温度"},
    {"leWSHeatingToHighTemp", "结束温度"},
    {"leWSHeatingSlopeLowerLimit", "升温斜率下限"},
    {"leWSHeatingSlopeUpperLimit", "升温斜率上限"},
    {"leWSHeatingSlopeCalcPeriod", "斜率计算周期"},
    {"leWSHeatingTimeLowerLimit", "升温时间下限"},
    {"leWSHeatingTimeUpperLimit", "升温时间上限"},
    {"leWSTopTempLowerLimit", "板面温度峰值下限"},
    {"leWSTopTempUpperLimit", "板面温度峰值上限"},
    {"leWSBottomTempLowerLimit", "板底温度峰值下限"},
    {"leWSBottomTempUpperLimit", "板底温度峰值上限"},
    {"leWSSubWaveTempLowerLimit", "波峰温度下限"},
    {"leWSSubWaveTempUpperLimit", "波峰温度上限"},
    {"leWSSubWaveSolderTimeLowerLimit", "沾锡时间下限"},
    {"leWSSubWaveSolderTimeUpperLimit", "沾锡时间上限"},
    {"leWSSubWaveParallelLowerLimit", "平行度下限"},
    {"leWSSubWaveParallelUpperLimit", "平行度上限"},
    {"leWSMainWaveTempLowerLimit", "波峰温度下限"},
    {"leWSMainWaveTempUpperLimit", "波峰温度上限"},
    {"leWSMainWaveSolderTimeLowerLimit", "沾锡时间下限"},
    {"leWSMainWaveSolderTimeUpperLimit", "沾锡时间上限"},
    {"leWSMainWaveParallelLowerLimit", "平行度下限"},
    {"leWSMainWaveParallelUpperLimit", "平行度上限"},
    {"leWSTotalSolderTimeLowerLimit", "沾锡时间下限"},
    {"leWSTotalSolderTimeUpperLimit", "沾锡时间上限"},
    {"leWSTopMaxTempLowerLimit", "板面最高温度下限"},
    {"leWSTopMaxTempUpperLimit", "板面最高温度上限"},
    {"leWSCoolingFromHighTemp", "起始温度"},
    {"leWSCoolingToLowTemp", "结束温度"},
    {"leWSCoolingSlopeLowerLimit", "降温斜率下限"},
    {"leWSCoolingSlopeUpperLimit", "降温斜率上限"},
    {"leWSCoolingSlopeCalcPeriod", "斜率计算周期"},
    {"leWSOutTempLowerLimit", "出炉温度下限"},
    {"leWSOutTempUpperLimit", "出炉温度上限"},
};

// Indexed by TWSShow in enum order, like kFieldTexts.
const TControlText kShowTexts[pe::kWSShowCount] = {
    {"cbWSShowHeatingSlope", "显示预热斜率"},
    {"cbWSShowHeatingTime", "显示预热时间"},
    {"cbWSShowPeakTempBeforeSolder", "显示沾锡前峰值"},
    {"cbWSShowTempBeforeSolder", "显示沾锡前温度"},
    {"cbWSShowTempFall", "显示沾锡前温度差"},
    {"cbWSShowSubWavePeakTemp", "显示次波峰值温度"},
    {"cbWSShowSubWaveFirstSolder", "显示次波沾锡时刻"},
    {"cbWSShowSubWaveTotalSolder", "显示次波沾锡时间"},
    {"cbWSShowSubWaveParallel", "显示次波平行度"},
    {"cbWSShowMainWavePeakTemp", "显示主波峰值温度"},
    {"cbWSShowMainWaveFirstSolder", "显示主波沾锡时刻"},
    {"cbWSShowMainWaveTotalSolder", "显示主波沾锡时间"},
    {"cbWSShowMainWaveParallel", "显示主波平行度"},
    {"cbWSShowTotalSolderingTime", "显示总计沾锡时间"},
    {"cbWSShowTopMaxTemp", "显示板面最高温度"},
    {"cbWSShowCoolingSlope", "显示降温斜率"},
    {"cbWSShowOutTemp", "显示出炉温度"},
};

// A page: its show boxes (a run from `firstShow`) down the left, its edits
// in rows of a lower and an upper limit (-1: none).
struct TPageLayout {
    // Becomes the tab text.
    const char *caption;
    // The page owns the boxes firstShow through firstShow + showCount - 1: the sub-wave page
    // starts at wsSubPeak and owns 5 to 8.
    int firstShow;
    int showCount;
    // Column 0 puts the field at x 300 and column 1 at x 570, so {wfHeatPeriod, -1} places the
    // period alone in the lower-limit column.
    std::array<std::array<int, 2>, 4> rows;
};

using namespace pe;
// Tabs are created in this order. Across the eight entries, the show runs cover boxes 0 to 16 and
// the rows name each of the 34 fields exactly once, so every slot of wsShows and wsEdits is
// created once.
const TPageLayout kPages[] = {
    {"预热阶段", wsHeatSlope, 2,
     {{{wfHeatFrom, wfHeatTo}, {wfHeatSlopeLower, wfHeatSlopeUpper}, {wfHeatPeriod, -1},
       {wfHeatTimeLower, wfHeatTimeUpper}}}},
    {"沾锡前", wsBeforePeak, 3,
     {{{wfTopTempLower, wfTopTempUpper}, {wfBottomTempLower, wfBottomTempUpper}, {-1, -1}, {-1, -1}}}},
    {"次波峰", wsSubPeak, 4,
     {{{wfSubTempLower, wfSubTempUpper}, {wfSubTimeLower, wfSubTimeUpper}, {wfSubParallelLower, wfSubParallelUpper},
       {-1, -1}}}},
    {"主波峰", wsMainPeak, 4,
     {{{wfMainTempLower, wfMainTempUpper}, {wfMainTimeLower, wfMainTimeUpper},
       {wfMainParallelLower, wfMainParallelUpper}, {-1, -1}}}},
    {"总沾锡时间", wsTotal, 1, {{{wfTotalTimeLower, wfTotalTimeUpper}, {-1, -1}, {-1, -1}, {-1, -1}}}},
    {"板面最高温度", wsTopMax, 1, {{{wfTopMaxLower, wfTopMaxUpper}, {-1, -1}, {-1, -1}, {-1, -1}}}},
    {"降温阶段", wsCoolSlope, 1,
     {{{wfCoolFrom, wfCoolTo}, {wfCoolSlopeLower, wfCoolSlopeUpper}, {wfCoolPeriod, -1}, {-1, -1}}}},
    {"出炉温度", wsOut, 1, {{{wfOutLower, wfOutUpper}, {-1, -1}, {-1, -1}, {-1, -1}}}},
};

// The unit beside an edit: slopes and periods as they are stored.
QString UnitText(int field)
{
    // Each field's unit follows its value kind from WSFieldValue.
    switch (WSFieldValue(field)) {
    case TWSValue::kTemp: return TempUnitName();
    case TWSValue::kTime: return TimeUnitName();
    case TWSValue::kRisingSlope:
    // Slopes use temperature unit 0, not the display unit, and periods are always in seconds.
    case TWSValue::kFallingSlope: return TempUnitNameOf(0) + QStringLiteral("/s");
    case TWSValue::kPeriod: return QStringLiteral("s");
    case TWSValue::kWidth: return LengthUnitName();
    }
    // Reached only for a value outside the enum, which gets no unit text.
    return {};
}

} // namespace

// The tab control holds one tab per kPages entry, then the channel page, which therefore sits at
// index 8. cbWSDoubleWave is connected here, so it must already exist when this method runs.
void TfHVProjectEditor::CreateWaveGroup()
{
    gbWaveProject = Group(this, "gbWaveProject", QString::fromUtf8("工艺设置"), {8, 300, 728, 322});
    pcWaveProject = new QTabWidget(gbWaveProject);
    pcWaveProject->setObjectName(QStringLiteral("pcWaveProject"));
    pcWaveProject->setGeometry(8, 20, 712, 294);
    for (int page = 0; page < static_cast<int>(std::size(kPages)); ++page)
        CreateWSPage(page);
    tsWSChannelDef = CreateChannelPage(pcWaveProject, QString::fromUtf8("通道定义"), sgWSChannelDef, cmbWSChannelCount,
                                       acSetWSChannelCount, acWSCustomStatColShowing);
    sgWSChannelDef->setObjectName(QStringLiteral("sgWSChannelDef"));
    cmbWSChannelCount->setObjectName(QStringLiteral("cmbWSChannelCount"));
    pcWaveProject->setCurrentIndex(0);
    // Switching double wave on or off re-evaluates the enabled state of the page controls.
    connect(cbWSDoubleWave, &QCheckBox::toggled, this, [this] { EnableWSPages(); });
    // Sets the first enabled states, once every page's boxes and edits exist.
    EnableWSPages();
}

// Show boxes stack down the left 30 px apart from y 12, and each toggle reruns EnableWSPages. Edit
// rows sit 34 px apart, so for row 2, column 1 the edit goes to x 570, y 80.
void TfHVProjectEditor::CreateWSPage(int index)
{
    const TPageLayout &layout = kPages[index];
    auto *page = new QWidget;
    pcWaveProject->addTab(page, QString::fromUtf8(layout.caption));
    for (int i = 0; i < layout.showCount; ++i) {
        const int s = layout.firstShow + i;
        wsShows[s] = Check(page, kShowTexts[s].name, QString::fromUtf8(kShowTexts[s].caption), {12, 12 + 30 * i, 170, 24});
        connect(wsShows[s], &QCheckBox::toggled, this, [this] { EnableWSPages(); });
    }
    constexpr int kEditX[2] = {300, 570};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 2; ++c) {
            const int f = layout.rows[r][c];
            // -1 leaves that slot of the row empty.
            if (f >= 0)
                wsEdits[f] = Edit(page, kFieldTexts[f].name, QString::fromUtf8(kFieldTexts[f].caption), UnitText(f),
                                  {kEditX[c], 12 + 34 * r, 80, 24});
        }
}
