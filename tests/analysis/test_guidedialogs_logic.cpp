// The guide-line and axis dialogs' conversions and checks, worked by hand.
#include <gtest/gtest.h>

#include <limits>

#include "analysis/hv_analysisguides.h"
#include "analysis/hv_guideline_logic.h"
#include "analysis/hv_setcurvecoord_logic.h"
#include "analysis_fixtures.h"
#include "controls/qv_compext_guides.h"

using namespace fixtures;

// 1500 samples at 0.05 s are 75 s, which is 1 min and 15.00 s; 300 samples are 15 s, and under a
// minute the minute text stays empty. The reverse conversion gives (1·60 + 15) / 0.05 = 1500.
TEST(GuideLineLogicTest, TimeAndDistanceTextsAndBack)
{
    QString min, sec;
    GuideTimeTexts(1500, 0.05f, min, sec);
    EXPECT_EQ(min, "1");
    EXPECT_EQ(sec, "15.00");
    GuideTimeTexts(300, 0.05f, min, sec);
    EXPECT_EQ(min, "");
    EXPECT_EQ(sec, "15.00");
    // A period single precision holds a hair low still shows whole minutes.
    GuideTimeTexts(600, 0.7f, min, sec);
    EXPECT_EQ(min, "7");
    EXPECT_EQ(sec, "0.00");
    EXPECT_EQ(GuideTimeToIndex(1, 15, 0.05f, 0, 100000), 1500);
    EXPECT_EQ(GuideTimeToIndex(0, 15, 0.05f, 0, 100000), 300);
    // 75.0 cm at 10 mm/s and 0.05 s per sample.
    EXPECT_EQ(GuideDistanceText(1500, 0.05f, 10, 1), "75.0");
    // 75.0 cm is 750 mm; at 10 mm/s that takes 75 s, which is 1500 samples at 0.05 s. A distance
    // of 0 falls below the lower bound 5, so the result is clamped up to 5.
    EXPECT_EQ(GuideDistanceToIndex(75.0, 1, 10, 0.05f, 0, 100000), 1500);
    EXPECT_EQ(GuideDistanceToIndex(0, 0, 10, 0.05f, 5, 100), 5);
    // 249.96 rounds to one decimal and shows as 250.0.
    EXPECT_EQ(GuideTempText(249.96f), "250.0");
}

TEST(GuideLineLogicTest, QuotientsClampInDoubleBeforeTheyBecomeIndexes)
{
    struct Case {
        const char *name;
        double points;
        int expected;
    };
    const Case cases[] = {
        {"beyond the curve's end", 1e6, 1799},
        {"far beyond what an int holds", 1e300, 1799},
        {"infinite (a zero period)", std::numeric_limits<double>::infinity(), 1799},
        {"not a number (0 / 0)", std::numeric_limits<double>::quiet_NaN(), 10},
        {"below the first index", -5, 10},
        {"halves to even", 12.5, 12},
        {"within", 13.5, 14},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ClampPointIndex(c.points, 10, 1799), c.expected) << c.name;
    // 1e300 minutes at 0.5 s, and 1e300 of distance at conveyor speed 0, both yield quotients no
    // int holds; each still ends at the top index.
    EXPECT_EQ(GuideTimeToIndex(1e300, 0, 0.5f, 0, 1799), 1799);
    EXPECT_EQ(GuideDistanceToIndex(1e300, 4, 0, 0.5f, 0, 1799), 1799);
    double v = 0;
    // Negative numbers and a comma as the decimal mark are refused; only the dot form parses.
    EXPECT_FALSE(ParseGuideNumber("-1", v));
    EXPECT_FALSE(ParseGuideNumber("1,5", v));
    EXPECT_TRUE(ParseGuideNumber("1.5", v));
}

namespace {

// Each manual flag comes from whether its text is null, so QString() means "automatic" while an
// empty non-null string still counts as manual. YMax has no flag of its own and follows YManual.
TAxisEntry Manual(const QString &res, const QString &max, const QString &ymin, const QString &ymax, int32_t yUnit)
{
    TAxisEntry e;
    e.GridManual = !res.isNull();
    e.XRes = res;
    e.LenManual = !max.isNull();
    e.XMax = max;
    e.YManual = !ymin.isNull();
    e.YMin = ymin;
    e.YMax = ymax;
    e.YUnit = yUnit;
    return e;
}

} // namespace

// The units are a time axis at 0.5 s per point and conveyor speed 0. A 1.25 s grid is 2.5 points,
// which halves to even and gives 2. 60 s is 120 points, so XLen is 121. Y unit 1 is °F, and 32–212
// °F are stored as 0–100 °C.
TEST(AxisDialogLogicTest, EntriesWorkedByHand)
{
    const TAxisUnits seconds{true, 0.5f, 0};
    CurveAxisSettings s;
    QString error;
    ASSERT_EQ(ReadAxisEntry(Manual("1.25", "60", "32", "212", 1), seconds, s, error), TAxisField::None) << error.toStdString();
    EXPECT_EQ(s.XGridMode, 1);
    EXPECT_EQ(s.XGridStep, 2);   // 2.5 points, halves to even
    EXPECT_EQ(s.XLenMode, 1);
    EXPECT_EQ(s.XLen, 121);
    EXPECT_EQ(s.YRangeMode, 1);
    EXPECT_FLOAT_EQ(s.YMin, 0);
    EXPECT_FLOAT_EQ(s.YMax, 100);
    // Opened again: the maximum shows as typed.
    const TAxisTexts texts = AxisSettingsTexts(s, seconds, 0);
    EXPECT_EQ(texts.XRes, "1.0");
    EXPECT_EQ(texts.XMax, "60.0");
    EXPECT_EQ(texts.YMin, "0.0");
    EXPECT_EQ(AxisSettingsTexts(s, seconds, 1).YMax, "212.0");
    // Distances: 1000 mm at 20 mm/s and 0.5 s per point.
    ASSERT_EQ(ReadAxisEntry(Manual("1000", QString(), QString(), QString(), 0), {false, 0.5f, 20}, s, error),
              TAxisField::None);
    EXPECT_EQ(s.XGridStep, 100);
    EXPECT_EQ(s.XLenMode, 0);
    EXPECT_EQ(s.YRangeMode, 0);
}

TEST(AxisDialogLogicTest, RefusedEntries)
{
    struct Case {
        const char *name;
        TAxisEntry entry;
        TAxisUnits units;
        TAxisField field;
        const char *message;
    };
    const TAxisUnits fast{true, 0.05f, 0};
    const Case cases[] = {
        {"resolution not a number", Manual("abc", QString(), QString(), QString(), 0), fast, TAxisField::XRes,
         "请输入有效的横坐标分辨率。"},
        {"resolution 0", Manual("0", QString(), QString(), QString(), 0), fast, TAxisField::XRes,
         "请输入有效的横坐标分辨率。"},
        {"resolution below a point", Manual("0.01", QString(), QString(), QString(), 0), fast, TAxisField::XRes,
         "横坐标分辨率太小，请设置一个合适的横坐标分辨率。"},
        {"grid step beyond 1,048,576 points", Manual("52428.85", QString(), QString(), QString(), 0), fast,
         TAxisField::XRes, "请输入有效的横坐标分辨率。"},
        {"grid step far beyond int", Manual("1e300", QString(), QString(), QString(), 0), fast, TAxisField::XRes,
         "请输入有效的横坐标分辨率。"},
        {"X maximum negative", Manual(QString(), "-1", QString(), QString(), 0), fast, TAxisField::XMax,
         "请输入有效的横坐标最大值。"},
        {"X length beyond 1,048,576 points", Manual(QString(), "52428.8", QString(), QString(), 0), fast,
         TAxisField::XMax, "请输入有效的横坐标最大值。"},
        {"distance without a conveyor speed", Manual(QString(), "100", QString(), QString(), 0), {false, 0.5f, 0},
         TAxisField::XMax, "请输入有效的横坐标最大值。"},
        {"Y minimum not a number", Manual(QString(), QString(), "x", "100", 0), fast, TAxisField::YMin,
         "请输入有效的纵坐标最小值。"},
        {"Y maximum below the minimum in °F", Manual(QString(), QString(), "212", "100", 1), fast, TAxisField::YMax,
         "请输入有效的纵坐标最大值。"},
        {"Y maximum beyond single precision", Manual(QString(), QString(), "0", "1e39", 0), fast, TAxisField::YMax,
         "请输入有效的纵坐标最大值。"},
    };
    // Settings and error are fresh for every case, so no earlier result can leak into the next.
    for (const Case &c : cases) {
        CurveAxisSettings s;
        QString error;
        EXPECT_EQ(ReadAxisEntry(c.entry, c.units, s, error), c.field) << c.name;
        EXPECT_EQ(error, QString::fromUtf8(c.message)) << c.name;
    }
    // The largest step allowed is taken.
    CurveAxisSettings s;
    QString error;
    EXPECT_EQ(ReadAxisEntry(Manual("52428.8", QString(), QString(), QString(), 0), fast, s, error), TAxisField::None);
    EXPECT_EQ(s.XGridStep, kMaxAxisPoints);
}

TEST(AxisDialogLogicTest, UntouchedTextsKeepTheirValues)
{
    const TAxisUnits seconds{true, 0.5f, 0};
    CurveAxisSettings held;
    held.XGridMode = 1;
    held.XGridStep = 3;   // shown as 1.5
    held.YRangeMode = 1;
    held.YMin = 21.3f;    // shown as 70.3 °F
    held.YMax = 250;
    TAxisEntry e = Manual("1.5", QString(), "70.3", "482.0", 1);
    e.Held = held;
    e.HeldTexts = AxisSettingsTexts(held, seconds, 1);
    e.HeldYUnit = 1;
    ASSERT_EQ(e.HeldTexts.YMin, "70.3");
    CurveAxisSettings s;
    QString error;
    ASSERT_EQ(ReadAxisEntry(e, seconds, s, error), TAxisField::None);
    EXPECT_EQ(s.XGridStep, 3);
    EXPECT_FLOAT_EQ(s.YMin, 21.3f);
    EXPECT_FLOAT_EQ(s.YMax, 250);
    // Another unit item: the text is read again.
    e.YUnit = 0;
    ASSERT_EQ(ReadAxisEntry(e, seconds, s, error), TAxisField::None);
    EXPECT_FLOAT_EQ(s.YMin, 70.3f);
}

// The y mapper doubles values and the x mapper doubles indexes, so the user line at 50 lies at 100
// px and the one at 10 at 20 px. Index 1 is the line's place in the whole list; the tag-1 line at
// the same height is skipped.
TEST(AnalysisGuidesTest, PickingAndClearingUserLines)
{
    TQVSCGuideLines lines;
    lines.AddHorGuideLine(50)->SetTag(1);                  // a process line is never picked
    lines.AddHorGuideLine(50)->SetTag(kUserGuideLineTag);  // y = 100
    lines.AddVerGuideLine(10)->SetTag(kUserGuideLineTag);  // x = 20
    TQVSCVerGuideLine *hidden = lines.AddVerGuideLine(30);
    hidden->SetTag(kUserGuideLineTag);
    hidden->LineStyle().SetVisible(false);
    const auto y = [](double v, int &py) { py = static_cast<int>(2 * v); return true; };
    const auto x = [](int i, int &px) { px = 2 * i; return true; };
    EXPECT_EQ(PickUserHorGuideLine(lines, 104, y), 1);   // 4 px away
    EXPECT_EQ(PickUserHorGuideLine(lines, 96, y), 1);
    EXPECT_EQ(PickUserHorGuideLine(lines, 105, y), -1);  // 5 px away
    EXPECT_EQ(PickUserVerGuideLine(lines, 24, x), 0);
    EXPECT_EQ(PickUserVerGuideLine(lines, 60, x), -1);   // the hidden line
    // The count includes the hidden user line, and ClearUserGuideLines removes it too, keeping
    // only the tag-1 line.
    EXPECT_EQ(UserVerGuideLineCount(lines), 2);
    ClearUserGuideLines(lines);
    EXPECT_EQ(lines.HorGuideLineCount(), 1);
    EXPECT_EQ(lines.HorGuideLines(0)->Tag(), 1);
    EXPECT_EQ(lines.VerGuideLineCount(), 0);
}

// Lines are matched through refs by pointer, so sorting the user line in at 100 shifts the time
// lines to indexes 0, 2, 3 and 4 without losing their time points. Bounds skip user lines. Index 0
// has no lower neighbour and reports -1, and the last line is bounded by the 1800 passed in.
TEST(AnalysisGuidesTest, TimeLinesKeepTheirTimePointAmongUserLines)
{
    TQVSCGuideLines lines;
    QVector<TLMTimeLineRef> refs;
    // Phase 1's four time lines at 60, 180, 600, 660; a user line sorts in at 100.
    const int points[] = {60, 180, 600, 660};
    for (int i = 0; i < 4; ++i) {
        TQVSCVerGuideLine *l = lines.AddVerGuideLine(points[i]);
        l->SetTag(1);
        refs.append({l, 0, i});
    }
    lines.AddVerGuideLine(100)->SetTag(kUserGuideLineTag);
    lines.SortVerGuideLines();
    ASSERT_EQ(lines.VerGuideLines(2)->PointIndex, 180);
    // Line 2 is the vacuumizing point; its neighbours are the time lines at 60 and 600.
    const TLMTimeLineRef *ref = FindLMTimeLine(refs, lines, 2);
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->TimePoint, 1);
    int lower = 0, upper = 0;
    ASSERT_TRUE(LMTimeLineBounds(refs, lines, 2, 1800, lower, upper));
    EXPECT_EQ(lower, 60);
    EXPECT_EQ(upper, 600);
    ASSERT_TRUE(LMTimeLineBounds(refs, lines, 0, 1800, lower, upper));
    EXPECT_EQ(lower, -1);
    EXPECT_EQ(upper, 180);
    ASSERT_TRUE(LMTimeLineBounds(refs, lines, 4, 1800, lower, upper));
    EXPECT_EQ(lower, 600);
    EXPECT_EQ(upper, 1800);
    EXPECT_FALSE(LMTimeLineBounds(refs, lines, 1, 1800, lower, upper));   // the user line
    EXPECT_EQ(FindLMTimeLine(refs, lines, 1), nullptr);

    // Durations 60, 120, 420 and 60 become times 60, 180, 600 and 660. Moving time point 1 to 200
    // gives a vacuumizing setting of 200 − 60 = 140 and a laminating setting of 600 − 200 = 400.
    TLMPhase p = Phase(60, 120, 420, 60);
    QVector<TLMPhase> phases{p};
    LMPhaseDurationsToTimes(phases);
    ASSERT_TRUE(SetLMTimePoint(phases, *ref, 200));
    EXPECT_FLOAT_EQ(phases[0].VacuumizingTimePoint, 200);
    EXPECT_FLOAT_EQ(phases[0].VacuumizingTimeSetting, 140);
    EXPECT_FLOAT_EQ(phases[0].LaminatTimeSetting, 400);
    // A reference without a line is refused.
    EXPECT_FALSE(SetLMTimePoint(phases, {nullptr, 1, 0}, 5));
}
