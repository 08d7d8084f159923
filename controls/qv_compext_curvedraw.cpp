#include "controls/qv_compext_curvedraw.h"

#include <algorithm>
#include <cmath>

namespace {

// Collects separate lines and hands them to the canvas in batches.
class TLineBatch {
public:
    explicit TLineBatch(qv::ICanvas &canvas) : FCanvas(canvas) { FPoints.reserve(2 * Capacity); }
    ~TLineBatch() { Flush(); }
    void Add(int x1, int y1, int x2, int y2)
    {
        FPoints.push_back({x1, y1});
        FPoints.push_back({x2, y2});
        if (FPoints.size() >= 2 * Capacity)
            Flush();
    }
    void Flush()
    {
        if (!FPoints.empty())
            FCanvas.Lines(FPoints.data(), static_cast<int>(FPoints.size() / 2));
        FPoints.clear();
    }

private:
    static constexpr size_t Capacity = 8192;
    qv::ICanvas &FCanvas;
    std::vector<qv::TCanvasPoint> FPoints;
};

// Every segment as it comes.
class TPlainSink {
public:
    explicit TPlainSink(TLineBatch &batch) : FBatch(batch) {}
    void Add(int x1, int y1, int x2, int y2) { FBatch.Add(x1, y1, x2, y2); }
    void Finish() {}

private:
    TLineBatch &FBatch;
};

// Vertical segments of one column merge into one run while they touch; the
// union of pixels is the same as drawing each of them.
class TColumnSink {
public:
    explicit TColumnSink(TLineBatch &batch) : FBatch(batch) {}
    void Add(int x1, int y1, int x2, int y2)
    {
        if (x1 != x2) {
            FBatch.Add(x1, y1, x2, y2);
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
            FBatch.Add(FX, FLo, FX, FHi);
        FActive = false;
    }

private:
    TLineBatch &FBatch;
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

void DrawMarks(qv::ICanvas &canvas, const std::vector<qv::TCanvasPoint> &points, int e)
{
    if (points.empty())
        return;
    canvas.Save();
    canvas.SetPen({0, 1, qv::TCanvasPenStyle::Solid});
    canvas.SetBrush({0, qv::TCanvasBrushStyle::Clear});
    for (const qv::TCanvasPoint &p : points)
        canvas.FrameRect({p.X - e, p.Y - e, p.X + e + 1, p.Y + e + 1});
    canvas.Restore();
}

template <class Sink>
void WalkSegments(const TQVCurvePlot &p, Sink &sink, std::vector<qv::TCanvasPoint> *marks)
{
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
                marks->push_back({xa, static_cast<int>(ya)});
                marks->push_back({xb, static_cast<int>(yb)});
            }
        } else {
            TQVSegment s;
            if (ClipCurveSegment(p.View, p.Coord.Top, p.Coord.Bottom, xa, ya, a, xb, yb, b, s)) {
                thin.Add(s.X1, s.Y1, s.X2, s.Y2);
                if (marks && s.Mark1)
                    marks->push_back({s.X1, s.Y1});
                if (marks && s.Mark2)
                    marks->push_back({s.X2, s.Y2});
            }
        }
        a = b;
        ya = yb;
        xa = xb;
        aIn = bIn;
    }
    sink.Finish();
}

} // namespace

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

void DrawCurvePlot(qv::ICanvas &canvas, const TQVCurvePlot &p)
{
    if (!p.Curve || !p.PixelX || p.To - p.From <= 0 || !ValueRangeUsable(p.View))
        return;
    if (p.From < p.View.XFrom || p.To > p.View.XTo || p.To >= p.Curve->PointCount())
        return;
    TLineBatch batch(canvas);
    std::vector<qv::TCanvasPoint> marks;
    std::vector<qv::TCanvasPoint> *markList = p.PointMarks ? &marks : nullptr;
    bool dense = p.ReduceDense && !p.PointMarks && p.To - p.From > p.Coord.Width();
    if (dense) {
        TColumnSink sink(batch);
        WalkSegments(p, sink, markList);
    } else {
        TPlainSink sink(batch);
        WalkSegments(p, sink, markList);
    }
    batch.Flush();
    DrawMarks(canvas, marks, p.MarkExtent);
}
