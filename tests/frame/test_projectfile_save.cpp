/*
 * Checks SaveProjectFile: save, load and save again give identical bytes, and the output matches
 * stored reference files. A failed write leaves the old file in place with no temporary file
 * beside it, and records the loader would refuse are never written. Characters XML cannot hold are
 * dropped, while blank names survive. WithoutUnstoredTexts, SmallLaminator and FilesIn are helpers
 * shared by the tests below.
 */
#include "projectfile_fixtures.h"

#include <QProcess>

#include <QTemporaryDir>

namespace {

// Texts the file reads but never writes.
TProjectDef WithoutUnstoredTexts(TProjectDef d)
{
    // The record is taken by value, so clearing these titles leaves the caller's copy untouched.
    for (TLMPhase &p : d.Laminator.Phases)
        for (TLMAboveTempRec &r : p.AboveTemp.Recs)
            r.ColTitle.clear();
    d.ReflowOven.CurveValidTime.ColTitle.clear();
    return d;
}

} // namespace

// Save, load, save: the second file equals the first byte for byte, is well
// formed, and loads back to the same record.
TEST(ProjectFileSave, RoundTripPerMachineKind)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // One fixture for each machine kind (reflow, wave, laminator), all in the version 3 layout.
    for (const char *name : {"reflow_v3.hvsp", "wave_v3.hvsp", "laminator_v3.hvsp"}) {
        TProjectDef loaded = LoadFixture(name);
        const QString first = dir.filePath(QStringLiteral("first.hvsp"));
        const QString second = dir.filePath(QStringLiteral("second.hvsp"));
        ASSERT_TRUE(SaveProjectFile(first, loaded)) << name;
        TProjectDef back;
        ASSERT_TRUE(LoadProjectFile(first, back)) << name;
        // A record read back lacks the titles the save does not write, so it is compared with the
        // loaded record minus those titles.
        EXPECT_TRUE(back == WithoutUnstoredTexts(loaded)) << name;
        ASSERT_TRUE(SaveProjectFile(second, back)) << name;
        const QByteArray a = ReadFile(first);
        QByteArray b = ReadFile(second);
        // The picture copy is named after each file.
        b.replace("second.png", "first.png");
        EXPECT_EQ(a, b) << name;
        EXPECT_FALSE(a.contains("<ColTitle>TAL</ColTitle>"));   // lost behind "ShowCol" 0
        // xmllint exits with 0 only for a well-formed file, so this check needs xmllint on the
        // path.
        EXPECT_EQ(QProcess::execute(QStringLiteral("xmllint"), {QStringLiteral("--noout"), first}), 0)
            << name;
    }
}

// The layout element by element: order, spellings and optional groups.
TEST(ProjectFileSave, LayoutMatchesTheReferenceFiles)
{
    QTemporaryDir dir;
    for (const char *kind : {"reflow_v3", "wave_v3", "laminator_v3"}) {
        TProjectDef d = LoadFixture((std::string(kind) + ".hvsp").c_str());
        const QString path = dir.filePath(QStringLiteral("golden.hvsp"));
        ASSERT_TRUE(SaveProjectFile(path, d));
        const QString reference = ProjectFixtureDir() + QStringLiteral("/saved/") + QString::fromLatin1(kind)
                                  + QStringLiteral(".hvsp");
        // The saved bytes must equal saved/<kind>.hvsp in the fixture folder exactly, including
        // element order and spelling.
        EXPECT_EQ(ReadFile(path), ReadFile(reference)) << kind;
    }
}

namespace {

// The smallest laminator record the save accepts: a name, OvenType 2 and one phase.
TProjectDef SmallLaminator(const QString &name)
{
    TProjectDef d;
    d.ProjectName = name;
    d.OvenType = 2;
    d.Laminator.Phases.resize(1);
    return d;
}

QStringList FilesIn(const QString &folder)
{
    // Hidden files are listed too, so a leftover temporary file whose name starts with "." would
    // show up.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

TEST(ProjectFileSave, FailedWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("A.hvsp"));
    const QByteArray old("old contents");
    ASSERT_TRUE(WriteAll(path, old));
    TProjectDef d = LoadFixture("reflow_v3.hvsp");
    d.GraphFileName.clear();
    {
        // A size limit of 256 bytes is too small for the reflow file, so the write fails.
        TFileSizeLimit limit(256);
        EXPECT_FALSE(SaveProjectFile(path, d));
    }
    EXPECT_EQ(ReadFile(path), old);
    EXPECT_EQ(FilesIn(dir.path()), QStringList{QStringLiteral("A.hvsp")});   // no temporary left
    // With the limit gone, the same record saves and replaces the old contents.
    EXPECT_TRUE(SaveProjectFile(path, d));
    EXPECT_NE(ReadFile(path), old);
}

TEST(ProjectFileSave, RefusesRecordsItCouldNotLoadAgain)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("A.hvsp"));
    ASSERT_TRUE(WriteAll(path, "keep"));
    TProjectDef blank = SmallLaminator(QStringLiteral("  "));
    TProjectDef controls = SmallLaminator(QStringLiteral("\x01\x02"));
    TProjectDef kind = SmallLaminator(QStringLiteral("K"));
    kind.OvenType = 3;
    TProjectDef noPhase = SmallLaminator(QStringLiteral("L"));
    noPhase.Laminator.Phases.clear();
    TProjectDef slow = LoadFixture("wave_v3.hvsp");
    slow.WaveSolder.Velo = 0;
    TProjectDef unit = LoadFixture("reflow_v3.hvsp");
    unit.ReflowOven.LenUnit = 5;
    // Each record here is refused: a blank name, a name of control characters, OvenType 3, a
    // laminator without phases, a wave velocity of 0, or a length unit of 5. After each refusal
    // the existing file keeps "keep".
    for (TProjectDef *d : {&blank, &controls, &kind, &noPhase, &slow, &unit}) {
        EXPECT_FALSE(SaveProjectFile(path, *d)) << d->ProjectName.toStdString();
        EXPECT_EQ(ReadFile(path), QByteArray("keep"));
    }
    TProjectDef ok = SmallLaminator(QStringLiteral("ok"));
    EXPECT_FALSE(SaveProjectFile(QString(), ok));   // the empty name is "no file"
}

TEST(ProjectFileSave, TextsXmlCannotHoldAreDropped)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("A.hvsp"));
    TProjectDef d = LoadFixture("reflow_v3.hvsp");
    // Control characters and the noncharacter U+FFFE are dropped from the text. U+0009 (tab) is
    // allowed in XML and is kept, as the channel name shows.
    d.ProjectName = QStringLiteral("Lead\x01-free\x1F") + QChar(0xFFFE);
    d.OvenModel = QStringLiteral("M\x0B") + QChar(0xD800) + QStringLiteral("1");   // lone surrogate
    d.ReflowOven.TempZones[0].Name = QStringLiteral("Z\x00" "1");
    d.ReflowOven.Channels[0].Name = QStringLiteral("tab\tkept");
    ASSERT_TRUE(SaveProjectFile(path, d));
    EXPECT_EQ(QProcess::execute(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path}), 0);
    TProjectDef back;
    ASSERT_TRUE(LoadProjectFile(path, back));
    EXPECT_EQ(back.ProjectName, QStringLiteral("Lead-free"));
    // Only both ends of OvenModel are checked, so the test does not fix what happens to the lone
    // surrogate in the middle.
    EXPECT_TRUE(back.OvenModel.startsWith(u'M'));
    EXPECT_TRUE(back.OvenModel.endsWith(u'1'));
    EXPECT_EQ(back.ReflowOven.TempZones[0].Name, QStringLiteral("Z1"));
    EXPECT_EQ(back.ReflowOven.Channels[0].Name, QStringLiteral("tab\tkept"));
}

// A name of blanks only is a name: it survives a save and a load.
TEST(ProjectFileSave, BlankTextsSurvive)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("B.hvsp"));
    TProjectDef d = LoadFixture("reflow_v3.hvsp");
    d.ReflowOven.TempZones[0].Name = QStringLiteral("  ");
    d.ReflowOven.Channels[0].Name = QStringLiteral(" \t ");
    ASSERT_TRUE(SaveProjectFile(path, d));
    TProjectDef back;
    ASSERT_TRUE(LoadProjectFile(path, back));
    EXPECT_EQ(back.ReflowOven.TempZones[0].Name, QStringLiteral("  "));
    EXPECT_EQ(back.ReflowOven.Channels[0].Name, QStringLiteral(" \t "));
    // A zone with a blank name is not dropped, so the zone count stays the same.
    EXPECT_EQ(back.ReflowOven.TempZones.size(), d.ReflowOven.TempZones.size());
}
