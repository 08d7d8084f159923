/*
 * Each text pairs a lookup key with a default Chinese text. The report pages use the page texts;
 * the window uses its captions and the messages. Page texts and messages have keys under hv_print.
 * Window captions have keys under tfhvprint followed by the action or control name, though the
 * page-count format and the export titles stay under hv_print.
 */
#pragma once
// User-visible texts of the report pages and the report window.
#include "platform/qv_resstr.h"

namespace hv_print_res {

using qv::TResString;

// Page texts.
inline constexpr TResString cell_zonename{"hv_print.cell_zonename", "温区名称"};
// These column headings each take one text through FillFormat, which fills every %s in order with
// a text that is already formatted.
inline constexpr TResString fmt_cell_uppertemp{"hv_print.fmt_cell_uppertemp", "上温度(%s)"};
inline constexpr TResString fmt_cell_lowertemp{"hv_print.fmt_cell_lowertemp", "下温度(%s)"};
inline constexpr TResString fmt_cell_temp{"hv_print.fmt_cell_temp", "温度(%s)"};
inline constexpr TResString fmt_cell_length{"hv_print.fmt_cell_length", "长度(%s)"};
inline constexpr TResString cell_company{"hv_print.cell_company", "公司名称"};
inline constexpr TResString cell_line{"hv_print.cell_line", "生产线别"};
inline constexpr TResString cell_curvename{"hv_print.cell_curvename", "曲线名称"};
inline constexpr TResString cell_sampleperiod{"hv_print.cell_sampleperiod", "采样周期"};
// FillFormat fills the single placeholder with a text the caller has already formatted, so the
// two-decimal form is not applied by FillFormat itself.
inline constexpr TResString fmt_sampleperiod{"hv_print.fmt_sampleperiod", "%.2f 秒"};
inline constexpr TResString cell_oven{"hv_print.cell_oven", "炉　　子"};
inline constexpr TResString cell_project{"hv_print.cell_project", "工　　艺"};
inline constexpr TResString cell_conveyorspeed{"hv_print.cell_conveyorspeed", "传送带速度"};
// Two placeholders, filled in order: first the speed, then the text that follows it.
inline constexpr TResString fmt_conveyorspeed{"hv_print.fmt_conveyorspeed", "%.1f %s"};
inline constexpr TResString cell_testtime{"hv_print.cell_testtime", "测试时间"};
inline constexpr TResString cell_operator{"hv_print.cell_operator", "测试人员"};
inline constexpr TResString cell_remark{"hv_print.cell_remark", "备注"};
inline constexpr TResString hint_maker{"hv_print.hint_maker", "本报表由 HV Profiler 温度曲线测试仪软件生成"};
inline constexpr TResString hint_signoff{"hv_print.hint_signoff", "审核：                   确认："};
// Generate fills this with the page number counted from 1 and then the page count, so the third of
// five pages gets 3 and 5.
inline constexpr TResString fmt_pagenum{"hv_print.fmt_pagenum", "第%d页 共%d页"};

// Window texts.
inline constexpr TResString caption{"tfhvprint.caption", "报表预览"};
// In each of these action captions, the letter after & is the keyboard mnemonic.
inline constexpr TResString acprint{"tfhvprint.acprint.caption", "打印(&P)"};
inline constexpr TResString acexportpdf{"tfhvprint.acexportpdf.caption", "导出PDF(&F)"};
inline constexpr TResString acexportpic{"tfhvprint.acexportpic.caption", "导出图片(&G)"};
inline constexpr TResString acclose{"tfhvprint.acclose.caption", "关闭(&C)"};
inline constexpr TResString acprojectreport{"tfhvprint.acprojectreport.caption", "工艺分析报表"};
inline constexpr TResString actemphomoreport{"tfhvprint.actemphomoreport.caption", "温度均匀性分析报表"};
inline constexpr TResString acgotopage{"tfhvprint.acgotopage.caption", "转到"};
inline constexpr TResString lepagesel{"tfhvprint.lepagesel.caption", "第"};
// Takes one integer placeholder.
inline constexpr TResString fmt_pagecount{"hv_print.fmt_pagecount", "/ %d页"};
inline constexpr TResString cbshowsectiondata{"tfhvprint.cbshowsectiondata.caption", "显示断面值"};
inline constexpr TResString title_exportpdf{"hv_print.title_exportpdf", "导出为PDF文件"};
inline constexpr TResString title_exportpic{"hv_print.title_exportpic", "导出为PNG文件"};

// Messages.
inline constexpr TResString hint_genpagesfailed{"hv_print.hint_genpagesfailed", "生成报表页面失败"};
inline constexpr TResString hint_exportpdffailed{"hv_print.hint_exportpdffailed", "导出PDF文件失败，请重试。"};
inline constexpr TResString hint_exportpicfailed{"hv_print.hint_exportpicfailed", "导出图片失败，请重试。"};

} // namespace hv_print_res
