#include "controls/qv_compext_curvedraw.h"

#include "controls/qv_compext_tracehelpers.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>

namespace {

// Records what a curve draws; painted later in curve order.
class TRecorder {
public:
    TRecorder(TQVCurvePicture &pic, bool wide) : FPic(pic), FWide(wide) {}
    bool Wide() const { return FWide; }
    void Add(int x1, int y1, int x2, int y2, qv::TCanvasRows covered = {})
    {
        FPic.Lines.push_back({x1, y1});
        FPic.Lines.push_back({x2, y2});
        if (FWide)
            FPic.Covered.push_back(covered);
    }
    // A vertical line at x from lo to hi, lo <= hi.
    void AddRun(int x, int lo, int hi)
    {
        if (FWide)
            Add(x, lo, x, hi);
        else
            FPic.Runs.push_back({x, lo, x + 1, hi + 1});
    }

private:
    TQVCurvePicture &FPic;
    bool FWide;
};

// Every segment as it comes.
class TPlainSink {
public:
    explicit TPlainSink(TRecorder &out) : FOut(out) {}
    void Add(int x1, int y1, int x2, int y2, qv::TCanvasRows covered = {}) { FOut.Add(x1, y1, x2, y2, covered); }
    void Finish() {}

private:
    TRecorder &FOut;
};

// Vertical segments of one column merge into one run while they touch; the
// union of pixels is the same as drawing each of them. A wider pen's
// segments merge only where they overlap or meet: its line ends are round,
// so two segments a row apart leave a notch between them that one line
// over both would fill.
class TColumnSink {
public:
    explicit TColumnSink(TRecorder &out) : FOut(out), FGap(out.Wide() ? 0 : 1) {}
    void Add(int x1, int y1, int x2, int y2, qv::TCanvasRows covered = {})
    {
        if (x1 != x2) {
            FOut.Add(x1, y1, x2, y2, covered);
            return;
        }
        int lo = std::min(y1, y2), hi = std::max(y1, y2);
        if (FActive && FX == x1 && lo <= FHi + FGap && hi >= FLo - FGap) {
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
    // A column's whole run, lo <= hi: recorded as it is (runs are pixels,
    // so the order they come in does not matter).
    void Run(int x, int lo, int hi) { FOut.AddRun(x, lo, hi); }
    bool Wide() const { return FOut.Wide(); }

private:
    TRecorder &FOut;
    const int FGap;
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

// The range of the whole envelope entries over points from .. end - 1, both
// multiples of the block size: the coarsest entries that fit, so the cost
// follows the levels, not the points.
TQVCurve::TBlockRange EnvelopeRange(const TQVCurve &curve, int from, int end)
{
    TQVCurve::TBlockRange r = TQVCurve::EmptyRange();
    constexpr int B = TQVCurve::BlockSize;
    if (end - from < B * B) {
        // Level 0 alone: the entries of a page lie side by side. The range
        // is kept in registers, without a branch but for stale entries.
        double lo = r.Min, hi = r.Max;
        bool nan = false;
        for (int b = from / B, last = end / B; b < last;) {
            const TQVCurve::TBlockRange *e = curve.LevelSlot(0, b);
            for (const int stop = std::min(last, (b / TQVCurve::BlocksPerPage + 1) * TQVCurve::BlocksPerPage);
                 b < stop; ++b, ++e) {
                const TQVCurve::TBlockRange &s = e->Stale ? curve.LevelRange(0, b) : *e;
                nan |= s.HasNaN;
                lo = s.Min < lo ? s.Min : lo;
                hi = hi < s.Max ? s.Max : hi;
            }
        }
        r.Min = lo;
        r.Max = hi;
        r.HasNaN = nan;
        return r;
    }
    constexpr int kBits = 4;   // log2 of the block size, the fan-out of the levels
    static_assert(TQVCurve::BlockSize == 1 << kBits);
    auto take = [&](int level, long long i) {
        TQVCurve::WidenRange(r, curve.LevelRange(level, static_cast<int>(i >> (kBits * (level + 1)))));
    };
    long long i = from;
    // Up: entries of each level until the point is aligned to the next
    // level, while an entry of the next level still fits.
    int level = 0;
    for (;;) {
        const long long span = TQVCurve::LevelSpan(level), up = span << kBits;
        for (; (i & (up - 1)) != 0 && i + span <= end; i += span)
            take(level, i);
        if (level + 1 >= curve.Levels() || (i & (up - 1)) != 0 || i + up > end)
            break;
        ++level;
    }
    // Down: what fits of each level, coarsest first.
    for (; level >= 0; --level)
        for (const long long span = TQVCurve::LevelSpan(level); i + span <= end; i += span)
            take(level, i);
    return r;
}

// The same picture as WalkSegments into a TColumnSink, computed per pixel
// column: a column whose values all lie inside the view needs only the
// rows of their minimum and maximum (the pixel mapping is monotonic), which
// come from the envelopes; the points themselves are read only where an
// envelope entry reaches past the column and could change its pixels.
// Other columns fall back to segment-by-segment clipping.
template <class Sink> class TColumnWalk {
public:
    TColumnWalk(const TQVCurvePlot &p, Sink &sink)
        : P(p), Curve(*p.Curve), Out(sink), YMin(p.View.YMin), YMax(p.View.YMax), D(YMax - YMin),
          Bottom(p.Coord.Bottom), Height(static_cast<double>(p.Coord.Bottom) - p.Coord.Top), Scale(Height / D)
    {
    }
    void Walk(const TQVColumnTable &table);

private:
    static constexpr int B = TQVCurve::BlockSize;
    // A column's points and, when all of them lay in view and it held two
    // or more, its run of rows.
    struct TColumn {
        int X = 0;
        int First = 0, Last = 0;
        bool HasRun = false;
        int Lo = 0, Hi = 0;
        // The run was counted from whole blocks, and the block of its first
        // (last) point lies within it, drawable.
        bool HeadIn = false, TailIn = false;
    };
    // The rows of a level-0 entry, when it is drawable.
    struct TBlockRows {
        int Block = -1;
        bool Drawable = false;
        int Lo = 0, Hi = 0;
    };

    double Value(int i) const { return Curve.PageData(i / TQVCurve::PageSize)[i % TQVCurve::PageSize]; }
    double ToY(double v) const { return Bottom - std::trunc((v - YMin) / D * Height); }
    // ToY of a value in view. A product with the scale differs from ToY's
    // quotient by a few units of the last place only, so it truncates the
    // same unless it lies next to a whole row; there the division decides.
    // (In view, the product lies within 0 .. Height.)
    int Row(double v) const
    {
        const double q = (v - YMin) * Scale;
        const int t = static_cast<int>(q);   // truncates
        const double f = q - t;
        if (f > Slack && 1 - f > Slack)
            return P.Coord.Bottom - t;
        return static_cast<int>(ToY(v));
    }
    bool InView(double v) const { return YMin <= v && v <= YMax; }
    // No NaN and every value in view: its rows are those of its ends.
    bool Drawable(const TQVCurve::TBlockRange &r) const { return !r.HasNaN && InView(r.Min) && InView(r.Max); }
    // Block b's rows; a column's tail, the next one's head and the step
    // between them ask for the same block, in turn with the column's other
    // end: the last two blocks asked for are kept.
    const TBlockRows &RowsOf(int b);
    void Segment(int xa, double a, int xb, double b, qv::TCanvasRows covered = {});
    // The run of column c, or HasRun false when it needs segments.
    void Trace(TColumn &c);
    // The step from the previous column to this one.
    void Join(const TColumn &prev, const TColumn &cur);
    void JoinWide(const TColumn &prev, const TColumn &cur);

    const TQVCurvePlot &P;
    const TQVCurve &Curve;
    Sink &Out;
    const double YMin, YMax, D, Bottom, Height, Scale;
    const double Slack = 1e-9 * (1 + Height);   // the product's error, with room to spare
    // Rows a wide pen's step may reach beyond its ends (its round ends).
    const int Reach = P.PenWidth / 2 + 1;
    TBlockRows Rows[2];
    int Recent = 0;   // the slot asked for last
};

template <class Sink> auto TColumnWalk<Sink>::RowsOf(int b) -> const TBlockRows &
{
    if (Rows[Recent].Block == b)
        return Rows[Recent];
    Recent ^= 1;
    TBlockRows &rows = Rows[Recent];
    if (rows.Block != b) {
        const TQVCurve::TBlockRange &e = Curve.BlockRange(b);
        rows.Block = b;
        rows.Drawable = Drawable(e);
        if (rows.Drawable) {
            rows.Lo = Row(e.Max);
            rows.Hi = Row(e.Min);
        }
    }
    return rows;
}

template <class Sink>
void TColumnWalk<Sink>::Segment(int xa, double a, int xb, double b, qv::TCanvasRows covered)
{
    const double ya = ToY(a), yb = ToY(b);
    if (InView(a) && InView(b)) {
        Out.Add(xa, static_cast<int>(ya), xb, static_cast<int>(yb), covered);
        return;
    }
    TQVSegment s;
    if (ClipCurveSegment(P.View, P.Coord.Top, P.Coord.Bottom, xa, ya, a, xb, yb, b, s))
        Out.Add(s.X1, s.Y1, s.X2, s.Y2, covered);
}

template <class Sink> void TColumnWalk<Sink>::Trace(TColumn &c)
{
    const int j = c.First, k = c.Last;
    if (k <= j)
        return;
    TQVCurve::TBlockRange r = TQVCurve::EmptyRange();
    auto scan = [&](int a, int b) {   // points a .. b - 1, within one block
        TQVCurve::WidenRange(r, Curve.PageData(a / TQVCurve::PageSize) + a % TQVCurve::PageSize, b - a);
    };
    // Whole blocks from mid to end; partial blocks at the head and the tail.
    const int mid = (j + B - 1) / B * B, end = (k + 1) / B * B;
    if (mid >= end) {
        // No whole block: the points lie in one block or two.
        scan(j, std::min(k + 1, mid));
        if (mid <= k)
            scan(mid, k + 1);
        c.HasRun = Drawable(r);
        if (c.HasRun) {
            c.Lo = Row(r.Max);
            c.Hi = Row(r.Min);
        }
    } else {
        r = EnvelopeRange(Curve, mid, end);
        c.HasRun = Drawable(r);
        if (c.HasRun) {
            // A partial block whose rows lie within the rows of the whole
            // ones adds no pixel; otherwise its points count.
            c.Lo = Row(r.Max);
            c.Hi = Row(r.Min);
            const double max = r.Max, min = r.Min;
            auto partial = [&](int a, int b) {
                const TBlockRows &e = RowsOf(a / B);
                const bool in = e.Drawable && c.Lo <= e.Lo && e.Hi <= c.Hi;
                if (!in)
                    scan(a, b);
                return in;
            };
            c.HeadIn = j == mid || partial(j, mid);
            c.TailIn = end > k || partial(end, k + 1);
            c.HasRun = Drawable(r);
            if (c.HasRun && r.Max != max)
                c.Lo = Row(r.Max);
            if (c.HasRun && r.Min != min)
                c.Hi = Row(r.Min);
        }
    }
    if (!c.HasRun) {
        for (int i = j; i < k; ++i)
            Segment(c.X, Value(i), c.X, Value(i + 1));
        return;
    }
    Out.Run(c.X, c.Lo, c.Hi);
}

template <class Sink> void TColumnWalk<Sink>::Join(const TColumn &prev, const TColumn &cur)
{
    if (Out.Wide()) {
        JoinWide(prev, cur);
        return;
    }
    // The step adds no pixel when both runs already cover every row it
    // could touch: first judged by the rows of the two points' blocks,
    // then, when those cannot tell, by the points.
    const bool neighbours = prev.HasRun && cur.HasRun && cur.X == prev.X + 1;
    auto covered = [&](int lo, int hi) {
        return hi - lo <= 1 || (prev.Lo <= lo && hi <= prev.Hi && cur.Lo <= lo && hi <= cur.Hi);
    };
    if (neighbours && prev.Last / B == cur.First / B) {
        // Both runs were found to hold the block already.
        if (prev.TailIn && cur.HeadIn)
            return;
        // (Only worth it when the points were not read for the runs.)
        if (prev.Last - prev.First >= 2 * B) {
            const TBlockRows &e = RowsOf(cur.First / B);
            if (e.Drawable && covered(e.Lo, e.Hi))
                return;
        }
    }
    const double a = Value(prev.Last), b = Value(cur.First);
    if (neighbours) {
        const int ya = Row(a), yb = Row(b);
        if (covered(std::min(ya, yb), std::max(ya, yb)))
            return;
    }
    Segment(prev.X, a, cur.X, b);
}

template <class Sink> void TColumnWalk<Sink>::JoinWide(const TColumn &prev, const TColumn &cur)
{
    // A wide pen's runs draw their rows max(Lo) .. min(Hi) - 1 at full
    // width, which holds every pixel a step between neighbouring columns
    // draws in those rows: the step is drawn in its other rows only, and
    // not at all when all its rows, round ends included, lie there.
    const bool neighbours = prev.HasRun && cur.HasRun && cur.X == prev.X + 1;
    qv::TCanvasRows both;
    if (neighbours)
        both = {std::max(prev.Lo, cur.Lo), std::min(prev.Hi, cur.Hi)};
    auto inside = [&](int lo, int hi) { return both.Top <= lo - Reach && hi + Reach < both.Bottom; };
    if (neighbours && prev.Last / B == cur.First / B &&
        ((prev.TailIn && cur.HeadIn) || prev.Last - prev.First >= 2 * B)) {
        const TBlockRows &e = RowsOf(cur.First / B);
        if (e.Drawable && inside(e.Lo, e.Hi))
            return;
    }
    const double a = Value(prev.Last), b = Value(cur.First);
    if (neighbours) {
        const int ya = Row(a), yb = Row(b);
        if (inside(std::min(ya, yb), std::max(ya, yb)))
            return;
    }
    Segment(prev.X, a, cur.X, b, both);
}

template <class Sink> void TColumnWalk<Sink>::Walk(const TQVColumnTable &table)
{
    const std::vector<int> &ends = table.Ends;
    size_t c = 0;
    while (c < ends.size() && ends[c] < P.From)
        ++c;
    // The block at the end of a column a few columns ahead, and its
    // envelope entry, are fetched while this one is drawn: a long curve
    // does not fit the caches. (Written out here: GCC drops a prefetch
    // inside a lambda whose result goes unused.)
    constexpr size_t kAhead = 16;
    bool havePrev = false;
    TColumn prev;
    for (int j = P.From; j <= P.To && c < ends.size(); ++c) {
        if (ends[c] < j)
            continue;   // no point falls on this pixel column
        if (c + kAhead < ends.size() && ends[c + kAhead] <= P.To && ends[c + kAhead] >= 0) {
            const int ahead = ends[c + kAhead];
            const double *block = Curve.PageData(ahead / TQVCurve::PageSize) + ahead % TQVCurve::PageSize - ahead % B;
            __builtin_prefetch(block);
            __builtin_prefetch(block + B / 2);
            __builtin_prefetch(block + B - 1);
            // The column's level-0 entries, which lie side by side within a page.
            const char *last = reinterpret_cast<const char *>(Curve.LevelSlot(0, ahead / B));
            const int before = ends[c + kAhead - 1];
            if (before >= 0 && before / TQVCurve::PageSize == ahead / TQVCurve::PageSize)
                for (const char *e = last - (ahead / B - before / B) * sizeof(TQVCurve::TBlockRange); e < last; e += 64)
                    __builtin_prefetch(e);
            __builtin_prefetch(last);
        }
        TColumn cur;
        cur.X = table.FirstX + static_cast<int>(c);
        cur.First = j;
        cur.Last = std::min(ends[c], P.To);
        Trace(cur);
        if (havePrev)
            Join(prev, cur);
        prev = cur;
        havePrev = true;
        j = cur.Last + 1;
    }
    Out.Finish();
}

template <class Sink> void WalkColumns(const TQVCurvePlot &p, Sink &sink)
{
    const TQVColumnTable *table = p.Columns;
    TQVColumnTable own;
    if (!table || table->From > p.From || table->To < p.To) {
        own = DenseColumnTable(p.View, p.Coord, p.From, p.To);
        table = &own;
    }
    TColumnWalk<Sink>(p, sink).Walk(*table);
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
    return p.ReduceDense && p.SolidPen && !p.PointMarks && p.To - p.From > p.Coord.Width();
}

bool WidePen(const TQVCurvePlot &p)
{
    return p.SolidPen && p.PenWidth > 1;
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
    // Cleared, not freed: a redraw reuses the buffers.
    pic.Lines.clear();
    pic.Covered.clear();
    pic.Runs.clear();
    pic.Tiled = false;
    pic.Marks.clear();
    pic.MarkAfter.clear();
    if (!p.Curve || p.To - p.From <= 0 || !ValueRangeUsable(p.View))
        return;
    if (p.From < p.View.XFrom || p.To > p.View.XTo || p.To >= p.Curve->PointCount())
        return;
    TRecorder rec(pic, WidePen(p));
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

void TileCurvePicture(const qv::ICanvasLineTiler &tiler, const qv::TCanvasPen &pen, TQVCurvePicture &pic)
{
    if (pic.Tiled || !pic.Marks.empty() || pic.Lines.empty() || !pic.Runs.empty())
        return;
    thread_local std::vector<qv::TCanvasPoint> rest;
    rest.clear();
    const bool covered = pic.Covered.size() == pic.Lines.size() / 2;
    if (!tiler.Tile(pen, pic.Lines.data(), covered ? pic.Covered.data() : nullptr,
                    static_cast<int>(pic.Lines.size() / 2), pic.Runs, rest))
        return;
    pic.Lines.swap(rest);
    pic.Covered.clear();
    pic.Tiled = true;
}

void PaintCurvePicture(qv::ICanvas &canvas, const TQVCurvePicture &pic, int markExtent)
{
    qv::TCanvasPen pen = canvas.Pen();
    if (pic.Tiled) {
        qv::TCanvasBrush brush = canvas.Brush();
        canvas.SetBrush({pen.Color, qv::TCanvasBrushStyle::Solid});
        canvas.FillRects(pic.Runs.data(), static_cast<int>(pic.Runs.size()));
        canvas.SetBrush(brush);
        canvas.Lines(pic.Lines.data(), static_cast<int>(pic.Lines.size() / 2));
        return;
    }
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

namespace {

// The plot traced for the pen it is painted with.
TQVCurvePlot WithPen(TQVCurvePlot plot, const qv::TCanvasPen &pen)
{
    plot.PenWidth = pen.Width;
    plot.SolidPen = pen.Style == qv::TCanvasPenStyle::Solid;
    return plot;
}

} // namespace

void DrawCurvePlot(qv::ICanvas &canvas, const TQVCurvePlot &plot)
{
    TQVCurvePicture pic;
    TraceCurvePlot(WithPen(plot, canvas.Pen()), pic);
    if (const std::shared_ptr<const qv::ICanvasLineTiler> tiler = canvas.LineTiler())
        TileCurvePicture(*tiler, canvas.Pen(), pic);
    PaintCurvePicture(canvas, pic, plot.MarkExtent);
}

namespace {

// Pictures kept from one drawing to the next on each drawing thread, up to
// this many bytes: a redraw writes into the buffers of the last one instead
// of allocating them anew, and so never gives a helper's memory back to the
// system from this thread (which costs every processor the process ran on).
constexpr size_t kKeptPictureBytes = size_t{8} << 20;
thread_local std::vector<TQVCurvePicture> tKeptPictures;

size_t CapacityBytes(const TQVCurvePicture &p)
{
    return p.Lines.capacity() * sizeof(qv::TCanvasPoint) + p.Covered.capacity() * sizeof(qv::TCanvasRows) +
           p.Runs.capacity() * sizeof(qv::TCanvasRect) +
           p.Marks.capacity() * sizeof(qv::TCanvasPoint) + p.MarkAfter.capacity() * sizeof(int);
}

} // namespace

void DrawCurvePlots(qv::ICanvas &canvas, const std::vector<TQVCurvePlot> &given,
                    const std::vector<qv::TCanvasPen> &pens)
{
    std::vector<TQVCurvePlot> plots;
    plots.reserve(given.size());
    for (size_t i = 0; i < given.size(); ++i)
        plots.push_back(WithPen(given[i], pens[i]));
    // Taken, not shared: a nested drawing would find none.
    std::vector<TQVCurvePicture> pics = std::move(tKeptPictures);
    pics.resize(plots.size());
    // The work: points, or pixel columns for the plots traced by column.
    long long total = 0;
    for (const TQVCurvePlot &p : plots)
        total += TracesByColumns(p) ? p.Coord.Width() : p.To - p.From;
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
    // Wide and dashed lines become the rectangles of their pixels while
    // they are traced, so that painting them costs a store a pixel.
    const std::shared_ptr<const qv::ICanvasLineTiler> tiler = canvas.LineTiler();
    // Large charts are traced by the helpers too, while this thread paints
    // the curves in order as they come and traces one itself while the next
    // to paint is not ready.
    std::atomic<size_t> next{0};
    std::vector<std::atomic<bool>> traced(plots.size());
    auto trace = [&](size_t i) {
        try {
            TQVCurvePlot plot = plots[i];
            if (model && sameView(*model, plot))
                plot.Columns = &columns;
            TraceCurvePlot(plot, pics[i]);
            if (tiler)
                TileCurvePicture(*tiler, pens[i], pics[i]);
        } catch (...) {
            pics[i] = {};   // out of memory: that curve is left out
        }
        traced[i].store(true, std::memory_order_release);
        traced[i].notify_all();
    };
    const std::function<void()> share = [&] {
        for (size_t i; (i = next++) < plots.size();)
            trace(i);
    };
    struct THelp {
        TTraceHelpers *Helpers = nullptr;
        void Done()
        {
            if (Helpers)
                Helpers->Withdraw();
            Helpers = nullptr;
        }
        ~THelp() { Done(); }
    } help;
    if (total >= 20000 && plots.size() >= 2 && TTraceHelpers::Shared().Offer(share))
        help.Helpers = &TTraceHelpers::Shared();
    size_t kept = 0;
    for (size_t i = 0; i < plots.size(); ++i) {
        while (!traced[i].load(std::memory_order_acquire)) {
            if (size_t mine = next++; mine < plots.size())
                trace(mine);
            else
                traced[i].wait(false, std::memory_order_acquire);
        }
        canvas.SetPen(pens[i]);
        PaintCurvePicture(canvas, pics[i], plots[i].MarkExtent);
        if (const size_t bytes = CapacityBytes(pics[i]); kept + bytes <= kKeptPictureBytes)
            kept += bytes;
        else
            pics[i] = {};
    }
    help.Done();
    tKeptPictures = std::move(pics);
}
