/*
 * Checks how SaveProjectFile handles the picture named by GraphFileName. A readable picture is
 * copied into the process file's folder under the process's base name and the picture's own
 * extension. GraphFileName is then changed to that copy, and the XML's FileName element stores
 * only the file name. TPictureCase builds a temporary "tech" folder for the process and a
 * "pictures" folder for sources, plus a minimal laminator record. StoredPictureName reads the
 * FileName element back from the saved XML text. The cases cover a missing source, a source that
 * already is the target, a failed copy, and files that are no picture or would overwrite another
 * file.
 */
#include "projectfile_fixtures.h"

#include "frame/hv_projectfile_picture.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

// Each test gets a fresh temporary root, removed with the fixture, so copies never leak between
// tests.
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
        // One phase is needed, because the save refuses a laminator record without phases (see
        // RefusesRecordsItCouldNotLoadAgain).
        Def.Laminator.Phases.resize(1);
    }
    // Slices the first FileName element out of the raw bytes; 10 is the length of "<FileName>".
    // For example, "<FileName>A.png</FileName>" yields "A.png". An empty self-closing element
    // gives an empty string, and a missing element gives "?", which matches neither an empty name
    // nor a real one.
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
    const QByteArray picture = testutil::PictureBytes();
    ASSERT_TRUE(WriteAll(source, picture));
    // An older A.png already stands at the target and must be overwritten by the new picture.
    ASSERT_TRUE(WriteAll(Tech + QStringLiteral("/A.png"), "older picture"));
    Def.GraphFileName = source;
    ASSERT_TRUE(SaveProjectFile(Process, Def));
    EXPECT_EQ(Def.GraphFileName, Tech + QStringLiteral("/A.png"));
    EXPECT_EQ(ReadFile(Def.GraphFileName), picture);
    // The source is copied, not moved, so it keeps its bytes.
    EXPECT_EQ(ReadFile(source), picture);
    EXPECT_EQ(StoredPictureName(), QStringLiteral("A.png"));
    TProjectDef back;
    ASSERT_TRUE(LoadProjectFile(Process, back));
    // Loading joins the stored bare name with the process file's folder.
    EXPECT_EQ(back.GraphFileName, Tech + QStringLiteral("/A.png"));
}

TEST_F(TPictureCase, MissingPictureIsForgotten)
{
    Def.GraphFileName = Elsewhere + QStringLiteral("/gone.png");
    // A source that does not exist does not fail the save: the picture is dropped from the record
    // and from the file.
    ASSERT_TRUE(SaveProjectFile(Process, Def));
    EXPECT_TRUE(Def.GraphFileName.isEmpty());
    EXPECT_TRUE(StoredPictureName().isEmpty());
}

// The picture already is the target, however it is spelled or linked: it is
// neither deleted nor copied onto itself, and the file stores the target's name.
TEST_F(TPictureCase, TargetThatIsTheSourceSurvives)
{
    const QString target = Tech + QStringLiteral("/A.png");
    const QByteArray bytes = testutil::PictureBytes();   // the only copy
    ASSERT_TRUE(WriteAll(target, bytes));
    const QString symlink = Elsewhere + QStringLiteral("/link.png");
    const QString hardlink = Elsewhere + QStringLiteral("/hard.png");
    ASSERT_TRUE(QFile::link(target, symlink));
    // QFile::link makes symbolic links only, so the hard link is made with POSIX link().
    ASSERT_EQ(::link(QFile::encodeName(target).constData(), QFile::encodeName(hardlink).constData()), 0);
    // Five spellings of one file: the plain path, a "." step, a ".." step through the pictures
    // folder, the symbolic link and the hard link.
    const QStringList spellings = {target, Tech + QStringLiteral("/./A.png"),
                                   Elsewhere + QStringLiteral("/../tech/A.png"), symlink, hardlink};
    for (const QString &spelling : spellings) {
        Def.GraphFileName = spelling;
        ASSERT_TRUE(SaveProjectFile(Process, Def)) << spelling.toStdString();
        EXPECT_EQ(ReadFile(target), bytes) << spelling.toStdString();
        EXPECT_EQ(Def.GraphFileName, target) << spelling.toStdString();
        EXPECT_EQ(StoredPictureName(), QStringLiteral("A.png"));
    }
    // The links are left as they were, so the save neither replaced the symbolic link nor broke
    // the hard link's shared content.
    EXPECT_TRUE(QFileInfo(symlink).isSymLink());
    EXPECT_EQ(ReadFile(hardlink), bytes);
}

TEST_F(TPictureCase, FailedCopyKeepsTargetAndPath)
{
    const QString source = Elsewhere + QStringLiteral("/board.bmp");
    ASSERT_TRUE(WriteAll(source, testutil::PictureBytes(64, 64, "BMP")));
    const QString target = Tech + QStringLiteral("/A.bmp");
    ASSERT_TRUE(WriteAll(target, "older picture"));
    Def.GraphFileName = source;
    {
        // Room for the process file, not for the picture.
        TFileSizeLimit limit(4096);
        // The save still reports success when only the picture copy fails.
        EXPECT_TRUE(SaveProjectFile(Process, Def));
    }
    EXPECT_EQ(ReadFile(target), QByteArray("older picture"));
    // After the failed copy, the record keeps pointing at the source, the file stores the source's
    // name, and the old target keeps its bytes. No partial or temporary file is left in the tech
    // folder.
    EXPECT_EQ(Def.GraphFileName, source);
    EXPECT_EQ(StoredPictureName(), QStringLiteral("board.bmp"));
    EXPECT_EQ(QDir(Tech).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("A.bmp"), QStringLiteral("A.hvsp")}));
}

TEST_F(TPictureCase, PictureNamedLikeTheProcessFileIsNotCopiedOverIt)
{
    // Its extension would make the target A.hvsp, which is the process file itself. The process
    // must still load with its own name, and the source must stay unchanged.
    const QString source = Elsewhere + QStringLiteral("/odd.hvsp");
    ASSERT_TRUE(WriteAll(source, "not a process"));
    Def.GraphFileName = source;
    ASSERT_TRUE(SaveProjectFile(Process, Def));
    TProjectDef back;
    ASSERT_TRUE(LoadProjectFile(Process, back));
    EXPECT_EQ(back.ProjectName, QStringLiteral("A"));
    EXPECT_EQ(ReadFile(source), QByteArray("not a process"));
}

// A stored picture name may be any file beside the process. Saving the
// process of set A whose picture names set B's curve data file, a process
// file or the settings file must write none of them over A's own files.
TEST_F(TPictureCase, OnlyAPictureIsCopiedAndOnlyUnderAPicturesName)
{
    const QString data = Root.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(data));
    const QString setA = data + QStringLiteral("/A 20240305 083015");
    ASSERT_TRUE(WriteAll(setA + QStringLiteral(".hvsd"), "A's curve data"));
    ASSERT_TRUE(WriteAll(setA + QStringLiteral(".ini"), "A's settings"));
    ASSERT_TRUE(WriteAll(data + QStringLiteral("/B 20240601 120000.hvsd"), "B's curve data"));
    ASSERT_TRUE(WriteAll(data + QStringLiteral("/B 20240601 120000.hvsp"), "B's process"));
    ASSERT_TRUE(WriteAll(data + QStringLiteral("/B.ini"), "B's settings"));
    ASSERT_TRUE(WriteAll(data + QStringLiteral("/text.png"), "not a picture"));
    // A picture's content under a curve data file's name.
    ASSERT_TRUE(WriteAll(data + QStringLiteral("/shot.hvsd"), testutil::PictureBytes(4, 4, "PNG")));
    const QString process = setA + QStringLiteral(".hvsp");
    for (const char *stored :
         {"B 20240601 120000.hvsd", "B 20240601 120000.hvsp", "B.ini", "text.png", "shot.hvsd"}) {
        const QString storedPath = data + u'/' + QString::fromLatin1(stored);
        // A snapshot of every file in the data folder, to prove afterwards that the save changed
        // none but the process.
        QMap<QString, QByteArray> before;
        for (const QString &f : QDir(data).entryList(QDir::Files))
            before[f] = ReadFile(data + u'/' + f);
        Def.GraphFileName = storedPath;
        // The question names no copy either.
        EXPECT_EQ(projectfile::FilesWrittenBySave(process, Def), QStringList{process}) << stored;
        ASSERT_TRUE(SaveProjectFile(process, Def)) << stored;
        // None of these sources is accepted as a picture, so the record forgets it. "text.png" has
        // a picture's name without a picture's content, and "shot.hvsd" has picture content under
        // a non-picture name.
        EXPECT_TRUE(Def.GraphFileName.isEmpty()) << stored;
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            // The process file is the one file the save may write, so it is left out of the
            // comparison.
            if (it.key() != QFileInfo(process).fileName()) {
                EXPECT_EQ(ReadFile(data + u'/' + it.key()), it.value())
                    << stored << " changed " << it.key().toStdString();
            }
        }
        TProjectDef back;
        ASSERT_TRUE(LoadProjectFile(process, back)) << stored;
        EXPECT_TRUE(back.GraphFileName.isEmpty()) << stored;
        // The folder afterwards must hold the files from before, plus the process file if it was
        // new.
        QStringList expected = before.keys();
        if (!expected.contains(QFileInfo(process).fileName()))
            expected << QFileInfo(process).fileName();
        expected.sort();
        EXPECT_EQ(QDir(data).entryList(QDir::Files, QDir::Name), expected) << stored;
    }
    // A real picture under a picture's name still goes beside the process,
    // also when its content is of another picture format than its name says.
    ASSERT_TRUE(WriteAll(data + QStringLiteral("/board.jpeg"), testutil::PictureBytes(4, 4, "PNG")));
    Def.GraphFileName = data + QStringLiteral("/board.jpeg");
    ASSERT_TRUE(SaveProjectFile(process, Def));
    // The copy's extension comes from the source's name (.jpeg), not from its PNG content.
    EXPECT_EQ(Def.GraphFileName, setA + QStringLiteral(".jpeg"));
}
