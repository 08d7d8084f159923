/*
 * Dialog for copying one recording from the logger into a chosen project. When first shown, it
 * reads the logger's state and recordings through the driver and lists the projects, which can be
 * filtered as the user types. Picking a project fills the channel check list for that project's
 * channel count. The download action is enabled only once a recording, a project and at least one
 * channel are chosen. Download gathers these into a request, runs it synchronously with the
 * progress bar as the indicator, and reports the result. A saved file can then be opened through
 * the analysis action, which closes the dialog.
 */
#include "link/ui/hv_datadownload.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "frame/hv_common_handover.h"
#include "frame/hv_common_res.h"
#include "frame/hv_common_units.h"
#include "frame/hv_projectfile.h"
#include "frame/ui/qvu_common_grid.h"
#include "link/ui/hv_linkui.h"
#include "platform/qv_numtext.h"
#include "platform/qv_msgsink.h"
#include "platform/ui/qv_radiogroup.h"

using namespace hv_datadownload_res;

namespace {

// Each row stores the index of its entry in records_ or rowProjects_. Skipped or filtered rows
// therefore do not shift the mapping back to data.
constexpr int kRowRole = Qt::UserRole;

// The progress bar as the driver's progress indicator, repainted at once.
class TProgressBarIndicator : public TVHVProgress {
public:
    explicit TProgressBarIndicator(QProgressBar *bar) : bar_(bar) {}
    void SetRange(int minimum, int maximum) override { bar_->setRange(minimum, maximum); }
    // The position is clamped to the bar's maximum. repaint paints at once because the download
    // runs on this thread inside Download.
    void SetPosition(int position) override
    {
        bar_->setValue(std::min(position, bar_->maximum()));
        bar_->repaint();
    }

private:
    QProgressBar *bar_;
};

QLabel *ValueLabel(QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setMinimumWidth(90);
    return l;
}

} // namespace

TfHVDataDownload::TfHVDataDownload(QWidget *parent, TVamirHavrel *driver) : QDialog(parent), driver_(driver)
{
    setFont(QFont(UiFontName()));
    setWindowTitle(caption.Str());
    CreateActions();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(CreateDevStateRow());
    layout->addWidget(CreateListsRow(), 3);
    layout->addWidget(CreateChannelGroup(), 2);
    layout->addWidget(CreateCurveNameGroup());
    pbarDownload = new QProgressBar(this);
    pbarDownload->setValue(0);
    // The bar's maximum lies a byte past the reply, so a percentage would
    // stop short of 100 on a complete download; the bar alone tells it.
    pbarDownload->setTextVisible(false);
    layout->addWidget(pbarDownload);
    auto *buttons = new QHBoxLayout;
    bDownload = qv::ActionButton(this, acDownload);
    bAnalysis = qv::ActionButton(this, acAnalysis);
    bClose = qv::ActionButton(this, acClose);
    buttons->addStretch();
    buttons->addWidget(bDownload);
    buttons->addWidget(bAnalysis);
    buttons->addWidget(bClose);
    layout->addLayout(buttons);
    resize(760, 600);
    acDownload->onUpdate = [this] { return CanDownload(); };   // once the lists exist
    // Runs after onUpdate is set, so the buttons start in the enabled state their tests give.
    alDataDownload->UpdateAll();
}

TfHVDataDownload::~TfHVDataDownload() = default;

// ---- layout ----

QWidget *TfHVDataDownload::CreateDevStateRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    gbDevState = new QGroupBox(gbdevstate.Str(), row);
    auto *state = new QHBoxLayout(gbDevState);
    lDevTemp = ValueLabel(gbDevState);
    lSampleFreq = ValueLabel(gbDevState);
    state->addWidget(new QLabel(lmdevtemp.Str(), gbDevState));
    state->addWidget(lDevTemp);
    state->addWidget(new QLabel(lmsamplefreq.Str(), gbDevState));
    state->addWidget(lSampleFreq);
    state->addStretch();
    bRefresh = qv::ActionButton(gbDevState, acRefresh);
    state->addWidget(bRefresh);
    rgTimeStamp = qv::RadioGroup(row, rgtimestamp.Str(), rgitem_timestamp.Str().split(u','));
    // Index 0 is the choice Download reads as using the recording's own time.
    qv::SetRadioIndex(rgTimeStamp, 0);
    layout->addWidget(gbDevState, 1);
    layout->addWidget(rgTimeStamp);
    return row;
}

QWidget *TfHVDataDownload::CreateListsRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    gbRecSel = new QGroupBox(gbrecsel.Str(), row);
    auto *recLayout = new QVBoxLayout(gbRecSel);
    lvRecList = linkui::ReportView(gbRecSel, {colheader_recno.Str(), colheader_recstart.Str(), colheader_reclen.Str()},
                                   {0, 150, 80});
    recLayout->addWidget(lvRecList);
    gbProjectSel = new QGroupBox(gbprojectsel.Str(), row);
    auto *projectLayout = new QVBoxLayout(gbProjectSel);
    eProjectQuickFilter = new QLineEdit(gbProjectSel);
    lvProjectList = linkui::ReportView(gbProjectSel, {colheader_projectname.Str()}, {320});
    lNoProject = new QLabel(hint_noproject.Str(), gbProjectSel);
    lNoProject->setWordWrap(true);
    lNoProject->hide();
    projectLayout->addWidget(eProjectQuickFilter);
    projectLayout->addWidget(lvProjectList);
    projectLayout->addWidget(lNoProject);
    // Each keystroke rebuilds the project list. A change of selection rebuilds the channel list.
    connect(eProjectQuickFilter, &QLineEdit::textChanged, this, [this] { FillProjectList(); });
    connect(lvProjectList, &QTreeWidget::itemSelectionChanged, this, [this] { ProjectSelectionChanged(); });
    layout->addWidget(gbRecSel, 1);
    layout->addWidget(gbProjectSel, 1);
    return row;
}

QWidget *TfHVDataDownload::CreateChannelGroup()
{
    gbChannelSel = new QGroupBox(gbchannelsel.Str(), this);
    auto *layout = new QVBoxLayout(gbChannelSel);
    clbChannelList = linkui::TwoColumnCheckList(gbChannelSel);
    clbChannelList->setMinimumHeight(90);
    layout->addWidget(clbChannelList);
    // Hidden until FillChannelList decides the group should show.
    gbChannelSel->hide();
    return gbChannelSel;
}

QWidget *TfHVDataDownload::CreateCurveNameGroup()
{
    gbCurveName = new QGroupBox(gbcurvename.Str(), this);
    auto *layout = new QVBoxLayout(gbCurveName);
    eCurveName = new QLineEdit(gbCurveName);
    mRemark = new QPlainTextEdit(gbCurveName);
    mRemark->hide();
    layout->addWidget(eCurveName);
    layout->addWidget(mRemark);
    return gbCurveName;
}

void TfHVDataDownload::CreateActions()
{
    alDataDownload = new qv::TQVActionList(this);
    acRefresh = alDataDownload->Add(acrefresh.Str(), [this] { RefreshDeviceState(true); });
    acDownload = alDataDownload->Add(acdownload.Str(), [this] { Download(); });
    acAnalysis = alDataDownload->Add(
        acanalysis.Str(),
        [this] {
            // The flag tells the caller, after accept, to open PendingDataFile.
            OpenPendingDataFile = true;
            accept();
        },
        [] { return !PendingDataFile.isEmpty() && QFileInfo(PendingDataFile).isFile(); });
    acClose = alDataDownload->Add(acclose.Str(), [this] { close(); });
}

// ---- showing ----

void TfHVDataDownload::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Set-up runs on the first show only; later shows keep the lists as the user left them.
    if (shown_)
        return;
    shown_ = true;
    PendingDataFile.clear();
    OpenPendingDataFile = false;
    // A silent read: a logger that is not found shows no message on opening.
    RefreshDeviceState(false);
    FillProjectList();
    AutoSizeListViewColumns(lvProjectList);
    AutoSizeListViewColumns(lvRecList);
    alDataDownload->UpdateAll();
}

// ---- logger state ----

bool TfHVDataDownload::RefreshDeviceState(bool showMessages)
{
    // Everything is cleared before the read so that a failed read leaves no earlier logger's
    // values on screen.
    deviceOk_ = false;
    lDevTemp->clear();
    lSampleFreq->clear();
    lvRecList->clear();
    pbarDownload->setValue(0);
    TDownloadDeviceState state;
    {
        linkui::TExchange exchange(*driver_, alDataDownload);
        state = ReadDownloadDeviceState(*driver_);
    }
    dev_ = state.Dev;
    if (!state.Found && showMessages)
        qv::MessageSink().Error(hv_common_res::hint_devnotfound.Str());
    if (state.StateRead) {
        samplePeriod_ = state.SamplePeriod;
        lDevTemp->setText(FormatTempText(state.InternalTemp));
        lSampleFreq->setText(qv::FormatFixedLocal(state.SamplePeriod, 2) + u' ' + hv_common_res::unit_sec.Str());
    }
    if (state.Ok) {
        records_ = state.Records;
        for (int i = 0; i < records_.size(); ++i) {
            // Recordings with no samples get no row. The stored index i still points into the full
            // records_.
            if (records_[i].SampleCount <= 0)
                continue;
            auto *item = new QTreeWidgetItem(lvRecList, RecordRowTexts(records_[i]));
            item->setData(0, kRowRole, i);
        }
        deviceOk_ = true;
    }
    // The channel list depends on dev_.ChannelCount and deviceOk_, so it is rebuilt for the
    // current project.
    if (const TProjectDef *process = SelectedProject())
        FillChannelList(*process);
    return deviceOk_;
}

// ---- processes and channels ----

void TfHVDataDownload::FillProjectList()
{
    const QVector<int> offered = OfferedProjects(ProjectList);
    lNoProject->setVisible(offered.isEmpty());
    const QList<QTreeWidgetItem *> selected = lvProjectList->selectedItems();
    // The selection is remembered by name, because clearing the list destroys the items.
    const QString remembered = selected.size() == 1 ? selected.first()->text(0) : QString();
    {
        // Blocks selection signals while the list is rebuilt, so ProjectSelectionChanged does not
        // fire for each removal.
        const QSignalBlocker quiet(lvProjectList);
        lvProjectList->clear();
        rowProjects_.clear();
        for (int i : offered)
            if (ProjectMatchesFilter(ProjectList[i].ProjectName, eProjectQuickFilter->text()))
                AddProjectItem(ProjectList[i]);
    }
    if (remembered.isEmpty())
        return;
    for (int i = 0; i < lvProjectList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = lvProjectList->topLevelItem(i);
        // The match ignores case. The selection change fires after the blocker ends and refills
        // the channels. A name removed by the filter leaves nothing selected.
        if (item->text(0).compare(remembered, Qt::CaseInsensitive) == 0) {
            lvProjectList->setCurrentItem(item);
            break;
        }
    }
}

void TfHVDataDownload::AddProjectItem(const TProjectDef &process)
{
    auto *item = new QTreeWidgetItem(lvProjectList, {process.ProjectName});
    item->setData(0, kRowRole, static_cast<int>(rowProjects_.size()));
    rowProjects_ << process;
}

void TfHVDataDownload::ProjectSelectionChanged()
{
    if (const TProjectDef *process = SelectedProject())
        FillChannelList(*process);
}

const TProjectDef *TfHVDataDownload::SelectedProject() const
{
    const QList<QTreeWidgetItem *> selected = lvProjectList->selectedItems();
    if (selected.size() != 1)
        return nullptr;
    const int row = selected.first()->data(0, kRowRole).toInt();
    // Points into rowProjects_, so the pointer is valid only until the next FillProjectList.
    return row >= 0 && row < rowProjects_.size() ? &rowProjects_[row] : nullptr;
}

void TfHVDataDownload::FillChannelList(const TProjectDef &process)
{
    clbChannelList->clear();
    gbChannelSel->hide();
    // With no logger read, the group stays hidden and empty, so CanDownload is false.
    if (!deviceOk_)
        return;
    const TChannelChoice choice = ChannelChoiceFor(process, dev_.ChannelCount);
    for (const TChannelItem &channel : choice.Items) {
        auto *item = new QListWidgetItem(channel.Text, clbChannelList);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(channel.Checked ? Qt::Checked : Qt::Unchecked);
    }
    gbChannelSel->setVisible(choice.ShowGroup);
}

QVector<int> TfHVDataDownload::CheckedChannels() const
{
    QVector<int> channels;
    // Channel numbers are 1-based row positions: checked rows 0 and 2 give {1, 3}.
    for (int i = 0; i < clbChannelList->count(); ++i)
        if (clbChannelList->item(i)->checkState() == Qt::Checked)
            channels << i + 1;
    return channels;
}

// ---- download ----

bool TfHVDataDownload::CanDownload() const
{
    return lvRecList->selectedItems().size() == 1 && SelectedProject() != nullptr && !CheckedChannels().isEmpty();
}

void TfHVDataDownload::Download()
{
    TDownloadRequest request;
    // Relies on CanDownload having enabled the action: first() and *SelectedProject() assume one
    // record row and a selected project.
    const int row = lvRecList->selectedItems().first()->data(0, kRowRole).toInt();
    if (row < 0 || row >= records_.size())
        return;
    request.Record = records_[row];
    request.UseRecordTime = qv::RadioIndex(rgTimeStamp) == 0;
    request.Process = *SelectedProject();
    request.Channels = CheckedChannels();
    request.ChannelCount = clbChannelList->count();
    request.SamplePeriod = samplePeriod_;
    request.CurveName = eCurveName->text();
    // Empty while a replace question waits: the last download's bar would read as done.
    pbarDownload->setValue(0);
    TProgressBarIndicator progress(pbarDownload);
    TDownloadOutcome outcome;
    {
        linkui::TExchange exchange(*driver_, alDataDownload);
        outcome = RunDownload(*driver_, request, &progress);
    }
    // Any outcome other than Saved empties the bar again, so it never looks like a finished
    // download.
    if (outcome.Result != TDownloadResult::Saved)
        pbarDownload->setValue(0);
    ReportDownload(outcome);
}

void TfHVDataDownload::ReportDownload(const TDownloadOutcome &outcome)
{
    switch (outcome.Result) {
    case TDownloadResult::Saved:
        PendingDataFile = outcome.Files.DataFile;
        qv::MessageSink().Info(hint_datadownloadcomplete.Str());
        break;
    case TDownloadResult::NotFound:
        qv::MessageSink().Error(hv_common_res::hint_devnotfound.Str());
        break;
    case TDownloadResult::DownloadFailed:
        qv::MessageSink().Error(hint_datadownloadfailed.Str());
        // Only this failure also shows the status value; LoggerChanged reports the same message
        // without it.
        ShowInfoInt(outcome.Status);
        break;
    case TDownloadResult::LoggerChanged:
        qv::MessageSink().Error(hint_datadownloadfailed.Str());
        break;
    case TDownloadResult::ProcessCopyFailed:
    case TDownloadResult::DataFileFailed:
        qv::MessageSink().Error(hint_savedatafailed.Str());
        break;
    case TDownloadResult::NotReplaced:
        qv::MessageSink().Info(hint_datanotreplaced.Str());
        break;
    }
}
