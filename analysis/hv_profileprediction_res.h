/*
 * Texts of the profile prediction, one TResString each, pairing a lookup key with its Chinese
 * text. Keys starting "tfhvprofileprediction." caption the window and its controls. Keys starting
 * "hv_profileprediction." hold the grid titles, a format and the refusal messages that the
 * prediction logic puts into TPredictionError.
 */
#pragma once
// User-visible texts of the profile prediction.
#include "platform/qv_resstr.h"

namespace hv_profileprediction_res {

using qv::TResString;

inline constexpr TResString caption{"tfhvprofileprediction.caption", "曲线模拟"};
inline constexpr TResString gbpwi{"tfhvprofileprediction.gbpwi.caption", "PWI"};
inline constexpr TResString leorgpwi{"tfhvprofileprediction.leorgpwi.caption", "原始数据"};
inline constexpr TResString lenewpwi{"tfhvprofileprediction.lenewpwi.caption", "模拟结果"};
inline constexpr TResString gbconveyorvelo{"tfhvprofileprediction.gbconveyorvelo.caption", "传送带速度"};
inline constexpr TResString leorgconveyorvelo{"tfhvprofileprediction.leorgconveyorvelo.caption", "实测"};
inline constexpr TResString lenewconveyorvelo{"tfhvprofileprediction.lenewconveyorvelo.caption", "模拟"};
inline constexpr TResString gbtempzonesetting{"tfhvprofileprediction.gbtempzonesetting.caption", "温区设置"};
inline constexpr TResString acprediction{"tfhvprofileprediction.acprediction.caption", "预测(&P)"};
inline constexpr TResString acclose{"tfhvprofileprediction.acclose.caption", "关闭(&C)"};

// ZoneGrid splits these at "," into column titles, so each part is one column and the commas must
// stay.
inline constexpr TResString colheader_onetemp{"hv_profileprediction.colheader_onetemp", "名称,长度,当前,预设"};
inline constexpr TResString colheader_twotemps{"hv_profileprediction.colheader_twotemps",
                                               "名称,长度,当前(上),预设(上),当前(下),预设(下)"};
// A printf-style format: no decimals, then a literal percent sign.
inline constexpr TResString fmt_pwi{"hv_profileprediction.fmt_pwi", "%0.f%%"};

// Also given when the measured travel would need more than kMaxSteps steps.
inline constexpr TResString err_novelo{"hv_profileprediction.err_novelo", "请回到工艺设置对传送带速度进行具体设定。"};
// Also given when a zone's measured mean temperature is not positive.
inline constexpr TResString err_nozone{"hv_profileprediction.err_nozone", "请回到工艺设置设定温区资料。"};
inline constexpr TResString err_nozonelen{"hv_profileprediction.err_nozonelen",
                                          "请回到工艺设置对各个温区长度进行具体设定。"};
inline constexpr TResString err_nocurve{"hv_profileprediction.err_nocurve", "没有原始曲线数据。"};
// Given through FailSpeed, which focuses the new-speed edit.
inline constexpr TResString err_newvelo{"hv_profileprediction.err_newvelo", "请设置有效的新的传送带速度。"};
// Given with the zone grid cell to focus.
inline constexpr TResString err_invalidtemp{"hv_profileprediction.err_invalidtemp", "请输入有效的温度数值。"};
inline constexpr TResString err_tempnotpositive{"hv_profileprediction.err_tempnotpositive", "温度数值应当大于0。"};
// Given when the measured travel is no longer than kMinTravelMm.
inline constexpr TResString err_tooshort{"hv_profileprediction.err_tooshort", "数据记录太短。"};

} // namespace hv_profileprediction_res
