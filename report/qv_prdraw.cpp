/*
 * Draws report controls and text onto a painter in the pixel-per-point space the controls use. The
 * rectangle helpers skip empty rectangles, and the grid helper marks half-centimetre steps for the
 * preview. PRScreenFont picks the painter font for a report text, and PRDrawTextRun places that
 * text one character at a time at the positions the PDF measuring canvas gives, so the preview
 * lines up with the printed page.
 */
#include "report/qv_prdraw.h"

#include "platform/qv_screenfonts.h"
#include "report/qv_pdfcanvas.h"
#include "report/qv_pdffonts.h"

#include <QFontMetrics>

#include <cmath>

namespace qv {

QColor PRColor(int32_t color)
{
    if (color < 0)
        return Qt::black;
    // The low byte is red and the third byte blue: 0x0000FF gives pure red and 0xFF0000 pure blue.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

void PRFrameRect(QPainter &p, const TRect &r, const QColor &color, Qt::PenStyle style)
{
    if (r.Width() < 1 || r.Height() < 1)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(color, 0, style));
    p.setBrush(Qt::NoBrush);
    // QRect is built from width and height minus one so a zero-width pen stays on the pixels
    // inside r.
    p.drawRect(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
    p.restore();
}

void PRFillRect(QPainter &p, const TRect &r, const QColor &color)
{
    if (r.Width() > 0 && r.Height() > 0)
        p.fillRect(r.ToQRect(), color);
}

void PRPaintGrid(QPainter &p, const TRect &r, const QString &name, int nameX, int nameY)
{
    constexpr double kStep = 283.7 / 20;   // half a centimetre in pixels
    const QColor silver(192, 192, 192);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setClipRect(r.ToQRect());
    int k = 1;
    // k counts lines from one, so odd lines (half centimetres) are dotted and even ones (whole
    // centimetres) solid.
    for (double x = r.Left + kStep; x < r.Right; x += kStep, ++k) {
        p.setPen(QPen(silver, 0, k % 2 ? Qt::DotLine : Qt::SolidLine));
        p.drawLine(int(std::lround(x)), r.Top, int(std::lround(x)), r.Bottom - 1);
    }
    k = 1;
    for (double y = r.Top + kStep; y < r.Bottom; y += kStep, ++k) {
        p.setPen(QPen(silver, 0, k % 2 ? Qt::DotLine : Qt::SolidLine));
        p.drawLine(r.Left, int(std::lround(y)), r.Right - 1, int(std::lround(y)));
    }
    QFont font = p.font();
    font.setPixelSize(11);   // 8 points
    p.setFont(font);
    p.setPen(silver);
    const int ascent = QFontMetrics(font).ascent();
    // Numbers sit at every second step, one pixel right of their line; the top row starts at 0 and
    // the left column at 1 so the corner holds only one.
    for (int cm = 0; r.Left + cm * 2 * kStep < r.Right; ++cm)
        p.drawText(int(std::lround(r.Left + cm * 2 * kStep)) + 1, r.Top + ascent, QString::number(cm));
    for (int cm = 1; r.Top + cm * 2 * kStep < r.Bottom; ++cm)
        p.drawText(r.Left + 1, int(std::lround(r.Top + cm * 2 * kStep)) + ascent, QString::number(cm));
    p.setPen(Qt::black);
    p.drawText(r.Left + nameX, r.Top + nameY + ascent, name);
    p.restore();
}

QFont PRScreenFont(const QStringList &families, float fontSize, bool bold, bool italic, bool underline)
{
    NoteScreenFamilies(families.mid(0, 1));   // the family Qt falls back from
    QFont font;
    font.setFamilies(families);
    // Points are rounded first, then turned into pixels: fontSize 12 gives 9 points and 12 pixels,
    // and the result is never below 1 pixel.
    const double points = std::nearbyint(double(fontSize) * 0.75);
    font.setPixelSize(std::max(1, int(std::lround(points * 96 / 72))));
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

void PRDrawTextRun(QPainter &p, TPdfCanvas &measure, const QString &text, double &x, int top)
{
    // The baseline where the PDF puts it, whatever ascent the screen font
    // that stands in for the report font has.
    const double baseline = top + std::nearbyint(kPdfBaselineDrop * measure.Attribute().FontSize());
    const double charSpace = measure.Attribute().CharSpace();
    const double wordSpace = measure.Attribute().WordSpace();
    // The Chinese fonts' glyphs stand in their cells as in the PDF: a wider
    // one narrowed into it, a narrower half-width one centred.
    const bool fitToCells = dynamic_cast<const TPdfGBFont *>(measure.Attribute().Font()) != nullptr;
    const QFontMetricsF metrics(p.font());
    const double em = measure.Attribute().FontSize();
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is measured and drawn as one character; a lone high surrogate at the
        // end is taken alone.
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, n);
        const double cell = measure.MeasureTextWidth(ch);
        // Only the Chinese fonts need the screen advance; for other fonts it stays 0 and the
        // character is drawn unscaled.
        const double advance = fitToCells ? metrics.horizontalAdvance(ch) : 0;
        if (advance > 0 && cell > 0) {
            const double fit = std::min(1.0, cell / advance);
            // A wider glyph is squeezed: cell 10, advance 12 gives fit 0.83 and no shift. Cells
            // under three quarters of an em centre a narrower glyph: cell 5, advance 4 gives fit 1
            // and dx 0.5.
            const double dx = cell < 0.75 * em ? (cell - advance * fit) / 2 : 0;
            p.save();
            p.translate(std::nearbyint(x) + dx, baseline);
            p.scale(fit, 1);
            p.drawText(QPointF(0, 0), ch);
            p.restore();
        } else {
            p.drawText(QPointF(std::nearbyint(x), baseline), ch);
        }
        // The pen advances by the PDF width plus character spacing whatever the screen glyph took,
        // and a space also adds word spacing.
        x += cell + charSpace;
        if (ch == QLatin1String(" "))
            x += wordSpace;
        i += n;
    }
}

} // namespace qv
