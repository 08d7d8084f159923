#pragma once
// The device window's work without the window: its logger dialogues, the
// display rules of the values read, and the change of the data root.
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

#include "frame/qvu_common.h"
#include "link/hv_vamir_havrel.h"
#include "platform/qv_resstr.h"

namespace hv_devcfg_res {
using qv::TResString;
inline constexpr TResString error_invaliddevclock{"hv_devcfg.error_invaliddevclock", "内部时钟数据错误，请同步系统时钟。"};
inline constexpr TResString hint_savesyscfgfailed{"hv_devcfg.hint_savesyscfgfailed", "保存系统设置失败。"};
inline constexpr TResString hint_cleardatawarning{"hv_devcfg.hint_cleardatawarning",
                                                  "数据清除以后不可恢复，仍然要清除吗？"};
inline constexpr TResString hint_cleardatasucceed{"hv_devcfg.hint_cleardatasucceed", "清空数据成功。"};
inline constexpr TResString hint_cleardatafailed{"hv_devcfg.hint_cleardatafailed", "清空数据失败。"};
inline constexpr TResString hint_removedatawarning{"hv_devcfg.hint_removedatawarning",
                                                   "数据记录删除以后不可恢复，仍然要删除吗？"};
inline constexpr TResString hint_changesamplefreqwarning{
    "hv_devcfg.hint_changesamplefreqwarning",
    "修改采样周期会导致记录的数据被清除，数据清除以后不可恢复，仍然要写入采样周期吗？"};
inline constexpr TResString hint_writesamplefreqfailed{"hv_devcfg.hint_writesamplefreqfailed", "写入采样周期失败。"};
inline constexpr TResString hint_writesamplefreqandstartmodesucceed{
    "hv_devcfg.hint_writesamplefreqandstartmodesucceed", "写入采样周期和启动模式成功。"};
inline constexpr TResString hint_writestartmodesucceed{"hv_devcfg.hint_writestartmodesucceed", "写入启动模式成功。"};
inline constexpr TResString hint_writestartmodefailed{"hv_devcfg.hint_writestartmodefailed", "写入启动模式失败。"};
inline constexpr TResString hint_syncclocksucceed{"hv_devcfg.hint_syncclocksucceed", "时钟同步完成。"};
inline constexpr TResString hint_syncclockfailed{"hv_devcfg.hint_syncclockfailed", "时钟同步失败。"};
inline constexpr TResString hint_selectdatarootpath{"hv_devcfg.hint_selectdatarootpath", "选择数据存储路径"};
inline constexpr TResString hint_setnewdatarootpathfailed{"hv_devcfg.hint_setnewdatarootpathfailed",
                                                          "设置新的数据存储路径失败，请检查。"};
} // namespace hv_devcfg_res

// The pause between two requests of one dialogue.
using TDevCmdPause = std::function<void()>;
inline constexpr int kDevCmdPauseMs = 50;

// ---- reading ----

struct TDevCfgReading {
    bool Found = false;          // a logger answered
    bool Ok = false;             // every request but the battery's answered
    TVHVDev Dev;
    float InternalTemp = 0;      // °C
    bool ClockValid = false;
    qv::TDateTime Clock = 0;
    float SamplePeriod = 0;      // s
    bool BatteryRead = false;
    int32_t Battery = 0;         // %
    TVHVStartMode StartMode;
    TVHVRecordInfs Records;
};

// One dialogue: find the logger; its internal temperature, clock, sample
// period, battery, start mode and record list, in that order, stopping at the
// first failure (a failed battery read only leaves BatteryRead false);
// disconnect. Pause runs between consecutive requests.
TDevCfgReading ReadDeviceDialogue(TVamirHavrel &driver, const TDevCmdPause &pause);

// ---- writing ----

enum class TDevCfgWrite { NotFound, PeriodFailed, ModeFailed, ModeWritten, PeriodAndModeWritten };

// One dialogue: find the logger; when writePeriod and confirm answers yes,
// the period (its failure ends the dialogue), then the start mode;
// disconnect. Declined tells whether the user refused the period.
TDevCfgWrite WriteDeviceDialogue(TVamirHavrel &driver, bool writePeriod, float period,
                                 const std::function<bool()> &confirm, const TVHVStartMode &mode,
                                 const TDevCmdPause &pause, bool &declined);

enum class TDevCfgResult { NotFound, Failed, Done };

// One dialogue each, pausing after the search: write the PC's time, taken
// once the logger is found (a search over many ports takes a while), to the
// clock, Written telling which; erase the recordings.
TDevCfgResult SyncClockDialogue(TVamirHavrel &driver, const TDevCmdPause &pause, qv::TDateTime &written);
TDevCfgResult ClearRecordsDialogue(TVamirHavrel &driver, const TDevCmdPause &pause);

// ---- display rules ----

// "yyyy-mm-dd hh:mm:ss".
QString ClockText(qv::TDateTime when);
// Green from 80 %, orange from 50 %, red below.
TColor BatteryColumnColor(int32_t percent);
// Whether the period shown in the edit (decimals places) differs from the
// logger's, compared at the edit's own precision.
bool PeriodDiffers(double shown, float read, int decimals);
// The start-temperature edit's limits in the display unit: round(25 °C) ..
// round(100 °C).
std::pair<int, int> StartTempLimits(int32_t tempUnit);
// The logger's start temperature from the edit's value in the display unit:
// clamp(round(°C), 25, 100).
int32_t StartTempFromDisplay(double value, int32_t tempUnit);
// The logger's start temperature for the edit: round(display value).
int StartTempToDisplay(int32_t celsius, int32_t tempUnit);

// ---- port list ----

struct TPortRow {
    QString Port;
    QString Device;   // model text and channel count of the logger on it
};
// One row per port; Devs are the loggers a scan found (ports compared
// without letter case).
QVector<TPortRow> PortRows(const QStringList &ports, const TVHVDevs &devs);
// The row of Port (letter case ignored), -1 when none.
int PortRowOf(const QVector<TPortRow> &rows, const QString &port);

// ---- data root ----

enum class TDataRootChange { Missing, Failed, Changed };

// Missing: Path is no folder, nothing changes. Otherwise the process
// folder "tech" and the data folder "data" beneath it are created when
// missing; when both exist, ProjectPath and DataPath take them, DATAROOTPATH
// takes the root, the settings are saved and the process list is reloaded
// (Changed); else Failed. The oven-preset folder stays.
TDataRootChange SetDataRootPath(const QString &path);
