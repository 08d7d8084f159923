/*
 * Stores each curve's values in fixed-size pages and keeps min/max envelopes over them in levels,
 * each entry covering BlockSize entries of the level below. Writes widen the envelopes at once, or
 * mark them stale so Recount rebuilds them when they are read. Each curve also keeps a running
 * range of its finite values and a revision number that changes on every write, and it reports
 * changes through Changed. TQVCurves owns the curves, passes their changes on through its
 * Forwarder, and tracks which curve is selected.
 */
#include "controls/qv_compext_curves.h"

#include <algorithm>
#include <atomic>
#include <cmath>

TQVCurve::TQVCurve()
{
    FLineStyle.OnChange = Forwarder();
}

double TQVCurve::Values(int i) const
{
    if (!IsValidIndex(i))
        return 0;
    // i / PageSize picks the page and i % PageSize the slot within it.
    return FPages[static_cast<size_t>(i / PageSize)]->Values[static_cast<size_t>(i % PageSize)];
}

void TQVCurve::Recount(int level, int e) const
{
    // Rebuilds one entry from scratch, clearing its Stale flag: at level 0 from BlockSize raw
    // values, and above that from BlockSize entries of the level below.
    TBlockRange r = EmptyRange();
    if (level == 0) {
        const int first = e * BlockSize;
        WidenRange(r, FPages[static_cast<size_t>(first / PageSize)]->Values.data() + first % PageSize, BlockSize);
    } else {
        // The entries below that exist: a top level may reach past the pages.
        const long long below = level - 1 >= PageLevels
                                    ? static_cast<long long>(FUpper[static_cast<size_t>(level - 1 - PageLevels)].size())
                                    : static_cast<long long>(FPages.size()) << (4 * (PageLevels - level));
        const int first = e * BlockSize;
        // The last entry of a level may cover fewer than BlockSize entries below, so the loop
        // stops at those that exist.
        const int last = static_cast<int>(std::min<long long>(first + BlockSize, below));
        for (int c = first; c < last; ++c)
            WidenRange(r, LevelRange(level - 1, c));
    }
    *LevelSlot(level, e) = r;
}

// Walks up from the value's block and stops as soon as an entry already holds v, because every
// level above holds it too.
void TQVCurve::WidenEntries(int i, double v)
{
    int e = i / BlockSize;
    // Dividing e by BlockSize moves to the entry one level up that covers it.
    for (int level = 0; level < Levels(); ++level, e /= BlockSize) {
        TBlockRange &r = *LevelSlot(level, e);
        if (r.Stale)
            return;   // so are the levels above it
        if (std::isnan(v)) {
            if (r.HasNaN)
                return;   // so do the levels above it
            r.HasNaN = true;
        } else {
            if (r.Min <= v && v <= r.Max)
                return;   // the levels above hold it too
            r.Min = std::min(r.Min, v);
            r.Max = std::max(r.Max, v);
        }
    }
}

void TQVCurve::MarkStale(int i)
{
    int e = i / BlockSize;
    for (int level = 0; level < Levels(); ++level, e /= BlockSize) {
        TBlockRange &r = *LevelSlot(level, e);
        if (r.Stale)
            return;   // so are the levels above it
        r.Stale = true;
    }
}

void TQVCurve::MarkStale(int first, int last)
{
    // Unlike the single-index form, this does not stop at stale entries; it marks every entry at
    // each level that overlaps first..last.
    for (int level = 0; level < Levels(); ++level) {
        const long long span = LevelSpan(level);
        for (long long e = first / span; e <= last / span; ++e)
            LevelSlot(level, static_cast<int>(e))->Stale = true;
    }
}

void TQVCurve::ResizeUpperLevels(size_t oldPages)
{
    const size_t pages = FPages.size();
    // Entries wholly below the first page that came or went stay as they are.
    const size_t kept = std::min(oldPages, pages);
    size_t levels = 0;
    // Counts the spans BlockSize, BlockSize², … that fit within the page count, capped so the
    // total stays below MaxLevels; with exactly BlockSize pages this gives one upper level holding
    // one entry.
    for (size_t span = BlockSize; span <= pages && levels + PageLevels < MaxLevels; span *= BlockSize)
        ++levels;
    FUpper.resize(levels);
    size_t span = BlockSize;   // pages per entry
    for (std::vector<TBlockRange> &entries : FUpper) {
        // Rounds up, so a partly filled last group of pages still gets an entry.
        entries.resize((pages + span - 1) / span);
        // Entries from kept / span on cover pages that were added or removed, so they are
        // recounted on the next read.
        for (size_t e = kept / span; e < entries.size(); ++e)
            entries[e].Stale = true;
        span *= BlockSize;
    }
}

void TQVCurve::SetValues(int i, double v)
{
    if (!IsValidIndex(i))
        return;
    double &slot = FPages[static_cast<size_t>(i / PageSize)]->Values[static_cast<size_t>(i % PageSize)];
    const double old = slot;
    slot = v;
    // The counter is shared by all curves, so revisions never repeat between curves.
    FRevision = NewRevision();
    // The envelopes widen at once; a write that may narrow them leaves them
    // to be counted again when they are next read.
    const TBlockRange &r = *LevelSlot(0, i / BlockSize);
    // A write narrows the block if the old value was NaN or sat on the block's bound and the new
    // one moves away from it. For example, with min 1, old 1 and new 3, the block is marked stale;
    // NaN compares false, so it counts as moving away.
    const bool narrows = std::isnan(old) || (old == r.Min && !(v <= old)) || (old == r.Max && !(v >= old));
    if (narrows)
        MarkStale(i);
    else
        WidenEntries(i, v);
    // A NaN or infinity would stick in the running range and break auto-scaling.
    if (std::isfinite(v)) {
        if (v > FMaxValue)
            FMaxValue = v;
        if (v < FMinValue)
            FMinValue = v;
    }
    Changed();
}

uint64_t TQVCurve::NewRevision()
{
    static std::atomic<uint64_t> next{1};
    // fetch_add gives each call its own value, even across threads.
    return next.fetch_add(1, std::memory_order_relaxed);
}

void TQVCurve::SetPointCount(int n)
{
    if (n < 0 || n == FPointCount)
        return;
    FRevision = NewRevision();
    if (n == 0) {
        FPages.clear();
        FUpper.clear();
        FPointCount = 0;
        FMaxValue = 0;
        FMinValue = 0;
        Changed();
        return;
    }
    // Rounds up, so a partial last page still gets a page.
    size_t pages = static_cast<size_t>(n / PageSize + (n % PageSize > 0 ? 1 : 0));
    const size_t oldPages = FPages.size();
    FPages.resize(pages);   // frees surplus pages from the end
    for (size_t p = oldPages; p < pages; ++p)
        FPages[p] = std::make_unique<TPage>();
    if (pages != oldPages)
        ResizeUpperLevels(oldPages);
    int old = FPointCount;
    FPointCount = n;
    // With a listener, every new point is reported through SetValues.
    if (n > old) {
        if (OnChange) {
            for (int i = old; i < n; ++i)
                SetValues(i, 0);   // each new point notifies like any write
        } else {
            // Nobody to tell: new pages come zeroed, only the old last page's
            // tail may hold values from before a shrink (a curve without
            // points has no old page).
            const int end = old > 0 ? std::min(n, (old / PageSize + 1) * PageSize) : 0;
            for (int i = old; i < end; ++i)
                FPages[static_cast<size_t>(i / PageSize)]->Values[static_cast<size_t>(i % PageSize)] = 0;
            if (end > old)
                MarkStale(old, end - 1);
        }
        // The new points are zero, so the range has to include 0.
        FMaxValue = std::max(FMaxValue, 0.0);
        FMinValue = std::min(FMinValue, 0.0);
    } else {
        // Shrinking may remove the extreme values, so the whole curve is scanned again.
        RecomputeRange();
    }
    Changed();
}

// Allocates pages without zeroing them and marks all upper entries stale, because
// ResizeUpperLevels(0) keeps none. Unlike SetPointCount, it does not call Changed.
void TQVCurve::AllocateForFill(int points, int count)
{
    const size_t pages = static_cast<size_t>(points / PageSize + (points % PageSize > 0 ? 1 : 0));
    FPages.resize(pages);
    ResizeUpperLevels(0);
    for (size_t p = 0; p < pages; ++p) {
        FPages[p] = std::make_unique_for_overwrite<TPage>();
        // What the fill will not write is zero.
        const int from = std::clamp(std::min(count, points) - static_cast<int>(p) * PageSize, 0, PageSize);
        std::fill(FPages[p]->Values.begin() + from, FPages[p]->Values.end(), 0.0);
    }
    FPointCount = points;
    FRevision = NewRevision();
    FMaxValue = std::max(FMaxValue, 0.0);
    FMinValue = std::min(FMinValue, 0.0);
}

void TQVCurve::RecomputeRange()
{
    // The first finite value sets both ends; with no finite values the range stays 0..0.
    bool first = true;
    FMaxValue = 0;
    FMinValue = 0;
    for (int i = 0; i < FPointCount; ++i) {
        double v = Values(i);
        if (!std::isfinite(v))
            continue;
        if (first || v > FMaxValue)
            FMaxValue = v;
        if (first || v < FMinValue)
            FMinValue = v;
        first = false;
    }
}

void TQVCurve::SetDrawFrom(int v)
{
    if (v == FDrawFrom)
        return;
    FDrawFrom = v;
    // A bound that follows the chart does not notify when it changes.
    if (!FDrawFromFollowsChart)
        Changed();
}

void TQVCurve::SetDrawTo(int v)
{
    if (v == FDrawTo)
        return;
    FDrawTo = v;
    if (!FDrawToFollowsChart)
        Changed();
}

TQVCurves::TQVCurves(std::function<int()> chartPoints) : FChartPoints(std::move(chartPoints)) {}

TQVCurves::~TQVCurves()
{
    // Destroys the curves from the last one down.
    while (!FItems.empty())
        FItems.pop_back();
}

TQVCurve *TQVCurves::Items(int i) const
{
    if (i < 0 || i >= Count())
        return nullptr;
    return FItems[static_cast<size_t>(i)].get();
}

// Without a chart callback, the new curve has no points.
TQVCurve *TQVCurves::Add() { return Append(FChartPoints ? FChartPoints() : 0); }

TQVCurve *TQVCurves::AddUnsized() { return Append(0); }

TQVCurve *TQVCurves::Append(int points)
{
    auto curve = std::make_unique<TQVCurve>();
    TQVCurve *c = curve.get();
    // Sized before OnChange is set, so SetPointCount takes the path with no listener and its new
    // points are not reported one by one.
    c->SetPointCount(points);
    c->OnChange = Forwarder();
    FItems.push_back(std::move(curve));
    Changed();
    return c;
}

void TQVCurves::Delete(int i)
{
    if (i < 0 || i >= Count())
        return;
    FItems.erase(FItems.begin() + i);
    Changed();
}

void TQVCurves::Clear()
{
    // Deletes from the end, so the indices still to be deleted stay valid.
    for (int i = Count() - 1; i >= 0; --i)
        Delete(i);
}

int TQVCurves::SelectedIndex() const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<size_t>(i)]->Selected())
            return i;
    return -1;
}

void TQVCurves::SetSelectedIndex(int v)
{
    // A negative v clears every selection. If curve v is not Selectable, no curve ends up
    // selected.
    if (FItems.empty() || v >= Count())
        return;
    for (int i = 0; i < Count(); ++i) {
        TQVCurve &c = *FItems[static_cast<size_t>(i)];
        c.SetSelected(v >= 0 && i == v && c.Selectable);
    }
    if (!OnSelectChange)
        return;
    // Any exception thrown by the handler is swallowed.
    try {
        OnSelectChange(this);
    } catch (...) {
    }
}
