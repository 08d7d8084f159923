/*
 * The user-visible texts of the oven-preset manager and editor. Each one is a TResString pairing a
 * lookup key with its Chinese default text. Keys starting with "tfhvoven…" name control captions,
 * and those starting with "hv_oven…" name messages.
 */
#pragma once
// User-visible texts of the oven-presets manager and the preset editor.
#include "platform/qv_resstr.h"

namespace hv_ovenpresetsman_res {

using qv::TResString;

// The manager window's title, "preset management".
inline constexpr TResString caption{"tfhvovenpresetsman.caption", "预设管理"};
// The caption of the oven-kind group, followed by its three kind choices: reflow, wave solder and
// laminator.
inline constexpr TResString gbovensel{"tfhvovenpresetsman.gbovensel.caption", "炉子类型"};
inline constexpr TResString rbreflowoven{"tfhvovenpresetsman.rbreflowoven.caption", "回流焊"};
inline constexpr TResString rbwavesolder{"tfhvovenpresetsman.rbwavesolder.caption", "波峰焊"};
inline constexpr TResString rblaminator{"tfhvovenpresetsman.rblaminator.caption", "层压机"};
// The list labels and the two check boxes that switch the system and the user presets on and off.
inline constexpr TResString lemanufacturerlist{"tfhvovenpresetsman.lemanufacturerlist.caption", "制造商"};
inline constexpr TResString lemodellist{"tfhvovenpresetsman.lemodellist.caption", "型号"};
inline constexpr TResString cbshowsystempresets{"tfhvovenpresetsman.cbshowsystempresets.caption", "显示系统预设"};
inline constexpr TResString cbshowcustompresets{"tfhvovenpresetsman.cbshowcustompresets.caption", "显示用户预设"};
// In action captions, "&" marks the letter that becomes the keyboard accelerator; a trailing "..."
// marks an action that opens a further dialog.
inline constexpr TResString acselect{"tfhvovenpresetsman.acselect.caption", "选择(&S)"};
inline constexpr TResString acnew{"tfhvovenpresetsman.acnew.caption", "新建(&N)..."};
inline constexpr TResString acedit{"tfhvovenpresetsman.acedit.caption", "编辑(&E)..."};
inline constexpr TResString acdelete{"tfhvovenpresetsman.acdelete.caption", "删除(&D)"};
inline constexpr TResString accancel{"tfhvovenpresetsman.accancel.caption", "取消(&C)"};
inline constexpr TResString acrefresh{"tfhvovenpresetsman.acrefresh.caption", "刷新(&R)"};
// Shown by both SaveNewPreset and SaveEditedPreset in an error box when writing the file fails or
// the index is out of range.
inline constexpr TResString hint_savepresetfailed{"hv_ovenpresetsman.hint_savepresetfailed", "保存预设失败。"};

} // namespace hv_ovenpresetsman_res

namespace hv_ovenpreseteditor_res {

using qv::TResString;

// The editor window's title, "oven settings"; the texts up to acremoveselected caption its groups,
// labels, radio buttons and actions.
inline constexpr TResString caption{"tfhvovenpreseteditor.caption", "炉子设置"};
inline constexpr TResString gbbaseinfo{"tfhvovenpreseteditor.gbbaseinfo.caption", "炉子信息"};
inline constexpr TResString lmanufacturerlist{"tfhvovenpreseteditor.lmanufacturerlist.caption", "生产厂家"};
inline constexpr TResString lemodel{"tfhvovenpreseteditor.lemodel.caption", "炉子型号"};
inline constexpr TResString gbbasicsetting{"tfhvovenpreseteditor.gbbasicsetting.caption", "基础设置"};
inline constexpr TResString lconveyorvelounit{"tfhvovenpreseteditor.lconveyorvelounit.caption", "传送带速度单位"};
inline constexpr TResString lconveyorlen{"tfhvovenpreseteditor.leconveyorlen.caption", "传送带长度"};
inline constexpr TResString cbwsdoublewave{"tfhvovenpreseteditor.cbwsdoublewave.caption", "双波峰"};
inline constexpr TResString letempzoneamount{"tfhvovenpreseteditor.letempzoneamount.caption", "温区数量"};
inline constexpr TResString acsettempzoneamount{"tfhvovenpreseteditor.acsettempzoneamount.caption", "设置"};
// The zone-type choice: single zones, or separate upper and lower zones, with the "upper and lower
// the same" box beside them.
inline constexpr TResString lrotempzonetype{"tfhvovenpreseteditor.lrotempzonetype.caption", "温区类型"};
inline constexpr TResString rbrotztypesingle{"tfhvovenpreseteditor.rbrotztypesingle.caption", "单温区"};
inline constexpr TResString rbrotztypedual{"tfhvovenpreseteditor.rbrotztypedual.caption", "上下温区"};
inline constexpr TResString cbrosametemp{"tfhvovenpreseteditor.cbrosametemp.caption", "上下温区一致"};
inline constexpr TResString gbtempzonesetting{"tfhvovenpreseteditor.gbtempzonesetting.caption", "温区设置"};
inline constexpr TResString ltempzonelenunit{"tfhvovenpreseteditor.ltempzonelenunit.caption", "温区长度单位"};
inline constexpr TResString rglmphaseamount{"tfhvovenpreseteditor.rglmphaseamount.caption", "层压段数"};
inline constexpr TResString acok{"tfhvovenpreseteditor.acok.caption", "确定(&O)"};
inline constexpr TResString accancel{"tfhvovenpreseteditor.accancel.caption", "取消(&C)"};
inline constexpr TResString acsaveaspreset{"tfhvovenpreseteditor.acsaveaspreset.caption", "保存为预设(&S)"};
inline constexpr TResString acloadfrompreset{"tfhvovenpreseteditor.acloadfrompreset.caption", "从预设载入(&L)"};
inline constexpr TResString acremoveselected{"tfhvovenpreseteditor.acremoveselected.caption", "删除选定"};

// The messages ReadPresetForm returns: missing manufacturer, missing model, bad conveyor length,
// bad zone length, and no laminator phase count chosen.
inline constexpr TResString hint_mustsetmanufacture{"hv_ovenpreseteditor.hint_mustsetmanufacture",
                                                    "必须指定一个生产厂家。"};
inline constexpr TResString hint_mustsetmodel{"hv_ovenpreseteditor.hint_mustsetmodel", "必须指定一个型号。"};
inline constexpr TResString hint_invalidconveyorlen{"hv_ovenpreseteditor.hint_invalidconveyorlen",
                                                    "传送带长度数据不正确。"};
inline constexpr TResString hint_invalidtempzonelen{"hv_ovenpreseteditor.hint_invalidtempzonelen",
                                                    "温区长度数据不正确。"};
inline constexpr TResString hint_mustsellmphase{"hv_ovenpreseteditor.hint_mustsellmphase", "必须选择层压段数。"};
// The zone table's two column titles, "zone" and "zone length", held in one comma-separated text.
inline constexpr TResString coltitles_tempzoneeditor{"hv_ovenpreseteditor.coltitles_tempzoneeditor", "温区,温区长度"};

} // namespace hv_ovenpreseteditor_res
