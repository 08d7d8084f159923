/*
 * Implements the report's text items. Each item can write itself into a PDF canvas through PrintTo
 * and paint a preview through DrawOnBitmap, and both paths first set the same text state. Screen
 * placement therefore follows the PDF measurements. Labels lay out one caption, either aligned or
 * justified by widening the word spacing. Texts join their Lines and break them into rows that
 * step down by Leading. Measuring uses the page's measuring canvas, so an item that is on no page
 * throws as soon as it measures. Items accept only panels as parents, and a grid panel passes them
 * on to its child panel.
 */
#include "report/qv_pritems.h"

#include "report/qv_pdfcanvas.h"
#include "report/qv_prdraw.h"

#include <cmath>

namespace qv {

// ---- item -----------------------------------------------------------------------

TPRControl *TPRItem::AcceptParent(TPRControl *parent)
{
    // A grid panel does not take the item itself; the item goes to the panel that ChildPanel
    // returns.
    if (auto *grid = dynamic_cast<TPRGridPanel *>(parent))
        return grid->ChildPanel();
    if (dynamic_cast<TPRPanel *>(parent))
        return parent;
    // Any other parent throws, including null, because dynamic_cast of a null pointer yields null.
    throw EPdfError("this component must set on TPRPanel");
}

TPdfCanvas &TPRItem::MeasuringCanvas() const
{
    TPRPage *page = Page();
    if (!page)
        throw EPdfInvalidOperation("GetPage --the item is on no page");
    return page->MeasuringCanvas();
}

void TPRItem::PaintOnScreen(QPainter &canvas, int X, int Y)
{
    DrawOnBitmap(canvas, X, Y);
    // The dotted navy frame is drawn only on this screen path, after the item's own drawing.
    if (DrawBoundary)
        PRFrameRect(canvas, {X, Y, X + Width(), Y + Height()}, QColor(0, 0, 128), Qt::DotLine);
}

// ---- labels ---------------------------------------------------------------------

void TPRCustomLabel::SetFontColor(int32_t color)
{
    if (color > 0x0FFFFFFF)
        throw EPdfInvalidValue("the color you selected is not allowed.");
    FFontColor = color;
}

QFont TPRCustomLabel::ScreenFont() const
{
    return PRScreenFont(PRScreenFontFamilies(FontName), FontSize, FontBold, FontItalic, FontUnderline);
}

void TPRCustomLabel::ApplyTextState(TPdfCanvas &canvas) const
{
    canvas.SelectFont(PdfFontName(), FontSize);
    canvas.SetRGBFillColor(FFontColor);
    canvas.SetWordSpace(WordSpace);
    canvas.Attribute().SetUnderline(FontUnderline);
}

double TPRLabel::PrepareText(TPdfCanvas &canvas) const
{
    ApplyTextState(canvas);
    // Justified text sets char spacing to 0 and spreads the free width over the blanks. Example:
    // Width 200, trimmed width 170 and 3 blanks give a word space of 10. Text wider than Width
    // clamps the word space at 0. With no blanks, the WordSpace from ApplyTextState stays.
    if (AlignJustified) {
        canvas.SetCharSpace(0);
        QString trimmed = Caption;
        // Trailing characters at or below space, control characters included, are dropped so they
        // neither count as blanks nor add width.
        while (!trimmed.isEmpty() && trimmed.back() <= QLatin1Char(' '))
            trimmed.chop(1);
        const double w = canvas.MeasureTextWidth(trimmed);
        const int blanks = CountBlanks(trimmed);
        if (blanks > 0)
            canvas.SetWordSpace(float(std::max(0.0, (Width() - w) / blanks)));
    } else {
        canvas.SetCharSpace(CharSpace);
    }
    // The full caption is measured after the spacing above is set, so DrawOnBitmap aligns with the
    // same spacing the PDF uses.
    return canvas.MeasureTextWidth(Caption);
}

double TPRLabel::GetTextWidth() const
{
    // Unlike PrepareText, this ignores AlignJustified and always measures with the fixed CharSpace
    // and WordSpace.
    TPdfCanvas &canvas = MeasuringCanvas();
    canvas.SelectFont(PdfFontName(), FontSize);
    canvas.SetWordSpace(WordSpace);
    canvas.SetCharSpace(CharSpace);
    return canvas.MeasureTextWidth(Caption);
}

void TPRLabel::PrintTo(TPRCanvas &ACanvas, const TRect &ARect)
{
    // An empty caption prints nothing and leaves the canvas text state untouched.
    if (Caption.isEmpty())
        return;
    PrepareText(*ACanvas.PdfCanvas);
    ACanvas.DrawTextBox(ARect, Caption, Alignment, Clipping);
}

void TPRLabel::DrawOnBitmap(QPainter &canvas, int X, int Y)
{
    if (Caption.isEmpty())
        return;
    TPdfCanvas &measure = MeasuringCanvas();
    const double w = PrepareText(measure);
    double x = X;
    // Example: Width 100 and w 40.4 give x = X + 60 when right-aligned and X + round(29.8) = X +
    // 30 when centred. Left alignment keeps X.
    if (Alignment == taRightJustify)
        x = X + Width() - std::nearbyint(w);
    else if (Alignment == taCenter)
        x = X + std::nearbyint((Width() - w) * 0.5);
    canvas.save();
    canvas.setFont(ScreenFont());
    canvas.setPen(PRColor(FontColor()));
    PRDrawTextRun(canvas, measure, Caption, x, Y);
    canvas.restore();
}

// ---- multi-line text ------------------------------------------------------------

QString TPRText::Text() const
{
    // Every line gets CR LF, the last one too; an empty Lines list yields an empty string.
    QString text;
    for (const QString &line : Lines)
        text += line + QLatin1String("\r\n");
    return text;
}

// No justification here; Leading sets the distance between wrapped lines.
void TPRText::PrepareText(TPdfCanvas &canvas) const
{
    canvas.SelectFont(PdfFontName(), FontSize);
    canvas.SetRGBFillColor(FontColor());
    canvas.SetCharSpace(CharSpace);
    canvas.SetWordSpace(WordSpace);
    canvas.SetLeading(Leading);
    canvas.Attribute().SetUnderline(FontUnderline);
}

void TPRText::PrintTo(TPRCanvas &ACanvas, const TRect &ARect)
{
    PrepareText(*ACanvas.PdfCanvas);
    // PDF y grows upward, so top and bottom are flipped against the page height. Example: Top 100
    // on a page 595 high gives y 495.
    const double h = ACanvas.PageHeight();
    ACanvas.PdfCanvas->DrawWrappedText({double(ARect.Left), h - ARect.Top, double(ARect.Right), h - ARect.Bottom},
                                       Text(), WordWrap);
}

void TPRText::DrawOnBitmap(QPainter &canvas, int X, int Y)
{
    TPdfCanvas &measure = MeasuringCanvas();
    PrepareText(measure);
    canvas.save();
    canvas.setFont(ScreenFont());
    canvas.setPen(PRColor(FontColor()));
    int top = Y;
    // On screen the line step is Leading rounded to whole pixels, so 14.4 gives 14.
    const int step = int(std::nearbyint(Leading));
    measure.BreakWrappedText(
        Text(), 0, Width(), WordWrap,
        [&](const QString &line, double) {
            double x = X;
            PRDrawTextRun(canvas, measure, line, x, top);
        },
        [&] {
            top += step;
            // The callback moves top down one step and answers false once top passes Y + Height -
            // FontSize. Example: Y 0, Height 50, FontSize 12 and step 14 give lines at 0, 14 and
            // 28, then 42 > 38 stops.
            return !(top > Y + Height() - FontSize);
        });
    canvas.restore();
}

} // namespace qv
