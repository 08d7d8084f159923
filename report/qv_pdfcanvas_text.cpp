// Text measuring and text boxes of the canvas.
#include "report/qv_pdfcanvas.h"

#include "report/qv_pdffonts.h"

#include <cmath>

namespace qv {

namespace {

// Replacement byte of characters a font cannot show, while measuring.
constexpr char kMeasureReplacement = char(31);

// Any character from U+0080 up counts here, so NextWrapUnit treats each such character as a unit
// of its own.
bool IsMultiByte(QChar c) { return c.unicode() >= 0x80; }

// Length in UTF-16 units of the character at i.
qsizetype CharLength(const QString &text, qsizetype i)
{
    // A surrogate pair counts as 2 only when both halves are present; a lone high surrogate at the
    // end counts as 1.
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

} // namespace

// Text is cut into units, each ending after a space, after "\r\n", or just before a character from
// U+0080 up; such a character is a one-character unit. For example, "ab cd" gives "ab " then "cd",
// and "x\r\ny" gives "x\r\n" then "y". At the end it returns an empty string and leaves pos
// unchanged.
QString NextWrapUnit(const QString &text, qsizetype &pos)
{
    const qsizetype start = pos;
    if (pos >= text.size())
        return {};
    if (IsMultiByte(text[pos])) {
        pos += CharLength(text, pos);
        return text.mid(start, pos - start);
    }
    while (pos < text.size()) {
        QChar c = text[pos];
        if (IsMultiByte(c))
            break;
        ++pos;
        if (c == QLatin1Char(' '))
            break;
        // A bare "\n" does not end a unit. The check pos - 1 > start keeps the "\r" inside this
        // unit, so a unit that begins with "\n" runs on.
        if (c == QLatin1Char('\n') && pos - 1 > start && text[pos - 2] == QLatin1Char('\r'))
            break;
    }
    return text.mid(start, pos - start);
}

TPdfFont *TPdfCanvas::CurrentFont() const
{
    GetPage();
    if (!FAttr.Font())
        throw EPdfInvalidOperation("GetPage --the Page is nil");
    return FAttr.Font();
}

// Each converted byte gets its glyph width scaled from 1/1000 em to the font size, then horizontal
// scaling. For example, width 500 at size 10 and scaling 100 gives 5.
std::vector<double> TPdfCanvas::Advances(const QByteArray &bytes) const
{
    TPdfFont *font = FAttr.Font();
    std::vector<double> result(size_t(bytes.size()));
    const double scale = FAttr.HorizontalScaling() / 100.0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        double a = font->GetCharWidth(bytes, int(i + 1)) * double(FAttr.FontSize()) / 1000;
        if (FAttr.HorizontalScaling() != 100)
            a *= scale;
        // Zero-width bytes get no character spacing.
        if (a > 0)
            a += FAttr.CharSpace();
        // Word spacing is added to a space unless it is the last byte, so a trailing space never
        // widens the measure.
        if (bytes[i] == ' ' && i + 1 < bytes.size() && FAttr.WordSpace() > 0)
            a += FAttr.WordSpace();
        result[size_t(i)] = a;
    }
    return result;
}

double TPdfCanvas::MeasureBytes(const QByteArray &bytes) const
{
    if (bytes.isEmpty())
        return 0;
    double sum = 0;
    for (double a : Advances(bytes))
        sum += a;
    // One character spacing is taken off the total, because nothing follows the last glyph.
    return sum - FAttr.CharSpace();
}

// Returns how many leading bytes fit. For example, advances 5, 5, 5 and width 12 give running sums
// 5, 10, 15, so the answer is 2.
int TPdfCanvas::CountFittingBytes(const QByteArray &bytes, double width) const
{
    double sum = 0;
    std::vector<double> advances = Advances(bytes);
    for (size_t i = 0; i < advances.size(); ++i) {
        sum += advances[i];
        if (sum > width)
            return int(i);
    }
    return int(advances.size());
}

double TPdfCanvas::MeasureTextWidth(const QString &text)
{
    TPdfFont *font = CurrentFont();
    return MeasureBytes(font->ConvertText(text, kMeasureReplacement));
}

int TPdfCanvas::CountFittingChars(const QString &text, double width)
{
    TPdfFont *font = CurrentFont();
    return CountFittingBytes(font->ConvertText(text, kMeasureReplacement), width);
}

void TPdfCanvas::DrawUnderline(double x, double baseline, double width)
{
    TPdfFont *font = CurrentFont();
    const double size = FAttr.FontSize();
    Rectangle(x, baseline + font->UnderlinePosition() * size / 1000, width,
              font->UnderlineThickness() * size / 1000);
    Fill();
}

void TPdfCanvas::DrawTextInBox(const TPdfRect &rect, const QString &text, int alignment, bool clip)
{
    const double w = MeasureTextWidth(text);
    const double boxWidth = rect.Right - rect.Left;
    double offset = 0;
    // Offsets are rounded to whole points. For example, box 100 and text 40.4 give 60 for right
    // and round(29.8) = 30 for centre.
    if (alignment == paRightJustify)
        offset = boxWidth - std::nearbyint(w);
    else if (alignment == paCenter)
        offset = std::nearbyint((boxWidth - w) * 0.5);
    // The clip lasts only between GSave and GRestore. NewPath ends the path without painting it.
    if (clip) {
        GSave();
        MoveTo(rect.Left, rect.Top);
        LineTo(rect.Left, rect.Bottom);
        LineTo(rect.Right, rect.Bottom);
        LineTo(rect.Right, rect.Top);
        ClosePath();
        Clip();
        NewPath();
    }
    // For example, top 700 at size 10 gives baseline 691.5.
    const double baseline = rect.Top - kPdfBaselineDrop * FAttr.FontSize();
    BeginText();
    MoveTextPoint(rect.Left + offset, baseline);
    ShowText(text);
    EndText();
    // The underline is drawn after EndText, since path operators are not allowed inside a PDF text
    // object.
    if (FAttr.Underline())
        DrawUnderline(rect.Left + offset, baseline, w);
    if (clip)
        GRestore();
}

// The longest run of whole leading characters of line that fits the width.
QString TPdfCanvas::FittingPart(const QString &line, double width)
{
    // The fitting byte count is turned back into whole characters by converting each character on
    // its own, so a multi-byte or surrogate-pair character is never split.
    TPdfFont *font = CurrentFont();
    const int fitting = CountFittingChars(line, width);
    int bytes = 0;
    qsizetype i = 0;
    while (i < line.size()) {
        qsizetype n = CharLength(line, i);
        int size = int(font->ConvertText(line.mid(i, n), kMeasureReplacement).size());
        if (bytes + size > fitting)
            break;
        bytes += size;
        i += n;
    }
    return line.left(i);
}

void TPdfCanvas::OutputWrappedLine(const QString &line, const TPdfRect &rect, double y, double x)
{
    const double boxWidth = rect.Right - rect.Left;
    QString part = FittingPart(line, boxWidth);
    // Without underline, the single text object opened by DrawWrappedText is still open, so the
    // line just continues at the position MoveToNextLine gave.
    if (!FAttr.Underline()) {
        ShowText(part);
        return;
    }
    BeginText();
    MoveTextPoint(rect.Left, y);
    ShowText(part);
    EndText();
    // The underline spans to where the line's last unit ends, capped at the box width.
    DrawUnderline(rect.Left, y, std::min(x - rect.Left, boxWidth));
}

void TPdfCanvas::BreakWrappedText(const QString &text, double left, double right, bool wrap,
                                  const std::function<void(const QString &, double)> &onLine,
                                  const std::function<bool()> &onBreak)
{
    // x is the pen position. It includes word spacing after each unit that ends in a space, so the
    // fit test sees the same widths as the output.
    double x = left;
    auto advance = [&](const QString &unit, double width) {
        x += width;
        if (unit.endsWith(QLatin1Char(' ')))
            x += FAttr.WordSpace();
    };
    qsizetype pos = 0;
    QString line = NextWrapUnit(text, pos);
    // The first unit is taken without a fit test, so an over-wide first unit still starts the
    // first line. Units are never split here.
    advance(line, MeasureTextWidth(line));
    while (pos < text.size()) {
        QString unit = NextWrapUnit(text, pos);
        bool breakDue = false;
        // A "\r\n" that ends the line so far forces a break before the next unit and is removed
        // from the shown line.
        if (line.endsWith(QLatin1String("\r\n"))) {
            line.chop(2);
            breakDue = true;
        }
        const double w = MeasureTextWidth(unit);
        if ((wrap && x + w > right) || breakDue) {
            onLine(line, x);
            line.clear();
            // When onBreak refuses, the current unit and the rest of the text are dropped.
            if (!onBreak())
                return;
            x = left;
        }
        line += unit;
        advance(unit, w);
    }
    // A trailing "\r\n" is removed, and an empty last line is not reported, so empty text produces
    // no lines.
    if (line.endsWith(QLatin1String("\r\n")))
        line.chop(2);
    if (!line.isEmpty())
        onLine(line, x);
}

void TPdfCanvas::DrawWrappedText(const TPdfRect &rect, const QString &text, bool wrap)
{
    const double size = FAttr.FontSize();
    const bool underline = FAttr.Underline();
    double y = rect.Top - kPdfBaselineDrop * size;
    double top = rect.Top;
    if (!underline) {
        BeginText();
        MoveTextPoint(rect.Left, y);
    }
    BreakWrappedText(
        text, rect.Left, rect.Right, wrap, [&](const QString &line, double x) { OutputWrappedLine(line, rect, y, x); },
        [&] {
            if (!underline)
                MoveToNextLine();
            top -= FAttr.Leading();
            y -= FAttr.Leading();
            // Lines stop once the next line's top would leave less than one font size above the
            // bottom. For example, top 700, bottom 660, size 10, leading 12: tops 688 and 676
            // pass, 664 is below 670, so three lines are shown.
            return !(top < rect.Bottom + size);
        });
    // Also when the height ran out: a text object is always closed.
    if (!underline)
        EndText();
}

} // namespace qv
