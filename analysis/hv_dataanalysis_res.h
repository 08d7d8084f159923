/*
 * Each entry pairs a lookup key with a default text, and all of them are compile-time constants,
 * so nothing here runs. Keys that start with tfhvdataanalysis follow the pattern of form name,
 * control name, then caption; the keys that start with hv_dataanalysis name no control. The texts
 * fall into these groups: the window caption, the tool bar and curve tool bar actions, the panel
 * and control captions, the statistics grid cells and formats, and the chart axis captions.
 */
#pragma once
// User-visible texts of the analysis window and its statistics.
#include "platform/qv_resstr.h"

namespace hv_dataanalysis_res {

using qv::TResString;

inline constexpr TResString caption{"tfhvdataanalysis.caption", "数据分析"};

// Tool bar actions.
inline constexpr TResString acloaddata{"tfhvdataanalysis.acloaddata.caption", "载入(&L)"};
inline constexpr TResString acproject{"tfhvdataanalysis.acproject.caption", "工艺(&T)"};
inline constexpr TResString acprint{"tfhvdataanalysis.acprint.caption", "打印(&P)"};
inline constexpr TResString acclose{"tfhvdataanalysis.acclose.caption", "关闭(&C)"};
inline constexpr TResString acfileinf{"tfhvdataanalysis.acfileinf.caption", "文件信息(&I)"};
inline constexpr TResString acexportcurvedata{"tfhvdataanalysis.acexportcurvedata.caption", "导出曲线数据(&E)"};
inline constexpr TResString acsaveas{"tfhvdataanalysis.acsaveas.caption", "另存(&S)"};
inline constexpr TResString acexportstatdata{"tfhvdataanalysis.acexportstatdata.caption", "导出统计值(&A)"};
inline constexpr TResString acprofileprediction{"tfhvdataanalysis.acprofileprediction.caption", "曲线模拟"};
inline constexpr TResString acswitchrostatgrid{"tfhvdataanalysis.acswitchrostatgrid.caption", "切换统计表"};

// Curve tool bar and channel selection.
inline constexpr TResString acviewcurve{"tfhvdataanalysis.acviewcurve.caption", "检索"};
inline constexpr TResString aczoomcurve{"tfhvdataanalysis.aczoomcurve.caption", "缩放"};
inline constexpr TResString acpancurve{"tfhvdataanalysis.acpancurve.caption", "平移"};
inline constexpr TResString acguideline{"tfhvdataanalysis.acguideline.caption", "参考线"};
inline constexpr TResString aclmguideline{"tfhvdataanalysis.aclmguideline.caption", "时间线"};
inline constexpr TResString acclearguideline{"tfhvdataanalysis.acclearguideline.caption", "清除参考线"};
inline constexpr TResString acsetcurvecoord{"tfhvdataanalysis.acsetcurvecoord.caption", "坐标系设置"};
inline constexpr TResString acselectallchannel{"tfhvdataanalysis.acselectallchannel.caption", "全选"};
inline constexpr TResString acselectinvertchannel{"tfhvdataanalysis.acselectinvertchannel.caption", "反选"};

// Panels and controls.
inline constexpr TResString title_statdata{"hv_dataanalysis.title_statdata", "统计数据"};
inline constexpr TResString pcurvecontrol{"tfhvdataanalysis.pcurvecontrol.caption", "曲线控制"};
inline constexpr TResString pchannelselect{"tfhvdataanalysis.pchannelselect.caption", "通道选择"};
inline constexpr TResString pprojectgraph{"tfhvdataanalysis.pprojectgraph.caption", "工艺图片"};
inline constexpr TResString cbshowtempzoneline{"tfhvdataanalysis.cbshowtempzoneline.caption", "显示温区线"};
inline constexpr TResString ltempzonelinecolor{"tfhvdataanalysis.ltempzonelinecolor.caption", "设置温区线颜色"};
inline constexpr TResString cbshowrefvalue{"tfhvdataanalysis.cbshowrefvalue.caption", "显示参考值"};
inline constexpr TResString cbshowpwi{"tfhvdataanalysis.cbshowpwi.caption", "显示PWI"};
inline constexpr TResString llinewidth{"tfhvdataanalysis.llinewidth.caption", "线宽"};
inline constexpr TResString rgxaxismarkmode{"tfhvdataanalysis.rgxaxismarkmode.caption", "横坐标标记模式"};
// Both items of the X axis mark mode choice share this one text, separated by a comma.
inline constexpr TResString item_xaxismarkmode{"hv_dataanalysis.item_xaxismarkmode", "时间,距离"};
inline constexpr TResString rgtimeunit{"tfhvdataanalysis.rgtimeunit.caption", "时间单位"};

// Statistics grid.
inline constexpr TResString celltitle_channel{"hv_dataanalysis.celltitle_channel", "通道"};
inline constexpr TResString celltitle_refvalue{"hv_dataanalysis.celltitle_refvalue", "参考值"};
inline constexpr TResString celltitle_channelname{"hv_dataanalysis.celltitle_channelname", "名称"};
inline constexpr TResString celltitle_currentvalue{"hv_dataanalysis.celltitle_currentvalue", "当前值"};
// This is a printf-style format that takes a string, then a number printed with no decimals and
// followed by a literal percent sign. For example, "A" and 87.4 give "A [PWI = 87%]".
inline constexpr TResString fmt_pwicaption{"hv_dataanalysis.fmt_pwicaption", "%s [PWI = %.0f%%]"};
// Two numbers, each printed with one decimal. For example, 12.34 and 56.78 give "12.3-56.8s".
inline constexpr TResString fmt_reftime{"hv_dataanalysis.fmt_reftime", "%.1f-%.1fs"};
// One number printed with one decimal after a fixed prefix. For example, 3.14 gives "A 3.1".
inline constexpr TResString fmt_peakdiff{"hv_dataanalysis.fmt_peakdiff", "A %.1f"};
inline constexpr TResString cell_peaklow{"hv_dataanalysis.cell_peaklow", "V"};
inline constexpr TResString fmt_memo_firstline{"hv_dataanalysis.fmt_memo_firstline", "T1 = %s"};
// Two integers, then a string, taken in that order. For example, 2, 1 and "5.0" give "T2-T1 =
// 5.0". A translation has to keep these specifiers in the same order and of the same types.
inline constexpr TResString fmt_memo_nextline{"hv_dataanalysis.fmt_memo_nextline", "T%d-T%d = %s"};

// Chart axis captions.
inline constexpr TResString axis_second{"hv_dataanalysis.axis_second", "秒"};
inline constexpr TResString axis_minute{"hv_dataanalysis.axis_minute", "分"};

} // namespace hv_dataanalysis_res
