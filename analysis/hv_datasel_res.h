/*
 * Texts of the data-file browser, one TResString each, pairing a lookup key with its Chinese text.
 * Keys starting "tfhvdatasel." name a caption of the window or of one of its controls. Keys
 * starting "hv_datasel." name messages and list items that the browser's logic and dialogs show.
 */
#pragma once
// User-visible texts of the data-file browser.
#include "platform/qv_resstr.h"

namespace hv_datasel_res {

using qv::TResString;

inline constexpr TResString caption{"tfhvdatasel.caption", "载入历史数据"};
// Asked before a delete. When the deletion does not go through, hint_removedatafilefailed follows;
// DeleteCurveDataSet reports that by returning false.
inline constexpr TResString hint_removedatafileconfirm{"hv_datasel.hint_removedatafileconfirm",
                                                       "确定要删除选定的数据文件吗？"};
inline constexpr TResString hint_removedatafilefailed{"hv_datasel.hint_removedatafilefailed", "删除文件失败。"};
inline constexpr TResString hint_selectdatapath{"hv_datasel.hint_selectdatapath", "选择数据目录"};
// Shown against the date filter's From and To. Both are whole days and both are included.
inline constexpr TResString err_invaliddaterange{"hv_datasel.err_invaliddaterange", "筛选的结束日期应当大于起始日期。"};
// The two fixed items that begin every filter combo, in this order. ResetFilterCombo selects
// "(全部)" at index 0, and RestoreFilterSelection restores these by index, not by text.
inline constexpr TResString listitem_all{"hv_datasel.listitem_all", "(全部)"};
inline constexpr TResString listitem_empty{"hv_datasel.listitem_empty", "(空)"};

// Column captions, indexed 0 to 5 in the order of TDataSelColumn: curve name, process, record
// time, line, oven, sample count.
inline constexpr TResString col_curvename{"tfhvdatasel.lvdatalist.columns[0].caption", "曲线名称"};
inline constexpr TResString col_project{"tfhvdatasel.lvdatalist.columns[1].caption", "工艺名称"};
inline constexpr TResString col_recordtime{"tfhvdatasel.lvdatalist.columns[2].caption", "记录时间"};
inline constexpr TResString col_line{"tfhvdatasel.lvdatalist.columns[3].caption", "产线名称"};
inline constexpr TResString col_oven{"tfhvdatasel.lvdatalist.columns[4].caption", "炉子名称"};
inline constexpr TResString col_samplecount{"tfhvdatasel.lvdatalist.columns[5].caption", "数据长度"};
inline constexpr TResString lrecordlist{"tfhvdatasel.lrecordlist.caption", "数据列表"};
inline constexpr TResString lcurvepreview{"tfhvdatasel.lcurvepreview.caption", "曲线预览"};
inline constexpr TResString lmcurrentpath{"tfhvdatasel.lmcurrentpath.caption", "当前路径"};
inline constexpr TResString gbfilter{"tfhvdatasel.gbfilter.caption", "筛选"};
inline constexpr TResString lfilterbyproject{"tfhvdatasel.lfilterbyproject.caption", "工艺"};
inline constexpr TResString lfilterbylinename{"tfhvdatasel.lfilterbylinename.caption", "产线名称"};
inline constexpr TResString lfilterbyovenname{"tfhvdatasel.lfilterbyovenname.caption", "炉子名称"};
inline constexpr TResString cbfilterbydate{"tfhvdatasel.cbfilterbydate.caption", "按日期"};
// In these action captions the letter after "&" is the keyboard mnemonic.
inline constexpr TResString acfilter{"tfhvdatasel.acfilter.caption", "筛选(&F)"};
inline constexpr TResString acclear{"tfhvdatasel.acclear.caption", "清除(&A)"};
inline constexpr TResString acselectdatapath{"tfhvdatasel.acselectdatapath.caption", "选择数据路径(&S)"};
inline constexpr TResString acrestoredefaultdatapath{"tfhvdatasel.acrestoredefaultdatapath.caption", "默认路径(&D)"};
inline constexpr TResString acrefresh{"tfhvdatasel.acrefresh.caption", "刷新(&R)"};
inline constexpr TResString acload{"tfhvdatasel.acload.caption", "载入(&L)"};
inline constexpr TResString acremove{"tfhvdatasel.acremove.caption", "删除(&R)"};
inline constexpr TResString acclose{"tfhvdatasel.acclose.caption", "关闭(&C)"};

} // namespace hv_datasel_res
