#include "platform/qv_canvas_qpainter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace {

QImage Blank(int w = 60, int h = 40)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

bool IsBlack(const QImage &img, int x, int y)
{
    return (img.pixel(x, y) & 0xFFFFFF) == 0;
}

QRect InkBounds(const QImage &img)
{
    QRect b;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                b |= QRect(x, y, 1, 1);
    return b;
}

} // namespace

TEST(QPainterCanvas, RectanglesExcludeRightAndBottomEdges)
{
    QImage img = Blank();
    {
        QPainter p(&img);
        qv::TQPainterCanvas cv(p, 96, 96);
        cv.SetBrush({0, qv::TCanvasBrushStyle::Solid});
        cv.FillRect({10, 5, 20, 15});
    }
    EXPECT_EQ(InkBounds(img), QRect(10, 5, 10, 10));
    img = Blank();
    {
        QPainter p(&img);
        qv::TQPainterCanvas cv(p, 96, 96);
        cv.SetPen({0, 1, qv::TCanvasPenStyle::Solid});
        cv.FrameRect({10, 5, 20, 15});
    }
    EXPECT_EQ(InkBounds(img), QRect(10, 5, 10, 10));
    EXPECT_FALSE(IsBlack(img, 15, 10));   // an outline only
}

TEST(QPainterCanvas, LinesDrawBothEnds)
{
    QImage img = Blank();
    {
        QPainter p(&img);
        qv::TQPainterCanvas cv(p, 96, 96);
        cv.Line(5, 7, 25, 7);
        cv.Line(30, 3, 30, 20);
    }
    EXPECT_EQ(InkBounds(img), QRect(5, 3, 26, 18));
    EXPECT_TRUE(IsBlack(img, 25, 7));
    EXPECT_TRUE(IsBlack(img, 30, 20));
}

TEST(QPainterCanvas, FillRectsFastPathMatchesThePainter)
{
    const qv::TCanvasRect rects[] = {{3, 2, 4, 30}, {4, 10, 5, 11}, {50, -5, 70, 3}, {-3, 35, 2, 50}, {8, 8, 8, 20}};
    auto draw = [&](bool clip) {
        QImage img = Blank();
        QPainter p(&img);
        if (clip)   // forces the painter's own fill
            p.setClipRect(img.rect());
        qv::TQPainterCanvas cv(p, 96, 96);
        cv.SetBrush({0x3366CC, qv::TCanvasBrushStyle::Solid});
        cv.FillRects(rects, 5);
        p.end();
        return img;
    };
    QImage fast = draw(false), slow = draw(true);
    EXPECT_TRUE(fast == slow);
    EXPECT_EQ(fast.pixel(3, 29) & 0xFFFFFF, 0xCC6633u);   // 0x00BBGGRR in, RGB out
}

TEST(QPainterCanvas, TextByTopLeftCornerAndPixelSize)
{
    QImage img = Blank(300, 120);
    qv::TCanvasTextSize small, big;
    {
        QPainter p(&img);
        qv::TQPainterCanvas cv(p, 288, 288);
        cv.SetFont({QStringLiteral("Arial"), 12});
        small = cv.TextExtent("Hx");
        cv.SetFont({QStringLiteral("Arial"), 36});
        big = cv.TextExtent("Hx");
        cv.TextOut(20, 30, "Hx", false);
    }
    EXPECT_NEAR(big.Height, 3 * small.Height, 3);   // no second scaling by the target's dpi
    QRect ink = InkBounds(img);
    EXPECT_GE(ink.top(), 30);
    EXPECT_LT(ink.top(), 30 + big.Height / 3);
    EXPECT_LE(ink.bottom(), 30 + big.Height);
    EXPECT_GE(ink.left(), 20);
}

// Lines at most one column wide are written from stamps the painter drew
// once; wherever they lie, and near the edges, where the painter draws
// them itself, the pixels must be the painter's own.
TEST(QPainterCanvas, LineStampsMatchThePainter)
{
    std::mt19937 rng(11);
    std::vector<qv::TCanvasPoint> lines;
    auto add = [&](int x, int y, int dx, int dy) {
        lines.push_back({x, y});
        lines.push_back({x + dx, y + dy});
    };
    std::uniform_int_distribution<int> anyX(-2, 41), anyY(-3, 1103);
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -40; dy <= 40; ++dy)
            add(anyX(rng), anyY(rng), dx, dy);
        for (int k = 0; k < 100; ++k)
            add(anyX(rng), anyY(rng), dx, std::uniform_int_distribution<int>(-1100, 1100)(rng));
    }
    for (int k = 0; k < 20; ++k)   // wider ones stay with the painter
        add(anyX(rng), anyY(rng), std::uniform_int_distribution<int>(-30, 30)(rng), anyY(rng) / 4);
    auto draw = [&](size_t first, size_t count, bool clip) {
        QImage img = Blank(40, 1100);
        QPainter p(&img);
        if (clip)   // forces the painter's own lines
            p.setClipRect(img.rect());
        qv::TQPainterCanvas cv(p, 96, 96);
        cv.SetPen({0x3366CC, 1, qv::TCanvasPenStyle::Solid});
        cv.Lines(lines.data() + 2 * first, static_cast<int>(count));
        p.end();
        return img;
    };
    const size_t n = lines.size() / 2;
    for (size_t i = 0; i < n; ++i) {
        ASSERT_TRUE(draw(i, 1, false) == draw(i, 1, true))
            << "line " << lines[2 * i].X << "," << lines[2 * i].Y << " to " << lines[2 * i + 1].X << ","
            << lines[2 * i + 1].Y;
    }
    EXPECT_TRUE(draw(0, n, false) == draw(0, n, true));   // all in one call
}

// Lines of pens wider than a pixel, and dashed ones, are written from the
// pixels the painter drew once for each such line (upright solid ones from
// the columns of one long line): wherever they lie, however long, and near
// the edges, where the painter draws them itself, the pixels must be the
// painter's own, alone and all in one call.
TEST(QPainterCanvas, WideAndDashedLinesMatchThePainter)
{
    using S = qv::TCanvasPenStyle;
    const qv::TCanvasPen pens[] = {{0x3366CC, 2, S::Solid},  {0x3366CC, 3, S::Solid},      {0x3366CC, 4, S::Solid},
                                   {0x3366CC, 5, S::Solid},  {0x3366CC, 8, S::Solid},      {0x3366CC, 13, S::Solid},
                                   {0x3366CC, 1, S::Dash},   {0x3366CC, 1, S::Dot},        {0x3366CC, 2, S::DashDot},
                                   {0x3366CC, 3, S::Dash},   {0x3366CC, 5, S::DashDotDot}, {0x3366CC, 4, S::Dot}};
    struct TGroup {
        int width, height;
        std::vector<qv::TCanvasPoint> lines;
    };
    std::mt19937 rng(17);
    auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (const qv::TCanvasPen &pen : pens) {
        TGroup groups[2] = {{64, 160, {}}, {64, 1100, {}}};
        auto add = [&](TGroup &g, int x, int y, int dx, int dy) {
            g.lines.push_back({x, y});
            g.lines.push_back({x + dx, y + dy});
        };
        // Short lines, some beyond the stamps' three columns; then long
        // ones and uprights of every length, some over the edges.
        for (int dx = -3; dx <= 3; ++dx)
            for (int dy = -30; dy <= 30; dy += 3)
                add(groups[0], any(-4, 67), any(-4, 163), dx, dy);
        for (int k = 0; k < 40; ++k)
            add(groups[1], any(-3, 66), any(-3, 1103), any(-2, 2), any(-1100, 1100));
        for (int length = 0; length <= 60; ++length)
            add(groups[1], any(14, 50), any(20, 1000), 0, any(0, 1) ? length : -length);
        for (TGroup &g : groups) {
            auto draw = [&](size_t first, size_t count, bool clip) {
                QImage img = Blank(g.width, g.height);
                QPainter p(&img);
                if (clip)   // forces the painter's own lines
                    p.setClipRect(img.rect());
                qv::TQPainterCanvas cv(p, 96, 96);
                cv.SetPen(pen);
                cv.Lines(g.lines.data() + 2 * first, static_cast<int>(count));
                p.end();
                return img;
            };
            const size_t n = g.lines.size() / 2;
            for (size_t i = 0; i < n; ++i)
                ASSERT_TRUE(draw(i, 1, false) == draw(i, 1, true))
                    << "pen " << pen.Width << "/" << static_cast<int>(pen.Style) << ", line " << g.lines[2 * i].X << ","
                    << g.lines[2 * i].Y << " to " << g.lines[2 * i + 1].X << "," << g.lines[2 * i + 1].Y;
            EXPECT_TRUE(draw(0, n, false) == draw(0, n, true)) << "pen " << pen.Width;
        }
    }
}

// The tiling that makes a dense curve's lines into rectangles on the
// tracing threads: it may leave out the rows a caller says are drawn
// already, and only those, and several threads tiling at once, measuring
// their pens' lines as they go, all get the painter's pixels.
TEST(QPainterCanvas, LineTilingOnThreadsLeavesOutOnlyCoveredRows)
{
    constexpr int kW = 80, kH = 400;
    std::mt19937 rng(23);
    auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<qv::TCanvasPoint> lines;
    std::vector<qv::TCanvasRows> covered;
    for (int k = 0; k < 300; ++k) {
        const int x = any(10, 60), y = any(40, 360), dx = any(0, 2), dy = any(-30, 30);
        lines.push_back({x, y});
        lines.push_back({x + dx, y + dy});
        const int top = any(y - 40, y + 40);
        covered.push_back({top, top + any(-5, 40)});
    }
    QImage target = Blank(kW, kH);
    QPainter targetPainter(&target);
    qv::TQPainterCanvas canvas(targetPainter, 96, 96);
    const std::shared_ptr<const qv::ICanvasLineTiler> tiler = canvas.LineTiler();
    ASSERT_TRUE(tiler);
    // Widths no other test draws with, so that the threads measure them.
    const qv::TCanvasPen pens[] = {{0, 6, qv::TCanvasPenStyle::Solid}, {0, 7, qv::TCanvasPenStyle::Solid},
                                   {0, 6, qv::TCanvasPenStyle::DashDot}};
    for (const qv::TCanvasPen &pen : pens) {
        std::vector<qv::TCanvasRect> rects[4];
        std::vector<qv::TCanvasPoint> rest[4];
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&, t] {
                const bool useCovered = pen.Style == qv::TCanvasPenStyle::Solid;
                EXPECT_TRUE(tiler->Tile(pen, lines.data(), useCovered ? covered.data() : nullptr,
                                        static_cast<int>(covered.size()), rects[t], rest[t]));
            });
        for (std::thread &t : threads)
            t.join();
        for (int t = 1; t < 4; ++t) {
            EXPECT_EQ(rects[t].size(), rects[0].size());
            EXPECT_TRUE(std::equal(rects[t].begin(), rects[t].end(), rects[0].begin(), rects[0].end(),
                                   [](const qv::TCanvasRect &a, const qv::TCanvasRect &b) {
                                       return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right &&
                                              a.Bottom == b.Bottom;
                                   }));
        }
        EXPECT_TRUE(rest[0].empty());
        // Line by line: the painter's pixels outside the covered rows, and
        // none but the painter's inside them.
        for (size_t i = 0; i < covered.size(); ++i) {
            std::vector<qv::TCanvasRect> mine;
            std::vector<qv::TCanvasPoint> left;
            const bool useCovered = pen.Style == qv::TCanvasPenStyle::Solid;
            ASSERT_TRUE(tiler->Tile(pen, &lines[2 * i], useCovered ? &covered[i] : nullptr, 1, mine, left));
            QImage tiled = Blank(kW, kH), painted = Blank(kW, kH);
            {
                QPainter p(&tiled);
                for (const qv::TCanvasRect &r : mine)
                    p.fillRect(QRect(r.Left, r.Top, r.Width(), r.Height()), Qt::black);
                QPainter q(&painted);
                const Qt::PenStyle style =
                    pen.Style == qv::TCanvasPenStyle::Solid ? Qt::SolidLine : Qt::DashDotLine;
                q.setPen(QPen(Qt::black, pen.Width, style, Qt::RoundCap, Qt::RoundJoin));
                q.drawLine(lines[2 * i].X, lines[2 * i].Y, lines[2 * i + 1].X, lines[2 * i + 1].Y);
            }
            for (int y = 0; y < kH; ++y) {
                const bool skipped = useCovered && y >= covered[i].Top && y < covered[i].Bottom;
                for (int x = 0; x < kW; ++x) {
                    const bool a = IsBlack(tiled, x, y), b = IsBlack(painted, x, y);
                    ASSERT_TRUE(skipped ? (!a || b) : a == b) << "line " << i << " pixel " << x << "," << y;
                }
            }
        }
    }
}
