/*
 * Resource strings for the analysis window, each pairing a lookup key with the default text shown
 * when no translation is found. The strings cover file dialogs, export and save results, load
 * failures and curve-mode hints. The three plain constants set the font, size and colour of the
 * verdict caption that DrawPWICaption paints centred on the chart.
 */
#pragma once
// User-visible texts of the analysis window's exports, save-as, file
// information and curve modes.
#include "platform/qv_resstr.h"

namespace hv_dataanalysis_actions_res {

using qv::TResString;

inline constexpr TResString title_opendatafile{"hv_dataanalysis.title_opendatafile", "打开数据文件"};
inline constexpr TResString title_exportdata{"hv_dataanalysis.title_exportdata", "导出数据文件"};
inline constexpr TResString title_saveas{"hv_dataanalysis.title_saveas", "另存为"};
// Each file filter holds a caption and a file pattern, separated by a bar.
inline constexpr TResString filter_csv{"hv_dataanalysis.filter_csv", "CSV文件(*.CSV)|*.csv"};
inline constexpr TResString filter_datafile{"hv_dataanalysis.filter_datafile", "数据文件(*.hvsd)|*.hvsd"};
inline constexpr TResString hint_exportsucceed{"hv_dataanalysis.hint_exportsucceed", "数据导出成功。"};
inline constexpr TResString err_exportfailed{"hv_dataanalysis.err_exportfailed", "数据导出失败。"};
inline constexpr TResString hint_datafilesaved{"hv_dataanalysis.hint_datafilesaved", "数据文件保存成功。"};
inline constexpr TResString err_savedatafilefailed{"hv_dataanalysis.err_savedatafilefailed", "数据文件保存失败。"};
// A curve data file the user chose that does not read.
inline constexpr TResString err_loaddatafilefailed{"hv_dataanalysis.err_loaddatafilefailed", "数据文件载入失败。"};
inline constexpr TResString err_saveprojectfilefailed{"hv_dataanalysis.err_saveprojectfilefailed",
                                                      "工艺文件保存失败。"};

// Curve modes, in the status bar.
inline constexpr TResString hint_viewcurve{"tfhvdataanalysis.acviewcurve.hint", "曲线检索模式：移动鼠标查看断面值"};
// The curve-mode hints use keys of the form tfhvdataanalysis.<action>.hint, not the
// hv_dataanalysis.* keys above. BindCurveModes assigns each one to its action as both tooltip and
// status tip.
inline constexpr TResString hint_zoomcurve{"tfhvdataanalysis.aczoomcurve.hint",
                                           "曲线缩放模式：使用鼠标左键框选放大，右键恢复原始比例。"};
inline constexpr TResString hint_pancurve{"tfhvdataanalysis.acpancurve.hint",
                                          "曲线平移模式：使用鼠标左键拖曳平移，仅在放大后生效。"};
inline constexpr TResString hint_guideline{"tfhvdataanalysis.acguideline.hint",
                                           "参考线模式：使用鼠标左键在曲线区域内单击用于放置和修改参考线。"};
inline constexpr TResString hint_lmguideline{"tfhvdataanalysis.aclmguideline.hint",
                                             "修改层压机时间设定：使用鼠标左键拖曳时间线"};
inline constexpr TResString hint_clearguideline{"tfhvdataanalysis.acclearguideline.hint", "清除全部参考线"};

// The verdict drawn on the chart.
inline constexpr char kPWICaptionFont[] = "Verdana";
// The size is in points. DrawPWICaption converts it to pixels as points × DpiY / 72, so 30 points
// at 96 dpi gives 40 px.
inline constexpr int kPWICaptionPoints = 30;
// Assigned unchanged to the canvas font's Color.
inline constexpr unsigned kPWICaptionColor = 0x808080;

} // namespace hv_dataanalysis_actions_res
