/*
 * Declares the data download dialog and its caption strings. The captions are resource strings,
 * each with a dotted key and a default text. The dialog's widgets and actions are public pointers.
 * It keeps private state for the driver, the device, the sampling period, the recordings, the
 * process of each list row, and whether it has been shown.
 */
#pragma once
// TfHVDataDownload: the data download window "数据下载". Shows the logger's
// state and recordings; the user picks a recording, a process and the
// channels to keep; the download writes the curve data file and the process
// copy into the data folder, and "分析(&A)" hands the file to the launcher.
#include <QDialog>

#include "link/hv_datadownload_logic.h"
#include "link/ui/hv_linkui.h"
#include "platform/ui/qv_actionlist.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace hv_datadownload_res {
// Each entry pairs a dotted key, made of the widget and property it captions, with its default
// text.
inline constexpr TResString caption{"tfhvdatadownload.caption", "数据下载"};
inline constexpr TResString gbdevstate{"tfhvdatadownload.gbdevstate.caption", "仪器状态"};
inline constexpr TResString lmdevtemp{"tfhvdatadownload.lmdevtemp.caption", "内部温度"};
inline constexpr TResString lmsamplefreq{"tfhvdatadownload.lmsamplefreq.caption", "采样周期"};
inline constexpr TResString rgtimestamp{"tfhvdatadownload.rgtimestamp.caption", "时间戳"};
inline constexpr TResString gbrecsel{"tfhvdatadownload.gbrecsel.caption", "数据选择"};
// The keys for list columns carry the column's index in brackets, counting from 0.
inline constexpr TResString colheader_recno{"tfhvdatadownload.lvreclist.columns[0].caption", "组号"};
inline constexpr TResString colheader_recstart{"tfhvdatadownload.lvreclist.columns[1].caption", "开始时间"};
inline constexpr TResString colheader_reclen{"tfhvdatadownload.lvreclist.columns[2].caption", "记录长度"};
inline constexpr TResString gbprojectsel{"tfhvdatadownload.gbprojectsel.caption", "工艺选择"};
inline constexpr TResString colheader_projectname{"tfhvdatadownload.lvprojectlist.columns[0].caption", "工艺名称"};
inline constexpr TResString gbchannelsel{"tfhvdatadownload.gbchannelsel.caption", "通道选择"};
inline constexpr TResString gbcurvename{"tfhvdatadownload.gbcurvename.caption", "曲线名称"};
inline constexpr TResString acdownload{"tfhvdatadownload.acdownload.caption", "下载(&D)"};
inline constexpr TResString acanalysis{"tfhvdatadownload.acanalysis.caption", "分析(&A)"};
inline constexpr TResString acclose{"tfhvdatadownload.acclose.caption", "关闭(&C)"};
inline constexpr TResString acrefresh{"tfhvdatadownload.acrefresh.caption", "刷新(&R)"};
} // namespace hv_datadownload_res

// The helpers are declared private; only the constructor, DeviceOk and the widget and action
// pointers are open to callers.
class TfHVDataDownload : public QDialog {
    Q_OBJECT
public:
    // Works with LoggerDevice unless given a driver.
    explicit TfHVDataDownload(QWidget *parent = nullptr, TVamirHavrel *driver = nullptr);
    ~TfHVDataDownload() override;

    // Reads the stored flag only and does not talk to the logger.
    bool DeviceOk() const { return deviceOk_; }

    QGroupBox *gbDevState;
    QLabel *lDevTemp;
    QLabel *lSampleFreq;
    QPushButton *bRefresh;
    QGroupBox *rgTimeStamp;
    QGroupBox *gbRecSel;
    QTreeWidget *lvRecList;
    QGroupBox *gbProjectSel;
    QLineEdit *eProjectQuickFilter;
    QTreeWidget *lvProjectList;
    QLabel *lNoProject;   // shown while no process is offered
    QGroupBox *gbChannelSel;
    QListWidget *clbChannelList;
    QGroupBox *gbCurveName;
    QLineEdit *eCurveName;
    QPlainTextEdit *mRemark;
    QProgressBar *pbarDownload;
    QPushButton *bDownload;
    QPushButton *bAnalysis;
    QPushButton *bClose;

    // The list holding the refresh, download, analysis and close actions below.
    qv::TQVActionList *alDataDownload;
    qv::TQVAction *acRefresh;
    qv::TQVAction *acDownload;
    qv::TQVAction *acAnalysis;
    qv::TQVAction *acClose;

protected:
    void showEvent(QShowEvent *e) override;

private:
    QWidget *CreateDevStateRow();
    QWidget *CreateListsRow();
    QWidget *CreateChannelGroup();
    QWidget *CreateCurveNameGroup();
    void CreateActions();

    bool RefreshDeviceState(bool showMessages);
    void FillProjectList();
    void AddProjectItem(const TProjectDef &process);
    void FillChannelList(const TProjectDef &process);
    void ProjectSelectionChanged();
    const TProjectDef *SelectedProject() const;
    QVector<int> CheckedChannels() const;
    bool CanDownload() const;
    void Download();
    void ReportDownload(const TDownloadOutcome &outcome);

    linkui::TWindowDriver driver_;
    TVHVDev dev_;
    // Starts false, so DeviceOk answers false until a device state is recorded.
    bool deviceOk_ = false;
    // Zero until a period has been stored.
    float samplePeriod_ = 0;
    TVHVRecordInfs records_;
    TProjectDefs rowProjects_;                  // the process of each row
    // Starts false before the first show.
    bool shown_ = false;
};
