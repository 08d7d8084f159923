/*
 * Checks how a downloaded curve set is saved: the names of its data file and process copy, how the
 * process copy keeps only the chosen channels renumbered from 1, and the order in which the two
 * files are written, with what remains when either write fails. Each check runs in its own
 * temporary root whose tech and data folders become the global ProjectPath and DataPath, so every
 * file lands there and goes away with the fixture.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "frame/hv_common_datafile.h"
#include "frame/hv_common_settings.h"
#include "frame/hv_projectfile.h"
#include "link/hv_downloadfiles.h"
#include "process_fixtures.h"
#include "test_util.h"

using linktest::LaminatorProcess;

namespace {

class DownloadFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Root.isValid());
        // The global paths end in a slash, since file names are appended to them directly.
        ProjectPath = Root.filePath("tech") + u'/';
        DataPath = Root.filePath("data") + u'/';
        QDir().mkpath(ProjectPath);
        QDir().mkpath(DataPath);
    }
    // Builds channels numbered from 1, each sample 20 + 10 × channel index + sample index, so the
    // second channel's samples start at 30.
    static TDevData CurveSet(const QString &process, qv::TDateTime start, int channels, int samples)
    {
        TDevData d;
        d.ProjectName = process;
        d.SampleCount = samples;
        d.SamplePeriod = 0.5f;
        d.RecordStart = start;
        for (int c = 0; c < channels; ++c) {
            TChannelData ch;
            ch.ChannelId = static_cast<int16_t>(c + 1);
            for (int i = 0; i < samples; ++i)
                ch.Samples << static_cast<float>(20 + c * 10 + i);
            d.Channels << ch;
        }
        return d;
    }
    QTemporaryDir Root;
};

} // namespace

TEST_F(DownloadFilesTest, BothNamesShareTheRecordStampInTheDataFolder)
{
    // Both names carry the record start as yyyyMMdd HHmmss and differ only in extension.
    const TCurveSetFiles files = CurveSetFileNames("Lam A", qv::EncodeDateTime(2021, 3, 4, 5, 6, 7));
    EXPECT_EQ(files.DataFile, DataPath + "Lam A 20210304 050607.hvsd");
    EXPECT_EQ(files.ProcessFile, DataPath + "Lam A 20210304 050607.hvsp");

    // A logger's invalid start time (0) still names both files in the data
    // folder: the process copy never takes the process folder's name.
    const TCurveSetFiles zero = CurveSetFileNames("Lam A", 0);
    // A start of 0 still yields a full stamp, and both files stay in the data folder.
    EXPECT_EQ(zero.DataFile, DataPath + "Lam A 18991230 000000.hvsd");
    EXPECT_EQ(zero.ProcessFile, DataPath + "Lam A 18991230 000000.hvsp");

    // A process name with a slash yields no names at all.
    const TCurveSetFiles bad = CurveSetFileNames("a/b", 1);
    EXPECT_TRUE(bad.DataFile.isEmpty());
    EXPECT_TRUE(bad.ProcessFile.isEmpty());
}

TEST_F(DownloadFilesTest, ProcessCopyKeepsTheChosenChannelsRenumberedByPosition)
{
    const linktest::TNamedChannels named{{1, "left"}, {2, "mid"}, {3, "right"}, {5, "air"}};
    for (TProjectDef process : {LaminatorProcess("L", named), linktest::ReflowProcess("R", named),
                                linktest::WaveProcess("W", named)}) {
        // Channels 2 and 5 are kept in the order given and renumbered 1 and 2, for each of the
        // three process kinds.
        const TProjectDef copy = ProcessCopyForChannels(process, {2, 5});
        QVector<std::pair<int, QString>> got;
        for (const auto &c : copy.Laminator.Channels)
            got << std::pair<int, QString>{c.ID, c.Name};
        for (const auto &c : copy.ReflowOven.Channels)
            got << std::pair<int, QString>{c.ID, c.Name};
        for (const auto &c : copy.WaveSolder.ChannelDefs)
            got << std::pair<int, QString>{c.ID, c.Name};
        EXPECT_EQ(got, (QVector<std::pair<int, QString>>{{1, "mid"}, {2, "air"}})) << process.OvenType;
    }
    // Colours and the rest of a definition travel with it.
    const TProjectDef lam = LaminatorProcess("L", named);
    const TProjectDef copy = ProcessCopyForChannels(lam, {3});
    ASSERT_EQ(copy.Laminator.Channels.size(), 1);
    // Channel 3 is the third definition; apart from its new ID it must equal the copy's only
    // channel.
    TLMChannelDef expected = lam.Laminator.Channels[2];
    expected.ID = 1;
    EXPECT_EQ(copy.Laminator.Channels[0], expected);
    EXPECT_EQ(copy.Laminator.Phases, lam.Laminator.Phases);
}

TEST_F(DownloadFilesTest, WritesTheCopyThenTheDataFileAndLeavesTheProcessFolderAlone)
{
    TProjectDef process = LaminatorProcess("Lam A", {{2, "mid"}, {4, "edge"}});
    // The process as saved in the tech folder, read back to prove it is left untouched.
    ASSERT_TRUE(SaveProjectFile(ProjectFileName("Lam A", 0), process));
    const QByteArray original = testutil::ReadFile(ProjectPath + "Lam A.hvsp");

    const TDevData data = CurveSet("Lam A", 0, 2, 5);
    TCurveSetFiles files;
    // Channels 2 and 4 become 1 and 2 in the copy, which goes to the data folder while the tech
    // file stays byte for byte the same.
    ASSERT_EQ(SaveCurveSetFiles(data, process, {2, 4}, files), TCurveSetSave::Saved);
    EXPECT_EQ(testutil::ReadFile(ProjectPath + "Lam A.hvsp"), original);
    TDevData back;
    ASSERT_TRUE(LoadCurveDataFile(files.DataFile, back));
    EXPECT_EQ(back.Channels, data.Channels);
    TProjectDef copy;
    ASSERT_TRUE(LoadProjectFile(files.ProcessFile, copy));
    ASSERT_EQ(copy.Laminator.Channels.size(), 2);
    EXPECT_EQ(copy.Laminator.Channels[0].ID, 1);
    EXPECT_EQ(copy.Laminator.Channels[0].Name, "mid");
    EXPECT_EQ(copy.Laminator.Channels[1].ID, 2);
    EXPECT_EQ(copy.Laminator.Channels[1].Name, "edge");
}

TEST_F(DownloadFilesTest, AFailedCopyWritesNoDataFileAFailedDataFileKeepsTheCopy)
{
    TProjectDef broken = LaminatorProcess("Lam A", {});
    // Without phases the process file cannot be read back, so the copy fails and no data file is
    // written.
    broken.Laminator.Phases.clear();   // its own reader would refuse it
    TCurveSetFiles files;
    EXPECT_EQ(SaveCurveSetFiles(CurveSet("Lam A", 1, 1, 5), broken, {1}, files), TCurveSetSave::ProcessCopyFailed);
    EXPECT_TRUE(QDir(DataPath).isEmpty());

    const TDevData oneSample = CurveSet("Lam A", 1, 1, 1);   // the reader needs two samples
    EXPECT_EQ(SaveCurveSetFiles(oneSample, LaminatorProcess("Lam A", {}), {1}, files), TCurveSetSave::DataFileFailed);
    // A start of 1 is one day after 0, so the stamp ends in 31; the copy written first stays when
    // the one-sample data file fails.
    EXPECT_EQ(QDir(DataPath).entryList(QDir::Files), QStringList{"Lam A 18991231 000000.hvsp"});
}
