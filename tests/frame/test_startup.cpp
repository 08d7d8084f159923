/*
 * Tests the start sequence in a temporary program folder, with lock files in a private runtime
 * folder and user messages caught by a recording sink. Each start re-initialises with the folder's
 * ini file and runs StartUp. The tests check the returned end state, the log lines without their
 * time stamps, the global folder paths and the tech, data and preset folders that StartUp creates.
 * Cases cover a fresh folder, blank and uncreatable data roots, relative paths, a folder that
 * cannot be created, and a second instance.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include "frame/hv_common_layout.h"
#include "frame/hv_common_log.h"
#include "frame/hv_common_settings.h"
#include "frame/ui/hv_startup.h"
#include "frame/qvu_common.h"
#include "platform/qv_msgsink.h"

namespace {

// The log without its time stamps.
QStringList LogMessages()
{
    // Keeps the text after the first ": ", the separator after each time stamp.
    QStringList out;
    for (const QString &line : LogList)
        out.append(line.mid(line.indexOf(QLatin1String(": ")) + 2));
    return out;
}

// Logged when the three folders are created, in this order; the tests compare whole lists, so the
// order matters.
const QStringList kFolderLines = {"project path not exists, try to create.",
                                  "data path not exists, try to create.",
                                  "preset not exists, try to create."};

class StartUpTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QTemporaryDir runtime;   // lock files go here and vanish with it
    QString program;
    QString instance;
    qv::TRecordingSink sink;
    bool lockHeld = false;

    // The environment variable is set before any start so every lock file lands in the private
    // runtime folder.
    void SetUp() override
    {
        program = dir.path() + "/";
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        qv::SetMessageSink(&sink);
    }
    // The sink is a member of the fixture, so it is unhooked before the fixture is destroyed.
    void TearDown() override { qv::SetMessageSink(nullptr); }

    void WriteSettings(const QByteArray &text)
    {
        QFile f(program + "hvprofiler.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // Each start takes its own lock unless a test holds one already.
    TStartUpEnd Start()
    {
        // A fresh name per start keeps an earlier start's lock from turning the next one into a
        // second instance; when a test holds the lock, its name is kept.
        if (instance.isEmpty() || !lockHeld)
            instance = "hv-test-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
        InitCommon(program + "hvprofiler.ini");
        return StartUp(dir.path(), instance);
    }
    // root must end with '/'.
    bool FoldersUnder(const QString &root)
    {
        return QDir(root + "tech").exists() && QDir(root + "data").exists() && QDir(root + "preset").exists();
    }
};

} // namespace

// A fresh folder logs the default root and all three creations, puts every path under the program
// folder and shows no messages. The second start's log holds only its own line, as the folders
// already exist.
TEST_F(StartUpTest, FreshProgramFolderIsPrepared)
{
    ASSERT_EQ(Start(), TStartUpEnd::Ready);
    EXPECT_EQ(LogMessages(), QStringList({"no data root path set, use default."}) + kFolderLines);
    EXPECT_TRUE(FoldersUnder(program));
    EXPECT_EQ(ProjectPath, program + "tech/");
    EXPECT_EQ(DataPath, program + "data/");
    EXPECT_EQ(PresetPath, program + "preset/");
    EXPECT_EQ(ResPath, program + "res/");
    EXPECT_EQ(SysCfg.LASTHISDATAPATH, DataPath);
    EXPECT_TRUE(UseBuiltinHomePage);
    EXPECT_TRUE(sink.entries.isEmpty());
    // A second start finds everything in place.
    ASSERT_EQ(Start(), TStartUpEnd::Ready);
    EXPECT_EQ(LogMessages(), QStringList({"no data root path set, use default."}));
}

// A file named "blocker" makes "blocker/sub" impossible to create. Both a blank root and a failed
// creation fall back to the program folder; tech is removed each round so creation runs again, and
// only the leading log lines are compared.
TEST_F(StartUpTest, DataRootFallsBackToTheProgramFolder)
{
    QFile blocker(program + "blocker");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    struct Case { QByteArray root; QStringList lines; };
    const Case cases[] = {
        {"   ", QStringList({"no data root path set, use default."})},
        {program.toUtf8() + "blocker/sub", QStringList({"data root path not exists, try to create.",
                                                        "data root path create failed, use default."})},
    };
    for (const Case &c : cases) {
        QDir(program + "tech").removeRecursively();
        WriteSettings("[MISC]\nDATAROOTPATH=" + c.root + "\n");
        ASSERT_EQ(Start(), TStartUpEnd::Ready) << c.root.constData();
        EXPECT_EQ(LogMessages().mid(0, c.lines.size()), c.lines);
        EXPECT_EQ(SysCfg.DATAROOTPATH, program);
        EXPECT_TRUE(FoldersUnder(program));
    }
}

// The nested root is created; an existing recent folder is kept with a slash added, and a missing
// one falls back to the root's data folder.
TEST_F(StartUpTest, DataRootIsCreatedAndRecentFolderChecked)
{
    const QString root = program + "root/deep/";
    QDir().mkpath(program + "browsed");
    WriteSettings("[MISC]\nDATAROOTPATH=" + root.toUtf8() + "\nLASTHISDATAPATH=" + program.toUtf8() + "browsed\n");
    ASSERT_EQ(Start(), TStartUpEnd::Ready);
    EXPECT_EQ(LogMessages(), QStringList({"data root path not exists, try to create."}) + kFolderLines);
    EXPECT_TRUE(FoldersUnder(root));
    EXPECT_EQ(SysCfg.LASTHISDATAPATH, program + "browsed/");
    WriteSettings("[MISC]\nDATAROOTPATH=" + root.toUtf8() + "\nLASTHISDATAPATH=/no/such/folder\n");
    ASSERT_EQ(Start(), TStartUpEnd::Ready);
    EXPECT_EQ(SysCfg.LASTHISDATAPATH, root + "data/");
}

// Relative paths resolve against the program folder, not the working folder. The working folder is
// restored before any assertion can return early, and the empty check shows nothing was written
// there.
TEST_F(StartUpTest, RelativeFoldersMeanTheProgramFolder)
{
    // Started from another working folder, the program still finds its data.
    QTemporaryDir elsewhere;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    QDir().mkpath(program + "shared/browsed");
    WriteSettings("[MISC]\nDATAROOTPATH=shared/root\nLASTHISDATAPATH=./shared/browsed\n");
    const TStartUpEnd end = Start();
    QDir::setCurrent(before);
    ASSERT_EQ(end, TStartUpEnd::Ready);
    EXPECT_EQ(SysCfg.DATAROOTPATH, program + "shared/root/");
    EXPECT_EQ(DataPath, program + "shared/root/data/");
    EXPECT_TRUE(FoldersUnder(program + "shared/root/"));
    EXPECT_EQ(SysCfg.LASTHISDATAPATH, program + "shared/browsed/");
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
}

// A file named "tech" blocks that folder, so start-up ends Fatal with a non-zero exit code, a
// final count line in the log and exactly one error message through the sink.
TEST_F(StartUpTest, UncreatableDataFolderIsFatal)
{
    QFile tech(program + "tech");
    ASSERT_TRUE(tech.open(QIODevice::WriteOnly));
    tech.close();
    TStartUpEnd end = Start();
    ASSERT_EQ(end, TStartUpEnd::Fatal);
    EXPECT_NE(ExitCodeOf(end), 0);
    EXPECT_EQ(LogMessages(), QStringList({"no data root path set, use default."}) + kFolderLines
                                 + QStringList({"any of 3 data path not exists."}));
    ASSERT_EQ(sink.entries.size(), 1);
    EXPECT_EQ(sink.entries[0].kind, qv::TRecordingSink::Entry::kError);
    EXPECT_EQ(sink.entries[0].text, QString::fromUtf8("出现致命错误，请联系供应商。"));
}

// The test takes the lock under the same name first, so StartUp must end silently: exit code 0, no
// log, no folders and no messages.
TEST_F(StartUpTest, SecondInstanceEndsSilently)
{
    instance = "hv-test-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    ASSERT_TRUE(IsFirstInstance(instance));
    lockHeld = true;
    TStartUpEnd end = Start();
    EXPECT_EQ(end, TStartUpEnd::SecondInstance);
    EXPECT_EQ(ExitCodeOf(end), 0);
    EXPECT_TRUE(LogList.isEmpty());
    EXPECT_FALSE(QDir(program + "tech").exists());
    EXPECT_TRUE(sink.entries.isEmpty());
}
