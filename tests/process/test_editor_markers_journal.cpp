// Marker geometry and the cancel journal of the process editor.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "process/hv_projecteditor_journal.h"
#include "process/hv_projecteditor_markers.h"
#include "test_util.h"

using namespace pe;

TEST(EditorMarkers, PressPicksTheFirstMarkerUnderThePoint)
{
    // Left, top, right, bottom; a marker's pixel centre is left + X × 184 and top + Y × 143, so a
    // sits at (100, 91.5) and b at about (103.7, 91.5).
    const TRect pic{8, 20, 192, 163};   // 184 x 143
    TSensorParam a, b, c;
    a.X = 0.5f; a.Y = 0.5f;
    b.X = 0.52f; b.Y = 0.5f;            // overlaps a
    c.X = 1.0f; c.Y = 0.0f;             // top right corner
    const QVector<TSensorParam> markers{a, b, c};
    // The hits below bound the hit area: 111 is 11 pixels from a and misses it, but 7.3 from b and
    // hits it.
    EXPECT_EQ(HitMarker(pic, QPoint(100, 92), markers), 0);
    EXPECT_EQ(HitMarker(pic, QPoint(105, 92), markers), 0);   // in both: the lower index
    EXPECT_EQ(HitMarker(pic, QPoint(111, 92), markers), 1);   // only in b
    EXPECT_EQ(HitMarker(pic, QPoint(199, 13), markers), 2);   // outside the picture, inside its slack
    EXPECT_EQ(HitMarker(pic, QPoint(30, 150), markers), -1);
    // A picture with zero width or height hits nothing, even at a marker's position.
    EXPECT_EQ(HitMarker(TRect{8, 20, 8, 163}, QPoint(8, 92), markers), -1);   // no width
    EXPECT_EQ(HitMarker(TRect{8, 20, 192, 20}, QPoint(100, 20), markers), -1); // no height
}

TEST(EditorMarkers, DragClampsIntoThePicture)
{
    const TRect pic{8, 20, 192, 163};
    TMarkerPos pos;
    // Points outside the picture clamp to the range 0 to 1.
    ASSERT_TRUE(DragPosition(pic, QPoint(500, -40), pos));
    EXPECT_EQ(pos.x, 1.0f);
    EXPECT_EQ(pos.y, 0.0f);
    ASSERT_TRUE(DragPosition(pic, QPoint(100, 91), pos));
    // (100 − 8) / 184 and (91 − 20) / 143.
    EXPECT_FLOAT_EQ(pos.x, 92.0f / 184.0f);
    EXPECT_FLOAT_EQ(pos.y, 71.0f / 143.0f);
    // A zero-sized picture gives no position, so the call returns false.
    EXPECT_FALSE(DragPosition(TRect{8, 20, 8, 20}, QPoint(8, 20), pos));

    TProjectDef def;
    def.Laminator.Channels = {DefaultLMChannel(0), DefaultLMChannel(1)};
    // Kind 2 addresses the laminator channels set above; index 2 of two channels is out of range
    // and is refused.
    EXPECT_TRUE(SetChannelPosition(def, 2, 1, {1.0f, 0.25f}));
    EXPECT_EQ(def.Laminator.Channels[1].POSX, 1.0f);
    EXPECT_FALSE(SetChannelPosition(def, 2, 2, {0, 0}));
    EXPECT_EQ(SensorParamsOf(def, 2).size(), 2);
    // Kind 0 reads a channel list this definition leaves empty.
    EXPECT_TRUE(SensorParamsOf(def, 0).isEmpty());
}

TEST(EditorJournal, RestoresKeptFilesAndRemovesCreatedOnes)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("a.hvsp"));
    const QString created = dir.filePath(QStringLiteral("a.png"));
    testutil::WriteFile(existing, "first");

    // Keep records a file's bytes before the first save touches it, or records that the file did
    // not exist; Restore puts every path back and empties the journal.
    TFileJournal journal;
    EXPECT_TRUE(journal.IsEmpty());
    ASSERT_TRUE(journal.Keep(existing));
    ASSERT_TRUE(journal.Keep(created));
    testutil::WriteFile(existing, "second");
    testutil::WriteFile(created, "picture");
    // A later save names them again: the first state stays.
    ASSERT_TRUE(journal.Keep(dir.path() + QStringLiteral("/./a.hvsp")));
    testutil::WriteFile(existing, "third");

    ASSERT_TRUE(journal.Restore());
    EXPECT_EQ(testutil::ReadFile(existing), QByteArray("first"));
    // A file that was absent when kept is deleted on restore.
    EXPECT_FALSE(QFile::exists(created));
    EXPECT_TRUE(journal.IsEmpty());
    EXPECT_TRUE(journal.Restore());   // nothing left to do
}

TEST(EditorJournal, FailedRestoreCanBeTriedAgain)
{
    QTemporaryDir dir;
    const QString sub = dir.filePath(QStringLiteral("tech"));
    QDir().mkpath(sub);
    const QString file = sub + QStringLiteral("/p.hvsp");
    testutil::WriteFile(file, "old");
    TFileJournal journal;
    ASSERT_TRUE(journal.Keep(file));
    testutil::WriteFile(file, "new");
    // Without write permission on the folder, the restore fails and the journal keeps its entries,
    // so the later Restore can still succeed.
    QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool writable = QFileInfo(sub).isWritable();   // root writes anyway
    if (!writable) {
        EXPECT_FALSE(journal.Restore());
        EXPECT_FALSE(journal.IsEmpty());
    }
    QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(journal.Restore());
    EXPECT_EQ(testutil::ReadFile(file), QByteArray("old"));
}

TEST(EditorJournal, AFifoInThePlaceOfAFileIsRefusedAtOnce)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("a.hvsp"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    TFileJournal journal;
    bool kept = true;
    // Keep must return false at once instead of blocking, since opening a fifo that has no writer
    // waits.
    EXPECT_TRUE(testutil::ReturnsWithoutWaiting(fifo, [&] { kept = journal.Keep(fifo); }));
    EXPECT_FALSE(kept);   // the save does not go on
}
