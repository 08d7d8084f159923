/*
 * Checks the helper functions in qvu_common. They cover strict number parsing with range checks,
 * text search and splitting, file-name rules, and message boxes routed through the qv message
 * sink. They also cover file search, the replace question, special folders and path compaction,
 * array statistics, rectangle and picture-fit geometry, colour and temperature conversions, and
 * the single-instance lock. Tests that install a TRecordingSink reset the sink to nullptr
 * afterwards, so later tests never reach a destroyed sink.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "frame/qvu_common.h"
#include "platform/qv_msgsink.h"

TEST(QvuParse, IntegersAndRanges)
{
    int32_t v = 0;
    // ParseInt accepts only plain decimal text: a leading blank and a hex prefix both fail.
    EXPECT_TRUE(ParseInt(u"-12", v));
    EXPECT_EQ(v, -12);
    EXPECT_FALSE(ParseInt(u" 12", v));
    EXPECT_FALSE(ParseInt(u"0x10", v));
    // The last argument decides whether the bounds themselves count: "10" in 1 .. 10 passes only
    // with true. Exponent notation such as "1e3" is refused.
    EXPECT_FALSE(ParseIntInRange(u"1e3", v, 0, 5000, true));
    EXPECT_TRUE(ParseIntInRange(u"10", v, 1, 10, true));
    EXPECT_FALSE(ParseIntInRange(u"10", v, 1, 10, false));
    v = 77;
    // With min 10 above max 1 nothing is converted, and v keeps its old value 77.
    EXPECT_FALSE(ParseIntInRange(u"3", v, 10, 1, true));   // min > max: not converted
    EXPECT_EQ(v, 77);

    EXPECT_FALSE(IsIntInRange(5, 5, 10, false));
    EXPECT_TRUE(IsIntInRange(5, 5, 10, true));
    EXPECT_FALSE(IsIntInRange(5, 10, 1, true));
    // NaN lies in no range, however wide.
    EXPECT_FALSE(IsFloatInRange(std::nanf(""), -1e30f, 1e30f, true));
    EXPECT_TRUE(IsFloatInRange(0.5f, 0, 1, false));
    // With min 10 above max 1, the result is 1, the third argument.
    EXPECT_EQ(ClampInt(5, 10, 1), 1);
    EXPECT_EQ(ClampSingle(-3, 0, 2), 0);
    // The flag admits equality: 2 is "less" than 2 only with true.
    EXPECT_TRUE(IsIntLess(2, 2, true));
    EXPECT_FALSE(IsFloatLess(2, 2, false));
}

TEST(QvuParse, Reals)
{
    float f = 0;
    double d = 0;
    // Only a point works as the decimal separator; a comma fails.
    EXPECT_FALSE(ParseSingle(u"1,5", f));
    EXPECT_TRUE(ParseSingle(u"1.5", f));
    EXPECT_EQ(f, 1.5f);
    EXPECT_TRUE(ParseDouble(u"-2.5e-3", d));
    EXPECT_DOUBLE_EQ(d, -0.0025);
    EXPECT_FALSE(ParseDouble(u"nan", d));
    EXPECT_FALSE(ParseSingle(u"1e39", f));   // beyond single precision

    // In these cases, maxLen caps the text length, and "12.5" needs 4, so 3 fails. A maxLen of 0
    // sets no length limit. A negative bound acts as a lower limit (-41 fails against -40), and a
    // positive bound as an upper limit (300 fails against 250). A bound of 0 set no limit for
    // "12.5".
    struct Case { const char16_t *text; uint16_t maxLen; float bound; bool ok; };
    for (Case c : {Case{u"12.5", 3, 0, false}, Case{u"12.5", 4, 0, true}, Case{u"-41", 0, -40, false},
                   Case{u"-40", 0, -40, true}, Case{u"300", 0, 250, false}, Case{u"250", 0, 250, true},
                   Case{u"abc", 0, 0, false}}) {
        EXPECT_EQ(ParseFloatChecked(c.text, f, c.maxLen, c.bound), c.ok) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(QvuStrings, ContainsSplitAndNames)
{
    // Matching ignores case, also for text next to CJK characters. With the flag, blanks around
    // the search term are trimmed first. An empty or all-blank term never matches.
    EXPECT_TRUE(TextContains(QStringLiteral("ABC"), QStringLiteral(" b "), true));
    EXPECT_FALSE(TextContains(QStringLiteral("ABC"), QStringLiteral(" b "), false));
    EXPECT_FALSE(TextContains(QStringLiteral("ABC"), QString(), false));
    EXPECT_FALSE(TextContains(QStringLiteral("ABC"), QStringLiteral("   "), true));
    EXPECT_TRUE(TextContains(QStringLiteral("工艺Abc"), QStringLiteral("艺a"), false));

    QStringList list{QStringLiteral("old")};
    // Fields may be quoted, and a doubled quote inside quotes is a literal quote, so "x,""y"""
    // yields x,"y". Empty fields are kept, including a trailing one. The list is replaced, so
    // "old" is gone.
    SplitToList(list, QStringLiteral("a b,\"x,\"\"y\"\"\",,z,"), QLatin1Char(','));
    EXPECT_EQ(list, (QStringList{QStringLiteral("a b"), QStringLiteral("x,\"y\""), QString(), QStringLiteral("z"),
                                 QString()}));
    // An empty text gives an empty list, not one empty field.
    SplitToList(list, QString(), QLatin1Char(','));
    EXPECT_TRUE(list.isEmpty());
    SplitToList(list, QStringLiteral("a;b"), QLatin1Char(';'));
    EXPECT_EQ(list, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));

    // Only the folder changes; the new folder may come with or without a trailing slash.
    EXPECT_EQ(ChangeFileFolder(QStringLiteral("/x/y/f.hvsd"), QStringLiteral("/data")),
              QStringLiteral("/data/f.hvsd"));
    EXPECT_EQ(ChangeFileFolder(QStringLiteral("f.hvsd"), QStringLiteral("/data/")), QStringLiteral("/data/f.hvsd"));

    // Refused: empty names, path separators, reserved characters, "." and "..", and control
    // characters such as a tab. Accepted: CJK text with a blank, inner or leading dots as in
    // "..a", and a leading dash.
    for (const char *bad : {"", "a|b", "a/b", "a\\b", "a:b", "a*", "a?", "\"a\"", "<a>", ".", "..", "a\tb"})
        EXPECT_FALSE(IsValidFileName(QString::fromUtf8(bad))) << bad;
    for (const char *good : {"工艺 1", "a.b", "..a", "-x"})
        EXPECT_TRUE(IsValidFileName(QString::fromUtf8(good))) << good;
}

TEST(QvuStrings, MessageBoxesGoThroughTheSink)
{
    qv::TRecordingSink sink;
    qv::SetMessageSink(&sink);
    ShowInfoMsg(QStringLiteral("ok"));
    ShowErrorMsg(QStringLiteral("bad"));
    // ShowInfoInt shows the number as decimal text.
    ShowInfoInt(-42);
    // The sink is reset before the assertions, so a failing ASSERT cannot leave the local sink
    // installed.
    qv::SetMessageSink(nullptr);
    ASSERT_EQ(sink.entries.size(), 3);
    EXPECT_EQ(sink.entries[1].kind, qv::TRecordingSink::Entry::kError);
    EXPECT_EQ(sink.entries[2].text, QStringLiteral("-42"));
}

TEST(QvuFiles, FindFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char *name : {"a.po", "B.PO", ".hidden.po", "c.txt"}) {
        QFile f(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QDir(dir.path()).mkdir(QStringLiteral("sub.po"));
    QStringList list{QStringLiteral("stale")};
    // A name starting with "." is a name like any other here: no file is hidden.
    for (bool hidden : {false, true}) {
        // The mask matches regardless of case (B.PO matches "*.po"), the folder sub.po is not
        // listed, and the stale entry is replaced.
        ASSERT_TRUE(FindFiles(dir.path(), QStringLiteral("*.po"), list, false, 0, hidden, false));
        list.sort();
        EXPECT_EQ(list, (QStringList{QStringLiteral(".hidden.po"), QStringLiteral("B.PO"), QStringLiteral("a.po")}));
    }
    // With the fourth argument true, the results are full paths. The fifth argument 1 lowercased
    // the names here, so B.PO comes back as b.po.
    ASSERT_TRUE(FindFiles(dir.path(), QStringLiteral("*.po"), list, true, 1, true, false));
    list.sort();
    EXPECT_EQ(list, (QStringList{dir.filePath(QStringLiteral(".hidden.po")), dir.filePath(QStringLiteral("a.po")),
                                 dir.filePath(QStringLiteral("b.po"))}));
    // A trailing slash on the folder is accepted. The fifth argument 2 uppercased the names here,
    // so c.txt comes back as C.TXT. The count is 4 because the folder sub.po is not a file.
    ASSERT_TRUE(FindFiles(dir.path() + QLatin1Char('/'), QStringLiteral("*.*"), list, false, 2, false, false));
    EXPECT_EQ(list.size(), 4);
    EXPECT_TRUE(list.contains(QStringLiteral("C.TXT")));
    // A missing folder returns false and leaves the list empty.
    EXPECT_FALSE(FindFiles(dir.filePath(QStringLiteral("missing")), QStringLiteral("*"), list, false, 0, true, true));
    EXPECT_TRUE(list.isEmpty());
}

// Before a save replaces files, one question names every target that stands
// already, a link whose file is gone too (the save would replace the link);
// nothing is asked when none stands.
TEST(QvuFiles, ReplaceQuestionNamesWhatStandsAtTheTargets)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("a.hvsd")), link = dir.filePath(QStringLiteral("a.hvsp")),
                  absent = dir.filePath(QStringLiteral("b.hvsd"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A symbolic link to a file that does not exist: it still counts as standing at its target.
    ASSERT_EQ(::symlink(QFile::encodeName(dir.filePath(QStringLiteral("gone"))).constData(),
                        QFile::encodeName(link).constData()), 0);
    qv::TRecordingSink sink;
    qv::SetMessageSink(&sink);
    // Neither target stands (one is absent, one is an empty path), so no question is asked and the
    // answer is yes.
    EXPECT_TRUE(ConfirmReplaceFiles({absent, QString()}));
    EXPECT_TRUE(sink.entries.isEmpty());
    struct TCase {
        QStringList targets;
        QStringList named;
    };
    // In the first case only the link is named. In the second, the duplicate file is named once,
    // in order of first appearance.
    const TCase cases[] = {{{link, absent}, {link}}, {{file, link, file}, {file, link}}};
    for (const TCase &c : cases) {
        for (bool yes : {false, true}) {
            sink.Clear();
            // The queued answer is what the question returns, so both yes and no are checked.
            sink.answers = {yes};
            EXPECT_EQ(ConfirmReplaceFiles(c.targets), yes);
            ASSERT_EQ(sink.entries.size(), 1);
            EXPECT_EQ(sink.entries[0].kind, qv::TRecordingSink::Entry::kQuestion);
            // The question's text ends with the named targets, each after a CRLF.
            EXPECT_TRUE(sink.entries[0].text.endsWith(QStringLiteral("\r\n") + c.named.join(QStringLiteral("\r\n"))))
                << sink.entries[0].text.toStdString();
        }
    }
    qv::SetMessageSink(nullptr);
}

TEST(QvuFiles, SpecialFolderAndCompactPath)
{
    QString path = QStringLiteral("stale");
    // CSIDL_PROFILE maps to the home folder. An unknown id returns false and clears the path.
    EXPECT_TRUE(SpecialFolderPath(CSIDL_PROFILE, path));
    EXPECT_EQ(path, QDir::homePath());
    EXPECT_FALSE(SpecialFolderPath(0x7777, path));
    EXPECT_TRUE(path.isEmpty());

    QFontMetrics fm{QFont()};
    QString longPath = QStringLiteral("/home/engineer/measurements/line 4/2024/reflow/long-file-name.hvsd");
    QString shortened;
    // The shortened path must fit 150 pixels in the default font and shows the cut as an ellipsis
    // (U+2026).
    ASSERT_TRUE(CompactPathToWidth(longPath, fm, 150, shortened));
    EXPECT_LE(fm.horizontalAdvance(shortened), 150);
    EXPECT_TRUE(shortened.contains(QChar(0x2026)));
    // A path that already fits comes back unchanged.
    ASSERT_TRUE(CompactPathToWidth(QStringLiteral("/a"), fm, 500, shortened));
    EXPECT_EQ(shortened, QStringLiteral("/a"));
}

TEST(QvuArrays, MeansAndExtremes)
{
    // The mean of 70000 equal values equals that value exactly, so the sum does not drift. An
    // empty array gives 0.
    EXPECT_EQ(MeanOfSingles(TSingles(70000, 231.7f)), 231.7f);
    EXPECT_EQ(MeanOfSingles({}), 0);
    EXPECT_FLOAT_EQ(MeanOfSingles({1, 2, 3, 4}), 2.5f);
    EXPECT_DOUBLE_EQ(MeanOfDoubles({1, 2, 6}), 3);
    EXPECT_EQ(MinOfSingles({3, -1, 2}), -1);
    EXPECT_EQ(MaxOfSingles({7}), 7);
    EXPECT_EQ(RangeOfDoubles({3, -1, 2}), 4);
    // An empty array gives 0 for the maximum as well.
    EXPECT_EQ(MaxOfDoubles({}), 0);
}

TEST(QvuGeometry, RectsPointsAndMillimetres)
{
    // With 1 as the second argument, 0.1 mm at 96 dpi (about 0.38 px) gives 1. With 0, 25.4 mm at
    // 96 dpi gives 96, and 10 mm at 288 dpi (about 113.4 px) gives 113.
    EXPECT_EQ(MMToPixels(96, 1, 0.1f), 1);
    EXPECT_EQ(MMToPixels(96, 0, 25.4f), 96);
    EXPECT_EQ(MMToPixels(288, 0, 10), 113);
    EXPECT_TRUE(IsRectNotEmpty({0, 0, 1, 1}));
    // A zero-height rectangle counts as empty. TRect holds left, top, right and bottom, and
    // NormalizeRect swaps reversed edges.
    EXPECT_FALSE(IsRectNotEmpty({0, 0, 1, 0}));
    EXPECT_EQ(NormalizeRect({10, 8, 2, 4}), (TRect{2, 4, 10, 8}));
    TRect r{0, 0, 10, 10};
    // With true, the right edge belongs to the rectangle: (10,0) is inside and (10,5) is outside
    // without the flag. A zero-width rectangle contains no point.
    EXPECT_TRUE(IsPointInRect({10, 0}, r, true));
    EXPECT_FALSE(IsPointInRect({10, 5}, r, false));
    EXPECT_FALSE(IsPointInRect({0, 0}, {0, 0, 0, 5}, true));
    // r shifted by 100 and 50 spans 100..110 and 50..60, so (105,55) lies inside.
    EXPECT_TRUE(IsPointInOffsetRect({105, 55}, r, 100, 50, false));
    // Touching edges do not overlap; one shared pixel does only with the flag.
    EXPECT_FALSE(RectsOverlap(r, {10, 0, 20, 10}, true));
    EXPECT_TRUE(RectsOverlap(r, {9, 0, 20, 10}, true));
    EXPECT_FALSE(RectsOverlap(r, {9, 0, 20, 10}, false));
    EXPECT_TRUE(RectsOverlap(r, {8, 8, 20, 20}, false));
    EXPECT_TRUE(RectsOverlap({10, 10, 0, 0}, {5, 5, 6, 6}, true));   // normalised first
    EXPECT_FALSE(RectsOverlap(r, {5, 5, 5, 9}, true));                // empty
}

TEST(QvuGeometry, PictureFitKeepsAspectAndCentres)
{
    TRect fitted;
    // 400x200 inside 216x216 minus an 8-pixel margin leaves 200x200. Scaling by 0.5 gives 200x100,
    // centred vertically at top 8 + 50 = 58.
    ASSERT_TRUE(FitPictureRect({0, 0, 400, 200}, 8, {0, 0, 216, 216}, fitted));
    EXPECT_EQ(fitted, (TRect{8, 58, 208, 158}));
    // 100x400 into a 200x100 area scales by 0.25 to 25x100. Centring over width 200 gives left 87
    // (from 87.5) and right 112.
    ASSERT_TRUE(FitPictureRect({0, 0, 100, 400}, 0, {50, 50, 250, 150}, fitted));
    EXPECT_EQ(fitted, (TRect{87, 0, 112, 100}));   // from the origin, not from DestRect's corner
    // A margin of 60 on each side leaves no room in 100x100, so nothing is fitted.
    EXPECT_FALSE(FitPictureRect({0, 0, 100, 100}, 60, {0, 0, 100, 100}, fitted));

    QImage src(40, 20, QImage::Format_RGB32);
    src.fill(Qt::red);
    QImage dest(60, 60, QImage::Format_RGB32);
    dest.fill(Qt::white);
    TRect destRect{0, 0, 60, 60};
    {
        QPainter p(&dest);
        // The 40x20 picture into 60x60 minus a margin of 5 scales by 1.25 to 50x25, centred at top
        // 17. destRect is changed to the drawn rectangle.
        DrawPictureFit(p, src, {0, 0, 40, 20}, 5, destRect);
    }
    EXPECT_EQ(destRect, (TRect{5, 17, 55, 42}));
    EXPECT_EQ(dest.pixelColor(30, 30), QColor(Qt::red));
    EXPECT_EQ(dest.pixelColor(30, 10), QColor(Qt::white));
    TRect unchanged{0, 0, 4, 4};
    QPainter p(&dest);
    // A 4x4 target with a margin of 5 has no room: nothing is drawn, and the rectangle is left as
    // it was.
    DrawPictureFit(p, src, {0, 0, 40, 20}, 5, unchanged);
    EXPECT_EQ(unchanged, (TRect{0, 0, 4, 4}));
}

TEST(QvuColours, GreyAndTemperatures)
{
    // The colour value keeps red in the low byte and blue in the third byte, so 0x00123456 has red
    // 0x56 and blue 0x12.
    EXPECT_EQ(ColorToGray(RGBToColor(200, 10, 100)), RGBToColor(200, 200, 200));
    EXPECT_EQ(RedOf(0x00123456), 0x56);
    EXPECT_EQ(BlueOf(0x00123456), 0x12);
    EXPECT_DOUBLE_EQ(CelsiusToFahrenheit(100), 212);
    // -40 is the same in both scales, so the conversion maps it onto itself.
    EXPECT_DOUBLE_EQ(FahrenheitToCelsius(-40), -40);
}

TEST(QvuInstance, SecondInstanceWhileAnotherProcessHoldsTheLock)
{
    // The process id in the name keeps parallel test runs from sharing one lock file.
    const QString name = QStringLiteral("hv-test-instance-%1").arg(::getpid());
    const QByteArray path = QFile::encodeName(InstanceLockPath(name));
    QDir().mkpath(QFileInfo(InstanceLockPath(name)).path());
    int ready[2];
    // The pipe makes the parent wait until the child really holds the lock, so the first check
    // cannot run before it.
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The holder: take the lock, say so, and wait to be killed.
        int fd = ::open(path.constData(), O_RDWR | O_CREAT, 0600);
        char ok = (fd >= 0 && ::flock(fd, LOCK_EX) == 0) ? '1' : '0';
        (void)!::write(ready[1], &ok, 1);
        // The child never returns into the test; it waits until SIGKILL ends it.
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(ok, '1');

    EXPECT_FALSE(IsFirstInstance(name));
    ::kill(child, SIGKILL);
    int status = 0;
    // Reaping the child ensures it has exited, and with it the flock it held is released before
    // the next check.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(IsFirstInstance(name));
    EXPECT_FALSE(IsFirstInstance(name));   // now this process holds it
    // The lock file is removed so repeated runs start without it.
    QFile::remove(InstanceLockPath(name));
}
