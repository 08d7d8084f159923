/*
 * Checks the project-definition value records and their helpers. Copying a TProjectDef must give
 * an independent deep copy. ClearInactiveKindParts and ClearProjectDef reset parts of a record.
 * NewProjectDef takes the oven type from the global qv::Edition() and fills in default channels.
 * The per-kind default-channel helpers are checked as well. SampleProcess builds a laminator
 * process (OvenType 2) that also carries a reflow zone, so the effect of clearing can be seen.
 * Tests that change the global edition hold an EditionGuard, so later tests see the production
 * edition again.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "frame/hv_common.h"
#include "platform/qv_edition.h"

namespace {

// Restores the production edition after a test changed it.
struct EditionGuard {
    // The edition is copied when the guard is built, and the destructor assigns it back. This also
    // happens when a failed ASSERT leaves the test early.
    qv::TEdition saved = qv::Edition();
    ~EditionGuard() { qv::Edition() = saved; }
};

TProjectDef SampleProcess()
{
    TProjectDef p;
    p.ProjectName = QStringLiteral("层压A");
    // OvenType 2 marks this as a laminator process; the other tests expect 0 for reflow and 1 for
    // wave solder.
    p.OvenType = 2;
    TLMPhase ph;
    ph.StartTimeSetting = 10;
    ph.AboveTemp.Recs.append({QStringLiteral("t"), 120, 5, 50});
    p.Laminator.Phases.append(ph);
    // Three default laminator channels, so the copy test can remove one and still see three in the
    // original.
    SetLMChannelCount(p.Laminator.Channels, 3);
    // A reflow zone inside a laminator process: this is the inactive part that
    // ClearInactiveKindParts must drop.
    p.ReflowOven.TempZones.append({100, QStringLiteral("Z1"), 150, 160, 0});
    return p;
}

} // namespace

TEST(ProjectRecords, CopyIsDeepAndIndependent)
{
    TProjectDef original = SampleProcess();
    TProjectDef copy = original;
    // This relies on operator== comparing every nested record, so the later changes to the copy
    // would show up in the original if storage were shared.
    EXPECT_EQ(copy, original);
    copy.Laminator.Phases[0].AboveTemp.Recs[0].Temp = 130;
    copy.Laminator.Channels.removeLast();
    copy.ReflowOven.TempZones[0].Name = QStringLiteral("X");
    copy.ProjectName += QLatin1Char('2');
    EXPECT_EQ(original.Laminator.Phases[0].AboveTemp.Recs[0].Temp, 120);
    EXPECT_EQ(original.Laminator.Channels.size(), 3);
    EXPECT_EQ(original.ReflowOven.TempZones[0].Name, QStringLiteral("Z1"));
    EXPECT_EQ(original.ProjectName, QStringLiteral("层压A"));
}

TEST(ProjectRecords, ClearAndInactiveParts)
{
    TProjectDef p = SampleProcess();
    // For OvenType 2 the laminator phases survive and the reflow zones are emptied.
    ClearInactiveKindParts(p);
    EXPECT_TRUE(p.ReflowOven.TempZones.isEmpty());
    EXPECT_EQ(p.Laminator.Phases.size(), 1);
    ClearProjectDef(p);
    // After ClearProjectDef the record equals a value-initialized one: OvenType 0 and show flags
    // false.
    EXPECT_EQ(p, TProjectDef{});
    EXPECT_EQ(p.OvenType, 0);
    EXPECT_FALSE(p.ReflowOven.TopTemp.ShowCol);
}

TEST(ProjectRecords, NewProcessKindFollowsEdition)
{
    EditionGuard guard;
    // The production edition yields a laminator process (OvenType 2).
    qv::Edition().SetProduction();
    TProjectDef lm = NewProjectDef(QString());
    EXPECT_EQ(lm.OvenType, 2);
    EXPECT_TRUE(lm.GraphFileName.isEmpty());
    // With all three kinds in the mask the first kind, reflow (0), wins. Wave alone gives 1, and
    // an empty mask falls back to 0.
    qv::Edition().mask = (1u << qv::mkReflowOven) | (1u << qv::mkWaveSolder) | (1u << qv::mkLaminator);
    EXPECT_EQ(NewProjectDef(QString()).OvenType, 0);
    qv::Edition().mask = 1u << qv::mkWaveSolder;
    EXPECT_EQ(NewProjectDef(QString()).OvenType, 1);
    qv::Edition().mask = 0;
    EXPECT_EQ(NewProjectDef(QString()).OvenType, 0);
}

TEST(ProjectRecords, NewProcessDefaults)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TProjectDef p = NewProjectDef(dir.path());
    // GraphFileName is filled only when defaultprojectgraph.png exists in the folder passed in.
    EXPECT_TRUE(p.GraphFileName.isEmpty());   // no default picture installed
    ASSERT_EQ(p.ReflowOven.Channels.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const TROChannelDef &c = p.ReflowOven.Channels[i];
        // Channel i gets ID i + 1 and colour DefaultCurveColors[i].
        EXPECT_EQ(c.ID, i + 1);
        EXPECT_EQ(static_cast<TColor>(c.Color), DefaultCurveColors[i]);
        EXPECT_TRUE(c.Name.isEmpty());
        EXPECT_TRUE(c.ShowHeatingTime && c.ShowCurveValidTime && c.ShowCoolingSlope);
        EXPECT_EQ(c.POSX, 0);
        EXPECT_EQ(c.GROUP, 0);
    }
    EXPECT_TRUE(p.Laminator.Phases.isEmpty());
    EXPECT_FALSE(p.ReflowOven.HeatingTime.ShowCol);

    QFile f(QDir(dir.path()).filePath(QStringLiteral("defaultprojectgraph.png")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The expected path goes through QDir::cleanPath, so the returned name must be normalized in
    // the same way.
    EXPECT_EQ(NewProjectDef(dir.path()).GraphFileName, QDir::cleanPath(f.fileName()));
}

TEST(ProjectRecords, DefaultChannelsOfEachKind)
{
    TWSChannelDef ws = DefaultWSChannel(16);
    // The argument is zero-based: 16 gives ID 17, with the first default colour.
    EXPECT_EQ(ws.ID, 17);
    EXPECT_EQ(static_cast<TColor>(ws.Color), DefaultCurveColors[0]);
    EXPECT_TRUE(ws.ShowOutTemp && ws.ShowHeatingSlope && ws.ShowMainWavePeakTemp);
    EXPECT_FALSE(ws.ShowTotalSolderingTime);
    EXPECT_EQ(ws.POSZ, 0);
    TLMChannelDef lm = DefaultLMChannel(1);
    EXPECT_TRUE(lm.ShowP1PeakTemp && lm.ShowP2AboveTemp && lm.ShowP3LaminatTime);

    QVector<TLMChannelDef> chans;
    SetLMChannelCount(chans, 2);
    chans[0].Name = QStringLiteral("kept");
    // Growing from 2 to 5 keeps existing entries and numbers new ones by position (index 4 gets ID
    // 5). Shrinking to 1 cuts off the tail.
    SetLMChannelCount(chans, 5);
    ASSERT_EQ(chans.size(), 5);
    EXPECT_EQ(chans[0].Name, QStringLiteral("kept"));
    EXPECT_EQ(chans[4].ID, 5);
    SetLMChannelCount(chans, 1);
    EXPECT_EQ(chans.size(), 1);
}

TEST(ProjectRecords, WaveChannelsSortByID)
{
    QVector<TWSChannelDef> chans{DefaultWSChannel(4), DefaultWSChannel(1), DefaultWSChannel(8)};
    SortWSChannelDefs(chans);
    // The IDs are 5, 2, 9 from the zero-based arguments, and sorting puts them in ascending order.
    EXPECT_EQ(chans[0].ID, 2);
    EXPECT_EQ(chans[1].ID, 5);
    EXPECT_EQ(chans[2].ID, 9);
}
