/*
 * Each constant pairs a dotted identifier with a text: captions for the window, its radio groups,
 * group boxes, edit labels and buttons, then the messages ReadAxisEntry writes into its error
 * output when it refuses an entry. Being inline constexpr, each is a single object shared by every
 * file that includes this header.
 */
#pragma once
// User-visible texts of the axis dialog.
#include "platform/qv_resstr.h"

namespace hv_setcurvecoord_res {

using qv::TResString;

inline constexpr TResString caption{"tfhvsetcurvecoord.caption", "坐标系设置"};
// Both X-setting choices sit in this one text, separated by a comma, unlike the single-caption
// constants around it.
inline constexpr TResString item_xaxissettingmode{"hv_setcurvecoord.item_xaxissettingmode", "按时间,按距离"};
inline constexpr TResString rgxaxissettingmode{"tfhvsetcurvecoord.rgxaxissettingmode.caption", "横坐标设置模式"};
inline constexpr TResString rgyaxisunit{"tfhvsetcurvecoord.rgyaxisunit.caption", "纵坐标单位"};
inline constexpr TResString gbxaxisgridmode{"tfhvsetcurvecoord.gbxaxisgridmode.caption", "横坐标网格模式"};
inline constexpr TResString gbxaxisrange{"tfhvsetcurvecoord.gbxaxisrange.caption", "横坐标范围"};
inline constexpr TResString gbyaxisrange{"tfhvsetcurvecoord.gbyaxisrange.caption", "纵坐标范围"};
inline constexpr TResString rbauto{"tfhvsetcurvecoord.rbxaxisgridauto.caption", "自动"};
inline constexpr TResString rbmanual{"tfhvsetcurvecoord.rbxaxisgridmanual.caption", "手动"};
inline constexpr TResString dlexres{"tfhvsetcurvecoord.dlexres.caption", "分辨率"};
inline constexpr TResString dlemax{"tfhvsetcurvecoord.dlexmax.caption", "最大值"};
inline constexpr TResString dlemin{"tfhvsetcurvecoord.dleymin.caption", "最小值"};
inline constexpr TResString acok{"tfhvsetcurvecoord.acok.caption", "确定(&O)"};
inline constexpr TResString accancel{"tfhvsetcurvecoord.accancel.caption", "取消(&C)"};

// The invalid message covers an X resolution that does not parse, is not above zero, or rounds
// past kMaxAxisPoints; the too-low message covers one that rounds to under one point.
inline constexpr TResString err_invalidxaxisres{"hv_setcurvecoord.err_invalidxaxisres", "请输入有效的横坐标分辨率。"};
inline constexpr TResString err_xaxisrestoolow{"hv_setcurvecoord.err_xaxisrestoolow",
                                               "横坐标分辨率太小，请设置一个合适的横坐标分辨率。"};
// The same pair for the X maximum, judged after one point is added to the rounded count: 0.4 s at
// 1 s per point rounds to 0, plus 1 gives 1, and passes.
inline constexpr TResString err_invalidxaxisrangemax{"hv_setcurvecoord.err_invalidxaxisrangemax",
                                                     "请输入有效的横坐标最大值。"};
inline constexpr TResString err_xaxisrangemaxtoolow{"hv_setcurvecoord.err_xaxisrangemaxtoolow",
                                                    "横坐标最大值太小，请设置一个合适的横坐标最大值。"};
inline constexpr TResString err_invalidyaxisrangemin{"hv_setcurvecoord.err_invalidyaxisrangemin",
                                                     "请输入有效的纵坐标最小值。"};
// Also returned when the maximum parses but is not above the minimum.
inline constexpr TResString err_invalidyaxisrangemax{"hv_setcurvecoord.err_invalidyaxisrangemax",
                                                     "请输入有效的纵坐标最大值。"};

} // namespace hv_setcurvecoord_res
