#include "projectfile_fixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

struct TPictureCase : ::testing::Test {
    QTemporaryDir Root;
    QString Tech, Elsewhere, Process;
    TProjectDef Def;

    void SetUp() override
    {
        ASSERT_TRUE(Root.isValid());
        Tech = Root.filePath(QStringLiteral("tech"));
        Elsewhere = Root.filePath(QStringLiteral("pictures"));
        ASSERT_TRUE(QDir().mkpath(Tech) && QDir().mkpath(Elsewhere));
        Process = Tech + QStringLiteral("/A.hvsp");
        Def.ProjectName = QStringLiteral("A");
        Def.OvenType = 2;
        Def.Laminator.Phases.resize(1);
    }
    QString StoredPictureName()
    {
        const QByteArray xml = ReadFile(Process);
        const qsizetype a = xml.indexOf("<FileName>"), b = xml.indexOf("</FileName>");
        if (a >= 0 && b > a)
            return QString::fromUtf8(xml.mid(a + 10, b - a - 10));
        return xml.contains("<FileName/>") ? QString() : QStringLiteral("?");
    }
};

} // namespace

TEST_F(TPictureCase, CopiedBesideTheProcessUnderItsName)
{
    const QString source = Elsewhere + QStringLiteral("/board.png");
    ASSERT_TRUE(WriteAll(source, "picture"));
    ASSERT_TRUE(WriteAll(Tech + QStringLiteral("/A.png"), "older picture"));
    Def.GraphFileName = source;
    ASSERT_TRUE(SaveProjectFile(Process, Def));
    EXPECT_EQ(Def.GraphFileName, Tech + QStringLiteral("/A.png"));
    EXPECT_EQ(ReadFile(Def.GraphFileName), QByteArray("picture"));
    EXPECT_EQ(ReadFile(source), QByteArray("picture"));
    EXPECT_EQ(StoredPictureName(), QStringLiteral("A.png"));
    TProjectDef back;
    ASSERT_TRUE(LoadProjectFile(Process, back));
    EXPECT_EQ(back.GraphFileName, Tech + QStringLiteral("/A.png"));
}

TEST_F(TPictureCase, MissingPictureIsForgotten)
{
    Def.GraphFileName = Elsewhere + QStringLiteral("/gone.png");
    ASSERT_TRUE(SaveProjectFile(Process, Def));
    EXPECT_TRUE(Def.GraphFileName.isEmpty());
    EXPECT_TRUE(StoredPictureName().isEmpty());
}

// The picture already is the target, however it is spelled or linked: it is
// neither deleted nor copied onto itself, and the file stores the target's name.
TEST_F(TPictureCase, TargetThatIsTheSourceSurvives)
{
    const QString target = Tech + QStringLiteral("/A.png");
    const QByteArray bytes("the only copy");
    ASSERT_TRUE(WriteAll(target, bytes));
    const QString symlink = Elsewhere + QStringLiteral("/link.png");
    const QString hardlink = Elsewhere + QStringLiteral("/hard.png");
    ASSERT_TRUE(QFile::link(target, symlink));
    ASSERT_EQ(::link(QFile::encodeName(target).constData(), QFile::encodeName(hardlink).constData()), 0);
    const QStringList spellings = {target, Tech + QStringLiteral("/./A.png"),
                                   Elsewhere + QStringLiteral("/../tech/A.png"), symlink, hardlink};
    for (const QString &spelling : spellings) {
        Def.GraphFileName = spelling;
        ASSERT_TRUE(SaveProjectFile(Process, Def)) << spelling.toStdString();
        EXPECT_EQ(ReadFile(target), bytes) << spelling.toStdString();
        EXPECT_EQ(Def.GraphFileName, target) << spelling.toStdString();
        EXPECT_EQ(StoredPictureName(), QStringLiteral("A.png"));
    }
    EXPECT_TRUE(QFileInfo(symlink).isSymLink());
    EXPECT_EQ(ReadFile(hardlink), bytes);
}

TEST_F(TPictureCase, FailedCopyKeepsTargetAndPath)
{
    const QString source = Elsewhere + QStringLiteral("/board.png");
    ASSERT_TRUE(WriteAll(source, QByteArray(8192, 'p')));
    const QString target = Tech + QStringLiteral("/A.png");
    ASSERT_TRUE(WriteAll(target, "older picture"));
    Def.GraphFileName = source;
    {
        // Room for the process file, not for the picture.
        TFileSizeLimit limit(4096);
        EXPECT_TRUE(SaveProjectFile(Process, Def));
    }
    EXPECT_EQ(ReadFile(target), QByteArray("older picture"));
    EXPECT_EQ(Def.GraphFileName, source);
    EXPECT_EQ(StoredPictureName(), QStringLiteral("board.png"));
    EXPECT_EQ(QDir(Tech).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("A.hvsp"), QStringLiteral("A.png")}));
}

TEST_F(TPictureCase, PictureNamedLikeTheProcessFileIsNotCopiedOverIt)
{
    const QString source = Elsewhere + QStringLiteral("/odd.hvsp");
    ASSERT_TRUE(WriteAll(source, "not a process"));
    Def.GraphFileName = source;
    ASSERT_TRUE(SaveProjectFile(Process, Def));
    TProjectDef back;
    ASSERT_TRUE(LoadProjectFile(Process, back));
    EXPECT_EQ(back.ProjectName, QStringLiteral("A"));
    EXPECT_EQ(ReadFile(source), QByteArray("not a process"));
}
