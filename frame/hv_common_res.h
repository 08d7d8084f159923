/*
 * User-visible texts of the shared unit, each declared as a TResString constant that pairs a
 * lookup key with a Chinese default text. In every entry here the key is "hv_common." followed by
 * the constant's own name, so a new entry should follow the same pattern to stay findable. Several
 * keys share identical default texts yet stay separate entries, so each can be changed on its own:
 * project_coolingslope and project_wave_coolingslope, and likewise project_channeldef and
 * prj_lm_channeldef. Entries named fmt_ are printf-style templates whose callers must pass
 * matching arguments.
 */
#pragma once
// User-visible texts of the shared unit: unit names, statistic names,
// shared hints, chart titles and file-dialog filters.
#include "platform/qv_resstr.h"

namespace hv_common_res {

using qv::TResString;

inline constexpr TResString unit_mm{"hv_common.unit_mm", "毫米"};
inline constexpr TResString unit_cm{"hv_common.unit_cm", "厘米"};
inline constexpr TResString unit_m{"hv_common.unit_m", "米"};
inline constexpr TResString unit_inch{"hv_common.unit_inch", "英寸"};
inline constexpr TResString unit_ft{"hv_common.unit_ft", "英尺"};
inline constexpr TResString unit_sec{"hv_common.unit_sec", "秒"};
inline constexpr TResString unit_min{"hv_common.unit_min", "分"};
// The kPa unit uses the same text as its key suffix, unlike the other unit names.
inline constexpr TResString unit_kpa{"hv_common.unit_kpa", "kPa"};

// Statistic names.
inline constexpr TResString project_heatingtime{"hv_common.project_heatingtime", "升温时间"};
inline constexpr TResString project_abovetemp{"hv_common.project_abovetemp", "回流时间"};
inline constexpr TResString project_coolingtime{"hv_common.project_coolingtime", "降温时间"};
inline constexpr TResString project_toptemp{"hv_common.project_toptemp", "峰值温度"};
inline constexpr TResString project_toptempdiff{"hv_common.project_toptempdiff", "峰值温度差"};
inline constexpr TResString project_heatingslope{"hv_common.project_heatingslope", "升温斜率"};
inline constexpr TResString project_coolingslope{"hv_common.project_coolingslope", "降温斜率"};
inline constexpr TResString project_validtime{"hv_common.project_validtime", "有效时间"};
inline constexpr TResString project_wave_heatingslope{"hv_common.project_wave_heatingslope", "预热斜率"};
inline constexpr TResString project_wave_heatingtime{"hv_common.project_wave_heatingtime", "预热时间"};
inline constexpr TResString project_wave_peakbeforesolder{"hv_common.project_wave_peakbeforesolder", "沾锡前峰值"};
inline constexpr TResString project_wave_tempbeforesolder{"hv_common.project_wave_tempbeforesolder", "沾锡前温度"};
// The long entries are only wrapped across lines; each is still a single key and a single text.
inline constexpr TResString project_wave_tempfallbeforesolder{"hv_common.project_wave_tempfallbeforesolder",
                                                              "沾锡前温度差"};
inline constexpr TResString project_wave_mainwavefirstsolder{"hv_common.project_wave_mainwavefirstsolder",
                                                             "主波沾锡时刻"};
inline constexpr TResString project_wave_mainwavetotalsolder{"hv_common.project_wave_mainwavetotalsolder",
                                                             "主波沾锡时间"};
inline constexpr TResString project_wave_mainwavepeaktemp{"hv_common.project_wave_mainwavepeaktemp", "主波峰值温度"};
inline constexpr TResString project_wave_mainwaveparallel{"hv_common.project_wave_mainwaveparallel", "主波平行度"};
inline constexpr TResString project_wave_subwavefirstsolder{"hv_common.project_wave_subwavefirstsolder",
                                                            "次波沾锡时刻"};
inline constexpr TResString project_wave_subwavetotalsolder{"hv_common.project_wave_subwavetotalsolder",
                                                            "次波沾锡时间"};
inline constexpr TResString project_wave_subwavepeaktemp{"hv_common.project_wave_subwavepeaktemp", "次波峰值温度"};
inline constexpr TResString project_wave_subwaveparallel{"hv_common.project_wave_subwaveparallel", "次波平行度"};
inline constexpr TResString project_wave_totalsolderintwowave{"hv_common.project_wave_totalsolderintwowave",
                                                              "总计沾锡时间"};
inline constexpr TResString project_wave_topmaxtemp{"hv_common.project_wave_topmaxtemp", "板面最高温度"};
inline constexpr TResString project_wave_coolingslope{"hv_common.project_wave_coolingslope", "降温斜率"};
inline constexpr TResString project_wave_outtemp{"hv_common.project_wave_outtemp", "出炉温度"};
// The laminator names run phase 1, 2, 3 with the same four statistics each; the phase number is
// part of the text, so each phase needs its own entry.
inline constexpr TResString prj_lm_p1_peaktemp{"hv_common.prj_lm_p1_peaktemp", "1段峰值温度"};
inline constexpr TResString prj_lm_p1_peaktempdiff{"hv_common.prj_lm_p1_peaktempdiff", "1段峰值温度差"};
inline constexpr TResString prj_lm_p1_abovetemp{"hv_common.prj_lm_p1_abovetemp", "1段以上温度"};
inline constexpr TResString prj_lm_p1_laminattime{"hv_common.prj_lm_p1_laminattime", "1段层压时间"};
inline constexpr TResString prj_lm_p2_peaktemp{"hv_common.prj_lm_p2_peaktemp", "2段峰值温度"};
inline constexpr TResString prj_lm_p2_peaktempdiff{"hv_common.prj_lm_p2_peaktempdiff", "2段峰值温度差"};
inline constexpr TResString prj_lm_p2_abovetemp{"hv_common.prj_lm_p2_abovetemp", "2段以上温度"};
inline constexpr TResString prj_lm_p2_laminattime{"hv_common.prj_lm_p2_laminattime", "2段层压时间"};
inline constexpr TResString prj_lm_p3_peaktemp{"hv_common.prj_lm_p3_peaktemp", "3段峰值温度"};
inline constexpr TResString prj_lm_p3_peaktempdiff{"hv_common.prj_lm_p3_peaktempdiff", "3段峰值温度差"};
inline constexpr TResString prj_lm_p3_abovetemp{"hv_common.prj_lm_p3_abovetemp", "3段以上温度"};
inline constexpr TResString prj_lm_p3_laminattime{"hv_common.prj_lm_p3_laminattime", "3段层压时间"};

// Shared texts.
inline constexpr TResString project_ro_tag_start{"hv_common.project_ro_tag_start", "起始"};
inline constexpr TResString project_ro_tag_max{"hv_common.project_ro_tag_max", "峰值"};
inline constexpr TResString project_ro_tag_end{"hv_common.project_ro_tag_end", "结束"};
inline constexpr TResString project_channeldef{"hv_common.project_channeldef", "通道定义"};
inline constexpr TResString prj_lm_channeldef{"hv_common.prj_lm_channeldef", "通道定义"};
inline constexpr TResString hint_devnotfound{"hv_common.hint_devnotfound", "找不到设备。"};
inline constexpr TResString hint_devcommerror{"hv_common.hint_devcommerror", "设备通信失败，请重试。"};
inline constexpr TResString fmt_curvetitle_projectreport{"hv_common.fmt_curvetitle_projectreport", "工艺分析报表"};
inline constexpr TResString fmt_curvetitle_temphomoreport{"hv_common.fmt_curvetitle_temphomoreport",
                                                          "温度均匀性分析报表"};
// %s takes the curve name; the next two entries take the process name and the recording start text
// the same way.
inline constexpr TResString fmt_curvetitle_curvename{"hv_common.fmt_curvetitle_curvename", "名称：%s"};
inline constexpr TResString fmt_curvetitle_project{"hv_common.fmt_curvetitle_project", "工艺：%s"};
inline constexpr TResString fmt_curvetitle_rectime{"hv_common.fmt_curvetitle_rectime", "记录开始于：%s"};
// Takes one floating-point argument, printed with two decimals, followed by the seconds unit
// already in the text.
inline constexpr TResString fmt_curvetitle_samplefreq{"hv_common.fmt_curvetitle_samplefreq", "采样周期：%.2f 秒"};
// Takes a number printed with one decimal, then a string, in that order; swapping the arguments
// breaks the formatting.
inline constexpr TResString fmt_curvetitle_conveyorvelo{"hv_common.fmt_curvetitle_conveyorvelo",
                                                        "传送带速度：%.1f %s"};

// Asked before a save replaces files, followed by their paths.
inline constexpr TResString hint_replacefiles{"hv_common.hint_replacefiles", "以下文件已存在，要替换吗？"};

// File-dialog filters.
inline constexpr TResString filter_pdf{"hv_common.filter_pdf", "PDF文件(*.PDF)|*.pdf"};
inline constexpr TResString filter_png{"hv_common.filter_png", "PNG文件(*.png)|*.png"};
// Offers four choices: the first combines the JPG, PNG and BMP patterns, and the other three list
// them one at a time.
inline constexpr TResString filter_pic{
    "hv_common.filter_pic",
    "图片文件 (*.JPG;*.PNG;*.BMP)|*.JPG;*.PNG;*.BMP|PNG文件 (*.PNG)|*.PNG|JPEG文件 (*.JPG)|*.JPG|BMP文件 (*.BMP)|*.BMP"};

} // namespace hv_common_res
