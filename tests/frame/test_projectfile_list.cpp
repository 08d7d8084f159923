/*
 * Covers the process list and process file names, all of which work through the shared globals
 * ProjectPath, DataPath and ProjectList. TFolders points the two path globals at test folders for
 * one scope and puts them back afterwards. Tests that fill ProjectList clear it at the end, so the
 * next test starts empty. ProjectFileName builds a path in ProjectPath when the time stamp is 0
 * and a stamped path in DataPath otherwise, and refuses any name that is not a single plain file
 * name. LoadProjectList replaces ProjectList with the .hvsp files of ProjectPath that load, in
 * file-name order. StartUp is checked to fill the list from the program's tech folder.
 */
#include "projectfile_fixtures.h"

#include <QTemporaryDir>
#include <QUuid>

#include "frame/hv_common_settings.h"
#include "frame/ui/hv_startup.h"
#include "platform/qv_msgsink.h"

namespace {

// Sets the shared folders for one test and restores them.
struct TFolders {
    // The old values are captured by the member initializers, before the constructor body
    // overwrites the globals.
    QString OldProject = ProjectPath, OldData = DataPath;
    TFolders(const QString &project, const QString &data)
    {
        ProjectPath = project;
        DataPath = data;
    }
    ~TFolders()
    {
        ProjectPath = OldProject;
        DataPath = OldData;
    }
};

} // namespace

TEST(ProjectFileName, FoldersAndStamp)
{
    TFolders folders(QStringLiteral("/root/tech/"), QStringLiteral("/root/data/"));
    // Stamp 0 gives ProjectPath + name + ".hvsp".
    EXPECT_EQ(ProjectFileName(QStringLiteral("Lead-free"), 0), QStringLiteral("/root/tech/Lead-free.hvsp"));
    // A non-zero stamp switches to DataPath and appends " yyyyMMdd hhmmss". Here 2021-03-04
    // 05:06:07 gives " 20210304 050607".
    const qv::TDateTime t = qv::EncodeDateTime(2021, 3, 4, 5, 6, 7);
    EXPECT_EQ(ProjectFileName(QStringLiteral("Lead-free"), t),
              QStringLiteral("/root/data/Lead-free 20210304 050607.hvsp"));
    EXPECT_EQ(ProjectFileName(QStringLiteral("工艺 1"), 0), QStringLiteral("/root/tech/工艺 1.hvsp"));
}

// A process name that is not one plain file name gives no path at all.
TEST(ProjectFileName, UnsafeNamesGiveNoPath)
{
    TFolders folders(QStringLiteral("/root/tech/"), QStringLiteral("/root/data/"));
    // The list covers the empty name, dot names, both path separators, a drive colon, wildcard and
    // reserved characters, tab and newline, DEL and the C1 control U+0085.
    const QStringList names = {QString(), QStringLiteral("."), QStringLiteral(".."),
                               QStringLiteral("../etc/x"), QStringLiteral("a/b"), QStringLiteral("a\\b"),
                               QStringLiteral("C:x"), QStringLiteral("a*"), QStringLiteral("a?"),
                               QStringLiteral("a\"b"), QStringLiteral("<a>"), QStringLiteral("a|b"),
                               QStringLiteral("tab\there"), QStringLiteral("line\nbreak"),
                               QStringLiteral("del\x7f"), QStringLiteral("c1") + QChar(0x85)};
    for (const QString &name : names) {
        EXPECT_TRUE(ProjectFileName(name, 0).isEmpty()) << name.toStdString();
        // A non-zero stamp is tried as well, so the DataPath branch refuses the same names.
        EXPECT_TRUE(ProjectFileName(name, 44259.5).isEmpty()) << name.toStdString();
    }
}

TEST(ProjectList, LoadsEveryProcessFileOfTheFolder)
{
    QTemporaryDir dir;
    TFolders folders(dir.path() + u'/', QString());
    const QByteArray good = ReadFile(ProjectFixture("laminator_v3.hvsp"));
    ASSERT_TRUE(WriteAll(dir.filePath(QStringLiteral("b.hvsp")), good));
    ASSERT_TRUE(WriteAll(dir.filePath(QStringLiteral("a.hvsp")),
                         ReadFile(ProjectFixture("table_nover.hvsp"))));
    ASSERT_TRUE(WriteAll(dir.filePath(QStringLiteral("broken.hvsp")), "<ProjectDef>"));
    // other.xml is skipped because of its suffix even though its content is valid. folder.hvsp is
    // a directory.
    ASSERT_TRUE(WriteAll(dir.filePath(QStringLiteral("other.xml")), good));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.hvsp")));
    // The leftover entry checks that loading replaces the list rather than appending to it.
    ProjectList.push_back(TProjectDef{});   // the old list goes
    // broken.hvsp fails to load and is left out, yet the call still returns true.
    EXPECT_TRUE(LoadProjectList());
    ASSERT_EQ(ProjectList.size(), 2);
    // The order follows file names: a.hvsp (the Table fixture) comes before b.hvsp.
    EXPECT_EQ(ProjectList[0].ProjectName, QStringLiteral("Table reflow"));
    EXPECT_EQ(ProjectList[1].ProjectName, QStringLiteral("EVA 层压"));
    // An empty or missing folder gives an empty list and still succeeds.
    ProjectPath = dir.filePath(QStringLiteral("missing/"));
    EXPECT_TRUE(LoadProjectList());
    EXPECT_TRUE(ProjectList.isEmpty());
}

// A process the user named ".x" is saved as ".x.hvsp": listed like any other.
TEST(ProjectList, ANameStartingWithADotIsListed)
{
    QTemporaryDir dir;
    TFolders folders(dir.path() + u'/', QString());
    TProjectDef def;
    ASSERT_TRUE(LoadProjectFile(ProjectFixture("laminator_v3.hvsp"), def));
    for (const char *name : {".x", "a"}) {
        def.ProjectName = QString::fromLatin1(name);
        // The file is saved at the path ProjectFileName builds, so ".x" becomes ".x.hvsp", a
        // hidden name on Unix.
        ASSERT_TRUE(SaveProjectFile(ProjectFileName(def.ProjectName, 0), def)) << name;
    }
    ASSERT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral(".x.hvsp"))));
    EXPECT_TRUE(LoadProjectList());
    ASSERT_EQ(ProjectList.size(), 2);
    EXPECT_EQ(ProjectList[0].ProjectName, QStringLiteral(".x"));
    EXPECT_EQ(ProjectList[1].ProjectName, QStringLiteral("a"));
    // Clears the global list so it does not carry over into later tests.
    ProjectList.clear();
}

TEST(ProjectList, ThousandFiles)
{
    QTemporaryDir dir;
    TFolders folders(dir.path() + u'/', QString());
    const QByteArray kinds[] = {ReadFile(ProjectFixture("reflow_v3.hvsp")),
                                ReadFile(ProjectFixture("wave_v3.hvsp")),
                                ReadFile(ProjectFixture("laminator_v3.hvsp"))};
    // Zero-padding to four digits makes the file-name order equal to i (p0000 … p0999), which the
    // checks below rely on.
    auto nameOf = [](int i) { return QStringLiteral("p%1").arg(i, 4, 10, QLatin1Char('0')); };
    for (int i = 0; i < 1000; ++i) {
        QByteArray xml = kinds[i % 3];
        // 13 is the length of "<ProjectName>", so the range [a, b) is exactly the name text.
        const qsizetype a = xml.indexOf("<ProjectName>") + 13, b = xml.indexOf("</ProjectName>");
        xml.replace(a, b - a, nameOf(i).toUtf8());
        ASSERT_TRUE(WriteAll(dir.filePath(nameOf(i) + QStringLiteral(".hvsp")), xml));
    }
    EXPECT_TRUE(LoadProjectList());
    ASSERT_EQ(ProjectList.size(), 1000);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(ProjectList[i].ProjectName, nameOf(i));
        // The kinds cycle 0, 1, 2, matching the fixture order reflow, wave, laminator.
        ASSERT_EQ(ProjectList[i].OvenType, i % 3);
    }
    // 999 % 3 == 0, so the last file is a reflow copy, and that fixture has two channels.
    EXPECT_EQ(ProjectList[999].ReflowOven.Channels.size(), 2);
    ProjectList.clear();
}

TEST(ProjectList, StartUpLoadsTheProcessFolder)
{
    QTemporaryDir program, runtime;
    // A private runtime folder keeps the instance check of this start apart from other runs.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    qv::TRecordingSink sink;
    // The recording sink takes StartUp's messages; it is unset again right after the call.
    qv::SetMessageSink(&sink);
    ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("tech")));
    ASSERT_TRUE(WriteAll(program.filePath(QStringLiteral("tech/Lam.hvsp")),
                         ReadFile(ProjectFixture("laminator_v3.hvsp"))));
    // InitCommon is pointed at an ini inside the empty program folder, so StartUp works in this
    // folder.
    InitCommon(program.filePath(QStringLiteral("hvprofiler.ini")));
    // The instance name gets a fresh UUID suffix, so a name already held by this process cannot
    // make StartUp end early.
    ASSERT_EQ(StartUp(program.path(), QStringLiteral("hv-test-projectlist-")
                                          + QUuid::createUuid().toString(QUuid::WithoutBraces)),
              TStartUpEnd::Ready);
    qv::SetMessageSink(nullptr);
    ASSERT_EQ(ProjectList.size(), 1);
    // The one entry is the laminator fixture copied to tech/Lam.hvsp.
    EXPECT_EQ(ProjectList[0].ProjectName, QStringLiteral("EVA 层压"));
    ProjectList.clear();
}
