/*
 * Declares the process editor's user-visible texts as resource strings, each pairing a lookup key
 * with its default Chinese text. Texts with %s take an argument such as a unit name, and
 * comma-separated captions give one entry per grid column. A leading comma leaves the first
 * column's caption blank. The reflow grid headers come in pairs, row 0 and row 1, whose entry
 * counts match ROListColCount: four for above-temperature, five for time lists and six for slope
 * lists.
 */
#pragma once
// User-visible texts of the process editor.
#include "platform/qv_resstr.h"

namespace hv_projecteditor_res {

using qv::TResString;

// Both window captions take one %s argument and differ only in saying new or edit.
inline constexpr TResString caption_newproject{"hv_projecteditor.caption_newproject", "新建工艺[%s]"};
inline constexpr TResString caption_editproject{"hv_projecteditor.caption_editproject", "修改工艺[%s]"};

// Conveyor and valid-data fields.
inline constexpr TResString hint_invalidvelostr{"hv_projecteditor.hint_invalidvelostr", "请输入一个有效的速度值。"};
// Conveyor speed must be strictly greater than 0, while the conveyor length below only has to be
// at least 0.
inline constexpr TResString hint_velovaluemustgreaterthanzero{"hv_projecteditor.hint_velovaluemustgreaterthanzero",
                                                              "传送带速度应当大于0。"};
// The two unit hints are for when no valid unit is chosen, not for a bad number.
inline constexpr TResString hint_invalidlenunit{"hv_projecteditor.hint_invalidlenunit", "请选择有效的长度单位。"};
inline constexpr TResString hint_invalidtimeunit{"hv_projecteditor.hint_invalidtimeunit", "请选择有效的时间单位"};
inline constexpr TResString hint_invalidlenstr{"hv_projecteditor.hint_invalidlenstr", "请输入一个有效的长度值。"};
inline constexpr TResString hint_conveyorlenvaluemustequalorgreaterthanzero{
    "hv_projecteditor.hint_conveyorlenvaluemustequalorgreaterthanzero", "传送带长度应当大于等于0。"};

// Save and cancel.
inline constexpr TResString hint_saveprojectfilesucceed{"hv_projecteditor.hint_saveprojectfilesucceed",
                                                        "保存工艺成功。"};
// Failure text for writing the process file; the success text above is its counterpart.
inline constexpr TResString hint_saveprojectfilefailed{"hv_projecteditor.hint_saveprojectfilefailed",
                                                       "保存工艺文件失败。"};
// The two cancel failures are separate, one for a new process and one for an edited one.
inline constexpr TResString hint_cancelnewprojectfailed{"hv_projecteditor.hint_cancelnewprojectfailed",
                                                        "取消新建工艺失败。"};
inline constexpr TResString hint_canceleditprojectfailed{"hv_projecteditor.hint_canceleditprojectfailed",
                                                         "取消编辑工艺失败。"};

// Validators.
inline constexpr TResString hint_invalidtempstr{"hv_projecteditor.hint_invalidtempstr", "请输入有效的温度数字。"};
// Two %.1f values give the lower and upper bound to one decimal, and %s gives the unit name, so
// three arguments in that order.
inline constexpr TResString fmt_tempexceedlimit{"hv_projecteditor.fmt_tempexceedlimit",
                                                "温度数值超出范围（有效区间 %.1f ~ %.1f %s）。"};
inline constexpr TResString hint_invalidslopestr{"hv_projecteditor.hint_invalidslopestr", "请输入有效的斜率数字。"};
// The two texts state the two sign rules, at least 0 and at most 0, which the slope readers apply
// to heating and cooling slopes.
inline constexpr TResString hint_invalidpostiveslope{"hv_projecteditor.hint_invalidpostiveslope",
                                                     "斜率数值应当大于等于0。"};
inline constexpr TResString hint_invalidnegtiveslope{"hv_projecteditor.hint_invalidnegtiveslope",
                                                     "斜率数值应当小于等于0。"};
// The calculation period must be strictly greater than 0.
inline constexpr TResString hint_invalidslopecalcperiodstr{"hv_projecteditor.hint_invalidslopecalcperiodstr",
                                                           "斜率计算周期应当大于0。"};
// The ...str hints are for text that is not a number; hint_invalidtime is for a number that is not
// greater than 0.
inline constexpr TResString hint_invalidtimestr{"hv_projecteditor.hint_invalidtimestr", "请输入有效的时间数字。"};
inline constexpr TResString hint_invalidtime{"hv_projecteditor.hint_invalidtime", "时间数值应当大于0。"};
inline constexpr TResString hint_invalidwidthstr{"hv_projecteditor.hint_invalidwidthstr", "请输入有效的宽度数字。"};
// The three range texts all require the upper limit to be strictly greater than the lower.
inline constexpr TResString hint_invalidtemprange{"hv_projecteditor.hint_invalidtemprange",
                                                  "温度上限应该大于温度下限。"};
inline constexpr TResString hint_invalidtimerange{"hv_projecteditor.hint_invalidtimerange",
                                                  "时间上限应该大于时间下限。"};
inline constexpr TResString hint_invalidsloperange{"hv_projecteditor.hint_invalidsloperange",
                                                   "斜率上限应该大于斜率下限。"};

// Laminator.
inline constexpr TResString hint_mustspecifylmphase{"hv_projecteditor.hint_mustspecifylmphase", "必须选择层压段数。"};
// Blank corner, then one caption per phase: three phases, four entries.
inline constexpr TResString rowheader_laminatorbasicsetting{"hv_projecteditor.rowheader_laminatorbasicsetting",
                                                            ",1段,2段,3段"};
// Blank corner, then eight captions, each with one %s for its unit, matching setting rows 1..8 and
// making nine entries.
inline constexpr TResString colheader_laminatorbasicsetting{
    "hv_projecteditor.colheader_laminatorbasicsetting",
    ",开始时间(%s),台面温度(%s),油箱温度(%s),抽真空时间(%s),层压时间(%s),下充气时间(%s),上室真空(%s),下室真空(%s)"};
// The time columns are read in the display time unit, so their caption
// names it.
inline constexpr TResString rowheaderfmt_abovetemp0{"hv_projecteditor.rowheaderfmt_abovetemp0",
                                                    "序号,温度(%s),时间(%s),"};
// Second header row of the above grid: two blanks, then lower and upper under the time caption,
// four entries in all.
inline constexpr TResString rowheader_abovetemp1{"hv_projecteditor.rowheader_abovetemp1", ",,下限,上限"};
// Three captions; no position column, unlike the reflow and wave channel grids.
inline constexpr TResString rowheader_lmchanneldef{"hv_projecteditor.rowheader_lmchanneldef", "通道,名称,颜色(双击)"};

// Reflow statistic grids. Their time columns are read in the display time
// unit; slope limits and calculation periods are shown and stored as they
// are (°C/s, s), so the captions say so.
inline constexpr TResString rowheaderfmt_temptime0{"hv_projecteditor.rowheaderfmt_temptime0",
                                                   "序号,温度(%s),,时间(%s),"};
// Five entries matching rowheaderfmt_temptime0: blank under the sequence number, start and end
// under the temperature, lower and upper under the time.
inline constexpr TResString rowheader_heatingtime1{"hv_projecteditor.rowheader_heatingtime1",
                                                   ",起始(低),结束(高),下限,上限"};
// Same layout as the heating row, with start high and end low because cooling runs downward.
inline constexpr TResString rowheader_coolingtime1{"hv_projecteditor.rowheader_coolingtime1",
                                                   ",起始(高),结束(低),下限,上限"};
// Six entries; the first %s takes the temperature unit name and the second, per ROListHeaders,
// TempUnitNameOf(0), so slopes always read in that unit per second.
inline constexpr TResString rowheader_tempslope0{"hv_projecteditor.rowheader_tempslope0",
                                                 "序号,起止温度(%s),,斜率范围(%s/s),,计算周期(s)"};
// The trailing comma leaves a blank under the period caption, giving six entries.
inline constexpr TResString rowheader_heatingslope1{"hv_projecteditor.rowheader_heatingslope1",
                                                    ",起始(低),结束(高),下限,上限,"};
inline constexpr TResString rowheader_coolingslope1{"hv_projecteditor.rowheader_coolingslope1",
                                                    ",起始(高),结束(低),下限,上限,"};
// Tag texts for columns 1 and 2: a heating interval can start at the curve start and end at the
// peak.
inline constexpr TResString celldef_roheatingcol1{"hv_projecteditor.celldef_roheatingcol1", "曲线起始"};
inline constexpr TResString celldef_roheatingcol2{"hv_projecteditor.celldef_roheatingcol2", "峰值温度"};
// A cooling interval can start at the peak and end at the curve end.
inline constexpr TResString celldef_rocoolingcol1{"hv_projecteditor.celldef_rocoolingcol1", "峰值温度"};
inline constexpr TResString celldef_rocoolingcol2{"hv_projecteditor.celldef_rocoolingcol2", "曲线结束"};

// Reflow and wave grids.
inline constexpr TResString rowheader_rochanneldef{"hv_projecteditor.rowheader_rochanneldef",
                                                   "通道,名称,颜色(双击),位置"};
// The same four captions as the reflow channel grid.
inline constexpr TResString rowheader_wschanneldef{"hv_projecteditor.rowheader_wschanneldef",
                                                   "通道,名称,颜色(双击),位置"};
// Two choices, split on the comma.
inline constexpr TResString strlst_rosensorgroup{"hv_projecteditor.strlst_rosensorgroup", "产品,空气"};
inline constexpr TResString strlst_wssensorpoxz{"hv_projecteditor.strlst_wssensorpoxz", "板面,板底"};
// The three-column form has one temperature; the four-column form splits it into lower and upper.
inline constexpr TResString colheaderfmt_tempzone_3{"hv_projecteditor.colheaderfmt_tempzone_3", "温区名称,温区长,温度"};
inline constexpr TResString colheaderfmt_tempzone_4{"hv_projecteditor.colheaderfmt_tempzone_4",
                                                    "温区名称,温区长,温度(下),温度(上)"};
// Zone hints: a bad zone count, a missing zone type, and a zone length that must be a number
// strictly greater than 0.
inline constexpr TResString hint_invalidtempzoneamount{"hv_projecteditor.hint_invalidtempzoneamount",
                                                       "请输入有效的温区数量。"};
inline constexpr TResString hint_mustspecifytempzonetype{"hv_projecteditor.hint_mustspecifytempzonetype",
                                                         "必须指定一个温区类型。"};
inline constexpr TResString hint_invalidtemparealen{"hv_projecteditor.hint_invalidtemparealen",
                                                    "温区长度应该为大于0的数字。"};
// Shown when the solder temperature does not read as a valid value.
inline constexpr TResString hint_invalidsoldertemp{"hv_projecteditor.hint_invalidsoldertemp",
                                                   "请输入一个有效的锡温值。"};

// Channels and picture.
inline constexpr TResString hint_invalidchannelamountstr{"hv_projecteditor.hint_invalidchannelamountstr",
                                                         "请输入有效的通道数量。"};
// Channel hints: a count that is not a number, a count out of range, and a bad color setting.
inline constexpr TResString hint_channelamountexceedlimit{"hv_projecteditor.hint_channelamountexceedlimit",
                                                          "通道数量超出范围。"};
inline constexpr TResString hint_invalidchannelcolor{"hv_projecteditor.hint_invalidchannelcolor",
                                                     "通道颜色设置有误，请重新设置。"};
// Shown when the chosen picture file cannot be loaded.
inline constexpr TResString hint_loadgraphfailed{"hv_projecteditor.hint_loadgraphfailed", "载入图片文件失败。"};

} // namespace hv_projecteditor_res
