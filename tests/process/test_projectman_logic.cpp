/*
 * Tests the manager's logic without its window: name checks against the listed entries and every
 * relevant file in the project folder, the name byte limit, the prompt loop that re-asks after a
 * refusal, the quick filter, and when a process's picture may be deleted. The fixture re-reads the
 * folder each time entries are needed, so a test changes files first and then reads.
 */
#include "manager_fixture.h"
#include "process/hv_projectman_logic.h"

namespace {

class ProjectManLogicTest : public ManagerTest {
protected:
    // Each call reads the folder again and returns an independent copy.
    pm::TProjectEntries Entries() const { return LoadProjectEntriesOfFolder(ProjectPath); }
    int IndexOf(const pm::TProjectEntries &entries, const QString &name) const
    {
        // Returns the index of the first entry with this stored name, or -1 when there is none.
        for (int i = 0; i < entries.size(); ++i)
            if (entries[i].Def.ProjectName == name)
                return i;
        return -1;
    }
};

} // namespace

TEST_F(ProjectManLogicTest, NameRules)
{
    SaveProcess("ABC.hvsp", "ABC");
    SaveProcess("x.hvsp", "stored");
    // Unreadable files and a directory are added: they are not entries, yet names such as BAD, pic
    // and DIR count as taken. notes.txt does not block "notes".
    testutil::WriteFile(Tech("bad.HVSP"), "<ProjectDef><FileVer>9</FileVer></ProjectDef>");
    testutil::WriteFile(Tech("pic.JPEG"), "not even a picture");
    testutil::WriteFile(Tech("notes.txt"), "");
    ASSERT_TRUE(QDir().mkpath(Tech("dir.bmp")));
    const pm::TProjectEntries entries = Entries();
    // Only the two readable processes become entries.
    ASSERT_EQ(entries.size(), 2);
    using C = pm::TNameCheck;
    struct Case {
        const char *name;
        const char *oldName;
        C expected;
    };
    const Case cases[] = {
        {"", "", C::kEmpty},          {"..", "", C::kInvalid},        {".", "", C::kInvalid},
        {"a\tb", "", C::kInvalid},    {"abc", "", C::kExists},        {"STORED", "", C::kExists},
        {"x", "", C::kExists},        {"BAD", "", C::kExists},        {"pic", "", C::kExists},
        {"DIR", "", C::kExists},      {"notes", "", C::kAccept},      {"Ärger", "", C::kAccept},
        {"abc", "abc", C::kUnchanged}, {"ABC", "abc", C::kExists},    {"new", "abc", C::kAccept},
    };
    for (const Case &c : cases)
        EXPECT_EQ(pm::CheckProjectName(QString::fromUtf8(c.name), entries, ProjectPath,
                                       QString::fromUtf8(c.oldName), QString()),
                  c.expected)
            << c.name << " / " << c.oldName;

    // A name the file names cannot hold once a download adds its time and
    // extension (21 bytes) is refused where it is typed, with the reason.
    const int most = MaxProjectNameBytes(ProjectPath, DataPath);
    ASSERT_EQ(most, 255 - 21);   // the test folders' file system
    // fits is 234 / 3 = 78 characters of 3 bytes each, exactly 234 bytes. Adding "x" gives 235
    // bytes and is refused. 90 characters make 270 bytes, refused even as a rename.
    const QString fits(most / 3, QChar(0x5de5)), tooLong(90, QChar(0x5de5));   // "工": 3 bytes
    EXPECT_EQ(pm::CheckProjectName(fits, entries, ProjectPath, QString(), QString()), C::kAccept);
    EXPECT_EQ(pm::CheckProjectName(fits + "x", entries, ProjectPath, QString(), QString()), C::kTooLong);
    EXPECT_EQ(pm::CheckProjectName(tooLong, entries, ProjectPath, "abc", QString()), C::kTooLong);
    QStringList typed{tooLong, "short"};
    // The prompt returns the long name first and "short" second. AskProjectName shows the length
    // message once and returns "short".
    const auto prompt = [&](const QString &, const QString &, QString &value) {
        value = typed.takeFirst();
        return true;
    };
    EXPECT_EQ(pm::AskProjectName(prompt, "?", "", entries, ProjectPath, QString(), QString()), "short");
    EXPECT_EQ(sink.Texts(), QStringList{"工艺名称太长：文件名中的工艺名称最多只能有 234 个字节（一个汉字占 3 "
                                        "个字节），请输入较短的名称。"});
    // A whitespace-only filter keeps every entry. " ORE " is trimmed and compared ignoring case,
    // matching only "stored".
    EXPECT_EQ(pm::FilterProjects(entries, "  "), (QVector<int>{0, 1}));
    EXPECT_EQ(pm::FilterProjects(entries, " ORE "), (QVector<int>{1}));
}

TEST_F(ProjectManLogicTest, OnlyAProcesssOwnUnsharedPictureMayGo)
{
    const QString source = WriteSamplePicture(dir.filePath("board.png"), Qt::green);
    SaveProcess("own.hvsp", "own", source);        // own.png
    SaveProcess("x.hvsp", "y", source);            // x.png: beside x.hvsp under its base name
    WriteSamplePicture(Tech("shared.png"), Qt::red);
    // s1 and s2 lose their own copies and point at shared.png instead.
    for (const QString name : {"s1", "s2"}) {
        SaveProcess(name + ".hvsp", name, source);
        ASSERT_TRUE(QFile::remove(Tech(name + ".png")));
        QByteArray bytes = testutil::ReadFile(Tech(name + ".hvsp"));
        bytes.replace(QString(">" + name + ".png<").toUtf8(), ">shared.png<");
        testutil::WriteFile(Tech(name + ".hvsp"), bytes);
    }
    pm::TProjectEntries entries = Entries();
    ASSERT_EQ(entries.size(), 4);
    ASSERT_EQ(entries[IndexOf(entries, "s1")].Def.GraphFileName, Tech("shared.png"));
    // A process may delete its own picture, named after its file's base name: own.png for own, and
    // x.png for y stored in x.hvsp.
    EXPECT_TRUE(pm::MayDeletePicture(entries, IndexOf(entries, "own"), QString()));
    EXPECT_TRUE(pm::MayDeletePicture(entries, IndexOf(entries, "y"), QString()));
    // When the third argument names the same picture, the picture may not go.
    EXPECT_FALSE(pm::MayDeletePicture(entries, IndexOf(entries, "own"), Tech("own.png")));   // still named
    EXPECT_FALSE(pm::MayDeletePicture(entries, IndexOf(entries, "s1"), QString()));          // not its own
    // Its own copy, but another process shows it.
    entries[IndexOf(entries, "y")].Def.GraphFileName = Tech("own.png");
    EXPECT_FALSE(pm::MayDeletePicture(entries, IndexOf(entries, "own"), QString()));

    // An empty path and a missing file both count as success and record no message.
    EXPECT_TRUE(pm::DeleteProjectFile(QString()));
    EXPECT_TRUE(pm::DeleteProjectFile(Tech("missing.png")));
    EXPECT_TRUE(sink.entries.isEmpty());
}
