#include "controls/qv_compext_curvedraw.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

namespace {

// Records what a curve draws; painted later in curve order.
class TRecorder {
public:
    explicit TRecorder(TQVCurvePicture &pic) : FPic(pic) {}
    void Add(int x1, int y1, int x2, int y2)
    {
        FPic.Lines.push_back({x1, y1});
        FPic.Lines.push_back({x2, y2});
    }
    // A vertical line at x from lo to hi, lo <= hi.
    void AddRun(int x, int lo, int hi) { FPic.Runs.push_back({x, lo, x + 1, hi + 1}); }

private:
    TQVCurvePicture &FPic;
};

// Every segment as it comes.
class TPlainSink {
public:
    explicit TPlainSink(TRecorder &out) : FOut(out) {}
    void Add(int x1, int y1, int x2, int y2) { FOut.Add(x1, y1, x2, y2); }
    void Finish() {}

private:
    TRecorder &FOut;
};

// Vertical segments of one column merge into one run while they touch; the
// union of pixels is the same as drawing each of them.
class TColumnSink {
public:
    explicit TColumnSink(TRecorder &out) : FOut(out) {}
    void Add(int x1, int y1, int x2, int y2)
    {
        if (x1 != x2) {
            FOut.Add(x1, y1, x2, y2);
            return;
        }
        int lo = std::min(y1, y2), hi = std::max(y1, y2);
        if (FActive && FX == x1 && lo <= FHi + 1 && hi >= FLo - 1) {
            FLo = std::min(FLo, lo);
            FHi = std::max(FHi, hi);
            return;
        }
        Finish();
        FActive = true;
        FX = x1;
        FLo = lo;
        FHi = hi;
    }
    void Finish()
    {
        if (FActive)
            FOut.AddRun(FX, FLo, FHi);
        FActive = false;
    }

private:
    TRecorder &FOut;
    bool FActive = false;
    int FX = 0, FLo = 0, FHi = 0;
};

// The thinning of DrawCurveRes: a segment that ends fewer than res pixels
// right of the pending start is held back and joined to the next one.
template <class Sink> class TThinning {
public:
    TThinning(Sink &sink, int res) : FSink(sink), FRes(res) {}
    void Add(int x1, int y1, int x2, int y2)
    {
        if (FRes <= 0) {
            FSink.Add(x1, y1, x2, y2);
            return;
        }
        if (x2 - std::min(FPendX, x1) < FRes) {
            if (!FPending) {
                FPendX = x1;
                FPendY = y1;
                FPending = true;
            }
            return;
        }
        if (FPending)
            FSink.Add(FPendX, FPendY, x2, y2);
        else
            FSink.Add(x1, y1, x2, y2);
        FPendX = FPendY = 0;
        FPending = false;
    }

private:
    Sink &FSink;
    int FRes;
    int FPendX = 0, FPendY = 0;
    bool FPending = false;
};

// Point marks first to last of one group, with the point-mark pen.
void DrawMarks(qv::ICanvas &canvas, const qv::TCanvasPoint *points, size_t count, int e)
{
    qv::TCanvasPen pen = canvas.Pen();
    canvas.SetPen({0, 1, qv::TCanvasPenStyle::Solid});
    for (size_t i = 0; i < count; ++i) {
        const qv::TCanvasPoint &p = points[i];
        canvas.FrameRect({p.X - e, p.Y - e, p.X + e + 1, p.Y + e + 1});
    }
    canvas.SetPen(pen);
}

template <class Sink>
void WalkSegments(const TQVCurvePlot &p, Sink &sink, TQVCurvePicture *marks)
{
    auto mark = [marks](int x, int y) {
        marks->Marks.push_back({x, y});
        marks->MarkAfter.push_back(static_cast<int>(marks->Lines.size() / 2));
    };
    const TQVCurve &curve = *p.Curve;
    const std::vector<int> &px = *p.PixelX;
    const double ymin = p.View.YMin, ymax = p.View.YMax;
    const double d = ymax - ymin;
    const double bottom = p.Coord.Bottom;
    const double height = static_cast<double>(p.Coord.Bottom) - p.Coord.Top;
    auto value = [&](int j) {
        return curve.PageData(j / TQVCurve::PageSize)[j % TQVCurve::PageSize];
    };
    auto toY = [&](double v) { return bottom - std::trunc((v - ymin) / d * height); };

    TThinning<Sink> thin(sink, p.DrawCurveRes);
    double a = value(p.From);
    double ya = toY(a);
    int xa = px[static_cast<size_t>(p.From - p.View.XFrom)];
    bool aIn = ymin <= a && a <= ymax;
    for (int j = p.From + 1; j <= p.To; ++j) {
        double b = value(j);
        double yb = toY(b);
        int xb = px[static_cast<size_t>(j - p.View.XFrom)];
        bool bIn = ymin <= b && b <= ymax;
        if (aIn && bIn) {
            thin.Add(xa, static_cast<int>(ya), xb, static_cast<int>(yb));
            if (marks) {
                mark(xa, static_cast<int>(ya));
                mark(xb, static_cast<int>(yb));
            }
        } else {
            TQVSegment s;
            if (ClipCurveSegment(p.View, p.Coord.Top, p.Coord.Bottom, xa, ya, a, xb, yb, b, s)) {
                thin.Add(s.X1, s.Y1, s.X2, s.Y2);
                if (marks && s.Mark1)
                    mark(s.X1, s.Y1);
                if (marks && s.Mark2)
                    mark(s.X2, s.Y2);
            }
        }
        a = b;
        ya = yb;
        xa = xb;
        aIn = bIn;
    }
    sink.Finish();
}

// The value range of points from .. to of a curve: the blocks that lie
// wholly inside come from the curve's block ranges, so the cost follows the
// number of blocks, not of points. NaN values are left out and reported.
TQVCurve::TBlockRange RangeOfPoints(const TQVCurve &curve, int from, int to)
{
    TQVCurve::TBlockRange r = TQVCurve::EmptyRange();
    // Points a .. b - 1, all within one page.
    auto scan = [&](int a, int b) {
        TQVCurve::WidenRange(r, curve.PageData(a / TQVCurve::PageSize) + a % TQVCurve::PageSize, b - a);
    };
    constexpr int B = TQVCurve::BlockSize;   // divides the page size
    int j = std::min(to + 1, (from + B - 1) / B * B);
    scan(from, j);
    for (; j + B - 1 <= to; j += B) {
        const TQVCurve::TBlockRange &b = curve.BlockRange(j / B);
        r.HasNaN |= b.HasNaN;
        r.Min = std::min(r.Min, b.Min);
        r.Max = std::max(r.Max, b.Max);
    }
    if (j <= to)
        scan(j, to + 1);
    return r;
}

// The same picture as WalkSegments into a TColumnSink, computed per pixel
// column: a column whose values all lie inside the view needs only their
// minimum and maximum (the pixel mapping is monotonic); other columns fall
// back to segment-by-segment clipping.
template <class Sink> void WalkColumns(const TQVCurvePlot &p, Sink &sink)
{
    const TQVCurve &curve = *p.Curve;
    const double ymin = p.View.YMin, ymax = p.View.YMax;
    const double d = ymax - ymin;
    const double bottom = p.Coord.Bottom;
    const double height = static_cast<double>(p.Coord.Bottom) - p.Coord.Top;
    const int top = p.Coord.Top, bottomI = p.Coord.Bottom;
    auto value = [&](int j) {
        return curve.PageData(j / TQVCurve::PageSize)[j % TQVCurve::PageSize];
    };
    auto toY = [&](double v) { return bottom - std::trunc((v - ymin) / d * height); };
    auto inView = [&](double v) { return ymin <= v && v <= ymax; };
    auto segment = [&](int xa, double a, int xb, double b) {
        double ya = toY(a), yb = toY(b);
        if (inView(a) && inView(b)) {
            sink.Add(xa, static_cast<int>(ya), xb, static_cast<int>(yb));
            return;
        }
        TQVSegment s;
        if (ClipCurveSegment(p.View, top, bottomI, xa, ya, a, xb, yb, b, s))
            sink.Add(s.X1, s.Y1, s.X2, s.Y2);
    };

    // The previous column: its x, its last value and, when all its values
    // lay in view and it held two or more points, its run of rows.
    struct TColumn {
        int X = 0;
        double Last = 0;
        bool HasRun = false;
        int Lo = 0, Hi = 0;
    };
    TQVColumnTable own;
    const TQVColumnTable *table = p.Columns;
    if (!table || table->From > p.From || table->To < p.To) {
        own = DenseColumnTable(p.View, p.Coord, p.From, p.To);
        table = &own;
    }
    // The data of a column a few columns ahead is fetched while this one is
    // drawn: a long curve does not fit the caches, and every column starts
    // somewhere else in it.
    constexpr size_t kAhead = 16;
    constexpr int B = TQVCurve::BlockSize;
    auto valueAt = [&](int i) { return curve.PageData(i / TQVCurve::PageSize) + i % TQVCurve::PageSize; };
    auto prefetch = [&](int from, int to) {
        // The partly covered blocks at both ends (two cache lines each at
        // most) and the ranges of the blocks between.
        if (from > to)
            return;   // no point on that column
        __builtin_prefetch(valueAt(from));
        __builtin_prefetch(valueAt(std::min(from + 8, to)));
        __builtin_prefetch(valueAt(std::max(to - 8, from)));
        __builtin_prefetch(valueAt(to));
        for (int b = from / B + 1; b < to / B; b += 2)
            __builtin_prefetch(curve.BlockRangeSlot(b));
    };
    const std::vector<int> &ends = table->Ends;
    size_t c = 0;
    while (c < ends.size() && ends[c] < p.From)
        ++c;
    bool havePrev = false;
    TColumn prev;
    int j = p.From;
    for (; j <= p.To && c < ends.size(); ++c) {
        if (ends[c] < j)
            continue;   // no point falls on this pixel column
        if (c + kAhead < ends.size() && ends[c + kAhead] <= p.To)
            prefetch(ends[c + kAhead - 1] + 1, ends[c + kAhead]);
        TColumn cur;
        cur.X = table->FirstX + static_cast<int>(c);
        const double first = value(j);
        const int k = std::min(ends[c], p.To);
        cur.Last = value(k);
        if (k > j) {
            const TQVCurve::TBlockRange r = RangeOfPoints(curve, j, k);
            if (!r.HasNaN && inView(r.Min) && inView(r.Max)) {
                cur.HasRun = true;
                cur.Lo = static_cast<int>(toY(r.Max));
                cur.Hi = static_cast<int>(toY(r.Min));
                sink.Add(cur.X, cur.Lo, cur.X, cur.Hi);
            } else {
                for (int i = j; i < k; ++i)
                    segment(cur.X, value(i), cur.X, value(i + 1));
            }
        }
        if (havePrev) {
            // The step between columns adds no pixel when both runs already
            // cover every row it could touch.
            bool covered = false;
            if (prev.HasRun && cur.HasRun && cur.X == prev.X + 1) {
                int ya = static_cast<int>(toY(prev.Last)), yb = static_cast<int>(toY(first));
                int lo = std::min(ya, yb), hi = std::max(ya, yb);
                covered = hi - lo <= 1 ||
                          (prev.Lo <= lo && hi <= prev.Hi && cur.Lo <= lo && hi <= cur.Hi);
            }
            if (!covered)
                segment(prev.X, prev.Last, cur.X, first);
        }
        prev = cur;
        havePrev = true;
        j = k + 1;
    }
    sink.Finish();
}

} // namespace

TQVColumnTable DenseColumnTable(const TQVVisibleRange &v, const TQVRect &r, int from, int to)
{
    TQVColumnTable t;
    t.From = from;
    t.To = to;
    if (to < from)
        return t;
    auto xOf = [&](int i) { return ClampToPixel(PointIndexToPixelXF(v, i, r)); };
    t.FirstX = xOf(from);
    const int lastX = xOf(to);
    t.Ends.reserve(static_cast<size_t>(lastX - t.FirstX) + 1);
    // The last point of each column: estimated from the inverse mapping,
    // checked against xOf (x never decreases with the index) and bisected
    // should the estimate be off.
    const double pointsPerPixel = (static_cast<double>(v.XTo) - v.XFrom) / std::max(r.Width(), 1);
    int j = from;
    for (int x = t.FirstX; x <= lastX; ++x) {
        if (j > to || xOf(j) != x) {
            t.Ends.push_back(j - 1);   // no point on this column
            continue;
        }
        double guess = v.XFrom + std::floor((x + 1.0 - r.Left) * pointsPerPixel) - 1;
        int k = static_cast<int>(std::clamp(guess, static_cast<double>(j), static_cast<double>(to)));
        if (!(xOf(k) == x && (k == to || xOf(k + 1) != x))) {
            int lo = j, hi = to;
            while (lo < hi) {
                int mid = lo + (hi - lo + 1) / 2;
                if (xOf(mid) == x)
                    lo = mid;
                else
                    hi = mid - 1;
            }
            k = lo;
        }
        t.Ends.push_back(k);
        j = k + 1;
    }
    return t;
}

std::vector<int> VisiblePixelX(const TQVVisibleRange &v, const TQVRect &r)
{
    std::vector<int> out;
    if (v.XTo < v.XFrom)
        return out;
    out.reserve(static_cast<size_t>(v.XTo - v.XFrom) + 1);
    for (int i = v.XFrom; i <= v.XTo; ++i)
        out.push_back(ClampToPixel(PointIndexToPixelXF(v, i, r)));
    return out;
}

namespace {

bool IsDense(const TQVCurvePlot &p)
{
    return p.ReduceDense && !p.PointMarks && p.To - p.From > p.Coord.Width();
}

} // namespace

bool TracesByColumns(const TQVCurvePlot &p)
{
    // Thinning compares against a pending start that is 0 after every drawn
    // segment, so it never holds back a segment right of x = res.
    return IsDense(p) && (p.DrawCurveRes <= 0 || p.DrawCurveRes <= p.Coord.Left);
}

void TraceCurvePlot(const TQVCurvePlot &p, TQVCurvePicture &pic)
{
    pic = {};
    if (!p.Curve || p.To - p.From <= 0 || !ValueRangeUsable(p.View))
        return;
    if (p.From < p.View.XFrom || p.To > p.View.XTo || p.To >= p.Curve->PointCount())
        return;
    TRecorder rec(pic);
    if (TracesByColumns(p)) {
        TColumnSink sink(rec);
        WalkColumns(p, sink);
        return;
    }
    if (!p.PixelX)
        return;
    TQVCurvePicture *marks = p.PointMarks ? &pic : nullptr;
    if (IsDense(p)) {
        TColumnSink sink(rec);
        WalkSegments(p, sink, marks);
    } else {
        TPlainSink sink(rec);
        WalkSegments(p, sink, marks);
    }
}

void PaintCurvePicture(qv::ICanvas &canvas, const TQVCurvePicture &pic, int markExtent)
{
    qv::TCanvasPen pen = canvas.Pen();
    size_t drawn = 0;   // lines
    auto linesUpTo = [&](size_t n) {
        if (n > drawn)
            canvas.Lines(pic.Lines.data() + 2 * drawn, static_cast<int>(n - drawn));
        drawn = n;
    };
    for (size_t k = 0; k < pic.Marks.size();) {
        size_t end = k;
        while (end < pic.Marks.size() && pic.MarkAfter[end] == pic.MarkAfter[k])
            ++end;
        linesUpTo(static_cast<size_t>(pic.MarkAfter[k]));
        DrawMarks(canvas, pic.Marks.data() + k, end - k, markExtent);
        k = end;
    }
    linesUpTo(pic.Lines.size() / 2);
    if (!pic.Runs.empty()) {
        if (pen.Width <= 1 && pen.Style == qv::TCanvasPenStyle::Solid) {
            // A solid one-pixel vertical line is a one-pixel-wide rectangle,
            // which canvases fill far faster.
            qv::TCanvasBrush brush = canvas.Brush();
            canvas.SetBrush({pen.Color, qv::TCanvasBrushStyle::Solid});
            canvas.FillRects(pic.Runs.data(), static_cast<int>(pic.Runs.size()));
            canvas.SetBrush(brush);
        } else {
            std::vector<qv::TCanvasPoint> lines;
            lines.reserve(2 * pic.Runs.size());
            for (const qv::TCanvasRect &r : pic.Runs) {
                lines.push_back({r.Left, r.Top});
                lines.push_back({r.Left, r.Bottom - 1});
            }
            canvas.Lines(lines.data(), static_cast<int>(pic.Runs.size()));
        }
    }
}

void DrawCurvePlot(qv::ICanvas &canvas, const TQVCurvePlot &plot)
{
    TQVCurvePicture pic;
    TraceCurvePlot(plot, pic);
    PaintCurvePicture(canvas, pic, plot.MarkExtent);
}

void DrawCurvePlots(qv::ICanvas &canvas, const std::vector<TQVCurvePlot> &plots,
                    const std::vector<qv::TCanvasPen> &pens)
{
    std::vector<TQVCurvePicture> pics(plots.size());
    // The work: points, or pixel columns for the plots traced by column.
    long long total = 0;
    for (const TQVCurvePlot &p : plots)
        total += TracesByColumns(p) ? p.Coord.Width() : p.To - p.From;
    // Tracing reads only the curves; large charts use a few threads for it.
    unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    if (total < 200000 || plots.size() < 2)
        workers = 1;
    // One column table for the curves traced by column over the same view.
    const TQVCurvePlot *model = nullptr;
    int from = 0, to = -1;
    auto sameView = [](const TQVCurvePlot &a, const TQVCurvePlot &b) {
        return a.View.XFrom == b.View.XFrom && a.View.XTo == b.View.XTo && a.Coord.Left == b.Coord.Left &&
               a.Coord.Right == b.Coord.Right;
    };
    for (const TQVCurvePlot &p : plots) {
        if (!TracesByColumns(p) || (model && !sameView(*model, p)))
            continue;
        from = model ? std::min(from, p.From) : p.From;
        to = model ? std::max(to, p.To) : p.To;
        model = &p;
    }
    TQVColumnTable columns;
    if (model)
        columns = DenseColumnTable(model->View, model->Coord, from, to);
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < plots.size();) {
            try {
                TQVCurvePlot plot = plots[i];
                if (model && sameView(*model, plot))
                    plot.Columns = &columns;
                TraceCurvePlot(plot, pics[i]);
            } catch (...) {
                pics[i] = {};   // out of memory: that curve is left out
            }
        }
    };
    std::vector<std::thread> threads;
    try {
        for (unsigned t = 1; t < workers; ++t)
            threads.emplace_back(work);
    } catch (...) {
        // No thread to be had: this one does all the work.
    }
    work();
    for (std::thread &t : threads)
        t.join();
    for (size_t i = 0; i < plots.size(); ++i) {
        canvas.SetPen(pens[i]);
        PaintCurvePicture(canvas, pics[i], plots[i].MarkExtent);
    }
}
