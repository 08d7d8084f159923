/*
 * Tests the download's pure logic. It covers which channels a process offers and checks, the name
 * filter, turning the logger's flat sample block into a curve set, and default names for reflow
 * channels. Through the window fixture, it then checks that RunDownload asks the overwrite
 * question before any logger traffic. The last test swaps in a fake clock and a recording sink and
 * puts both back after each case.
 */
#include <gtest/gtest.h>

#include "frame/hv_common_datafile.h"
#include "link/hv_datadownload_logic.h"
#include "process_fixtures.h"
#include "test_util.h"
#include "window_fixture.h"

namespace {

QString Ch(int n)
{
    // The caption expected for a channel that no process definition names.
    return QString::fromUtf8("通道 %1").arg(n);
}

// 8 channels of 100 samples, value i at index i.
QVector<float> Counting(int channels, int samples)
{
    QVector<float> v;
    // The block is read channel after channel, so value v stands for channel v / samples + 1 and
    // sample v % samples; a wrong slice therefore shows up as wrong numbers.
    for (int i = 0; i < channels * samples; ++i)
        v << static_cast<float>(i);
    return v;
}

} // namespace

TEST(DownloadChannelChoice, NamesAndChecksFollowTheProcessKind)
{
    // Laminator: only channel 3 is defined and named.
    const TChannelChoice lam = ChannelChoiceFor(linktest::LaminatorProcess("L", {{3, "mid"}}), 4);
    EXPECT_TRUE(lam.ShowGroup);
    // Channels 1, 2 and 4 have no definition, so they appear unchecked under their default
    // captions.
    EXPECT_EQ(lam.Items, (QVector<TChannelItem>{{Ch(1), false}, {Ch(2), false}, {"mid", true}, {Ch(4), false}}));

    // Reflow: a definition without a name is checked under the default name;
    // the first definition of a number counts; numbers beyond the logger's
    // channels are not offered.
    const TChannelChoice ro =
        ChannelChoiceFor(linktest::ReflowProcess("R", {{2, ""}, {1, "a"}, {1, "b"}, {7, "far"}}), 3);
    // Trace: "a" wins channel 1 over "b", channel 2 shows as Ch(2) checked, channel 3 is undefined
    // and unchecked, and 7 lies past the 3 channels and is dropped.
    EXPECT_EQ(ro.Items, (QVector<TChannelItem>{{"a", true}, {Ch(2), true}, {Ch(3), false}}));

    // Wave soldering: every channel, all checked, the group stays hidden.
    const TChannelChoice ws = ChannelChoiceFor(linktest::WaveProcess("W", {{2, "top"}}), 3);
    EXPECT_FALSE(ws.ShowGroup);
    EXPECT_EQ(ws.Items, (QVector<TChannelItem>{{Ch(1), true}, {Ch(2), true}, {Ch(3), true}}));

    TProjectDef unknown = linktest::LaminatorProcess("X", {{1, "a"}});
    // An oven type that matches none of the three kinds yields no items at all.
    unknown.OvenType = 7;
    EXPECT_TRUE(ChannelChoiceFor(unknown, 4).Items.isEmpty());
}

TEST(DownloadProjectFilter, TrimsTheFilterAndFoldsAsciiLettersOnly)
{
    // Matching is a substring test after trimming: "  ab " becomes "ab" and is found in "XABY". A
    // blank or control-only filter matches everything. "fre e" keeps its inner space and fails.
    // "ä" is not folded to "Ä", while Chinese text matches as written.
    struct Case {
        const char *name, *filter;
        bool match;
    } cases[] = {
        {"XABY", "  ab ", true}, {"Lead-free", "", true}, {"Lead-free", "\t\x01", true},
        {"Lead-free", "FREE", true}, {"Lead-free", "fre e", false}, {"XAY", "ab", false},
        {"Ä-Prozess", "ä", false}, {"温度曲线", "曲线", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ProjectMatchesFilter(QString::fromUtf8(c.name), QString::fromUtf8(c.filter)), c.match)
            << c.name << " / " << c.filter;
    // Only the ends are trimmed: the control byte, the spaces, the tab and the newline go, and the
    // inner space stays.
    EXPECT_EQ(TrimBlanksAndControls(QString::fromUtf8("\x01 a b\t\n")), "a b");
}

TEST(DownloadCurveSet, SplitsByTheDownloadsOwnCountsAndNumbersByPosition)
{
    TDownloadRequest request;
    // The listed count of 50 is not used: SampleCount comes out as the 100 passed to the build.
    request.Record = {1, qv::EncodeDateTime(2026, 3, 14, 9, 30), 50};   // the list said 50
    request.Process = linktest::LaminatorProcess("Lam A", {});
    request.Channels = {2, 5};
    request.ChannelCount = 8;
    request.SamplePeriod = 0.5f;
    request.CurveName = QString::fromUtf8(" \tboard 7\x01");
    TDevData d;
    // Channels {2, 5} of an 8-channel block of 100 samples become values 100 to 199 and 400 to
    // 499. The curve ids are 1 and 2, taken from position in the set rather than from the logger
    // numbers.
    ASSERT_TRUE(BuildDownloadedCurveSet(request, Counting(8, 100), 100, 8, 46000.5, d));
    EXPECT_EQ(d.ProjectName, "Lam A");
    EXPECT_EQ(d.SampleCount, 100);
    EXPECT_EQ(d.RecordStart, request.Record.StartTime);
    EXPECT_FLOAT_EQ(d.SamplePeriod, 0.5f);
    // The blanks and the control byte around the curve name are stripped.
    EXPECT_EQ(d.CurveName, "board 7");
    ASSERT_EQ(d.Channels.size(), 2);
    EXPECT_EQ(d.Channels[0].ChannelId, 1);
    EXPECT_EQ(d.Channels[1].ChannelId, 2);
    EXPECT_EQ(d.Channels[0].Samples, Counting(8, 100).mid(100, 100));
    EXPECT_EQ(d.Channels[1].Samples, Counting(8, 100).mid(400, 100));

    request.UseRecordTime = false;   // "当前系统时间"
    ASSERT_TRUE(BuildDownloadedCurveSet(request, Counting(8, 100), 100, 8, 46000.5, d));
    // With the record time off, the time passed in (46000.5) becomes the start.
    EXPECT_EQ(d.RecordStart, 46000.5);
}

TEST(DownloadCurveSet, ALoggerThatChangedSinceTheRefreshReadsNothingPastTheValues)
{
    TDownloadRequest request;
    request.Process = linktest::LaminatorProcess("Lam A", {});
    request.Channels = {2, 4};
    request.ChannelCount = 4;
    TDevData d;
    EXPECT_TRUE(BuildDownloadedCurveSet(request, Counting(4, 10), 10, 4, 0, d));
    EXPECT_FALSE(BuildDownloadedCurveSet(request, Counting(3, 10), 10, 3, 0, d));     // fewer channels now
    EXPECT_FALSE(BuildDownloadedCurveSet(request, Counting(6, 10), 10, 6, 0, d));     // another logger
    EXPECT_FALSE(BuildDownloadedCurveSet(request, Counting(4, 10).mid(1), 10, 4, 0, d));   // short
    EXPECT_FALSE(BuildDownloadedCurveSet(request, {}, 0, 4, 0, d));
    // Each failed build leaves d with no channels, even though the first call had filled it.
    EXPECT_TRUE(d.Channels.isEmpty());
}

TEST(DownloadCurveSet, UnnamedReflowChannelsGetTheirDefaultNames)
{
    // Names are filled only where empty and only within the logger's 4 channels. Channel 1 and the
    // second channel-2 definition get defaults, "x" and "keep" stay, and channel 9 stays unnamed.
    TProjectDef p = linktest::ReflowProcess("R", {{1, ""}, {2, "x"}, {2, ""}, {3, "keep"}, {9, ""}});
    NameUnnamedReflowChannels(p, 4);
    QStringList names;
    for (const TROChannelDef &c : p.ReflowOven.Channels)
        names << c.Name;
    EXPECT_EQ(names, (QStringList{Ch(1), "x", Ch(2), "keep", ""}));
}

using DownloadDialogueTest = LinkWindowTest;

// A set that stands under the download's names is asked about before the
// logger is asked anything, with the port closed; "否" transfers and writes
// nothing, "是" transfers and replaces. The current time names the set, taken
// once before the question: here its seconds count the requests the logger
// had got when it was taken, so a later time would name other files.
TEST_F(DownloadDialogueTest, AsksBeforeTheTransferAboutTheNamesItWrites)
{
    Sim.Configure([](hvsim::State &s, hvsim::Faults &) {
        s.channels = 4;
        s.records[0] = hvsim::MakeRecording(4, 10, 1);
    });
    TDownloadRequest request;
    request.Record = {0, qv::EncodeDateTime(2026, 3, 14, 9, 30), 10};
    request.UseRecordTime = false;
    request.Process = linktest::LaminatorProcess("Lam A", {{2, "mid"}});
    request.Channels = {2};
    request.ChannelCount = 4;
    request.SamplePeriod = 1;
    // The base name is the process name plus the faked time. With zero requests seen, the seconds
    // are 0, so 2027-01-02 03:04:00 gives "20270102 030400".
    const QString base = DataPath + "Lam A 20270102 030400";
    const QString question = QString::fromUtf8("以下文件已存在，要替换吗？\r\n") + base + ".hvsd\r\n" + base + ".hvsp";
    const struct {
        bool yes;
        TDownloadResult result;
    } cases[] = {{false, TDownloadResult::NotReplaced}, {true, TDownloadResult::Saved}};
    // Each case first plants both files so the question comes up. With "否" the .hvsp must still
    // read "kept" and the .hvsd must not load as curve data; with "是" both are replaced.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.yes ? "yes" : "no");
        for (const char *ext : {".hvsd", ".hvsp"})
            testutil::WriteFile(base + ext, "kept");
        LoggerWatchingSink sink(Driver, Sim);
        sink.answers = {c.yes};
        qv::SetMessageSink(&sink);
        Sim.ClearTraffic();
        // RunDownload reads this clock. Traffic was cleared just above, so a read before any
        // request yields second 0 and the name matches base.
        qv::SetNowSource(
            [this] { return qv::EncodeDateTime(2027, 1, 2, 3, 4, static_cast<int>(Sim.Requests().size())); });
        const TDownloadOutcome outcome = RunDownload(Driver, request, nullptr);
        qv::SetNowSource({});
        qv::SetMessageSink(&Sink);

        EXPECT_EQ(outcome.Result, c.result);
        EXPECT_EQ(outcome.Files.DataFile, base + ".hvsd");
        ASSERT_EQ(sink.entries.size(), 1);
        EXPECT_EQ(sink.entries[0].text, question);
        // The single question came when the logger had seen no request and the port was closed.
        EXPECT_EQ(sink.requests, QList<size_t>{0});
        EXPECT_EQ(sink.portOpen, QList<bool>{false});
        EXPECT_EQ(Sim.Requests().empty(), !c.yes);
        // In both cases the download ends with the port closed.
        EXPECT_FALSE(Driver.Serial().Active());
        // No extra files appear: the two planted names stay the only files in the data folder.
        EXPECT_EQ(DataFolderFiles().size(), 2);
        TDevData d;
        EXPECT_EQ(LoadCurveDataFile(base + ".hvsd", d), c.yes);
        EXPECT_EQ(testutil::ReadFile(base + ".hvsp") == "kept", !c.yes);
        if (c.yes) {
            ASSERT_EQ(d.Channels.size(), 1);
            EXPECT_EQ(d.Channels[0].Samples.size(), 10);
        }
    }
}
