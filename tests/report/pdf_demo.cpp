/*
 * Draws a demo PDF that exercises the canvas: boxed text in Latin and Chinese fonts with each
 * alignment, clipping and underline, wrapped paragraphs, dashed lines, filled shapes, a gradient,
 * and a transparent image. BuildDemoDocument starts the document and draws page one through the
 * helpers in order. It then adds a second page that reuses the image by name. Font, colours,
 * underline, leading and dash are canvas state that carries from one helper to the next, so each
 * helper resets what it changed. Each text box's rect is returned with its clip flag so a test can
 * compare drawn text against them.
 */
#include "pdf_demo.h"

#include "report/qv_pdfcanvas.h"
#include "report/qv_pdfimages.h"

#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace qv::test {

// The picture is filled transparent first, so the corners outside the ellipse stay fully
// transparent. The gradient runs from opaque red at the centre to alpha 0 at the rim.
QImage TransparentBadge(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(size / 2.0, size / 2.0, size / 2.0);
    g.setColorAt(0, QColor(220, 30, 30, 255));
    g.setColorAt(0.7, QColor(240, 140, 0, 200));
    g.setColorAt(1, QColor(240, 200, 0, 0));
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawEllipse(0, 0, size, size);
    return image;
}

namespace {

constexpr int32_t kBlack = 0x000000, kBlue = 0x8B4513, kGrey = 0xC0C0C0, kGreen = 0x228B22;

void Frame(TPdfCanvas &c, const TPdfRect &r)
{
    c.SetRGBStrokeColor(kGrey);
    c.SetLineWidth(0.5);
    // The rectangle is given from its bottom-left corner, with a height of Top - Bottom.
    c.Rectangle(r.Left, r.Bottom, r.Right - r.Left, r.Top - r.Bottom);
    c.Stroke();
}

TPdfRect Box(double left, double top, double width, double height)
{
    // Height is measured down from top: Box(40, 560, 360, 24) gives the values 40, 560, 400 and
    // 536 in that order.
    return TPdfRect{left, top, left + width, top - height};
}

void TextBoxes(TPdfCanvas &c, std::vector<DemoBox> &boxes)
{
    struct Item {
        TPdfRect rect;
        QString font, text;
        int align;
        bool clip, underline;
    };
    const std::vector<Item> items{
        {Box(40, 560, 360, 24), "Arial-Bold", "Temperature profile report", paLeftJustify, false, false},
        {Box(40, 520, 240, 16), "Arial", "Left: Peak 245.3 \xC2\xB0""C (zone 7)", paLeftJustify, false, false},
        {Box(40, 496, 240, 16), "Arial", "Right aligned: 60 s above 217 \xC2\xB0""C", paRightJustify, false, false},
        {Box(40, 472, 240, 16), "Times-Roman", "Centred text in Times", paCenter, false, false},
        {Box(40, 448, 120, 16), "Arial", "Clipped: this sentence is far too long for its box", paLeftJustify, true, false},
        {Box(40, 424, 240, 16), "Arial", "Underlined text", paLeftJustify, false, true},
        {Box(300, 520, 240, 16), "SimSun", QString::fromUtf8("工艺分析报表"), paLeftJustify, false, false},
        {Box(300, 496, 240, 16), "SimSun", QString::fromUtf8("峰值温度 245.3 度"), paRightJustify, false, false},
        {Box(300, 472, 240, 16), "SimHei", QString::fromUtf8("温度均匀性分析报表"), paCenter, false, false},
        {Box(300, 448, 90, 16), "SimSun", QString::fromUtf8("裁剪：这一行文字太长了放不下"), paLeftJustify, true, false},
        {Box(300, 424, 240, 16), "SimSun", QString::fromUtf8("带下划线的中文"), paLeftJustify, false, true},
    };
    for (const Item &it : items) {
        // Only the title font is 16 points; every other item is 11.
        c.SelectFont(it.font, it.font == "Arial-Bold" ? 16 : 11);
        c.Attribute().SetUnderline(it.underline);
        // Underlined items are drawn in kBlue, and the others in kBlack.
        c.SetRGBFillColor(it.underline ? kBlue : kBlack);
        c.DrawTextInBox(it.rect, it.text, it.align, it.clip);
        Frame(c, it.rect);
        boxes.push_back({it.rect, it.clip});
    }
    // Underline is cleared here so that nothing drawn after this is underlined.
    c.Attribute().SetUnderline(false);
}

void WrappedTexts(TPdfCanvas &c, std::vector<DemoBox> &boxes)
{
    const TPdfRect latin = Box(40, 390, 240, 70);
    c.SelectFont("Arial", 10);
    c.SetLeading(13);
    c.SetRGBFillColor(kBlack);
    const QString latinText = QStringLiteral(
        "Wrapped text: the logger travelled through the reflow oven with the board. "
        "Each channel stayed within its limits.\r\nA new paragraph starts after a line break, "
        "and this text is long enough that it runs out of height and stops cleanly.");
    // The text includes a \r\n part way through.
    c.DrawWrappedText(latin, latinText, true);
    Frame(c, latin);
    boxes.push_back({latin, false});

    const TPdfRect chinese = Box(300, 390, 240, 110);
    c.SelectFont("SimSun", 11);
    c.SetLeading(15);
    // Underline stays on only while the Chinese paragraph is drawn.
    c.Attribute().SetUnderline(true);
    c.DrawWrappedText(chinese, QString::fromUtf8("换行文字：记录仪随电路板一起通过回流焊炉，"
                                                 "每个通道的温度都在工艺限值之内。Peak 245 C."),
                      true);
    c.Attribute().SetUnderline(false);
    Frame(c, chinese);
    boxes.push_back({chinese, false});
}

void Shapes(TPdfCanvas &c)
{
    c.SetRGBStrokeColor(kBlack);
    c.SetLineWidth(1);
    c.MoveTo(40, 260);
    c.LineTo(280, 260);
    c.Stroke();
    // The dashed lines step down by 10 from y 250, giving 250, 240, 230 and 220. The empty pattern
    // afterwards makes later strokes solid again.
    const std::vector<std::vector<uint8_t>> dashes{{16, 8}, {3}, {8, 7, 2, 7}, {0, 4}};
    double y = 250;
    for (const auto &d : dashes) {
        c.SetDash(d, 0);
        c.MoveTo(40, y);
        c.LineTo(280, y);
        c.Stroke();
        y -= 10;
    }
    c.SetDash({}, 0);

    c.SetRGBFillColor(0x80C0FF);
    c.SetRGBStrokeColor(0x004080);
    c.Rectangle(40, 120, 100, 80);
    c.ClosePathFillStroke();
    c.SetRGBFillColor(0xFFE0C0);
    c.AddEllipsePath(160, 120, 120, 80);
    c.ClosePathFillStroke();
    c.SetRGBFillColor(0xC0FFC0);
    c.AddRoundedRectPath(TPdfCorners(pcTopLeft), 16, 16, 110, 80, 300, 120);
    c.ClosePathFillStroke();

    c.SetGradientFill(2, 0x0000FF, {430, 0, 560, 0}, 0xFF0000);
    c.Rectangle(430, 120, 130, 80);
    c.Fill();
    // The fill is reset to black after the gradient, so later fills and text do not use it.
    c.SetRGBFillColor(kBlack);
}

void Images(TPdfDoc &doc, TPdfCanvas &c)
{
    c.SetRGBFillColor(kGreen);
    // The green rectangle is drawn before the badge, so the badge's transparent parts show green.
    c.Rectangle(600, 120, 200, 120);
    c.Fill();
    // The badge is added once under the name "Badge", and page two draws it again by that name.
    doc.AddImage("Badge", CreatePdfImage(TransparentBadge(200), "Pdf-Bitmap", doc.ObjectMgr()));
    c.DrawXObject(620, 130, 100, 100, "Badge");
    c.DrawXObjectEx(700, 150, 120, 120, 700, 150, 90, 80, "Badge");
}

} // namespace

std::vector<DemoBox> BuildDemoDocument(TPdfDoc &doc)
{
    std::vector<DemoBox> boxes;
    doc.StartDocument();
    doc.GetRoot()->SetPageMode(TPdfPageMode::pmUseNone);
    doc.GetRoot()->SetPageLayout(TPdfPageLayout::plSinglePage);
    doc.GetInfo()->SetTitle(QString::fromUtf8("Demo"));
    doc.AddPage();
    TPdfCanvas &c = *doc.GetCanvas();
    c.SetPageWidth(842);
    c.SetPageHeight(596);
    TextBoxes(c, boxes);
    WrappedTexts(c, boxes);
    Shapes(c);
    Images(doc, c);

    // A second page that starts with the font the first one ended with.
    c.SelectFont("Arial", 10);
    doc.AddPage();
    // The page size is set again after AddPage, as it was for page one.
    c.SetPageWidth(842);
    c.SetPageHeight(596);
    const TPdfRect r = Box(40, 560, 400, 16);
    c.DrawTextInBox(r, QStringLiteral("Second page, default font"), paLeftJustify, false);
    boxes.push_back({r, false});
    c.DrawXObject(40, 300, 200, 200, "Badge");
    return boxes;
}

} // namespace qv::test
