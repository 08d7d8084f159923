// The min/max envelopes of a curve at every level must describe the values
// they cover after any sequence of writes, resizes and bulk fills.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include "controls/qv_compext_curves.h"

namespace {

constexpr int kPage = TQVCurve::PageSize;
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Every entry of every level held against the values of the pages it
// covers (past PointCount included, as the entries are defined).
void ExpectEnvelopesMatchValues(const TQVCurve &c, const std::string &step)
{
    // Pages are rounded up: 20 * kPage + 7 points need 21 pages.
    const int pages = (c.PointCount() + kPage - 1) / kPage;
    // Envelopes cover whole pages, including slots past PointCount.
    const long long held = static_cast<long long>(pages) * kPage;
    int levels = TQVCurve::PageLevels;
    // One level above the page levels for each factor of 16 the pages reach, capped at MaxLevels:
    // 21 pages reach 16 but not 256, adding one.
    for (long long span = 16; span <= pages && levels < TQVCurve::MaxLevels; span *= 16)
        ++levels;
    ASSERT_EQ(c.Levels(), levels) << step;
    for (int level = 0; level < c.Levels(); ++level) {
        const long long span = TQVCurve::LevelSpan(level);
        // Entry e of a level covers the values e * span up to (e + 1) * span, clipped to held.
        for (long long e = 0; e * span < held; ++e) {
            TQVCurve::TBlockRange want = TQVCurve::EmptyRange();
            // Steps page by page: n stops at the page end or the entry end, whichever comes first,
            // and WidenRange folds that stretch of page data into want.
            for (long long i = e * span; i < std::min(held, (e + 1) * span); i += kPage - i % kPage) {
                const int n = static_cast<int>(std::min<long long>(kPage - i % kPage, (e + 1) * span - i));
                TQVCurve::WidenRange(want, c.PageData(static_cast<int>(i / kPage)) + i % kPage, n);
            }
            const TQVCurve::TBlockRange &got = c.LevelRange(level, static_cast<int>(e));
            // An entry still stale means the curve never brought it up to date.
            ASSERT_FALSE(got.Stale) << step << ": level " << level << " entry " << e;
            ASSERT_EQ(got.HasNaN, want.HasNaN) << step << ": level " << level << " entry " << e;
            ASSERT_EQ(got.Min, want.Min) << step << ": level " << level << " entry " << e;
            ASSERT_EQ(got.Max, want.Max) << step << ": level " << level << " entry " << e;
        }
    }
}

} // namespace

TEST(ChartEnvelopes, EveryLevelFollowsWritesResizesAndFills)
{
    // A fixed seed makes every run write the same values.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> any(-50, 300);
    struct Step {
        const char *name;
        std::function<void(TQVCurve &)> apply;
        bool check;   // read every entry afterwards (clean entries then take the writes)
    };
    // Forty writes of v at random indices; the curve must hold at least one point.
    auto spikes = [&](TQVCurve &c, double v) {
        for (int k = 0; k < 40; ++k)
            c.SetValues(std::uniform_int_distribution<int>(0, c.PointCount() - 1)(rng), v);
    };
    const Step steps[] = {
        {"points written one by one", [&](TQVCurve &c) { for (int i = 0; i < c.PointCount(); ++i) c.SetValues(i, any(rng)); }, true},
        {"new maxima and minima", [&](TQVCurve &c) { spikes(c, 900); spikes(c, -900); }, true},
        {"maxima taken back", [&](TQVCurve &c) { for (int i = 0; i < c.PointCount(); ++i) if (std::fabs(c.Values(i)) > 500) c.SetValues(i, 20); }, true},
        {"gaps", [&](TQVCurve &c) { spikes(c, kNaN); for (int i = 70000; i < 70000 + 3 * kPage; ++i) c.SetValues(i, kNaN); }, false},
        {"infinities", [&](TQVCurve &c) { spikes(c, kInf); spikes(c, -kInf); }, true},
        {"gaps filled", [&](TQVCurve &c) { for (int i = 0; i < c.PointCount(); ++i) if (!std::isfinite(c.Values(i))) c.SetValues(i, 1); }, true},
        {"shrunk below the upper level", [&](TQVCurve &c) { c.SetPointCount(15 * kPage + 3); }, true},
        {"grown again, each new point told", [&](TQVCurve &c) { c.OnChange = [](TQVPersistent *) {}; c.SetPointCount(40 * kPage + 11); c.OnChange = nullptr; }, true},
        {"shrunk within a page", [&](TQVCurve &c) { c.SetPointCount(40 * kPage - 100); }, false},
        {"grown again untold", [&](TQVCurve &c) { c.SetPointCount(41 * kPage); }, true},
        {"a peak on the last page, then pages dropped", [&](TQVCurve &c) {
             c.SetValues(c.PointCount() - 1, 7000);
             ExpectEnvelopesMatchValues(c, "peak");
             c.SetPointCount(35 * kPage + 9);
         }, true},
        {"filled in bulk", [&](TQVCurve &c) { c.FillValuesBy(30 * kPage + 5, [](int i) { return i % 977 == 0 ? kNaN : 100.0 + i % 131; }); }, false},
        {"written after the bulk fill", [&](TQVCurve &c) { spikes(c, 5000); spikes(c, 100); }, true},
        {"appended sample by sample", [&](TQVCurve &c) {
             c.OnChange = [](TQVPersistent *) {};
             for (int i = c.PointCount(); i < 48 * kPage + 7; ++i) {
                 c.SetPointCount(i + 1);
                 c.SetValues(i, 25 + (i % 400) * 0.5);
             }
             c.OnChange = nullptr;
         }, true},
        {"emptied", [&](TQVCurve &c) { c.SetPointCount(0); }, true},
        {"sized and filled new", [&](TQVCurve &c) { c.FillNewValuesBy(33 * kPage + 1, 20 * kPage, [](int i) { return -3.0 * (i % 17); }); }, true},
    };
    TQVCurve c;
    c.SetPointCount(20 * kPage + 7);
    // Steps apply in order to one curve; the changes of an unchecked step are checked after the
    // next checked one.
    for (const Step &s : steps) {
        s.apply(c);
        if (s.check)
            ExpectEnvelopesMatchValues(c, s.name);
        // An ASSERT inside the helper returns only from the helper, so the test stops here once
        // one has failed.
        if (HasFatalFailure())
            return;
    }
    // Four levels above the pages' own: a curve of 256 pages.
    TQVCurve large;
    // 256 pages and one point, every one filled at once.
    large.FillNewValuesBy(256 * kPage + 1, 256 * kPage + 1, [](int i) { return std::sin(i * 1e-4) * 100; });
    // A single peak raises the maximum of every level covering it; taking it back must lower them
    // again.
    large.SetValues(200 * kPage + 5, 1e6);
    ExpectEnvelopesMatchValues(large, "large");
    large.SetValues(200 * kPage + 5, 0);
    ExpectEnvelopesMatchValues(large, "large, the peak taken back");
}
