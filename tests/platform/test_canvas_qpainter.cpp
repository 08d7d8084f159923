#include "platform/qv_canvas_qpainter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <random>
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
