/*
 * Holds the monitor window's texts as TResString constants. Messages, run button names and grid
 * cell texts use hv_realtimemon keys, and the window's own captions use tfhvrealtimemon.*.caption
 * keys.
 */
#pragma once
// User-visible texts of the real-time monitor.
#include "platform/qv_resstr.h"

namespace hv_realtimemon_res {
using qv::TResString;
// Both names carry the &S shortcut, so the key stays the same while DevOperEnabled swaps
// acDevOper's text according to run_.Running().
inline constexpr TResString name_startmon{"hv_realtimemon.name_startmon", "开始采集(&S)"};
inline constexpr TResString name_stopmon{"hv_realtimemon.name_stopmon", "停止采集(&S)"};
// SaveData reports a failed process copy separately, so this message can appear together with
// either data-save message.
inline constexpr TResString hint_saveprojectfailed{"hv_realtimemon.hint_saveprojectfailed", "保存工艺失败。"};
inline constexpr TResString hint_datasavesucceed{"hv_realtimemon.hint_datasavesucceed", "曲线数据保存成功。"};
inline constexpr TResString hint_datasavefailed{"hv_realtimemon.hint_datasavefailed", "曲线数据保存失败。"};
inline constexpr TResString cell_time{"hv_realtimemon.cell_time", "时间"};
inline constexpr TResString cell_channelid{"hv_realtimemon.cell_channelid", "通道号"};
inline constexpr TResString cell_realtimevalue{"hv_realtimemon.cell_realtimevalue", "实时值"};
inline constexpr TResString cell_sectionvalue{"hv_realtimemon.cell_sectionvalue", "截面值"};
// Set as the window title by the constructor.
inline constexpr TResString caption{"tfhvrealtimemon.caption", "实时监测"};
inline constexpr TResString gbdevstate{"tfhvrealtimemon.gbdevstate.caption", "仪器状态"};
inline constexpr TResString lmdevtemp{"tfhvrealtimemon.lmdevtemp.caption", "内部温度"};
inline constexpr TResString gbdevstate1{"tfhvrealtimemon.gbdevstate1.caption", "数据采集"};
inline constexpr TResString lmsamplefreq{"tfhvrealtimemon.lmsamplefreq.caption", "采样周期"};
inline constexpr TResString lmsamplefreq1{"tfhvrealtimemon.lmsamplefreq1.caption", "通道数据"};
inline constexpr TResString ltechsel{"tfhvrealtimemon.ltechsel.caption", "工艺选择"};
inline constexpr TResString acrefresh{"tfhvrealtimemon.acrefresh.caption", "刷新(&R)"};
inline constexpr TResString acsavedata{"tfhvrealtimemon.acsavedata.caption", "保存数据"};
inline constexpr TResString acclose{"tfhvrealtimemon.acclose.caption", "关闭(&C)"};
} // namespace hv_realtimemon_res
