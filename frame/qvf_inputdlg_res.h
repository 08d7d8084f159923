#pragma once
// User-visible texts of the input dialog (its checks also serve callers
// that repeat them on a trimmed name).
#include "platform/qv_resstr.h"

namespace qvf_inputdlg_res {
inline constexpr qv::TResString hint_needstr{"qvf_inputdlg.hint_needstr", "必须输入内容。"};
inline constexpr qv::TResString hint_foundinvalidchar{"qvf_inputdlg.hint_foundinvalidchar", "包含非法字符。"};
inline constexpr qv::TResString bok_caption{"tfqvfinputdlg.bok.caption", "确定"};
inline constexpr qv::TResString bcancel_caption{"tfqvfinputdlg.bcancel.caption", "取消"};
} // namespace qvf_inputdlg_res
