/*
 * Holds the file-information dialog's user-visible texts as TResString constants, each pairing a
 * lookup key with its default text.
 */
#pragma once
// User-visible texts of the file-information dialog.
#include "platform/qv_resstr.h"

namespace hv_fileinf_res {

using qv::TResString;

inline constexpr TResString caption{"tfhvfileinf.caption", "文件信息"};
inline constexpr TResString lecurvename{"tfhvfileinf.lecurvename.caption", "曲线名称"};
inline constexpr TResString ltesttime{"tfhvfileinf.ltesttime.caption", "测试时间"};
inline constexpr TResString lcompanyname{"tfhvfileinf.lcompanyname.caption", "公司名称"};
inline constexpr TResString llinename{"tfhvfileinf.llinename.caption", "生产线别"};
inline constexpr TResString lovenname{"tfhvfileinf.lovenname.caption", "炉子名称"};
inline constexpr TResString lopername{"tfhvfileinf.lopername.caption", "测试人员"};
inline constexpr TResString lremark{"tfhvfileinf.lremark.caption", "备注信息"};
// One text shared by all four name rows' manage actions, even though its key names only the
// company row.
inline constexpr TResString acmannames{"tfhvfileinf.acmancompanynames.caption", "管理"};
inline constexpr TResString acok{"tfhvfileinf.acok.caption", "确定(&O)"};
inline constexpr TResString accancel{"tfhvfileinf.accancel.caption", "取消(&C)"};

} // namespace hv_fileinf_res
