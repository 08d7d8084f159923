#pragma once
// User-visible texts of the reflow-oven and wave-soldering statistics and of
// the reflow zone table (resource strings of the analysis window's unit).
#include "platform/qv_resstr.h"

namespace hv_dataanalysis_res {

using qv::TResString;

// Cells and references.
inline constexpr TResString fmt_pwicell{"hv_dataanalysis.fmt_pwicell", "%s(%.0f%%)"};
inline constexpr TResString fmt_rangeunit{"hv_dataanalysis.fmt_rangeunit", "%.1f-%.1f%s"};
inline constexpr TResString fmt_refslope{"hv_dataanalysis.fmt_refslope", "%.1f-%.1f%s/s"};
inline constexpr TResString fmt_refrange{"hv_dataanalysis.fmt_refrange", "%.1f-%.1f"};
inline constexpr TResString fmt_temptitle{"hv_dataanalysis.fmt_temptitle", "%.1f%s"};
inline constexpr TResString fmt_rangetitle{"hv_dataanalysis.fmt_rangetitle", "%s-%s"};
// The valid time's reference: one ideographic space.
inline constexpr TResString cell_validtimeref{"hv_dataanalysis.cell_validtimeref", "\u3000"};

// Wave soldering.
inline constexpr TResString hint_wave_heatingzonlenmustgreaterthanzero{
    "hv_dataanalysis.hint_wave_heatingzonlenmustgreaterthanzero", "预热区长度应当大于0。"};
inline constexpr TResString hint_wave_invalidconveyorsamplefreq{
    "hv_dataanalysis.hint_wave_invalidconveyorsamplefreq", "应当设置有效的传送带速度和采样频率。"};
inline constexpr TResString hint_wave_curvelenmustgreaterthanheatingzonelen{
    "hv_dataanalysis.hint_wave_curvelenmustgreaterthanheatingzonelen", "曲线长度应当大于预热区长度"};
inline constexpr TResString fmt_curvememo_soldertemp{"hv_dataanalysis.fmt_curvememo_soldertemp", "锡温：%.1f%s"};

// The reflow zone table.
inline constexpr TResString celltitle_zone{"hv_dataanalysis.celltitle_zone", "温区"};
inline constexpr TResString celltitle_uniformity{"hv_dataanalysis.celltitle_uniformity", "均衡性"};
inline constexpr TResString celltitle_avgairtemp{"hv_dataanalysis.celltitle_avgairtemp", "平均空气温度"};
inline constexpr TResString celltitle_settempdiff{"hv_dataanalysis.celltitle_settempdiff", "相比设定值温差"};
inline constexpr TResString celltitle_heattransfer{"hv_dataanalysis.celltitle_heattransfer", "热传递指数"};

} // namespace hv_dataanalysis_res
