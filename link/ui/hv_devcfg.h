/*
 * Declares the settings dialog and hv_devcfg_res, the table of its texts. Each text is a
 * TResString built from a key and a text. The keys follow tfhvdevcfg.<control>.caption, or
 * columns[n] for list headers, so renaming a control's key breaks its match with the control it
 * names. The class keeps its widgets and actions public and talks to the logger only through
 * driver_. It keeps a start mode and a sample period in startMode_ and samplePeriod_, which the
 * public getters return.
 */
#pragma once
// TfHVDevCfg: the device and system settings window "仪器设置". Reads and
// writes the logger's settings (each operation one dialogue: find, requests
// 50 ms apart, disconnect), erases its recordings, and holds the program's
// display units, preselected port and data root.
#include <QDialog>

#include "link/hv_devcfg_logic.h"
#include "link/hv_vamir_havrel.h"
#include "link/ui/hv_linkui.h"
#include "platform/ui/qv_actionlist.h"
#include "platform/ui/qv_numedit.h"

// Only pointers to these classes are held, so forward declarations are enough and the Qt widget
// headers stay out of files that include this one.
class QButtonGroup;
class TQVColumnGauge;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace hv_devcfg_res {
inline constexpr TResString caption{"tfhvdevcfg.caption", "仪器设置"};
inline constexpr TResString gbdevcfg{"tfhvdevcfg.gbdevcfg.caption", "设备管理"};
inline constexpr TResString lmdevmodel{"tfhvdevcfg.lmdevmodel.caption", "设备类型"};
inline constexpr TResString lmchannelcount{"tfhvdevcfg.lmchannelcount.caption", "通道数量"};
inline constexpr TResString lmdevtemp{"tfhvdevcfg.lmdevtemp.caption", "内部温度"};
inline constexpr TResString lmdevclock{"tfhvdevcfg.lmdevclock.caption", "内部时钟"};
inline constexpr TResString acsyncclock{"tfhvdevcfg.acsyncclock.caption", "同步系统时钟"};
inline constexpr TResString lmsamplefreq{"tfhvdevcfg.lmsamplefreq.caption", "采样周期"};
inline constexpr TResString lmstartmode{"tfhvdevcfg.lmstartmode.caption", "启动模式"};
inline constexpr TResString acstartbybutton{"tfhvdevcfg.acstartbybutton.caption", "按钮"};
inline constexpr TResString acstartbydelay{"tfhvdevcfg.acstartbydelay.caption", "延时"};
inline constexpr TResString acstartbytemp{"tfhvdevcfg.acstartbytemp.caption", "温度"};
inline constexpr TResString lmstartdelay{"tfhvdevcfg.lmstartdelay.caption", "延时启动时间"};
inline constexpr TResString lmstarttemp{"tfhvdevcfg.lmstarttemp.caption", "启动温度"};
inline constexpr TResString lmdatalen1{"tfhvdevcfg.lmdatalen1.caption", "数据记录"};
// The three headers of lvRecList in column order; the index in each key matches the column it
// labels.
inline constexpr TResString colheader_recno{"tfhvdevcfg.lvreclist.columns[0].caption", "组号"};
inline constexpr TResString colheader_recstart{"tfhvdevcfg.lvreclist.columns[1].caption", "开始时间"};
inline constexpr TResString colheader_reclen{"tfhvdevcfg.lvreclist.columns[2].caption", "记录长度"};
inline constexpr TResString accleardata{"tfhvdevcfg.acclearrecdata.caption", "清空数据"};
inline constexpr TResString acremovedata{"tfhvdevcfg.acremoverecdata.caption", "删除数据"};
inline constexpr TResString acread{"tfhvdevcfg.acread.caption", "读取(&R)"};
inline constexpr TResString acwrite{"tfhvdevcfg.acwrite.caption", "写入(&W)"};
inline constexpr TResString lmbatteryremaining{"tfhvdevcfg.lmbatteryremaining.caption", "电池电量"};
inline constexpr TResString lmstorage{"tfhvdevcfg.lmstorage.caption", "存储空间"};
inline constexpr TResString gbportsel{"tfhvdevcfg.gbportsel.caption", "端口选择"};
// Headers of lvComPortList, the port column first.
inline constexpr TResString colheader_port{"tfhvdevcfg.lvcomportlist.columns[0].caption", "端口"};
inline constexpr TResString colheader_device{"tfhvdevcfg.lvcomportlist.columns[1].caption", "设备"};
inline constexpr TResString acautodetect{"tfhvdevcfg.acautodetect.caption", "自动检测(&A)"};
inline constexpr TResString acselectdev{"tfhvdevcfg.acselectdev.caption", "指定端口(&P)"};
inline constexpr TResString cbautoselectfirst{"tfhvdevcfg.cbautoselectfirst.caption", "自动选择第一台设备"};
inline constexpr TResString gbunitcfg{"tfhvdevcfg.gbunitcfg.caption", "单位设置"};
inline constexpr TResString rglenunit{"tfhvdevcfg.rglenunit.caption", "距离单位"};
inline constexpr TResString rgtempunit{"tfhvdevcfg.rgtempunit.caption", "温度单位"};
inline constexpr TResString rgtimeunit{"tfhvdevcfg.rgtimeunit.caption", "时间单位"};
inline constexpr TResString gbdatapath{"tfhvdevcfg.gbdatapath.caption", "数据存储路径"};
inline constexpr TResString acsetdatarootpath{"tfhvdevcfg.acsetdatarootpath.caption", "设置路径(&S)"};
inline constexpr TResString acrestoredefaultdatarootpath{"tfhvdevcfg.acrestoredefaultdatarootpath.caption",
                                                         "默认路径(&D)"};
inline constexpr TResString acclose{"tfhvdevcfg.acclose.caption", "关闭(&C)"};
} // namespace hv_devcfg_res

// A QDialog whose widgets and actions are public members, so other code can reach each control
// directly.
class TfHVDevCfg : public QDialog {
    Q_OBJECT
public:
    // Works with LoggerDevice unless given a driver.
    explicit TfHVDevCfg(QWidget *parent = nullptr, TVamirHavrel *driver = nullptr);
    ~TfHVDevCfg() override;

    // The pause between two requests (50 ms, the window answering the
    // desktop meanwhile, unless replaced).
    TDevCmdPause Pause;

    // Read-only views of deviceFound_, startMode_ and samplePeriod_; deviceFound_ starts false and
    // samplePeriod_ starts at 0 until something sets them.
    bool DeviceFound() const { return deviceFound_; }
    const TVHVStartMode &StartMode() const { return startMode_; }
    float SamplePeriod() const { return samplePeriod_; }

    QGroupBox *gbDevCfg;
    QLabel *lDevModel;
    QLabel *lChannelCount;
    QLabel *lDevTemp;
    QLabel *lDevClock;
    QPushButton *bSyncClock;
    qv::TQVFloatEdit *fseSampleFreq;
    QLabel *lSampleFreqUnit;
    QLabel *lSampleTime;
    QToolButton *tbStartByButton;
    QToolButton *tbStartByDelay;
    QToolButton *tbStartByTemp;
    QLabel *lmStartDelay;
    qv::TQVIntEdit *seStartDelay;
    QLabel *lDelayUnit;
    QLabel *lmStartTemp;
    qv::TQVIntEdit *seStartTemp;
    QLabel *lTempUnit;
    QTreeWidget *lvRecList;
    QPushButton *bClearRec;
    QPushButton *bRemoveRecData;
    QPushButton *bRead;
    QPushButton *bWrite;
    QLabel *lmBatteryRemaining;
    TQVColumnGauge *cgBatteryRemaining;
    QLabel *lBatteryRemaining;
    QLabel *lmStorage;
    TQVColumnGauge *cgStorage;
    QLabel *lStorage;
    QGroupBox *gbPortSel;
    QTreeWidget *lvComPortList;
    QPushButton *bAutoDetect;
    QPushButton *bSelectDev;
    QCheckBox *cbAutoSelectFirst;
    QGroupBox *gbUnitCfg;
    // The three unit choices are group boxes used as radio groups; RadioIndex and SetRadioIndex
    // read and set their selection.
    QGroupBox *rgLenUnit;
    QGroupBox *rgTempUnit;
    QGroupBox *rgTimeUnit;
    QGroupBox *gbDataPath;
    QLabel *lDataRootPath;
    QPushButton *bSetDataRootPath;
    QPushButton *bRestoreDefaultDataRootPath;
    QPushButton *bClose;

    qv::TQVActionList *alDevCfg;
    qv::TQVAction *acSyncClock;
    qv::TQVAction *acStartByButton;
    qv::TQVAction *acStartByDelay;
    qv::TQVAction *acStartByTemp;
    qv::TQVAction *acClearRecData;
    qv::TQVAction *acRemoveRecData;
    qv::TQVAction *acRead;
    qv::TQVAction *acWrite;
    qv::TQVAction *acAutoDetect;
    qv::TQVAction *acSelectDev;
    qv::TQVAction *acSetDataRootPath;
    qv::TQVAction *acRestoreDefaultDataRootPath;
    qv::TQVAction *acClose;

    // The selected item of a unit radio group (-1 none).
    static int RadioIndex(const QGroupBox *group);
    // Counterpart of RadioIndex: selects the item at index in a unit radio group.
    static void SetRadioIndex(QGroupBox *group, int index);

protected:
    void showEvent(QShowEvent *e) override;

private:
    // Each Create step builds one part of the layout and returns its widget for the caller to
    // place.
    QWidget *CreateDevCfgGroup();
    QWidget *CreateDevValues();
    QWidget *CreateStartMode();
    QWidget *CreatePortGroup();
    QWidget *CreateUnitGroup();
    QWidget *CreateDataPathGroup();
    void CreateActions();
    void BindControlUpdates();

    void ReadDevice(bool showMessages);
    void ShowReading(const TDevCfgReading &r);
    void ShowSamplePeriod(float seconds);
    void ShowBattery(bool read, int32_t percent);
    void ShowStartMode(const TVHVStartMode &mode);
    void ShowRecords(const TVHVRecordInfs &recs);
    void WriteDevice();
    void ShowWrittenStartMode(const TVHVStartMode &mode);
    void SyncClock();
    void ClearRecData();
    void SetStartMode(int mode);
    // SysCfgToControls and ControlsToSysCfg move the same settings in opposite directions, so a
    // setting added to one belongs in the other too.
    void SysCfgToControls();
    void ControlsToSysCfg();
    void ShowDataRootPath();
    void RefreshPortList(bool probe);
    void SelectDev();
    void ChooseDataRootPath();
    void ApplyDataRootPath(const QString &path);
    void CloseWindow();

    // A failed dialogue: its message (an error box unless asError is
    // false), then the display is reset so the user reads again.
    void FailAndReset(const QString &message, bool asError = true);
    void ResetDeviceDisplay();
    void ClearDeviceFields();
    void ClearRecordList();
    void SetBatteryVisible(bool visible);
    void ClearSampleTime();
    bool HasOneSelected(const QTreeWidget *view) const;

    // All logger traffic of the window goes through this driver. TWindowDriver has no setter, so
    // the choice made at construction holds for the window's life.
    linkui::TWindowDriver driver_;
    bool deviceFound_ = false;
    TVHVDev dev_;
    TVHVStartMode startMode_;
    float samplePeriod_ = 0;
    bool shown_ = false;
};
