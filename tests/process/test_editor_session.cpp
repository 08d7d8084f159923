// Save and cancel of the process editor, on real files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "editor_fixtures.h"
#include "frame/hv_projectfile.h"
#include "process/hv_projecteditor_session.h"
#include "test_util.h"

using namespace pe;

// Everything happens in a temporary directory, so the test can list exactly which files the
// session leaves behind and none leak into later tests.
TEST(EditorSession, NewProcessSavedThenCancelledLeavesNoFile)
{
    QTemporaryDir dir;
    const QString pic = WriteSamplePicture(dir.filePath(QStringLiteral("src.png")), Qt::red);
    TEditSession s;
    // The process file goes in a "tech" subfolder, and Save is expected to copy the picture beside
    // it under the process file's base name, here "Lam A.png".
    s.FileName = dir.filePath(QStringLiteral("tech/Lam A.hvsp"));
    QDir().mkpath(dir.filePath(QStringLiteral("tech")));
    s.IsNew = true;
    s.ProjectDef = SampleLMProject(pic);
    // Begin runs after FileName, IsNew and ProjectDef are set, so the session records this
    // starting state for Cancel to return to.
    s.Begin();
    ASSERT_TRUE(s.Save(s.ProjectDef));
    EXPECT_TRUE(s.Saved());
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("tech/Lam A.png"))));
    // Cancelling a new process that was saved deletes both the process file and its picture copy,
    // so the folder is empty again, but the source picture the copy came from is kept.
    ASSERT_TRUE(s.Cancel());
    EXPECT_FALSE(s.Saved());
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("tech"))).entryList(QDir::Files), QStringList());
    EXPECT_TRUE(QFile::exists(pic));
}

TEST(EditorSession, ExistingSavedTwiceWithANewPictureThenCancelledIsAsBefore)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Lam A.hvsp"));
    TProjectDef original = SampleLMProject(WriteSamplePicture(dir.filePath(QStringLiteral("a.png")), Qt::red));
    // SaveProjectFile writes the starting state on disk: the process file and its renamed picture
    // copy, whose bytes are read next so the test can compare them after Cancel.
    ASSERT_TRUE(SaveProjectFile(file, original));   // picture now "Lam A.png"
    const QByteArray fileBytes = testutil::ReadFile(file);
    const QByteArray picBytes = testutil::ReadFile(dir.filePath(QStringLiteral("Lam A.png")));

    TEditSession s;
    s.FileName = file;
    s.ProjectDef = original;
    s.Begin();
    TProjectDef work = s.ProjectDef;
    work.OvenModel = QStringLiteral("changed");
    ASSERT_TRUE(s.Save(work));
    // The second Save brings a different picture, which overwrites "Lam A.png", as the next check
    // shows.
    work.GraphFileName = WriteSamplePicture(dir.filePath(QStringLiteral("other.png")), Qt::blue);
    ASSERT_TRUE(s.Save(work));
    EXPECT_NE(testutil::ReadFile(dir.filePath(QStringLiteral("Lam A.png"))), picBytes);
    // After two saves, Cancel still returns both files to their bytes from before Begin, not from
    // after the first save.
    ASSERT_TRUE(s.Cancel());
    EXPECT_EQ(testutil::ReadFile(file), fileBytes);
    EXPECT_EQ(testutil::ReadFile(dir.filePath(QStringLiteral("Lam A.png"))), picBytes);
}

TEST(EditorSession, FailedSaveKeepsTheRecordLastWritten)
{
    QTemporaryDir dir;
    TEditSession s;
    s.FileName = dir.filePath(QStringLiteral("p.hvsp"));
    s.ProjectDef = SampleLMProject(QString());
    s.Begin();
    TProjectDef first = s.ProjectDef;
    first.OvenModel = QStringLiteral("first");
    ASSERT_TRUE(s.Save(first));
    const QByteArray written = testutil::ReadFile(s.FileName);
    TProjectDef second = first;
    second.OvenModel = QStringLiteral("second");
    second.Laminator.Phases.clear();   // the writer refuses a laminator process without phases
    // A rejected save returns false, yet Saved stays true from the first save; LastSaved and
    // ProjectDef both keep the first record, and the file on disk is not rewritten.
    EXPECT_FALSE(s.Save(second));
    EXPECT_TRUE(s.Saved());
    EXPECT_EQ(s.LastSaved().OvenModel, QStringLiteral("first"));
    EXPECT_EQ(s.ProjectDef.OvenModel, QStringLiteral("first"));
    EXPECT_EQ(testutil::ReadFile(s.FileName), written);
}

TEST(EditorSession, CancelPutsBackWhatAFailedSaveReplaced)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Lam A.hvsp"));
    const QString own = dir.filePath(QStringLiteral("Lam A.png"));
    TProjectDef original = SampleLMProject(WriteSamplePicture(dir.filePath(QStringLiteral("a.png")), Qt::red));
    ASSERT_TRUE(SaveProjectFile(file, original));
    const QByteArray fileBytes = testutil::ReadFile(file), picBytes = testutil::ReadFile(own);

    TEditSession s;
    s.FileName = file;
    s.ProjectDef = original;
    s.Begin();
    TProjectDef work = s.ProjectDef;
    work.GraphFileName = WriteSamplePicture(dir.filePath(QStringLiteral("b.png")), Qt::blue);
    {
        // Room for the picture copy, not for the process file.
        testutil::TFileSizeLimit limit(static_cast<rlim_t>(QFileInfo(work.GraphFileName).size()) + 16);
        // Save fails after it has already replaced the picture copy, so the session holds a
        // half-written state.
        ASSERT_FALSE(s.Save(work));
    }
    ASSERT_NE(testutil::ReadFile(own), picBytes);   // the copy was made
    // The failed save leaves Saved false, since nothing was saved earlier in this session.
    EXPECT_FALSE(s.Saved());
    // Cancel puts back both the picture the failed save overwrote and the original process file.
    ASSERT_TRUE(s.Cancel());
    EXPECT_EQ(testutil::ReadFile(own), picBytes);
    EXPECT_EQ(testutil::ReadFile(file), fileBytes);
}

TEST(EditorSession, CancelWithoutSaveWritesNothing)
{
    QTemporaryDir dir;
    TEditSession s;
    s.FileName = dir.filePath(QStringLiteral("p.hvsp"));
    s.ProjectDef = SampleLMProject(QString());
    s.Begin();
    // Cancel with no Save succeeds and creates no file at all.
    EXPECT_TRUE(s.Cancel());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    s.IsNew = true;
    // CancelFailureMessage chooses its text by IsNew alone: one message for a new process, another
    // for an edited one.
    EXPECT_EQ(s.CancelFailureMessage(), QString::fromUtf8("取消新建工艺失败。"));
    s.IsNew = false;
    EXPECT_EQ(s.CancelFailureMessage(), QString::fromUtf8("取消编辑工艺失败。"));
}
