/*
 * Holds the guide-line dialog's user-visible texts as TResString constants, each pairing a lookup
 * key with its default text. Window titles and error hints use the unit prefix in their keys,
 * while control captions use the form prefix plus the control name.
 */
#pragma once
// User-visible texts of the guide-line dialog.
#include "platform/qv_resstr.h"

namespace hv_guideline_res {

using qv::TResString;

inline constexpr TResString caption{"tfhvguideline.caption", "参考线属性"};
inline constexpr TResString formcaption_edithorgl{"hv_guideline.formcaption_edithorgl", "修改水平参考线"};
inline constexpr TResString formcaption_editvergl{"hv_guideline.formcaption_editvergl", "修改垂直参考线"};
inline constexpr TResString formcaption_newgl{"hv_guideline.formcaption_newgl", "新建参考线"};
// Shown by the OK checks when a minutes, seconds or length text does not parse. The temperature
// check has no hint of its own.
inline constexpr TResString hint_invalidmin{"hv_guideline.hint_invalidmin", "请输入正确的分钟数。"};
inline constexpr TResString hint_invalidsec{"hv_guideline.hint_invalidsec", "请输入正确的秒数。"};
inline constexpr TResString hint_invalidlen{"hv_guideline.hint_invalidlen", "请输入正确的距离。"};

inline constexpr TResString rbverguidelineintime{"tfhvguideline.rbverguidelineintime.caption", "竖向（时间）"};
inline constexpr TResString rbverguidelineinlen{"tfhvguideline.rbverguidelineinlen.caption", "竖向（距离）"};
inline constexpr TResString rbhorguideline{"tfhvguideline.rbhorguideline.caption", "横向（温度）"};
inline constexpr TResString letimemin{"tfhvguideline.letimemin.caption", "分"};
inline constexpr TResString letimesec{"tfhvguideline.letimesec.caption", "秒"};
inline constexpr TResString acremove{"tfhvguideline.acremove.caption", "删除(&R)"};
inline constexpr TResString acok{"tfhvguideline.acok.caption", "确定(&O)"};
inline constexpr TResString accancel{"tfhvguideline.accancel.caption", "取消(&C)"};

} // namespace hv_guideline_res
