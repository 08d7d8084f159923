// The data-file browser's listing, filters, sorting and deleting, and the
// recent-name lists of the file information, without windows.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "analysis/hv_datasel_logic.h"
#include "analysis/hv_fileinf_logic.h"
#include "analysis_window_fixture.h"
#include "frame/hv_common_datafile.h"
#include "frame/hv_projectfile.h"
#include "test_util.h"

using namespace fixtures;

namespace {

TItemData Item(const QString &curve, const QString &project, const QString &line, const QString &oven,
               qv::TDateTime start, int samples = 2)
{
    TItemData i;
    i.FileName = curve + ".hvsd";
    i.DevData.CurveName = curve;
    i.DevData.ProjectName = project;
    i.DevData.Line = line;
    i.DevData.Oven = oven;
    i.DevData.RecordStart = start;
    i.DevData.SampleCount = samples;
    return i;
}

TFilterCombo Choose(TFilterCombo c, int index)
{
    c.Index = index;
    return c;
}

QStringList Curves(const QVector<TItemData> &files, const QVector<int> &rows)
{
    QStringList names;
    for (int r : rows)
        names << files[r].DevData.CurveName;
    return names;
}

} // namespace

TEST(DataSelLogicTest, FilterCombosAndMatching)
{
    TFilterCombo oven = ResetFilterCombo();
    EXPECT_EQ(oven.Items, (QStringList{"(全部)", "(空)"}));
    for (const char *v : {"Oven A", " oven a ", "\tB\x01", "", "  "})
        AddFilterValue(oven, QString::fromUtf8(v));
    // Letter case ignored: one item per oven; blanks and control characters trimmed.
    EXPECT_EQ(oven.Items, (QStringList{"(全部)", "(空)", "Oven A", "B"}));

    TFilterCombo fresh = ResetFilterCombo();
    AddFilterValue(fresh, "B");
    RestoreFilterSelection(fresh, 2, "oven a");   // no file carries it any more
    EXPECT_EQ(fresh.Index, 0);
    RestoreFilterSelection(fresh, 3, "b");
    EXPECT_EQ(fresh.Index, 2);
    RestoreFilterSelection(fresh, 1, "(空)");
    EXPECT_EQ(fresh.Index, 1);

    EXPECT_TRUE(ComboMatches(Choose(oven, 0), "anything"));
    EXPECT_TRUE(ComboMatches(Choose(oven, 1), ""));
    EXPECT_TRUE(ComboMatches(Choose(oven, 1), " "));   // trimmed like the values offered
    EXPECT_FALSE(ComboMatches(Choose(oven, 1), "B"));
    EXPECT_TRUE(ComboMatches(Choose(oven, 2), " OVEN A"));
    EXPECT_FALSE(ComboMatches(Choose(oven, 2), "Oven"));
    EXPECT_FALSE(ComboMatches(Choose(oven, -1), ""));
    EXPECT_FALSE(ComboMatches(TFilterCombo(), ""));
}

TEST(DataSelLogicTest, FilterByCombosAndWholeDays)
{
    const QVector<TItemData> files = {
        Item("a", "P1", "L1", "O1", qv::EncodeDateTime(2024, 3, 1, 23, 59, 59)),
        Item("b", "P1", "", "O2", qv::EncodeDateTime(2024, 3, 2, 0, 0, 0)),
        Item("c", "P2", "L1", "o1", qv::EncodeDateTime(2024, 3, 3, 12, 0, 0)),
    };
    TDataFilter f;
    f.Project = f.Line = f.Oven = ResetFilterCombo();
    EXPECT_EQ(Curves(files, FilterDataFiles(files, f)), (QStringList{"a", "b", "c"}));
    f.Line.Index = 1;   // "(空)": only files without a production line
    EXPECT_EQ(Curves(files, FilterDataFiles(files, f)), QStringList{"b"});
    f.Line.Index = 0;
    AddFilterValue(f.Oven, "O1");
    f.Oven.Index = 2;
    EXPECT_EQ(Curves(files, FilterDataFiles(files, f)), (QStringList{"a", "c"}));
    f.Oven.Index = 0;
    f.ByDate = true;   // from and to the same day, times of day ignored
    f.From = qv::EncodeDateTime(2024, 3, 2, 18, 0, 0);
    f.To = qv::EncodeDateTime(2024, 3, 2, 6, 0, 0);
    EXPECT_EQ(Curves(files, FilterDataFiles(files, f)), QStringList{"b"});
    f.From = qv::EncodeDateTime(2024, 3, 1);
    f.To = qv::EncodeDateTime(2024, 3, 3);
    EXPECT_EQ(Curves(files, FilterDataFiles(files, f)), (QStringList{"a", "b", "c"}));
}

TEST(DataSelLogicTest, SortingByteWiseStableAndByValue)
{
    const qv::TDateTime day = qv::EncodeDateTime(2024, 3, 1);
    const QVector<TItemData> files = {
        Item("ab", "x", "", "", day + 0.3, 10),  Item("a", "x", "", "", day + 0.1, 9),
        Item("B", "x", "", "", day + 0.2, 100), Item("中", "x", "", "", day + 0.4, 9),
    };
    QVector<int> rows = {0, 1, 2, 3};
    SortDataFiles(rows, files, dcCurveName, false);
    EXPECT_EQ(Curves(files, rows), (QStringList{"B", "a", "ab", "中"}));   // bytes: upper case first, prefix first
    SortDataFiles(rows, files, dcCurveName, true);
    EXPECT_EQ(Curves(files, rows), (QStringList{"中", "ab", "a", "B"}));
    rows = {0, 1, 2, 3};
    SortDataFiles(rows, files, dcSampleCount, false);
    EXPECT_EQ(Curves(files, rows), (QStringList{"a", "中", "ab", "B"}));   // ties keep list order
    SortDataFiles(rows, files, dcProject, true);
    EXPECT_EQ(Curves(files, rows), (QStringList{"a", "中", "ab", "B"}));   // all equal: nothing moves
    SortDataFiles(rows, files, dcRecordTime, true);
    EXPECT_EQ(Curves(files, rows), (QStringList{"中", "ab", "B", "a"}));
    EXPECT_EQ(DataFileRowTexts(files[1]), (QStringList{"a", "x", "24-03-01 02:24:00", "", "", "9"}));

    int column = dcRecordTime;
    bool descending = true;
    ClickSortColumn(dcRecordTime, column, descending);   // the current column reverses
    EXPECT_FALSE(descending);
    ClickSortColumn(dcCurveName, column, descending);    // another starts ascending
    EXPECT_EQ(column, dcCurveName);
    EXPECT_FALSE(descending);
    ClickSortColumn(dcRecordTime, column, descending);   // the record time starts descending
    EXPECT_TRUE(descending);
}

TEST(DataSelLogicTest, ListingKeepsHeadersAndHidesDisabledKinds)
{
    TUnitsScope units;
    QTemporaryDir dir;
    const TDevData set = CurveSet({{20, 21, 22}, {30, 31, 32}});
    const auto save = [&](const QString &name, int kind) {
        const QString file = dir.filePath(name + ".hvsd");
        ASSERT_TRUE(SaveCurveDataFile(file, set));
        if (kind < 0)
            return;
        TProjectDef def = kind == 0 ? SmallReflowProcess() : LaminatorProject({Phase(0, 10, 10, 10)}, 2);
        ASSERT_TRUE(SaveProjectFile(CompanionProjectFile(file), def));
    };
    save("laminator", 2);
    save("reflow", 0);
    // Element names in another letter case read alike; a reflow process cut
    // short does not read, so it hides nothing.
    save("reflow lower case", 0);
    QByteArray xml = testutil::ReadFile(dir.filePath("reflow lower case.hvsp"));
    ASSERT_TRUE(xml.contains("<OvenType>0</OvenType>"));
    testutil::WriteFile(dir.filePath("reflow lower case.hvsp"), xml.replace("OvenType>", "oventype>"));
    save("reflow cut short", 0);
    xml = testutil::ReadFile(dir.filePath("reflow cut short.hvsp"));
    testutil::WriteFile(dir.filePath("reflow cut short.hvsp"), xml.left(xml.indexOf("</OvenType>") + 11));
    // A tag with very many attributes is refused before any reader sees it.
    save("many attributes", 0);
    xml = testutil::ReadFile(dir.filePath("many attributes.hvsp"));
    QByteArray attributes;
    for (int i = 0; i < 50000; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"1\"";
    testutil::WriteFile(dir.filePath("many attributes.hvsp"), xml.replace("<ProjectDef>", "<ProjectDef" + attributes + ">"));
    save("no process", -1);
    save("broken process", -1);
    testutil::WriteFile(dir.filePath("broken process.hvsp"), "<ProjectDef>");
    testutil::WriteFile(dir.filePath("broken.hvsd"), "not a curve file\r\n");
    testutil::WriteFile(dir.filePath("other.txt"), "x");

    QStringList names;
    for (const TItemData &i : ListDataFiles(dir.path())) {
        names << QFileInfo(i.FileName).fileName();
        EXPECT_EQ(i.DevData.SampleCount, 3);
        EXPECT_TRUE(i.DevData.Channels.isEmpty());   // only the header is kept
    }
    names.sort();
    EXPECT_EQ(names, (QStringList{"broken process.hvsd", "laminator.hvsd", "many attributes.hvsd", "no process.hvsd",
                                  "reflow cut short.hvsd"}));

    qv::Edition().mask |= 1u << qv::mkReflowOven;
    EXPECT_EQ(ListDataFiles(dir.path()).size(), 7);
    EXPECT_TRUE(ListDataFiles(dir.filePath("missing")).isEmpty());
}

TEST(DataSelLogicTest, ListingDoesNotWaitOnFifos)
{
    TUnitsScope units;
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A set whose process file is a FIFO is listed like one whose process
    // does not read; a curve file that links to a FIFO is not.
    const QString set = dir.filePath("set.hvsd");
    ASSERT_TRUE(SaveCurveDataFile(set, CurveSet({{20, 21}})));
    ASSERT_EQ(::mkfifo(QFile::encodeName(CompanionProjectFile(set)).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(fifo, dir.filePath("link.hvsd")));
    QVector<TItemData> listed;
    EXPECT_TRUE(testutil::ReturnsWithoutWaiting(CompanionProjectFile(set), [&] {
        EXPECT_TRUE(testutil::ReturnsWithoutWaiting(fifo, [&] { listed = ListDataFiles(dir.path()); }));
    }));
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed[0].FileName, set);
}

TEST(DataSelLogicTest, DeletingASetKeepsASharedPicture)
{
    TUnitsScope units;
    QTemporaryDir dir;
    const QString shared = dir.filePath("panel.png");
    testutil::WriteFile(shared, testutil::PictureBytes());
    const auto save = [&](const QString &name) {
        const QString file = dir.filePath(name + ".hvsd");
        EXPECT_TRUE(SaveCurveDataFile(file, CurveSet({{20, 21}})));
        return file;
    };
    // One set keeps its picture beside its process under the same base name,
    // the other's process names the shared picture.
    const QString own = save("own");
    TProjectDef def = LaminatorProject({Phase(0, 10, 10, 10)}, 1);
    def.GraphFileName = shared;
    ASSERT_TRUE(SaveProjectFile(CompanionProjectFile(own), def));
    ASSERT_TRUE(QFile::exists(dir.filePath("own.png")));
    // A process naming a picture it does not own: written, then pointed at
    // the shared one.
    const QString other = save("other");
    TProjectDef copy = def;
    copy.GraphFileName = shared;
    ASSERT_TRUE(SaveProjectFile(CompanionProjectFile(other), copy));
    QByteArray xml = testutil::ReadFile(CompanionProjectFile(other));
    ASSERT_TRUE(xml.contains("other.png"));
    testutil::WriteFile(CompanionProjectFile(other), xml.replace("other.png", "panel.png"));
    QFile::remove(dir.filePath("other.png"));

    // Nothing in the environment changes what a deletion takes.
    qputenv("NOPROC", "1");
    EXPECT_TRUE(DeleteCurveDataSet(own));
    qunsetenv("NOPROC");
    EXPECT_FALSE(QFile::exists(own));
    EXPECT_FALSE(QFile::exists(CompanionProjectFile(own)));
    EXPECT_FALSE(QFile::exists(dir.filePath("own.png")));
    EXPECT_TRUE(DeleteCurveDataSet(other));
    EXPECT_FALSE(QFile::exists(CompanionProjectFile(other)));
    EXPECT_TRUE(QFile::exists(shared));   // other sets may show it
    EXPECT_FALSE(DeleteCurveDataSet(other));   // gone already
}

TEST(FileInfLogicTest, RecentNames)
{
    // Count 2, [B, A]: "a," gives [a, B], then " C " gives [C, a].
    QStringList names = {"B", "A"};
    AddRecentName("a,", names, 2);
    EXPECT_EQ(names, (QStringList{"a", "B"}));
    AddRecentName(" C ", names, 2);
    EXPECT_EQ(names, (QStringList{"C", "a"}));
    AddRecentName(" ,\t", names, 2);
    EXPECT_EQ(names, (QStringList{"C", "a"}));
    // With ten kept, the eleventh new name drops the oldest.
    QStringList ten;
    for (int i = 0; i < 11; ++i)
        AddRecentName(QString::number(i), ten, 10);
    EXPECT_EQ(ten.size(), 10);
    EXPECT_EQ(ten.first(), "10");
    EXPECT_EQ(ten.last(), "1");

    TDevData d;
    TFileInfFields f;
    f.Company = "Acme, Inc";
    f.Remark = "a,b\nc\n";
    StoreFileInfFields(f, d);
    EXPECT_EQ(d.Company, "Acme Inc");
    EXPECT_EQ(d.Remark, "ab\nc\n");
}
