#include "platform/qv_canvas_linetiler.h"

#include "platform/qv_canvas_qpainter.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace qv {
namespace {

// The pixels of the lines of one pen wider than a pixel or dashed, from
// (0, 0) to (dx, dy), as spans of rows, each taken from the painter drawing
// that line once on a scratch image (its lines do not depend on where they
// lie, away from the device's edge). A dense curve drawn with such a pen is
// a great many short lines, which the painter outlines and fills one by
// one; as the rectangles of their pixels they cost a store a pixel.
struct TRowSpan {
    int16_t Dy, X0, X1;   // columns X0 .. X1 - 1 of row Dy
};

class TPenStamps {
public:
    static constexpr int kMaxDx = 2;
    static constexpr int kMaxDy = 4096;
    static constexpr int kMaxWidth = 100;
    struct TStamp {
        bool Usable = false;       // else left to the painter
        bool OnePerRow = false;    // span k is row Top + k
        int Top = 0, Bottom = 0;   // rows Top .. Bottom - 1
        int Left = 0, Right = 0;   // columns Left .. Right - 1
        std::vector<TRowSpan> Spans;   // by rows
    };
    using TSlot = std::atomic<const TStamp *>;
    // A solid pen's upright line from y1 to y2 (y1 < y2), column by column:
    // column X0 + d holds rows y1 - Above[d] .. y2 + Below[d] - 1, whatever
    // the line's length (the rows between its ends are all alike).
    struct TUpright {
        bool Usable = false;
        int X0 = 0, X1 = 0;
        std::vector<int> Above, Below;
        int MaxAbove = 0, MaxBelow = 0;
    };

    explicit TPenStamps(const TCanvasPen &pen) : FPen(pen)
    {
        if (pen.Style == TCanvasPenStyle::Solid)
            MeasureUpright();
    }
    const TUpright &Upright() const { return FUpright; }
    // |dx| <= kMaxDx, |dy| <= kMaxDy; on any thread. Measured once, on
    // first use; read without a lock after that.
    const TStamp &Get(int dx, int dy)
    {
        std::atomic<TSlot *> &column = FColumns[dx + kMaxDx];
        if (TSlot *row = column.load(std::memory_order_acquire))
            if (const TStamp *s = row[dy + kMaxDy].load(std::memory_order_acquire))
                return *s;
        std::lock_guard<std::mutex> lock(FMeasuring);
        TSlot *row = column.load(std::memory_order_relaxed);
        if (!row) {
            FSlots.emplace_back(new TSlot[2 * kMaxDy + 1]());
            row = FSlots.back().get();
            column.store(row, std::memory_order_release);
        }
        const TStamp *s = row[dy + kMaxDy].load(std::memory_order_relaxed);
        if (!s) {
            FKept.push_back(Measure(dx, dy));
            s = FKept.back().get();
            row[dy + kMaxDy].store(s, std::memory_order_release);
        }
        return *s;
    }

private:
    // The painter's line from (x0, y0) to (x0 + dx, y0 + dy) on a scratch
    // image with room around it; the spans of each row relative to the
    // start go to out. False when the ink reaches the image's edge.
    bool Draw(int dx, int dy, std::vector<TRowSpan> &out) const
    {
        const int m = FPen.Width + 4;
        QImage img(std::abs(dx) + 2 * m + 1, std::abs(dy) + 2 * m + 1, QImage::Format_RGB32);
        img.fill(Qt::white);
        const int x0 = m + (dx < 0 ? -dx : 0), y0 = m + (dy < 0 ? -dy : 0);
        {
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setPen(ToQPen({0, FPen.Width, FPen.Style}));
            p.drawLine(x0, y0, x0 + dx, y0 + dy);
        }
        const int w = img.width(), h = img.height();
        for (int y = 0; y < h; ++y) {
            const auto *line = reinterpret_cast<const uint32_t *>(img.constScanLine(y));
            for (int x = 0; x < w;) {
                if ((line[x] & 0xFFFFFF) != 0) {
                    ++x;
                    continue;
                }
                int end = x;
                while (end < w && (line[end] & 0xFFFFFF) == 0)
                    ++end;
                if (x == 0 || end == w || y == 0 || y == h - 1)
                    return false;   // it might have been cut
                out.push_back({static_cast<int16_t>(y - y0), static_cast<int16_t>(x - x0),
                               static_cast<int16_t>(end - x0)});
                x = end;
            }
        }
        return true;
    }

    std::unique_ptr<TStamp> Measure(int dx, int dy) const
    {
        auto s = std::make_unique<TStamp>();
        if (!Draw(dx, dy, s->Spans)) {
            s->Spans.clear();
            return s;
        }
        s->Usable = true;
        if (s->Spans.empty())
            return s;
        s->Top = s->Spans.front().Dy;
        s->Bottom = s->Spans.back().Dy + 1;
        s->Left = s->Spans.front().X0;
        s->Right = s->Spans.front().X1;
        for (const TRowSpan &r : s->Spans) {
            s->Left = std::min<int>(s->Left, r.X0);
            s->Right = std::max<int>(s->Right, r.X1);
        }
        s->OnePerRow = static_cast<int>(s->Spans.size()) == s->Bottom - s->Top;
        return s;
    }

    // From one upright line long enough for its ends to lie apart; usable
    // only when every column's pixels are one run over the whole body.
    void MeasureUpright()
    {
        const int length = 2 * FPen.Width + 8;
        std::vector<TRowSpan> spans;
        if (!Draw(0, length, spans) || spans.empty())
            return;
        TUpright u;
        u.X0 = spans.front().X0;
        u.X1 = spans.front().X1;
        for (const TRowSpan &r : spans) {
            u.X0 = std::min<int>(u.X0, r.X0);
            u.X1 = std::max<int>(u.X1, r.X1);
        }
        for (int x = u.X0; x < u.X1; ++x) {
            int first = INT_MAX, last = INT_MIN, rows = 0;
            for (const TRowSpan &r : spans)
                if (r.X0 <= x && x < r.X1) {
                    first = std::min<int>(first, r.Dy);
                    last = std::max<int>(last, r.Dy);
                    ++rows;
                }
            if (rows != last - first + 1 || first > 0 || last < length - 1)
                return;
            u.Above.push_back(-first);
            u.Below.push_back(last + 1 - length);
            u.MaxAbove = std::max(u.MaxAbove, u.Above.back());
            u.MaxBelow = std::max(u.MaxBelow, u.Below.back());
        }
        u.Usable = true;
        FUpright = std::move(u);
    }

    const TCanvasPen FPen;
    TUpright FUpright;
    // The stamps by dx, then by dy; each set once.
    std::atomic<TSlot *> FColumns[2 * kMaxDx + 1] = {};
    std::mutex FMeasuring;   // held while one is measured
    std::vector<std::unique_ptr<TSlot[]>> FSlots;
    std::vector<std::unique_ptr<TStamp>> FKept;
};

// The stamps of every pen met so far, by width and style.
TPenStamps &PenStamps(const TCanvasPen &pen)
{
    static std::mutex lock;
    static std::map<std::pair<int, int>, std::unique_ptr<TPenStamps>> pens;
    std::lock_guard<std::mutex> guard(lock);
    std::unique_ptr<TPenStamps> &s = pens[{pen.Width, static_cast<int>(pen.Style)}];
    if (!s)
        s = std::make_unique<TPenStamps>(pen);
    return *s;
}

// Upright lines of a solid pen in neighbouring columns, as a dense curve's
// runs come, turned into one run of rows for each column of pixels: the
// union of the rows that the lines around it reach there, rather than each
// line over the pixels of its neighbours again. A column is made when the
// last line that reaches it has come.
class TUprightColumns {
public:
    static constexpr int kMaxWidth = 128;   // columns of one line, at most

    TUprightColumns(const TPenStamps::TUpright &shape, std::vector<TCanvasRect> &out)
        : FShape(shape), FWidth(shape.X1 - shape.X0), FOut(out)
    {
    }
    ~TUprightColumns() { MakeUpTo(FLast + FShape.X1); }
    // The line at column x over rows y1 .. y2 (y1 < y2).
    void Add(int x, int y1, int y2)
    {
        if (FCount > 0 && x == FLast + 1) {
            MakeUpTo(x + FShape.X0);
        } else {
            if (FCount > 0)
                MakeUpTo(FLast + FShape.X1);
            FCount = 0;
            FNext = x + FShape.X0;
        }
        FLines[x & kMask] = {y1, y2};
        FLast = x;
        FCount = std::min(FCount + 1, FWidth);
    }

private:
    static constexpr int kMask = kMaxWidth - 1;
    struct TRows {
        int Top, Bottom;
    };
    // Columns FNext .. end - 1, every line reaching them known.
    void MakeUpTo(int end)
    {
        for (; FNext < end; ++FNext) {
            // The rows each line reaches in this column, the top in the high
            // half, so that ordering the keys orders the tops.
            uint64_t keys[kMaxWidth + 8];
            int n = 0;
            for (int x = std::max(FLast - FCount + 1, FNext - FShape.X1 + 1),
                     last = std::min(FLast, FNext - FShape.X0);
                 x <= last; ++x) {
                const TRows &l = FLines[x & kMask];
                const size_t d = static_cast<size_t>(FNext - x - FShape.X0);
                keys[n++] = static_cast<uint64_t>(l.Top - FShape.Above[d]) << 32 |
                            static_cast<uint32_t>(l.Bottom + FShape.Below[d]);
            }
            SortKeys(keys, n);
            for (int i = 0; i < n;) {
                const int top = static_cast<int>(keys[i] >> 32);
                int bottom = static_cast<int>(static_cast<uint32_t>(keys[i]));
                for (++i; i < n && static_cast<int>(keys[i] >> 32) <= bottom; ++i)
                    bottom = std::max(bottom, static_cast<int>(static_cast<uint32_t>(keys[i])));
                FOut.push_back({FNext, top, FNext + 1, bottom});
            }
        }
    }
    // A few keys by sorting networks, without branches (their order is
    // random, so branches would be mispredicted); many by insertion.
    static void SortKeys(uint64_t *k, int n)
    {
        auto order = [k](int a, int b) {
            const uint64_t lo = std::min(k[a], k[b]), hi = std::max(k[a], k[b]);
            k[a] = lo;
            k[b] = hi;
        };
        if (n <= 1)
            return;
        if (n == 2) {
            order(0, 1);
        } else if (n <= 4) {
            std::fill(k + n, k + 4, UINT64_MAX);
            order(0, 1), order(2, 3), order(0, 2), order(1, 3), order(1, 2);
        } else if (n <= 8) {
            std::fill(k + n, k + 8, UINT64_MAX);
            order(0, 2), order(1, 3), order(4, 6), order(5, 7);
            order(0, 4), order(1, 5), order(2, 6), order(3, 7);
            order(0, 1), order(2, 3), order(4, 5), order(6, 7);
            order(2, 4), order(3, 5);
            order(1, 4), order(3, 6);
            order(1, 2), order(3, 4), order(5, 6);
        } else {
            std::sort(k, k + n);
        }
    }

    const TPenStamps::TUpright &FShape;
    const int FWidth;
    std::vector<TCanvasRect> &FOut;
    TRows FLines[kMaxWidth];   // the last lines' rows, by column modulo kMaxWidth
    int FCount = 0;            // lines known, in the columns up to FLast
    int FLast = 0;
    int FNext = 0;             // the first column not made
};

static_assert(TPenStamps::kMaxWidth + 1 < TUprightColumns::kMaxWidth);

// The tiling of a 32-bit image of the given size.
class TImageLineTiler final : public ICanvasLineTiler {
public:
    TImageLineTiler(int width, int height) : FWidth(width), FHeight(height) {}
    static bool Tiles(const TCanvasPen &pen)
    {
        return pen.Style != TCanvasPenStyle::Clear && pen.Width <= TPenStamps::kMaxWidth &&
               (pen.Width > 1 || pen.Style != TCanvasPenStyle::Solid);
    }
    bool Tile(const TCanvasPen &pen, const TCanvasPoint *points, const TCanvasRows *covered, int count,
              std::vector<TCanvasRect> &rects, std::vector<TCanvasPoint> &rest) const override
    {
        if (!Tiles(pen))
            return false;
        // Room kept from the device's edge, where the painter might clip.
        constexpr int kM = 2;
        auto inside = [&](int left, int top, int right, int bottom) {
            return left >= kM && top >= kM && right <= FWidth - kM && bottom <= FHeight - kM;
        };
        auto span = [&](int y, int x0, int x1) { rects.push_back({x0, y, x1, y + 1}); };
        TPenStamps &stamps = PenStamps(pen);
        const TPenStamps::TUpright &up = stamps.Upright();
        std::optional<TUprightColumns> columns;
        if (up.Usable)
            columns.emplace(up, rects);
        for (int i = 0; i < count; ++i) {
            const TCanvasPoint &a = points[2 * i], &b = points[2 * i + 1];
            const int dx = b.X - a.X, dy = b.Y - a.Y;
            const TCanvasRows skip = covered ? covered[i] : TCanvasRows{};
            if (dx == 0 && dy != 0 && up.Usable && skip.Top >= skip.Bottom) {
                const int x = a.X, y1 = std::min(a.Y, b.Y), y2 = std::max(a.Y, b.Y);
                if (inside(x + up.X0, y1 - up.MaxAbove, x + up.X1, y2 + up.MaxBelow)) {
                    columns->Add(x, y1, y2);
                    continue;
                }
            } else if (std::abs(dx) <= TPenStamps::kMaxDx && std::abs(dy) <= TPenStamps::kMaxDy) {
                const TPenStamps::TStamp &s = stamps.Get(dx, dy);
                if (s.Usable && inside(a.X + s.Left, a.Y + s.Top, a.X + s.Right, a.Y + s.Bottom)) {
                    const TRowSpan *r = s.Spans.data();
                    const int top = a.Y + s.Top, bottom = a.Y + s.Bottom;
                    if (s.OnePerRow) {
                        // The rows above and below those drawn already.
                        const int upper = std::clamp(skip.Top, top, bottom);
                        const int lower = std::clamp(skip.Bottom, upper, bottom);
                        for (int y = top; y < upper; ++y)
                            span(y, a.X + r[y - top].X0, a.X + r[y - top].X1);
                        for (int y = lower; y < bottom; ++y)
                            span(y, a.X + r[y - top].X0, a.X + r[y - top].X1);
                    } else {
                        for (const TRowSpan &k : s.Spans)
                            if (const int y = a.Y + k.Dy; y < skip.Top || y >= skip.Bottom)
                                span(y, a.X + k.X0, a.X + k.X1);
                    }
                    continue;
                }
            }
            rest.push_back(a);
            rest.push_back(b);
        }
        return true;
    }

private:
    const int FWidth, FHeight;
};

} // namespace

bool ImageLineTilerTakes(const TCanvasPen &pen) { return TImageLineTiler::Tiles(pen); }

std::shared_ptr<const ICanvasLineTiler> MakeImageLineTiler(int width, int height)
{
    return std::make_shared<TImageLineTiler>(width, height);
}

} // namespace qv
