#pragma once
// Chart model: curves with paged values and the chart's curve list.
#include "controls/qv_compext_styles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

class TQVCurve : public TQVPersistent {
public:
    static constexpr int PageSize = 4096;
    // Min/max envelopes at several levels: an entry of level 0 keeps the
    // range of 16 points, one of each level above the range of 16 entries
    // of the level below (256, 4096, 65536 ... points), so a drawing of many
    // points per pixel column reads a few entries instead of the points.
    static constexpr int BlockSize = 16;   // points per level-0 entry, and the fan-out
    static constexpr int BlocksPerPage = PageSize / BlockSize;
    // Levels 0 .. 2 live in the pages (level 2 is one entry per page).
    static constexpr int PageLevels = 3;
    // Enough levels for the largest point count.
    static constexpr int MaxLevels = 7;
    struct TBlockRange {
        double Min = 0;        // NaN values left out; +inf and -inf when all are NaN
        double Max = 0;
        bool HasNaN = false;
        bool Stale = false;    // a write may have narrowed it: counted again when read
    };
    // No values yet: any value widens it.
    static constexpr TBlockRange EmptyRange()
    {
        return {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), false, false};
    }
    // Widens R by V[0 .. n - 1]; NaN values are left out and reported.
    static void WidenRange(TBlockRange &r, const double *v, int n)
    {
        // Kept in registers, without a branch: a NaN compares false.
        double lo = r.Min, hi = r.Max;
        bool nan = false;
        for (int k = 0; k < n; ++k) {
            const double x = v[k];
            nan |= x != x;
            lo = x < lo ? x : lo;
            hi = hi < x ? x : hi;
        }
        r.Min = lo;
        r.Max = hi;
        r.HasNaN |= nan;
    }
    // Widens R by the range S.
    static void WidenRange(TBlockRange &r, const TBlockRange &s)
    {
        r.HasNaN |= s.HasNaN;
        r.Min = std::min(r.Min, s.Min);
        r.Max = std::max(r.Max, s.Max);
    }
    // Points covered by one entry of a level.
    static constexpr long long LevelSpan(int level) { return static_cast<long long>(BlockSize) << (4 * level); }

    TQVCurve();

    int PointCount() const { return FPointCount; }
    void SetPointCount(int n);
    // 0 outside 0 .. PointCount - 1.
    double Values(int i) const;
    // Ignored outside the points; widens MaxValue/MinValue by finite values.
    void SetValues(int i, double v);
    // Points 0 .. count - 1 (within the points) := valueAt(i), as SetValues
    // would write them but without notifying, so whole curves can be filled
    // on several threads at once (one thread per curve); the caller redraws.
    template <class F> void FillValuesBy(int count, F valueAt);
    // A curve without points gets `points` points: the first `count` from
    // valueAt, the rest 0. Its pages are written once instead of zeroed
    // first; like FillValuesBy it does not notify, so new curves can be
    // sized and filled on several threads at once.
    template <class F> void FillNewValuesBy(int points, int count, F valueAt);
    bool IsValidIndex(int i) const { return FPointCount >= 1 && i >= 0 && i < FPointCount; }
    // Changes with every write of values or points and never repeats, not
    // even across curves: a copy taken at one revision is current while the
    // curve still has it.
    uint64_t Revision() const { return FRevision; }
    // Values of page p (PageSize of them; the last page may be partly used).
    const double *PageData(int p) const { return FPages[static_cast<size_t>(p)]->Values.data(); }
    // The levels held: those whose entries can cover a run of the points.
    int Levels() const { return PageLevels + static_cast<int>(FUpper.size()); }
    // The range of entry e of a level: the LevelSpan(level) values from
    // point e * LevelSpan(level) on (values past PointCount included); the
    // entry must lie within the allocated pages. A stale range is counted
    // again here, so one curve must not be read by two threads at once.
    const TBlockRange &LevelRange(int level, int e) const
    {
        TBlockRange &r = *LevelSlot(level, e);
        if (r.Stale)
            Recount(level, e);
        return r;
    }
    // Level 0: the range of the BlockSize values from point b * BlockSize on.
    const TBlockRange &BlockRange(int b) const { return LevelRange(0, b); }
    // Where an entry is kept, not counted again: for prefetching.
    TBlockRange *LevelSlot(int level, int e) const
    {
        if (level >= PageLevels)
            return &FUpper[static_cast<size_t>(level - PageLevels)][static_cast<size_t>(e)];
        const int shift = 4 * (PageLevels - 1 - level);   // entries of the level per page: 1 << shift
        const int slot = PageLevelOffset(level) + (e & ((1 << shift) - 1));
        return &FPages[static_cast<size_t>(e >> shift)]->Ranges[static_cast<size_t>(slot)];
    }

    double MaxValue() const { return FMaxValue; }
    double MinValue() const { return FMinValue; }

    // 1-based first and last drawn point when not following the chart.
    int DrawFrom() const { return FDrawFrom; }
    void SetDrawFrom(int v);
    int DrawTo() const { return FDrawTo; }
    void SetDrawTo(int v);
    bool DrawFromFollowsChart() const { return FDrawFromFollowsChart; }
    void SetDrawFromFollowsChart(bool v) { FDrawFromFollowsChart = v; }
    bool DrawToFollowsChart() const { return FDrawToFollowsChart; }
    void SetDrawToFollowsChart(bool v) { Update(FDrawToFollowsChart, v); }

    int Tag() const { return FTag; }
    void SetTag(int v) { Update(FTag, v); }
    const QString &Name() const { return FName; }
    void SetName(const QString &v) { Update(FName, v); }
    bool Selected() const { return FSelected; }
    void SetSelected(bool v) { Update(FSelected, v); }
    TQVLineStyle &LineStyle() { return FLineStyle; }
    const TQVLineStyle &LineStyle() const { return FLineStyle; }

    bool Traceable = true;
    bool Selectable = true;
    bool MouseEditable = true;

private:
    // The page's entries of levels 0, 1 and 2, one level after the other.
    static constexpr int PageEntries = BlocksPerPage + BlocksPerPage / BlockSize + 1;
    static constexpr int PageLevelOffset(int level)
    {
        return level == 0 ? 0 : level == 1 ? BlocksPerPage : BlocksPerPage + BlocksPerPage / BlockSize;
    }
    // Value-initialised pages come zeroed, their entries too (the range of
    // zeros); pages made for a fill are not, but their entries are.
    struct TPage {
        std::array<double, PageSize> Values;
        std::array<TBlockRange, PageEntries> Ranges{};
    };
    void AllocateForFill(int points, int count);
    static uint64_t NewRevision();
    void RecomputeRange();
    void Recount(int level, int e) const;
    // After a write of point i: the entries above it widened by v, or
    // left to be counted again when the write may narrow them.
    void WidenEntries(int i, double v);
    void MarkStale(int i);
    // Every entry over points first .. last to be counted again.
    void MarkStale(int first, int last);
    // The entries above the pages follow a change of the page count.
    void ResizeUpperLevels(size_t oldPages);

    int FPointCount = 0;
    double FMaxValue = 0;
    double FMinValue = 0;
    int FDrawFrom = 1;
    int FDrawTo = 0;
    bool FDrawFromFollowsChart = true;
    bool FDrawToFollowsChart = true;
    int FTag = 0;
    uint64_t FRevision = NewRevision();
    QString FName;
    TQVLineStyle FLineStyle;
    bool FSelected = false;
    std::vector<std::unique_ptr<TPage>> FPages;
    // Levels PageLevels and up, each one entry per 16 entries below;
    // counted again on reading, like the pages' entries.
    mutable std::vector<std::vector<TBlockRange>> FUpper;
};

template <class F> void TQVCurve::FillNewValuesBy(int points, int count, F valueAt)
{
    if (FPointCount == 0 && points > 0)
        AllocateForFill(points, count);
    FillValuesBy(count, valueAt);
}

template <class F> void TQVCurve::FillValuesBy(int count, F valueAt)
{
    // The values first, then the range in blocks of eight lanes: two plain
    // loops the compiler can turn into vector steps.
    constexpr int kBlock = 8;
    const int n = count < FPointCount ? count : FPointCount;
    FRevision = NewRevision();
    double high[kBlock], low[kBlock];
    for (int j = 0; j < kBlock; ++j) {
        high[j] = FMaxValue;
        low[j] = FMinValue;
    }
    for (int first = 0; first < n; first += PageSize) {
        double *page = FPages[static_cast<size_t>(first / PageSize)]->Values.data();
        const int end = n - first < PageSize ? n - first : PageSize;
        int j = 0;
        for (; j + kBlock <= end; j += kBlock)
            for (int k = 0; k < kBlock; ++k)
                page[j + k] = valueAt(first + j + k);
        for (; j < end; ++j)
            page[j] = valueAt(first + j);
        j = 0;
        for (; j + kBlock <= end; j += kBlock)
            for (int k = 0; k < kBlock; ++k) {
                // A NaN or infinity would stick in the running range.
                const double v = std::isfinite(page[j + k]) ? page[j + k] : high[k];
                high[k] = v > high[k] ? v : high[k];
                const double w = std::isfinite(page[j + k]) ? page[j + k] : low[k];
                low[k] = w < low[k] ? w : low[k];
            }
        for (; j < end; ++j)
            if (std::isfinite(page[j])) {
                high[0] = page[j] > high[0] ? page[j] : high[0];
                low[0] = page[j] < low[0] ? page[j] : low[0];
            }
    }
    for (int j = 0; j < kBlock; ++j) {
        FMaxValue = high[j] > FMaxValue ? high[j] : FMaxValue;
        FMinValue = low[j] < FMinValue ? low[j] : FMinValue;
    }
    // The envelopes are counted again when a drawing first reads them.
    if (n > 0)
        MarkStale(0, n - 1);
}

class TQVCurves : public TQVPersistent {
public:
    // chartPoints answers the chart's point count, to which Add sizes new
    // curves; without it Add sizes them to 0 points.
    explicit TQVCurves(std::function<int()> chartPoints = {});
    ~TQVCurves() override;

    int Count() const { return static_cast<int>(FItems.size()); }
    TQVCurve *Items(int i) const;
    TQVCurve *Add();
    // A curve without points whatever the chart's count, for FillNewValuesBy
    // to size and fill; until then it reads as zeros.
    TQVCurve *AddUnsized();
    void Delete(int i);
    void Clear();
    int SelectedIndex() const;
    void SetSelectedIndex(int v);

    TQVNotifyEvent OnSelectChange;

private:
    TQVCurve *Append(int points);

    std::function<int()> FChartPoints;
    std::vector<std::unique_ptr<TQVCurve>> FItems;
};
