/*
 * Drives the process manager window through listing, quick filtering, and creating, duplicating,
 * renaming, deleting and editing process files in the project folder. The fixture replaces the
 * editor runner, so an edit runs a scripted lambda instead of a user session. Run pairs an action
 * with scripted answers for the name prompts and records the prompts, their default texts and the
 * sink's messages. Each test then checks the folder's files, the visible list rows, the stored
 * names and the global ProjectList.
 */
#include <QHeaderView>
#include <QTableWidget>

#include "controls/ui/qv_compext_labeledit.h"
#include "manager_fixture.h"
#include "process/ui/hv_projectman.h"

using testutil::ReadFile;
using testutil::WriteFile;

namespace {

// This is content the manager does not list, as the tests show. Its file name still counts as
// taken, and the file must stay byte for byte as written.
const QByteArray kUnreadable = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<ProjectDef><FileVer>9</FileVer><ProjectName>abc</ProjectName>"
                               "<OvenType>2</OvenType></ProjectDef>\n";

// Converts UTF-8 literals so the Chinese texts compare correctly against QString.
QString U(const char *s) { return QString::fromUtf8(s); }

// As the user does it: a click, then the second press that makes it double.
void DoubleClick(QWidget *w, QPoint at)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
    QTest::mouseDClick(w, Qt::LeftButton, {}, at);
    QTest::mouseRelease(w, Qt::LeftButton, {}, at);
}

class ProjectManTest : public ManagerTest {
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        // The picture is written outside the project folder; saving a process with it as source
        // puts a copy named after the process file beside it, for example abc.png.
        pictureSource = WriteSamplePicture(dir.filePath("board.png"), Qt::darkCyan);
        // The default runner only counts runs. Tests that need the editor to act replace it with
        // their own lambda.
        pe::EditorRunner() = [this](TfHVProjectEditor &) { ++editorRuns; };
    }

    TfHVProjectMan &Open()
    {
        // Assigning the pointer destroys any earlier window first. A reference returned by an
        // earlier Open must not be used after the next one.
        window = std::make_unique<TfHVProjectMan>();
        window->show();
        // processEvents lets the window finish showing and fill its list before the tests read
        // rows.
        QApplication::processEvents();
        return *window;
    }
    QStringList Listed() const
    {
        // Reads the visible rows in order, so the result reflects both the quick filter and the
        // sorting.
        QStringList out;
        for (int r = 0; r < window->lvProjectList->rowCount(); ++r)
            out << window->lvProjectList->item(r, 0)->text();
        return out;
    }
    bool Select(const QString &name)
    {
        // Selects the first row whose text matches exactly. It returns false when the name is
        // absent or filtered out.
        for (int r = 0; r < window->lvProjectList->rowCount(); ++r)
            if (window->lvProjectList->item(r, 0)->text() == name) {
                window->lvProjectList->selectRow(r);
                return true;
            }
        return false;
    }
    QString SelectedName() const
    {
        // SelectedEntry indexes Entries() and is negative when nothing is selected, which gives an
        // empty name.
        const int i = window->SelectedEntry();
        return i >= 0 ? window->Entries()[i].Def.ProjectName : QString();
    }
    // Runs the action while the script types into the name prompts.
    QStringList Run(qv::TQVAction *action, QList<std::optional<QString>> answers)
    {
        // The script answers each name prompt in order; a nullopt answer ends the asking as a
        // cancel would. Done() checks that every answer was used, so a test that supplies too many
        // or too few answers fails.
        TInputScript script(std::move(answers));
        sink.Clear();
        EXPECT_TRUE(action->Execute());
        EXPECT_TRUE(script.Done());
        prompts = script.prompts;
        defaults = script.defaults;
        return sink.Texts();
    }
    QStringList ProjectListNames() const
    {
        // Reads the global ProjectList rather than the window, so tests can check what the manager
        // hands to the rest of the program.
        QStringList out;
        for (const TProjectDef &d : ProjectList)
            out << d.ProjectName;
        return out;
    }
    void ExpectLoads(const QString &file, const QString &name)
    {
        // The file is checked as valid XML before it is loaded, and the stored name must match.
        ExpectXmlValid(file);
        TProjectDef def;
        ASSERT_TRUE(LoadProjectFile(file, def)) << file.toStdString();
        EXPECT_EQ(def.ProjectName, name);
    }

    QString pictureSource;
    int editorRuns = 0;
    QStringList prompts, defaults;
    std::unique_ptr<TfHVProjectMan> window;
};

} // namespace

TEST_F(ProjectManTest, QuickFilterKeepsTheSelection)
{
    SaveProcess("Lead-free.hvsp", "Lead-free");
    SaveProcess("Tin.hvsp", "Tin");
    // The file name differs from the stored name, and the row shows the stored name.
    SaveProcess("x.hvsp", "LEADED");
    TfHVProjectMan &w = Open();
    EXPECT_EQ(w.windowTitle(), U("工艺管理"));
    EXPECT_EQ(w.lvProjectList->horizontalHeaderItem(0)->text(), U("工艺名称"));
    EXPECT_EQ(w.lvProjectList->columnWidth(0), 250);
    EXPECT_EQ(Listed(), QStringList({"Lead-free", "Tin", "LEADED"}));
    // With no selection, only New and Close are enabled; selecting a row enables the four actions
    // that work on an entry.
    EXPECT_FALSE(w.acEditTech->isEnabled() || w.acRenameTech->isEnabled() || w.acDupTech->isEnabled()
                 || w.acRemoveTech->isEnabled());
    EXPECT_TRUE(w.acNewTech->isEnabled() && w.acClose->isEnabled());
    ASSERT_TRUE(Select("Lead-free"));
    EXPECT_TRUE(w.acEditTech->isEnabled() && w.acRenameTech->isEnabled() && w.acDupTech->isEnabled()
                && w.acRemoveTech->isEnabled());
    SaveScreenshot(w, QStringLiteral("projectman.png"));

    // The filter is trimmed and ignores case, so " lead " matches "Lead-free" and "LEADED". The
    // selection stays because its row is still visible.
    QTest::keyClicks(w.eProjectQuickFilter, " lead ");
    EXPECT_EQ(Listed(), QStringList({"Lead-free", "LEADED"}));
    EXPECT_EQ(SelectedName(), "Lead-free");
    w.eProjectQuickFilter->setText("tin");
    EXPECT_EQ(Listed(), QStringList({"Tin"}));
    // "tin" hides the selected row, so the selection clears. Clearing the filter afterwards keeps
    // the newly selected Tin.
    EXPECT_EQ(SelectedName(), QString());
    ASSERT_TRUE(Select("Tin"));
    w.eProjectQuickFilter->clear();
    EXPECT_EQ(Listed(), QStringList({"Lead-free", "Tin", "LEADED"}));
    EXPECT_EQ(SelectedName(), "Tin");

    // Closing with a filter in force leaves the process list whole.
    w.eProjectQuickFilter->setText("lead");
    // ProjectList is emptied before Close so the check below proves that closing rebuilt it with
    // all three processes, not just the filtered one.
    ProjectList.clear();
    w.acClose->Execute();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(ProjectListNames(), QStringList({"Lead-free", "Tin", "LEADED"}));
}

TEST_F(ProjectManTest, NewAsksUntilTheNameIsUsable)
{
    SaveProcess("ABC.hvsp", "ABC");
    TfHVProjectMan &w = Open();
    // The answers, in order: blank after trimming; " .. " has invalid characters; "abc" clashes
    // with "ABC" regardless of case; "x:y" is invalid; "" is empty; nullopt cancels. That gives
    // five messages for six answers.
    const QStringList messages = Run(w.acNewTech, {"   ", " .. ", "abc", "x:y", "", std::nullopt});
    // The dialog itself refuses "x:y" and the empty text and stays open.
    EXPECT_EQ(messages, QStringList({U("必须给工艺指定一个名称。"), U("包含非法字符。"),
                                     U("已经存在同名工艺，请重新输入新工艺的名称。"), U("包含非法字符。"),
                                     U("必须输入内容。")}));
    EXPECT_EQ(prompts.first(), U("请输入新工艺的名称"));
    // Each new prompt offers the same default text again, not what was typed last.
    EXPECT_EQ(defaults.mid(0, 3), QStringList({U("新工艺"), U("新工艺"), U("新工艺")}));
    EXPECT_EQ(editorRuns, 0);
    EXPECT_EQ(Files(ProjectPath), QStringList({"ABC.hvsp"}));

    // An accepted name opens the editor for a new process of that name;
    // its save shows up in the list and the process list.
    QString fileName, caption;
    // This runner stands in for a user: it fills a sample project under the name the editor was
    // given, saves, then closes.
    pe::EditorRunner() = [&](TfHVProjectEditor &e) {
        ++editorRuns;
        fileName = e.FileName();
        caption = e.windowTitle();
        EXPECT_TRUE(e.IsNew());
        TProjectDef def = SampleLMProject(QString());
        def.ProjectName = e.ProjectDef().ProjectName;
        e.ProjectDef() = def;
        e.LoadProjectToEditor();
        e.show();
        e.acSave->Execute();
        e.acClose->Execute();
    };
    // The answer is trimmed, so the file is "Fresh one.hvsp" and the caption shows the trimmed
    // name.
    Run(w.acNewTech, {" Fresh one "});
    EXPECT_EQ(editorRuns, 1);
    EXPECT_EQ(fileName, Tech("Fresh one.hvsp"));
    EXPECT_EQ(caption, U("新建工艺[Fresh one]"));
    EXPECT_EQ(Listed(), QStringList({"ABC", "Fresh one"}));
    EXPECT_EQ(ProjectListNames(), QStringList({"ABC", "Fresh one"}));
    ExpectLoads(Tech("Fresh one.hvsp"), "Fresh one");
}

TEST_F(ProjectManTest, NamesOfUnlistedFilesAreRefusedAndTheFilesKept)
{
    SaveProcess("p.hvsp", "p", pictureSource);
    // abc.hvsp is unreadable and not listed, and def.png and G.Gif are plain pictures. All three
    // still make their base names taken, regardless of letter case.
    WriteFile(Tech("abc.hvsp"), kUnreadable);
    WriteSamplePicture(Tech("def.png"), Qt::red);
    WriteSamplePicture(Tech("G.Gif"), Qt::blue);
    const QByteArray abc = ReadFile(Tech("abc.hvsp")), def = ReadFile(Tech("def.png"));
    TfHVProjectMan &w = Open();
    EXPECT_EQ(Listed(), QStringList({"p"}));
    const QString exists = U("已经存在同名工艺，请重新输入新工艺的名称。");
    // If a refused name ever reached the editor, this runner would overwrite a file and then
    // delete it. editorRuns staying 0 and the unchanged bytes prove that never happened.
    pe::EditorRunner() = [&](TfHVProjectEditor &e) {
        ++editorRuns;
        e.acSave->Execute();   // would overwrite, then the cancel would delete
        e.acCancel->Execute();
    };
    EXPECT_EQ(Run(w.acNewTech, {"abc", "ABC", "DEF", std::nullopt}), QStringList({exists, exists, exists}));
    ASSERT_TRUE(Select("p"));
    EXPECT_EQ(Run(w.acDupTech, {"abc", "def", "Def", std::nullopt}), QStringList({exists, exists, exists}));
    EXPECT_EQ(Run(w.acRenameTech, {"ABC", "def", std::nullopt}), QStringList({exists, exists}));
    EXPECT_EQ(editorRuns, 0);
    EXPECT_EQ(ReadFile(Tech("abc.hvsp")), abc);
    EXPECT_EQ(ReadFile(Tech("def.png")), def);

    // The extension of the picture a duplicate would copy counts as well.
    TProjectDef gif = SampleLMProject(QString());
    gif.ProjectName = "q";
    gif.GraphFileName = Tech("G.Gif");
    // The picture a duplicate would copy keeps its extension. For "g" with G.Gif the copy would be
    // g.Gif, which clashes with G.Gif ignoring case. With a .png source, g.png is free.
    EXPECT_TRUE(pm::ProjectFileNameTaken(ProjectPath, "g", gif.GraphFileName));
    EXPECT_FALSE(pm::ProjectFileNameTaken(ProjectPath, "g", pictureSource));
    EXPECT_EQ(Files(ProjectPath), QStringList({"G.Gif", "abc.hvsp", "def.png", "p.hvsp", "p.png"}));
}

TEST_F(ProjectManTest, DuplicateGetsItsOwnPicture)
{
    SaveProcess("abc.hvsp", "abc", pictureSource);
    TfHVProjectMan &w = Open();
    ASSERT_TRUE(Select("abc"));
    const QByteArray abc = ReadFile(Tech("abc.hvsp"));
    // A blank answer is refused, then " copy " is trimmed. Both prompts offer the same default.
    EXPECT_EQ(Run(w.acDupTech, {" ", " copy "}), QStringList({U("必须给工艺指定一个名称。")}));
    EXPECT_EQ(defaults, QStringList({U("新工艺"), U("新工艺")}));
    EXPECT_EQ(Files(ProjectPath), QStringList({"abc.hvsp", "abc.png", "copy.hvsp", "copy.png"}));
    EXPECT_EQ(ReadFile(Tech("abc.hvsp")), abc);
    ExpectLoads(Tech("copy.hvsp"), "copy");
    TProjectDef back;
    ASSERT_TRUE(LoadProjectFile(Tech("copy.hvsp"), back));
    EXPECT_EQ(back.GraphFileName, Tech("copy.png"));
    EXPECT_EQ(Listed(), QStringList({"abc", "copy"}));
    // The copy is added to the list while the selection stays on the source.
    EXPECT_EQ(SelectedName(), "abc");
    EXPECT_EQ(ProjectList.size(), 2);

    // A save that fails after copying the picture takes the copy away.
    {
        // The limit holds only inside this block. The process file's save fails after the picture
        // was copied, and no broken.* file may remain.
        testutil::TFileSizeLimit limit(1024);
        EXPECT_EQ(Run(w.acDupTech, {"broken"}), QStringList({U("复制工艺失败。")}));
    }
    EXPECT_EQ(Files(ProjectPath), QStringList({"abc.hvsp", "abc.png", "copy.hvsp", "copy.png"}));
}

// A process copied or renamed to ".x" is saved as ".x.hvsp" and stays
// listed, also in a manager opened later (the folder read again). The
// selection follows its name when the list is read again, not its row.
TEST_F(ProjectManTest, ANameStartingWithADotStaysListed)
{
    SaveProcess("abc.hvsp", "abc", pictureSource);
    TfHVProjectMan &w = Open();
    ASSERT_TRUE(Select("abc"));
    // ".x" is accepted, unlike "." and "..", which the logic tests refuse.
    EXPECT_TRUE(Run(w.acDupTech, {".x"}).isEmpty());
    // The copy is listed above the process copied, which stays selected.
    EXPECT_EQ(Listed(), QStringList({".x", "abc"}));
    EXPECT_EQ(SelectedName(), "abc");
    EXPECT_TRUE(Run(w.acRenameTech, {".y"}).isEmpty());
    EXPECT_EQ(Files(ProjectPath), QStringList({".x.hvsp", ".x.png", ".y.hvsp", ".y.png"}));
    EXPECT_EQ(Listed(), QStringList({".x", ".y"}));
    EXPECT_EQ(ProjectListNames(), QStringList({".x", ".y"}));
    window.reset();
    Open();
    EXPECT_EQ(Listed(), QStringList({".x", ".y"}));
}

TEST_F(ProjectManTest, RenameMovesTheFileAndThePicture)
{
    SaveProcess("abc.hvsp", "abc", pictureSource);
    SaveProcess("other.hvsp", "other");
    TfHVProjectMan &w = Open();
    ASSERT_TRUE(Select("abc"));
    const QByteArray picture = ReadFile(Tech("abc.png"));

    // Unchanged: nothing happens; another letter case is an existing name.
    EXPECT_TRUE(Run(w.acRenameTech, {"abc"}).isEmpty());
    EXPECT_EQ(prompts, QStringList({U("请输入新的工艺名称")}));
    EXPECT_EQ(defaults, QStringList({"abc"}));
    // "ABC" clashes ignoring case with the other entry's own name, " " is blank, and nullopt
    // cancels.
    EXPECT_EQ(Run(w.acRenameTech, {"ABC", " ", std::nullopt}),
              QStringList({U("已经存在同名工艺，请重新输入新工艺的名称。"), U("必须给工艺指定一个名称。")}));
    EXPECT_EQ(Files(ProjectPath), QStringList({"abc.hvsp", "abc.png", "other.hvsp"}));

    // A failed save leaves everything as it was.
    {
        testutil::TFileSizeLimit limit(1024);
        EXPECT_EQ(Run(w.acRenameTech, {"xyz"}), QStringList({U("重命名工艺失败。")}));
    }
    EXPECT_EQ(Files(ProjectPath), QStringList({"abc.hvsp", "abc.png", "other.hvsp"}));

    // A successful rename moves both files, keeps the picture's bytes, stores the new name and
    // re-sorts the list.
    EXPECT_TRUE(Run(w.acRenameTech, {"xyz"}).isEmpty());
    EXPECT_EQ(Files(ProjectPath), QStringList({"other.hvsp", "xyz.hvsp", "xyz.png"}));
    EXPECT_EQ(ReadFile(Tech("xyz.png")), picture);
    ExpectLoads(Tech("xyz.hvsp"), "xyz");
    EXPECT_EQ(Listed(), QStringList({"other", "xyz"}));
}

TEST_F(ProjectManTest, RenameAndDeleteWorkOnTheFileTheEntryCameFrom)
{
    // The stored name y differs from the file x.hvsp. Rename and delete must act on x.hvsp, so no
    // y.hvsp appears.
    SaveProcess("x.hvsp", "y");
    TfHVProjectMan &w = Open();
    ASSERT_TRUE(Select("y"));
    EXPECT_TRUE(Run(w.acRenameTech, {"z"}).isEmpty());
    EXPECT_EQ(Files(ProjectPath), QStringList({"z.hvsp"}));

    SaveProcess("x.hvsp", "y");
    TfHVProjectMan &w2 = Open();
    ASSERT_TRUE(Select("y"));
    // The answer declines the confirmation, so nothing is deleted and the question is the only
    // message.
    sink.answers = {false};
    w2.acRemoveTech->Execute();
    EXPECT_EQ(sink.Texts(), QStringList({U("确定要删除工艺 [y] 吗？此操作将不能恢复。")}));
    EXPECT_EQ(Files(ProjectPath), QStringList({"x.hvsp", "z.hvsp"}));
    sink.Clear();
    sink.answers = {true};
    w2.acRemoveTech->Execute();
    EXPECT_EQ(sink.LastText(), U("工艺已删除。"));
    EXPECT_EQ(Files(ProjectPath), QStringList({"z.hvsp"}));
    EXPECT_EQ(Listed(), QStringList({"z"}));
    EXPECT_EQ(ProjectListNames(), QStringList({"z"}));
}

TEST_F(ProjectManTest, AnEditSavesToTheFileItWasReadFrom)
{
    SaveProcess("x.hvsp", "y");
    // A file named after the stored name exists but is not listed. It must never be written.
    WriteFile(Tech("y.hvsp"), kUnreadable);   // the stored name's file, unreadable
    const QByteArray x = ReadFile(Tech("x.hvsp")), y = ReadFile(Tech("y.hvsp"));
    TfHVProjectMan &w = Open();
    EXPECT_EQ(Listed(), QStringList({"y"}));
    ASSERT_TRUE(Select("y"));

    // Saved, then cancelled: both files as they were.
    QString fileName;
    pe::EditorRunner() = [&](TfHVProjectEditor &e) {
        fileName = e.FileName();
        e.show();
        e.leModel->setText("edited");
        e.acSave->Execute();
        // Cancelling after the save puts x.hvsp back to its earlier bytes.
        e.acCancel->Execute();
    };
    EXPECT_TRUE(w.acEditTech->Execute());
    EXPECT_EQ(fileName, Tech("x.hvsp"));
    EXPECT_EQ(ReadFile(Tech("x.hvsp")), x);
    EXPECT_EQ(ReadFile(Tech("y.hvsp")), y);

    // Saved and kept: the file it came from changes, and no other.
    pe::EditorRunner() = [&](TfHVProjectEditor &e) {
        e.show();
        e.leModel->setText("edited");
        e.acSave->Execute();
        e.acClose->Execute();
    };
    ASSERT_TRUE(Select("y"));
    // Saving and closing changes only x.hvsp, and the list still shows the stored name y.
    w.acEditTech->Execute();
    EXPECT_EQ(Files(ProjectPath), QStringList({"x.hvsp", "y.hvsp"}));
    EXPECT_EQ(ReadFile(Tech("y.hvsp")), y);
    TProjectDef back;
    ASSERT_TRUE(LoadProjectFile(Tech("x.hvsp"), back));
    EXPECT_EQ(back.ProjectName, "y");
    EXPECT_EQ(back.OvenModel, "edited");
    EXPECT_EQ(Listed(), QStringList({"y"}));
}

TEST_F(ProjectManTest, APictureIsDeletedOnlyWhenItIsTheProcesssOwn)
{
    SaveProcess("a.hvsp", "a", pictureSource);   // a.png, its own copy
    SaveProcess("b.hvsp", "b", pictureSource);
    ASSERT_TRUE(QFile::remove(Tech("b.png")));
    QByteArray names = ReadFile(Tech("b.hvsp"));
    // b now points at a's picture and has none of its own.
    names.replace(">b.png<", ">a.png<");   // b shows a's picture
    WriteFile(Tech("b.hvsp"), names);
    SaveProcess("c.hvsp", "c", pictureSource);
    TProjectDef b;
    ASSERT_TRUE(LoadProjectFile(Tech("b.hvsp"), b));
    ASSERT_EQ(b.GraphFileName, Tech("a.png"));
    TfHVProjectMan &w = Open();

    // The shared picture survives deleting either process.
    ASSERT_TRUE(Select("a"));
    sink.answers = {true};
    w.acRemoveTech->Execute();
    ASSERT_TRUE(Select("b"));
    sink.answers = {true};
    w.acRemoveTech->Execute();
    // a.png survives both deletions: b used it when a went, and it is not b's own picture (that
    // would be b.png).
    EXPECT_EQ(Files(ProjectPath), QStringList({"a.png", "c.hvsp", "c.png"}));

    // A picture that cannot go (a folder with something in it) is named
    // with its path and the process file stays.
    ASSERT_TRUE(QFile::remove(Tech("c.png")));
    // A folder with content cannot be removed, so deleting c.png fails. entries[0] is the
    // confirmation, entries[1] the error naming the path after a CRLF, and c.hvsp and its row
    // stay.
    ASSERT_TRUE(QDir().mkpath(Tech("c.png/inside")));
    ASSERT_TRUE(Select("c"));
    sink.Clear();
    sink.answers = {true};
    w.acRemoveTech->Execute();
    ASSERT_EQ(sink.entries.size(), 2);
    EXPECT_EQ(sink.entries[1].kind, qv::TRecordingSink::Entry::kError);
    EXPECT_EQ(sink.entries[1].text, U("删除文件失败，请手工删除以下文件：") + "\r\n" + Tech("c.png"));
    EXPECT_TRUE(QFile::exists(Tech("c.hvsp")));
    EXPECT_EQ(Listed(), QStringList({"c"}));
}

TEST_F(ProjectManTest, AKindTheEditionHidesCanBeCopiedRenamedAndDeletedButNotEdited)
{
    TProjectDef reflow;
    reflow.ProjectName = "oven";
    reflow.OvenType = 0;
    reflow.ReflowOven.Velo = 1;
    ASSERT_TRUE(SaveProjectFile(Tech("oven.hvsp"), reflow));
    SaveProcess("lam.hvsp", "lam");
    TfHVProjectMan &w = Open();
    ASSERT_TRUE(Select("oven"));
    // The fixture's edition hides this kind. Editing is disabled, while copy, rename and delete
    // stay available.
    EXPECT_FALSE(w.acEditTech->isEnabled());
    EXPECT_TRUE(w.acDupTech->isEnabled() && w.acRenameTech->isEnabled() && w.acRemoveTech->isEnabled());
    // The double click on the hidden kind leaves the selection as it was and opens no editor.
    DoubleClick(w.lvProjectList->viewport(),
                w.lvProjectList->visualItemRect(w.lvProjectList->selectedItems().first()).center());
    EXPECT_EQ(SelectedName(), "oven");
    EXPECT_FALSE(w.acEditTech->Execute());
    EXPECT_EQ(editorRuns, 0);
    Run(w.acDupTech, {"oven 2"});
    ExpectLoads(Tech("oven 2.hvsp"), "oven 2");

    // The laminator process opens in the editor on a double click; its save
    // reloads the list.
    QString caption;
    pe::EditorRunner() = [&](TfHVProjectEditor &e) {
        ++editorRuns;
        caption = e.windowTitle();
        EXPECT_EQ(e.FileName(), Tech("lam.hvsp"));
        e.show();
        e.leModel->setText("edited");
        e.acSave->Execute();
        e.acClose->Execute();
    };
    ASSERT_TRUE(Select("lam"));
    EXPECT_EQ(SelectedName(), "lam");
    DoubleClick(w.lvProjectList->viewport(),
                w.lvProjectList->visualItemRect(w.lvProjectList->selectedItems().first()).center());
    // The double click runs the editor once. After its save, the entry is reloaded and carries the
    // edited model.
    EXPECT_EQ(editorRuns, 1);
    EXPECT_EQ(caption, U("修改工艺[lam]"));
    const int lam = w.SelectedEntry();
    ASSERT_GE(lam, 0);
    EXPECT_EQ(w.Entries()[lam].Def.OvenModel, "edited");
    ExpectLoads(Tech("lam.hvsp"), "lam");

    qv::Edition().EnableAll();
    ASSERT_TRUE(Select("oven"));
    // UpdateAll refreshes the action states against the newly enabled edition.
    w.alTechMan->UpdateAll();
    EXPECT_TRUE(w.acEditTech->isEnabled());
}
