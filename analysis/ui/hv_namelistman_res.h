/*
 * Captions of the name-list editor's window and its four actions, each pairing a dotted lookup
 * key, named after the form and control, with its text.
 */
#pragma once
// User-visible texts of the name-list editor.
#include "platform/qv_resstr.h"

namespace hv_namelistman_res {

using qv::TResString;

inline constexpr TResString caption{"tfhvnamelistman.caption", "名称管理"};
// The '&' in each action text marks the letter Qt shows as the accelerator.
inline constexpr TResString acremove{"tfhvnamelistman.acremove.caption", "删除(&R)"};
inline constexpr TResString acclear{"tfhvnamelistman.acclear.caption", "清空(&E)"};
inline constexpr TResString acsave{"tfhvnamelistman.acsave.caption", "保存(&S)"};
inline constexpr TResString accancel{"tfhvnamelistman.accancel.caption", "取消(&C)"};

} // namespace hv_namelistman_res
