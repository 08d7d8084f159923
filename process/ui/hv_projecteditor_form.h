/*
 * Defines one caption constant per control or action of the process editor form, so code can name
 * a caption by the control it belongs to. Each constant is a TResString built from two strings: a
 * dotted key made of the lower-case form name, the control name and "caption", and then the
 * caption text itself, in Chinese. The constants are inline constexpr, so every file that includes
 * this header shares one definition of each, and they can be used in constant expressions. Nothing
 * here runs; the header only holds data.
 */
#pragma once
// Captions of the process editor's controls.
#include "platform/qv_resstr.h"

namespace hv_projecteditor_form {

using qv::TResString;

// Window actions. The "&" before a letter in the save, cancel and close captions marks that letter
// as the keyboard mnemonic, which Qt shows underlined. Save-as has no mnemonic.
inline constexpr TResString acsave{"tfhvprojecteditor.acsave.caption", "保存(&S)"};
inline constexpr TResString accancel{"tfhvprojecteditor.accancel.caption", "取消(&C)"};
inline constexpr TResString acclose{"tfhvprojecteditor.acclose.caption", "关闭(&X)"};
inline constexpr TResString acsaveas{"tfhvprojecteditor.acsaveas.caption", "另存为"};
// Picture actions: choose a process picture and clear it.
inline constexpr TResString acsetprojectgraph{"tfhvprojecteditor.acsetprojectgraph.caption", "选择图片"};
inline constexpr TResString acclearprojectgraph{"tfhvprojecteditor.acclearprojectgraph.caption", "清除图片"};
// Oven choice carries the O mnemonic. The next caption is only "Set", so its key, not its text,
// tells which value it sets.
inline constexpr TResString acovensel{"tfhvprojecteditor.acovensel.caption", "炉子选择(&O)"};
inline constexpr TResString acsettempzoneamount{"tfhvprojecteditor.acsettempzoneamount.caption", "设置"};
// The channel count has its own set action with a fuller caption than the zone one.
inline constexpr TResString acsetchannelcount{"tfhvprojecteditor.acsetchannelcount.caption", "设置通道数"};
// Opens the choice of report columns; the text reads "report column display".
inline constexpr TResString accustomstatcolshowing{"tfhvprojecteditor.accustomstatcolshowing.caption", "报表列显示"};
// Oven-type group and its three radio captions: reflow, wave solder and laminator.
inline constexpr TResString gboventype{"tfhvprojecteditor.gboventype.caption", "炉子类型"};
inline constexpr TResString rbreflowoven{"tfhvprojecteditor.rbreflowoven.caption", "回流焊"};
inline constexpr TResString rbwavesolder{"tfhvprojecteditor.rbwavesolder.caption", "波峰焊"};
inline constexpr TResString rblaminator{"tfhvprojecteditor.rblaminator.caption", "层压机"};
// Oven identity fields: manufacturer and oven model.
inline constexpr TResString gboveninfo{"tfhvprojecteditor.gboveninfo.caption", "炉子信息"};
inline constexpr TResString lemanufacture{"tfhvprojecteditor.lemanufacture.caption", "生产厂家"};
inline constexpr TResString lemodel{"tfhvprojecteditor.lemodel.caption", "炉子型号"};
// Basic settings: conveyor speed and conveyor length.
inline constexpr TResString gbbasicinf{"tfhvprojecteditor.gbbasicinf.caption", "基础设置"};
inline constexpr TResString leconveyorvelo{"tfhvprojecteditor.leconveyorvelo.caption", "传送带速度"};
inline constexpr TResString leconveyorlen{"tfhvprojecteditor.leconveyorlen.caption", "传送带长度"};
// Double wave, a wave-solder option.
inline constexpr TResString cbwsdoublewave{"tfhvprojecteditor.cbwsdoublewave.caption", "双波峰"};
// Zone count, zone type, and the two type choices: single zones or top-and-bottom zones.
inline constexpr TResString letempzoneamount{"tfhvprojecteditor.letempzoneamount.caption", "温区数量"};
inline constexpr TResString lrotempzonetype{"tfhvprojecteditor.lrotempzonetype.caption", "温区类型"};
inline constexpr TResString rbrotztypesingle{"tfhvprojecteditor.rbrotztypesingle.caption", "单温区"};
inline constexpr TResString rbrotztypedual{"tfhvprojecteditor.rbrotztypedual.caption", "上下温区"};
// Top and bottom zones kept at the same temperature.
inline constexpr TResString cbrosametemp{"tfhvprojecteditor.cbrosametemp.caption", "上下温区一致"};
// Solder temperature, and the threshold used to judge when the board enters the solder.
inline constexpr TResString lewspresetsoldertemp{"tfhvprojecteditor.lewspresetsoldertemp.caption", "锡温"};
inline constexpr TResString lewavesolderthreshold{"tfhvprojecteditor.lewavesolderthreshold.caption", "入锡判断阈值"};
// Zone-setting group and the caption for the unit of zone length.
inline constexpr TResString gbtempzonesetting{"tfhvprojecteditor.gbtempzonesetting.caption", "温区设置"};
inline constexpr TResString ltempzonelenunit{"tfhvprojecteditor.ltempzonelenunit.caption", "温区长度单位"};
// Group holding the process picture.
inline constexpr TResString gbprojectgraph{"tfhvprojecteditor.gbprojectgraph.caption", "工艺图片"};
// The valid-data start and stop groups use the same "no correction" text under two keys, so a
// caption alone cannot tell which group a control is in. The temperature and time options end in
// an open phrase ("any channel temperature at least", "the ...th after recording starts") that
// reads on into whatever follows them.
inline constexpr TResString gbvaliddatastartby{"tfhvprojecteditor.gbvaliddatastartby.caption", "有效数据起始"};
inline constexpr TResString rgvaliddatastartbyorigin{"tfhvprojecteditor.rgvaliddatastartbyorigin.caption", "不修正"};
inline constexpr TResString rgvaliddatastartbytemp{"tfhvprojecteditor.rgvaliddatastartbytemp.caption", "任一通道温度大于等于"};
inline constexpr TResString rgvaliddatastartbytime{"tfhvprojecteditor.rgvaliddatastartbytime.caption", "数据记录开始后第"};
// Stop side mirrors the start side: "at most" instead of "at least", and "before recording ends"
// instead of "after it starts".
inline constexpr TResString gbvaliddatastopby{"tfhvprojecteditor.gbvaliddatastopby.caption", "有效数据结束"};
inline constexpr TResString rgvaliddatastopbyorigin{"tfhvprojecteditor.rgvaliddatastopbyorigin.caption", "不修正"};
inline constexpr TResString rgvaliddatastopbytemp{"tfhvprojecteditor.rgvaliddatastopbytemp.caption", "任一通道温度小于等于"};
inline constexpr TResString rgvaliddatastopbytime{"tfhvprojecteditor.rgvaliddatastopbytime.caption", "数据记录结束前第"};
// Process-setting group and the switch for showing statistic columns.
inline constexpr TResString gbprojectsetting{"tfhvprojecteditor.gbprojectsetting.caption", "工艺设置"};
inline constexpr TResString cbshowstatcol{"tfhvprojecteditor.cbshowstatcol.caption", "显示统计列"};
// Generic temperature and time upper and lower limits.
inline constexpr TResString letempupper{"tfhvprojecteditor.letempupper.caption", "温度上限"};
inline constexpr TResString letemplower{"tfhvprojecteditor.letemplower.caption", "温度下限"};
inline constexpr TResString letimeupper{"tfhvprojecteditor.letimeupper.caption", "时间上限"};
inline constexpr TResString letimelower{"tfhvprojecteditor.letimelower.caption", "时间下限"};
// Switch for showing the peak temperature difference.
inline constexpr TResString cbroshowpeaktempdiff{"tfhvprojecteditor.cbroshowpeaktempdiff.caption", "显示峰值温度差"};
// Number of laminating phases.
inline constexpr TResString rglmphaseamount{"tfhvprojecteditor.rglmphaseamount.caption", "层压段数"};
// Wave-solder stages in process order: preheat, before solder, sub wave, main wave, total solder
// time, board-top maximum, cooling and exit temperature.
inline constexpr TResString tswsheating{"tfhvprojecteditor.tswsheating.caption", "预热阶段"};
inline constexpr TResString tswsbeforesolder{"tfhvprojecteditor.tswsbeforesolder.caption", "沾锡前"};
inline constexpr TResString tswssubwave{"tfhvprojecteditor.tswssubwave.caption", "次波峰"};
inline constexpr TResString tswsmainwave{"tfhvprojecteditor.tswsmainwave.caption", "主波峰"};
inline constexpr TResString tswstotalsolder{"tfhvprojecteditor.tswstotalsolder.caption", "总沾锡时间"};
inline constexpr TResString tswstopmaxtemp{"tfhvprojecteditor.tswstopmaxtemp.caption", "板面最高温度"};
inline constexpr TResString tswscooling{"tfhvprojecteditor.tswscooling.caption", "降温阶段"};
inline constexpr TResString tswsouttemp{"tfhvprojecteditor.tswsouttemp.caption", "出炉温度"};
// Preheat and cooling both use the texts "start temperature" and "end temperature". "Slope
// calculation period" also appears twice. Only the keys keep these apart.
inline constexpr TResString lewsheatingfromlowtemp{"tfhvprojecteditor.lewsheatingfromlowtemp.caption", "起始温度"};
inline constexpr TResString lewsheatingtohightemp{"tfhvprojecteditor.lewsheatingtohightemp.caption", "结束温度"};
// Preheat slope limits, in the order lower then upper, as for every limit pair below.
inline constexpr TResString lewsheatingslopelowerlimit{"tfhvprojecteditor.lewsheatingslopelowerlimit.caption",
                                   "升温斜率下限"};
inline constexpr TResString lewsheatingslopeupperlimit{"tfhvprojecteditor.lewsheatingslopeupperlimit.caption",
                                   "升温斜率上限"};
inline constexpr TResString lewsheatingslopecalcperiod{"tfhvprojecteditor.lewsheatingslopecalcperiod.caption",
                                   "斜率计算周期"};
// Preheat time limits.
inline constexpr TResString lewsheatingtimelowerlimit{"tfhvprojecteditor.lewsheatingtimelowerlimit.caption", "升温时间下限"};
inline constexpr TResString lewsheatingtimeupperlimit{"tfhvprojecteditor.lewsheatingtimeupperlimit.caption", "升温时间上限"};
// Board top and board bottom peak temperature limits.
inline constexpr TResString lewstoptemplowerlimit{"tfhvprojecteditor.lewstoptemplowerlimit.caption", "板面温度峰值下限"};
inline constexpr TResString lewstoptempupperlimit{"tfhvprojecteditor.lewstoptempupperlimit.caption", "板面温度峰值上限"};
inline constexpr TResString lewsbottomtemplowerlimit{"tfhvprojecteditor.lewsbottomtemplowerlimit.caption", "板底温度峰值下限"};
inline constexpr TResString lewsbottomtempupperlimit{"tfhvprojecteditor.lewsbottomtempupperlimit.caption", "板底温度峰值上限"};
// Sub-wave limits for temperature, solder time and parallelism. The main-wave entries from here on
// repeat exactly the same texts.
inline constexpr TResString lewssubwavetemplowerlimit{"tfhvprojecteditor.lewssubwavetemplowerlimit.caption", "波峰温度下限"};
inline constexpr TResString lewssubwavetempupperlimit{"tfhvprojecteditor.lewssubwavetempupperlimit.caption", "波峰温度上限"};
inline constexpr TResString lewssubwavesoldertimelowerlimit{"tfhvprojecteditor.lewssubwavesoldertimelowerlimit.caption",
                                   "沾锡时间下限"};
inline constexpr TResString lewssubwavesoldertimeupperlimit{"tfhvprojecteditor.lewssubwavesoldertimeupperlimit.caption",
                                   "沾锡时间上限"};
inline constexpr TResString lewssubwaveparallellowerlimit{"tfhvprojecteditor.lewssubwaveparallellowerlimit.caption",
                                   "平行度下限"};
inline constexpr TResString lewssubwaveparallelupperlimit{"tfhvprojecteditor.lewssubwaveparallelupperlimit.caption",
                                   "平行度上限"};
// Main-wave limits, with captions identical to the sub-wave ones above.
inline constexpr TResString lewsmainwavetemplowerlimit{"tfhvprojecteditor.lewsmainwavetemplowerlimit.caption",
                                   "波峰温度下限"};
inline constexpr TResString lewsmainwavetempupperlimit{"tfhvprojecteditor.lewsmainwavetempupperlimit.caption",
                                   "波峰温度上限"};
inline constexpr TResString lewsmainwavesoldertimelowerlimit{"tfhvprojecteditor.lewsmainwavesoldertimelowerlimit.caption",
                                   "沾锡时间下限"};
inline constexpr TResString lewsmainwavesoldertimeupperlimit{"tfhvprojecteditor.lewsmainwavesoldertimeupperlimit.caption",
                                   "沾锡时间上限"};
inline constexpr TResString lewsmainwaveparallellowerlimit{"tfhvprojecteditor.lewsmainwaveparallellowerlimit.caption",
                                   "平行度下限"};
inline constexpr TResString lewsmainwaveparallelupperlimit{"tfhvprojecteditor.lewsmainwaveparallelupperlimit.caption",
                                   "平行度上限"};
// Total solder time reuses the solder-time limit texts of each wave.
inline constexpr TResString lewstotalsoldertimelowerlimit{"tfhvprojecteditor.lewstotalsoldertimelowerlimit.caption",
                                   "沾锡时间下限"};
inline constexpr TResString lewstotalsoldertimeupperlimit{"tfhvprojecteditor.lewstotalsoldertimeupperlimit.caption",
                                   "沾锡时间上限"};
// Board-top maximum temperature limits.
inline constexpr TResString lewstopmaxtemplowerlimit{"tfhvprojecteditor.lewstopmaxtemplowerlimit.caption", "板面最高温度下限"};
inline constexpr TResString lewstopmaxtempupperlimit{"tfhvprojecteditor.lewstopmaxtempupperlimit.caption", "板面最高温度上限"};
// Cooling bounds and slope limits, mirroring preheat with "cooling slope" in place of "heating
// slope".
inline constexpr TResString lewscoolingfromhightemp{"tfhvprojecteditor.lewscoolingfromhightemp.caption", "起始温度"};
inline constexpr TResString lewscoolingtolowtemp{"tfhvprojecteditor.lewscoolingtolowtemp.caption", "结束温度"};
inline constexpr TResString lewscoolingslopelowerlimit{"tfhvprojecteditor.lewscoolingslopelowerlimit.caption",
                                   "降温斜率下限"};
inline constexpr TResString lewscoolingslopeupperlimit{"tfhvprojecteditor.lewscoolingslopeupperlimit.caption",
                                   "降温斜率上限"};
inline constexpr TResString lewscoolingslopecalcperiod{"tfhvprojecteditor.lewscoolingslopecalcperiod.caption",
                                   "斜率计算周期"};
// Exit temperature limits.
inline constexpr TResString lewsouttemplowerlimit{"tfhvprojecteditor.lewsouttemplowerlimit.caption", "出炉温度下限"};
inline constexpr TResString lewsouttempupperlimit{"tfhvprojecteditor.lewsouttempupperlimit.caption", "出炉温度上限"};
// Check boxes that choose which wave-solder statistics are shown. They cover preheat slope and
// time, the peak, temperature and temperature difference before solder, each wave's peak, first
// solder moment, solder time and parallelism, the total solder time, the board-top maximum, the
// cooling slope and the exit temperature.
inline constexpr TResString cbwsshowheatingslope{"tfhvprojecteditor.cbwsshowheatingslope.caption", "显示预热斜率"};
inline constexpr TResString cbwsshowheatingtime{"tfhvprojecteditor.cbwsshowheatingtime.caption", "显示预热时间"};
inline constexpr TResString cbwsshowpeaktempbeforesolder{"tfhvprojecteditor.cbwsshowpeaktempbeforesolder.caption",
                                   "显示沾锡前峰值"};
inline constexpr TResString cbwsshowtempbeforesolder{"tfhvprojecteditor.cbwsshowtempbeforesolder.caption", "显示沾锡前温度"};
inline constexpr TResString cbwsshowtempfall{"tfhvprojecteditor.cbwsshowtempfall.caption", "显示沾锡前温度差"};
inline constexpr TResString cbwsshowsubwavepeaktemp{"tfhvprojecteditor.cbwsshowsubwavepeaktemp.caption", "显示次波峰值温度"};
inline constexpr TResString cbwsshowsubwavefirstsolder{"tfhvprojecteditor.cbwsshowsubwavefirstsolder.caption",
                                   "显示次波沾锡时刻"};
inline constexpr TResString cbwsshowsubwavetotalsolder{"tfhvprojecteditor.cbwsshowsubwavetotalsolder.caption",
                                   "显示次波沾锡时间"};
inline constexpr TResString cbwsshowsubwaveparallel{"tfhvprojecteditor.cbwsshowsubwaveparallel.caption", "显示次波平行度"};
inline constexpr TResString cbwsshowmainwavepeaktemp{"tfhvprojecteditor.cbwsshowmainwavepeaktemp.caption", "显示主波峰值温度"};
inline constexpr TResString cbwsshowmainwavefirstsolder{"tfhvprojecteditor.cbwsshowmainwavefirstsolder.caption",
                                   "显示主波沾锡时刻"};
inline constexpr TResString cbwsshowmainwavetotalsolder{"tfhvprojecteditor.cbwsshowmainwavetotalsolder.caption",
                                   "显示主波沾锡时间"};
inline constexpr TResString cbwsshowmainwaveparallel{"tfhvprojecteditor.cbwsshowmainwaveparallel.caption", "显示主波平行度"};
inline constexpr TResString cbwsshowtotalsolderingtime{"tfhvprojecteditor.cbwsshowtotalsolderingtime.caption",
                                   "显示总计沾锡时间"};
inline constexpr TResString cbwsshowtopmaxtemp{"tfhvprojecteditor.cbwsshowtopmaxtemp.caption", "显示板面最高温度"};
inline constexpr TResString cbwsshowcoolingslope{"tfhvprojecteditor.cbwsshowcoolingslope.caption", "显示降温斜率"};
inline constexpr TResString cbwsshowouttemp{"tfhvprojecteditor.cbwsshowouttemp.caption", "显示出炉温度"};

} // namespace hv_projecteditor_form
