/*
 * Drives the data download window end to end against a simulated logger with four channels, in
 * which only records 1 and 3 hold data. Each test picks a record and a process, checks channels,
 * and clicks through the action list. It then reads back the written curve and process files. The
 * fixture saves three processes before each test and resets the edition to production afterwards.
 * Helpers read the tree and list widgets as text and convert simulator tenths to °C. The later
 * tests cover the replace question, failures, filtering, and a window that stays live during a
 * long transfer.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "frame/hv_common_datafile.h"
#include "frame/hv_projectfile.h"
#include "link/ui/hv_datadownload.h"
#include "link/ui/hv_linkui.h"
#include "platform/qv_edition.h"
#include "platform/ui/qv_radiogroup.h"
#include "process_fixtures.h"
#include "test_util.h"
#include "window_fixture.h"

using namespace hv_datadownload_res;

namespace {

class DataDownloadWindowTest : public LinkWindowTest {
protected:
    void SetUp() override
    {
        LinkWindowTest::SetUp();
        Sim.Configure([](hvsim::State &s, hvsim::Faults &) {
            s.channels = 4;
            // Live readings of 215 tenths (21.5 °C) on every channel, so the device temperature
            // label has something to show.
            s.liveTenths.resize(4, 215);
            s.records[0] = hvsim::MakeRecording(4, 10, 1);
            s.records[2] = hvsim::MakeRecording(4, 5, 2);
            // Record 3 gets its own date, shown below as 25-12-31. Record 4 is empty and so is
            // missing from the list, which reads "1", "3".
            s.records[2].date = {25, 12, 31};
            s.records[3] = hvsim::Recording{};
        });
        Save(linktest::LaminatorProcess("Lam A", {{2, "mid"}, {4, "edge"}}));
        Save(linktest::WaveProcess("Wave B", {{1, "top"}}));
        Save(linktest::LaminatorProcess("XABY-1", {{1, "one"}}));
        LoadProjectList();
    }
    void TearDown() override
    {
        qv::Edition().SetProduction();
        LinkWindowTest::TearDown();
    }
    // Saved under ProjectFileName(name, 0); LoadProjectList in SetUp then reads what these calls
    // wrote.
    static void Save(TProjectDef def) { ASSERT_TRUE(SaveProjectFile(ProjectFileName(def.ProjectName, 0), def)); }

    std::unique_ptr<TfHVDataDownload> Open()
    {
        auto w = std::make_unique<TfHVDataDownload>();
        w->show();
        return w;
    }
    // Selects the one top-level item whose first column matches exactly; a missing or doubled
    // caption fails the test.
    static void Pick(QTreeWidget *view, const QString &caption)
    {
        const QList<QTreeWidgetItem *> found = view->findItems(caption, Qt::MatchExactly, 0);
        ASSERT_EQ(found.size(), 1) << caption.toStdString();
        view->setCurrentItem(found.first());
    }
    static QStringList Texts(QTreeWidget *view)
    {
        QStringList texts;
        for (int i = 0; i < view->topLevelItemCount(); ++i)
            texts << view->topLevelItem(i)->text(0);
        return texts;
    }
    static QStringList Channels(QListWidget *list)
    {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << (list->item(i)->checkState() == Qt::Checked ? "[x] " : "[ ] ") + list->item(i)->text();
        return items;
    }
    // Channel c (1-based) of a simulator recording in °C.
    static QVector<float> SimChannel(const hvsim::Recording &rec, int c)
    {
        QVector<float> v;
        // tenths is stored channel after channel: channel c starts at (c - 1) * samples. For
        // example, channel 2 of a 10-sample recording is indices 10 to 19.
        for (int i = 0; i < rec.samples; ++i)
            v << static_cast<float>(rec.tenths[static_cast<size_t>((c - 1) * rec.samples + i)] / 10.0);
        return v;
    }
    static bool Enabled(qv::TQVAction *a)
    {
        // Update is called before reading, so the result follows the current selection and checks
        // rather than the last regular update.
        a->Update();
        return a->isEnabled();
    }
    // A click as the user makes it, after the action list's regular update.
    static void Click(TfHVDataDownload &w, QPushButton *button)
    {
        w.alDataDownload->UpdateAll();
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

} // namespace

TEST_F(DataDownloadWindowTest, DownloadsTwoOfFourChannelsAndHandsTheFileToTheAnalysis)
{
    auto w = Open();
    ASSERT_TRUE(w->DeviceOk());
    // The expected label swaps '.' for the system's decimal point, so the check holds in any
    // locale.
    EXPECT_EQ(w->lSampleFreq->text(), QString::fromUtf8("1.00 秒").replace('.', QLocale::system().decimalPoint()));
    EXPECT_FALSE(w->lDevTemp->text().isEmpty());
    EXPECT_EQ(Texts(w->lvRecList), (QStringList{"1", "3"}));
    EXPECT_EQ(w->lvRecList->topLevelItem(1)->text(1), "25-12-31 09:30:00");
    // The wave process is not offered: this edition would not list its set.
    EXPECT_EQ(Texts(w->lvProjectList), (QStringList{"Lam A", "XABY-1"}));
    EXPECT_FALSE(w->lNoProject->isVisible());
    EXPECT_FALSE(w->gbChannelSel->isVisible());
    EXPECT_FALSE(Enabled(w->acDownload));
    EXPECT_FALSE(Enabled(w->acAnalysis));

    Pick(w->lvRecList, "1");
    Pick(w->lvProjectList, "Lam A");
    EXPECT_TRUE(w->gbChannelSel->isVisible());
    // Lam A defines channels 2 and 4, so those are checked under their names; 1 and 3 keep their
    // default captions, unchecked.
    EXPECT_EQ(Channels(w->clbChannelList), (QStringList{QString::fromUtf8("[ ] 通道 1"), "[x] mid",
                                                        QString::fromUtf8("[ ] 通道 3"), "[x] edge"}));
    // The padding is expected to be trimmed from the saved curve name ("board 7").
    w->eCurveName->setText("  board 7 ");
    ASSERT_TRUE(Enabled(w->acDownload));
    QTest::qWait(50);
    SaveScreenshot(*w, "datadownload.png");

    Click(*w, w->bDownload);
    EXPECT_EQ(Sink.Texts(), QStringList{hint_datadownloadcomplete.Str()});
    // The file names join the process name with the record's start time, 2026-03-14 09:30:00.
    const QString base = DataPath + "Lam A 20260314 093000";
    EXPECT_EQ(DataFolderFiles(), (QStringList{"Lam A 20260314 093000.hvsd", "Lam A 20260314 093000.hvsp"}));
    EXPECT_EQ(PendingDataFile, base + ".hvsd");
    EXPECT_EQ(w->pbarDownload->value(), w->pbarDownload->maximum() - 1);   // every byte of the reply
    EXPECT_FALSE(Driver.Serial().Active());

    TDevData data;
    ASSERT_TRUE(LoadCurveDataFile(base + ".hvsd", data));
    const hvsim::Recording rec = Sim.Snapshot().records[0];
    EXPECT_EQ(data.ProjectName, "Lam A");
    EXPECT_EQ(data.SampleCount, 10);
    EXPECT_FLOAT_EQ(data.SamplePeriod, 1.0f);
    EXPECT_EQ(data.RecordStart, qv::EncodeDateTime(2026, 3, 14, 9, 30));
    EXPECT_EQ(data.CurveName, "board 7");
    ASSERT_EQ(data.Channels.size(), 2);
    EXPECT_EQ(data.Channels[0].Samples, SimChannel(rec, 2));
    EXPECT_EQ(data.Channels[1].Samples, SimChannel(rec, 4));
    TProjectDef copy;
    ASSERT_TRUE(LoadProjectFile(base + ".hvsp", copy));
    // The saved process copy keeps only the two downloaded channels. They are renumbered 1 and 2
    // in download order and keep their names.
    ASSERT_EQ(copy.Laminator.Channels.size(), 2);
    EXPECT_EQ(copy.Laminator.Channels[0].ID, 1);
    EXPECT_EQ(copy.Laminator.Channels[0].Name, "mid");
    EXPECT_EQ(copy.Laminator.Channels[1].ID, 2);
    EXPECT_EQ(copy.Laminator.Channels[1].Name, "edge");
    SaveScreenshot(*w, "datadownload_done.png");

    Click(*w, w->bRefresh);   // a new start for the bar
    EXPECT_EQ(w->pbarDownload->value(), 0);
    ASSERT_TRUE(Enabled(w->acAnalysis));
    // Analysis accepts and hides the dialog, leaving OpenPendingDataFile set and the saved .hvsd
    // as the pending file.
    Click(*w, w->bAnalysis);
    EXPECT_TRUE(OpenPendingDataFile);
    EXPECT_EQ(PendingDataFile, base + ".hvsd");
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_FALSE(w->isVisible());
}

// The same record downloaded again writes the same names: one question
// first, naming the set there, asked before the logger is asked anything
// and with the port closed; "否" transfers nothing and keeps the set as the
// user left it, and says so; "是" downloads and replaces it.
TEST_F(DataDownloadWindowTest, ADownloadAsksBeforeItReplacesASet)
{
    LoggerWatchingSink sink(Driver, Sim);
    qv::SetMessageSink(&sink);
    auto w = Open();
    Pick(w->lvRecList, "1");
    Pick(w->lvProjectList, "Lam A");
    Click(*w, w->bDownload);
    ASSERT_EQ(sink.Texts(), QStringList{hint_datadownloadcomplete.Str()});
    const QString base = DataPath + "Lam A 20260314 093000";
    TDevData edited;
    ASSERT_TRUE(LoadCurveDataFile(base + ".hvsd", edited));
    edited.CurveName = "checked by hand";
    // The set is changed by hand: a new curve name here and a trailing newline on the process
    // file, so a replacement shows as a change in both.
    ASSERT_TRUE(SaveCurveDataFile(base + ".hvsd", edited));
    testutil::WriteFile(base + ".hvsp", testutil::ReadFile(base + ".hvsp") + "\n");
    // Byte snapshots that prove answering "否" leaves both files exactly as edited.
    const QByteArray data = testutil::ReadFile(base + ".hvsd"), process = testutil::ReadFile(base + ".hvsp");
    const QString question = QString::fromUtf8("以下文件已存在，要替换吗？\r\n") + base + ".hvsd\r\n" + base + ".hvsp";
    // The frame the replacing download is expected to send last, compared byte for byte.
    const std::array<uint8_t, 7> recordRequest{0x88, 'R', 0x03, 0, 0, 0, 0x99};

    sink.Clear();
    sink.answers = {false};
    // With the bar handed to the sink, the sink notes the bar's value at each question. The first
    // download left the bar full.
    sink.bar = w->pbarDownload;
    Sim.ClearTraffic();
    Click(*w, w->bDownload);
    EXPECT_EQ(sink.Texts(), (QStringList{question, hint_datanotreplaced.Str()}));
    // The not-replaced notice is reported as information, not as an error.
    EXPECT_EQ(sink.entries.last().kind, qv::TRecordingSink::Entry::kInfo);
    EXPECT_TRUE(Sim.Requests().empty());
    EXPECT_EQ(w->pbarDownload->value(), 0);
    EXPECT_EQ(testutil::ReadFile(base + ".hvsd"), data);
    EXPECT_EQ(testutil::ReadFile(base + ".hvsp"), process);
    EXPECT_EQ(DataFolderFiles().size(), 2);
    QTest::qWait(50);
    SaveScreenshot(*w, "datadownload_notreplaced.png");

    sink.Clear();
    sink.answers = {true};
    Sim.ClearTraffic();
    Click(*w, w->bDownload);
    EXPECT_EQ(sink.Texts(), (QStringList{question, hint_datadownloadcomplete.Str()}));
    ASSERT_FALSE(Sim.Requests().empty());
    EXPECT_EQ(Sim.Requests().back(), recordRequest);
    TDevData again;
    ASSERT_TRUE(LoadCurveDataFile(base + ".hvsd", again));
    // No curve name was typed this time, so the hand-edited name is gone while the samples match
    // the earlier download.
    EXPECT_TRUE(again.CurveName.isEmpty());
    EXPECT_EQ(again.Channels, edited.Channels);
    EXPECT_NE(testutil::ReadFile(base + ".hvsp"), process);
    EXPECT_EQ(sink.portOpen, (QList<bool>{false, false}));
    EXPECT_EQ(sink.requests, (QList<size_t>{0, 0}));
    // The last download's full bar is not left standing while the user decides.
    EXPECT_EQ(sink.barValues, (QList<int>{0, 0}));
    qv::SetMessageSink(&Sink);
}

// A process the user named ".x" (saved as ".x.hvsp") is offered like any other.
TEST_F(DataDownloadWindowTest, AProcessWhoseNameStartsWithADotIsOffered)
{
    // A leading dot must not keep the file out of the list; it shows ahead of "Lam A".
    Save(linktest::LaminatorProcess(".x", {{1, "one"}}));
    LoadProjectList();
    auto w = Open();
    EXPECT_EQ(Texts(w->lvProjectList), (QStringList{".x", "Lam A", "XABY-1"}));
    Pick(w->lvRecList, "1");
    Pick(w->lvProjectList, ".x");
    Click(*w, w->bDownload);
    EXPECT_EQ(Sink.Texts(), QStringList{hint_datadownloadcomplete.Str()});
    // The data files carry the dot at the start of their names too.
    EXPECT_EQ(DataFolderFiles(), (QStringList{".x 20260314 093000.hvsd", ".x 20260314 093000.hvsp"}));
}

TEST_F(DataDownloadWindowTest, ADownloadNeedsAtLeastOneCheckedChannel)
{
    auto w = Open();
    Pick(w->lvRecList, "3");
    Pick(w->lvProjectList, "Lam A");
    ASSERT_TRUE(Enabled(w->acDownload));
    // Items 1 and 3 are the checked mid and edge; clearing both leaves no channel checked.
    w->clbChannelList->item(1)->setCheckState(Qt::Unchecked);
    w->clbChannelList->item(3)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(Enabled(w->acDownload));
    // A click on the disabled action does nothing and shows no message.
    Click(*w, w->bDownload);
    EXPECT_TRUE(Sink.entries.isEmpty());
    // Checking an undefined channel (item 2, default caption) is enough to enable the download
    // again.
    w->clbChannelList->item(2)->setCheckState(Qt::Checked);
    EXPECT_TRUE(Enabled(w->acDownload));
}

TEST_F(DataDownloadWindowTest, ASilentLoggerMidDownloadFailsWithItsStatusAndWritesNothing)
{
    auto w = Open();
    Pick(w->lvRecList, "1");
    Pick(w->lvProjectList, "Lam A");
    Sim.Configure([](hvsim::State &, hvsim::Faults &f) {
        f.onlySub = 0x03;
        f.chunkSize = 16;
        f.chunkPauseMs = 4000;   // well past the 2 s the driver waits for the next chunk
    });
    Click(*w, w->bDownload);
    ASSERT_EQ(Sink.entries.size(), 2);
    EXPECT_EQ(Sink.entries[0].kind, qv::TRecordingSink::Entry::kError);
    EXPECT_EQ(Sink.entries[0].text, hint_datadownloadfailed.Str());
    EXPECT_EQ(Sink.entries[1].kind, qv::TRecordingSink::Entry::kInfo);
    // The status follows the error as a separate information entry.
    EXPECT_EQ(Sink.entries[1].text, "5");
    EXPECT_EQ(w->pbarDownload->value(), 0);   // not the level it had reached
    EXPECT_TRUE(DataFolderFiles().isEmpty());
    // Nothing was written, so no pending file is set and analysis stays off.
    EXPECT_TRUE(PendingDataFile.isEmpty());
    EXPECT_FALSE(Enabled(w->acAnalysis));
}

TEST_F(DataDownloadWindowTest, AnInvalidStartTimeNamesTheCopyInTheDataFolder)
{
    const QByteArray original = testutil::ReadFile(ProjectPath + "Lam A.hvsp");
    Sim.Configure([](hvsim::State &s, hvsim::Faults &) {   // the logger's start time reads as 0
        s.records[0].date = {26, 2, 30};
        s.records[0].time = {0, 0, 0};
    });
    auto w = Open();
    // A start time of 0 shows as 99-12-30 00:00:00 and names the files 18991230 000000.
    EXPECT_EQ(w->lvRecList->topLevelItem(0)->text(1), "99-12-30 00:00:00");
    Pick(w->lvRecList, "1");
    Pick(w->lvProjectList, "Lam A");
    Click(*w, w->bDownload);
    EXPECT_EQ(Sink.Texts(), QStringList{hint_datadownloadcomplete.Str()});
    EXPECT_EQ(DataFolderFiles(), (QStringList{"Lam A 18991230 000000.hvsd", "Lam A 18991230 000000.hvsp"}));
    // The process copy is written to the data folder; the project folder's original stays
    // byte-identical.
    EXPECT_EQ(testutil::ReadFile(ProjectPath + "Lam A.hvsp"), original);
}

TEST_F(DataDownloadWindowTest, ALoggerWithOtherChannelsSinceTheRefreshFailsTheDownload)
{
    auto w = Open();
    Pick(w->lvRecList, "1");
    Pick(w->lvProjectList, "Lam A");
    // The change comes after the window read four channels. The 3-channel block no longer fits the
    // request, so the download fails and writes no files.
    Sim.Configure([](hvsim::State &s, hvsim::Faults &) {
        s.channels = 3;
        s.records[0] = hvsim::MakeRecording(3, 10, 1);
    });
    Click(*w, w->bDownload);
    EXPECT_EQ(Sink.Texts(), QStringList{hint_datadownloadfailed.Str()});
    EXPECT_TRUE(DataFolderFiles().isEmpty());
}

TEST_F(DataDownloadWindowTest, TheSystemTimeStampAndAWaveProcessTakingEveryChannel)
{
    qv::Edition().EnableAll();   // an edition that lists wave-soldering sets
    auto w = Open();
    // Index 1 of the time stamp group picks the system time, which the fake clock fixes at
    // 2027-01-02 03:04:05.
    qv::SetRadioIndex(w->rgTimeStamp, 1);
    Pick(w->lvRecList, "3");
    Pick(w->lvProjectList, "Wave B");
    EXPECT_FALSE(w->gbChannelSel->isVisible());
    qv::SetNowSource([] { return qv::EncodeDateTime(2027, 1, 2, 3, 4, 5); });
    Click(*w, w->bDownload);
    qv::SetNowSource({});
    EXPECT_EQ(Sink.Texts(), QStringList{hint_datadownloadcomplete.Str()});
    EXPECT_EQ(DataFolderFiles(), (QStringList{"Wave B 20270102 030405.hvsd", "Wave B 20270102 030405.hvsp"}));
    TDevData data;
    ASSERT_TRUE(LoadCurveDataFile(DataPath + "Wave B 20270102 030405.hvsd", data));
    // The wave process takes all four channels, and record 3 holds 5 samples.
    EXPECT_EQ(data.Channels.size(), 4);
    EXPECT_EQ(data.SampleCount, 5);
}

TEST_F(DataDownloadWindowTest, QuickFilterKeepsTheSelectedProcess)
{
    auto w = Open();
    Pick(w->lvProjectList, "XABY-1");
    // The trimmed "ab" matches only XABY-1, with case folded.
    w->eProjectQuickFilter->setText("  ab ");
    EXPECT_EQ(Texts(w->lvProjectList), QStringList{"XABY-1"});
    ASSERT_EQ(w->lvProjectList->selectedItems().size(), 1);
    // "A" matches Lam A and XABY-1. The selection stays on XABY-1 and its channels stay listed.
    w->eProjectQuickFilter->setText("A");
    EXPECT_EQ(Texts(w->lvProjectList).size(), 2);
    ASSERT_EQ(w->lvProjectList->selectedItems().size(), 1);
    EXPECT_EQ(w->lvProjectList->selectedItems().first()->text(0), "XABY-1");
    EXPECT_EQ(Channels(w->clbChannelList).value(0), "[x] one");
    // With no match the list is empty.
    w->eProjectQuickFilter->setText("zz");
    EXPECT_TRUE(Texts(w->lvProjectList).isEmpty());
}

TEST_F(DataDownloadWindowTest, WithoutALoggerOnlyTheUsersRefreshComplains)
{
    // An empty port list leaves the driver no logger to find; opening the window stays silent.
    UsePorts("");
    auto w = Open();
    EXPECT_TRUE(Sink.entries.isEmpty());
    EXPECT_FALSE(w->DeviceOk());
    Pick(w->lvProjectList, "Lam A");
    // With no logger found, picking a process lists no channels.
    EXPECT_EQ(w->clbChannelList->count(), 0);
    Click(*w, w->bRefresh);
    EXPECT_EQ(Sink.Texts(), QStringList{QString::fromUtf8("找不到设备。")});
    EXPECT_FALSE(Enabled(w->acDownload));
}

TEST_F(DataDownloadWindowTest, WithoutAProcessTheWindowSaysADownloadNeedsOne)
{
    // An empty project list shows the no-project hint and keeps the download disabled.
    ProjectList.clear();
    auto w = Open();
    Pick(w->lvRecList, "1");
    EXPECT_FALSE(Enabled(w->acDownload));
    EXPECT_TRUE(w->lNoProject->isVisible());
    EXPECT_EQ(w->lNoProject->text(), hint_noproject.Str());
    QTest::qWait(50);
    SaveScreenshot(*w, "datadownload_noprocess.png");
    w.reset();
    // Processes only of a kind this edition hides offer nothing either.
    ProjectList = {linktest::WaveProcess("Wave B", {{1, "top"}})};
    // A fresh window is opened after the list changes, and it offers nothing.
    w = Open();
    EXPECT_TRUE(Texts(w->lvProjectList).isEmpty());
    EXPECT_TRUE(w->lNoProject->isVisible());
}

// A long download keeps the window painting (the desktop would otherwise
// call it hung), while nothing the user does can start another action.
TEST_F(DataDownloadWindowTest, TheWindowRepaintsDuringADownloadAndTakesNoClick)
{
    Sim.Configure([](hvsim::State &s, hvsim::Faults &f) {
        s.records[0] = hvsim::MakeRecording(4, 3000, 1);   // a 24,005-byte reply
        f.onlySub = 0x03;
        f.chunkSize = 1024;
        f.chunkPauseMs = 40;   // about a second in all
    });
    auto w = Open();
    Pick(w->lvRecList, "1");
    Pick(w->lvProjectList, "Lam A");

    // ClicksDuringExchange presses Refresh and Close during the driver's exchange and counts
    // paints. The checks below show the window painted and that neither click took effect.
    ClicksDuringExchange clicks(*w, Driver, {w->bRefresh, w->bClose});
    Click(*w, w->bDownload);
    EXPECT_TRUE(clicks.clickedDuringExchange);
    EXPECT_GT(clicks.paints, 0);
    EXPECT_EQ(Sink.Texts(), QStringList{hint_datadownloadcomplete.Str()});   // no refresh ran
    EXPECT_TRUE(w->isVisible());                                                // nor the close
    EXPECT_EQ(DataFolderFiles().size(), 2);
}
