#include "platform/qv_canvas_qpainter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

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
