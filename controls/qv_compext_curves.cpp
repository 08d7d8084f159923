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
    return FPages[static_cast<size_t>(i / PageSize)]->Values[static_cast<size_t>(i % PageSize)];
}

void TQVCurve::RecomputeBlock(TPage &page, int block)
{
    TBlockRange r = EmptyRange();
    WidenRange(r, page.Values.data() + static_cast<size_t>(block) * BlockSize, BlockSize);
    page.Ranges[static_cast<size_t>(block)] = r;
}

void TQVCurve::SetValues(int i, double v)
{
    if (!IsValidIndex(i))
        return;
    TPage &page = *FPages[static_cast<size_t>(i / PageSize)];
    double &slot = page.Values[static_cast<size_t>(i % PageSize)];
    const double old = slot;
    slot = v;
    FRevision = NewRevision();
    // The block's range widens at once; a write that may narrow it leaves
    // it to be counted again when it is next read.
    TBlockRange &r = page.Ranges[static_cast<size_t>((i % PageSize) / BlockSize)];
    const bool narrows = std::isnan(old) || (old == r.Min && !(v <= old)) || (old == r.Max && !(v >= old));
    if (narrows) {
        r.Stale = true;
    } else if (std::isnan(v)) {
        r.HasNaN = true;
    } else if (!r.Stale) {
        r.Min = std::min(r.Min, v);
        r.Max = std::max(r.Max, v);
    }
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
    return next.fetch_add(1, std::memory_order_relaxed);
}

void TQVCurve::SetPointCount(int n)
{
    if (n < 0 || n == FPointCount)
        return;
    FRevision = NewRevision();
    if (n == 0) {
        FPages.clear();
        FPointCount = 0;
        FMaxValue = 0;
        FMinValue = 0;
        Changed();
        return;
    }
    size_t pages = static_cast<size_t>(n / PageSize + (n % PageSize > 0 ? 1 : 0));
    FPages.resize(pages);   // frees surplus pages from the end
    for (auto &p : FPages)
        if (!p)
            p = std::make_unique<TPage>();
    int old = FPointCount;
    FPointCount = n;
    if (n > old) {
        if (OnChange) {
            for (int i = old; i < n; ++i)
                SetValues(i, 0);   // each new point notifies like any write
        } else {
            // Nobody to tell: new pages come zeroed, only the old last page's
            // tail may hold values from before a shrink (a curve without
            // points has no old page).
            const int end = old > 0 ? std::min(n, (old / PageSize + 1) * PageSize) : 0;
            for (int i = old; i < end; ++i) {
                TPage &page = *FPages[static_cast<size_t>(i / PageSize)];
                page.Values[static_cast<size_t>(i % PageSize)] = 0;
                page.Ranges[static_cast<size_t>((i % PageSize) / BlockSize)].Stale = true;
            }
        }
        FMaxValue = std::max(FMaxValue, 0.0);
        FMinValue = std::min(FMinValue, 0.0);
    } else {
        RecomputeRange();
    }
    Changed();
}

void TQVCurve::AllocateForFill(int points, int count)
{
    const size_t pages = static_cast<size_t>(points / PageSize + (points % PageSize > 0 ? 1 : 0));
    FPages.resize(pages);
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
    while (!FItems.empty())
        FItems.pop_back();
}

TQVCurve *TQVCurves::Items(int i) const
{
    if (i < 0 || i >= Count())
        return nullptr;
    return FItems[static_cast<size_t>(i)].get();
}

TQVCurve *TQVCurves::Add() { return Append(FChartPoints ? FChartPoints() : 0); }

TQVCurve *TQVCurves::AddUnsized() { return Append(0); }

TQVCurve *TQVCurves::Append(int points)
{
    auto curve = std::make_unique<TQVCurve>();
    TQVCurve *c = curve.get();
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
    if (FItems.empty() || v >= Count())
        return;
    for (int i = 0; i < Count(); ++i) {
        TQVCurve &c = *FItems[static_cast<size_t>(i)];
        c.SetSelected(v >= 0 && i == v && c.Selectable);
    }
    if (!OnSelectChange)
        return;
    try {
        OnSelectChange(this);
    } catch (...) {
    }
}
