/*
 * Writes the content stream of one PDF page at a time as text operators, and tracks the text state
 * in a TPdfCanvasAttribute. SetPage must come first: it picks the page dictionary and its Contents
 * stream and resets the text state. Each drawing call then appends its operands and operator name
 * to that stream, but only while Writing() holds. Fonts, XObjects and patterns are linked into the
 * page's Resources dictionary the first time a page uses them. The attribute setters check their
 * ranges and throw EPdfInvalidValue, so a bad value fails before anything is written.
 */
#include "report/qv_pdfcanvas.h"

#include "report/qv_pdfdoc.h"
#include "report/qv_pdffonts.h"

#include <cmath>

namespace qv {

// ---- text state -------------------------------------------------------------

void TPdfCanvasAttribute::SetWordSpace(float v)
{
    // Written as a negated comparison so that NaN is refused along with negative values.
    if (!(v >= 0))
        throw EPdfInvalidValue("SetWordSpace --invalid word space");
    FWordSpace = v;
}

void TPdfCanvasAttribute::SetCharSpace(float v)
{
    // The accepted range is -30 to 300, and NaN fails the comparison and is refused as well.
    if (!(v >= -30 && v <= 300))
        throw EPdfInvalidValue("SetCharSpace --invalid char space");
    FCharSpace = v;
}

void TPdfCanvasAttribute::SetFontSize(float v)
{
    // Zero is allowed, and SetPage relies on that when it clears the size between pages.
    if (!(v >= 0 && v <= 300))
        throw EPdfInvalidValue("SetCharSpace --invalid font size");
    FFontSize = v;
}

void TPdfCanvasAttribute::SetLeading(float v)
{
    if (!(v >= 0 && v <= 300))
        throw EPdfInvalidValue("SetLeading --invalid font size");
    FLeading = v;
}

void TPdfCanvasAttribute::SetHorizontalScaling(int v)
{
    // Accepts 10 to 300 percent; after this check the value always fits in the uint16_t field.
    if (v < 10 || v > 300)
        throw EPdfInvalidValue("SetHorizontalScaling --invalid font size");
    FHorizontalScaling = uint16_t(v);
}

// ---- page -------------------------------------------------------------------

void TPdfCanvas::SetPage(TPdfDictionary *page)
{
    FPage = page;
    // When Contents is not a single stream, the cast leaves FContents null.
    FContents = page ? dynamic_cast<TPdfStream *>(page->ValueByName(QStringLiteral("Contents"))) : nullptr;
    // Forget the previous page's font, so that every page names its own.
    FAttr.SetFont(nullptr);
    // Because the font is cleared here, SelectFont below cannot match the old state, so it always
    // writes Tf and registers the font in the new page's resources.
    FAttr.SetFontSize(0);
    if (!page)
        return;
    // A fresh page always starts with Arial at size 10.
    SelectFont(QStringLiteral("Arial"), 10);
    // These set only the stored state and write no operator. They equal the PDF defaults for a new
    // page, so a later SetCharSpace(0) or SetLeading(0) correctly writes nothing.
    FAttr.SetCharSpace(0);
    FAttr.SetWordSpace(0);
    FAttr.SetHorizontalScaling(100);
    FAttr.SetLeading(0);
}

TPdfDictionary *TPdfCanvas::GetPage() const
{
    if (!FPage)
        throw EPdfInvalidOperation("GetPage --the Page is nil");
    return FPage;
}

double TPdfCanvas::PageWidth() const
{
    // A MediaBox is [llx lly urx ury], so item 2 serves as the width only when the box starts at
    // 0. For example, [0 0 842 596] gives 842. A missing box, or an entry that is not a
    // TPdfNumber, falls back to the document default.
    TPdfArray *box = GetPage()->PdfArrayByName(QStringLiteral("MediaBox"));
    auto *n = box && box->ItemCount() > 2 ? dynamic_cast<TPdfNumber *>(box->Items(2)) : nullptr;
    return n ? n->Value() : FDoc->DefaultPageWidth;
}

double TPdfCanvas::PageHeight() const
{
    TPdfArray *box = GetPage()->PdfArrayByName(QStringLiteral("MediaBox"));
    auto *n = box && box->ItemCount() > 3 ? dynamic_cast<TPdfNumber *>(box->Items(3)) : nullptr;
    return n ? n->Value() : FDoc->DefaultPageHeight;
}

void TPdfCanvas::SetPageWidth(double width)
{
    TPdfArray *box = GetPage()->PdfArrayByName(QStringLiteral("MediaBox"));
    // Rounds to an integer, so 841.6 is stored as 842. Without a numeric entry, the call changes
    // nothing and does not report it.
    if (auto *n = box && box->ItemCount() > 2 ? dynamic_cast<TPdfNumber *>(box->Items(2)) : nullptr)
        n->SetValue(int32_t(std::lround(width)));
}

void TPdfCanvas::SetPageHeight(double height)
{
    TPdfArray *box = GetPage()->PdfArrayByName(QStringLiteral("MediaBox"));
    if (auto *n = box && box->ItemCount() > 3 ? dynamic_cast<TPdfNumber *>(box->Items(3)) : nullptr)
        n->SetValue(int32_t(std::lround(height)));
}

TPdfDictionary *TPdfCanvas::Resources(const QString &kind)
{
    TPdfDictionary *resources = GetPage()->PdfDictionaryByName(QStringLiteral("Resources"));
    TPdfDictionary *dict = resources->PdfDictionaryByName(kind);
    // Each kind of subdictionary (Font, XObject, Pattern) is created the first time a page needs
    // it.
    if (!dict)
        dict = static_cast<TPdfDictionary *>(resources->AddItem(kind, new TPdfDictionary(resources->ObjectMgr())));
    return dict;
}

// ---- operators --------------------------------------------------------------

void TPdfCanvas::Op(std::initializer_list<double> operands, const char *op)
{
    // When not writing, the operator is dropped silently. Each operand is followed by a space,
    // then comes the operator name and a newline.
    if (!Writing())
        return;
    TPdfOutput &s = FContents->Stream();
    for (double v : operands) {
        AppendPdfReal(s, v);
        s += ' ';
    }
    s += op;
    s += '\n';
}

void TPdfCanvas::Op(const char *op) { Op({}, op); }

void TPdfCanvas::GSave() { Op("q"); }
void TPdfCanvas::GRestore() { Op("Q"); }

void TPdfCanvas::Concat(double a, double b, double c, double d, double e, double f)
{
    Op({a, b, c, d, e, f}, "cm");
}

void TPdfCanvas::SetDash(const std::vector<uint8_t> &pattern, int phase)
{
    if (!Writing())
        return;
    TPdfOutput &s = FContents->Stream();
    s += '[';
    // An empty pattern, or one whose first entry is 0, writes an empty array, which means a solid
    // line.
    if (!pattern.empty() && pattern[0] != 0) {
        for (uint8_t v : pattern) {
            AppendPdfInt(s, v);
            s += ' ';
        }
    }
    s += "] ";
    AppendPdfInt(s, phase);
    s += " d\n";
}

void TPdfCanvas::SetLineWidth(double w) { Op({w}, "w"); }
void TPdfCanvas::MoveTo(double x, double y) { Op({x, y}, "m"); }
void TPdfCanvas::LineTo(double x, double y) { Op({x, y}, "l"); }

void TPdfCanvas::CurveToC(double x1, double y1, double x2, double y2, double x3, double y3)
{
    Op({x1, y1, x2, y2, x3, y3}, "c");
}

void TPdfCanvas::Rectangle(double x, double y, double w, double h) { Op({x, y, w, h}, "re"); }
void TPdfCanvas::ClosePath() { Op("h"); }
void TPdfCanvas::NewPath() { Op("n"); }
void TPdfCanvas::Stroke() { Op("S"); }
void TPdfCanvas::ClosePathStroke() { Op("s"); }
void TPdfCanvas::Fill() { Op("f"); }
void TPdfCanvas::ClosePathFillStroke() { Op("b"); }
void TPdfCanvas::Clip() { Op("W"); }

void TPdfCanvas::WriteColor(int32_t color, const char *op)
{
    // A negative colour becomes black. The low byte is red, the next byte green and the third
    // blue, so 0x0000FF gives 1 0 0, which is red; higher bits are ignored.
    if (color < 0)
        color = 0;
    Op({(color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, ((color >> 16) & 0xFF) / 255.0}, op);
}

void TPdfCanvas::SetRGBFillColor(int32_t color) { WriteColor(color, "rg"); }
void TPdfCanvas::SetRGBStrokeColor(int32_t color) { WriteColor(color, "RG"); }

void TPdfCanvas::SetCharSpace(float v)
{
    // Repeating the current value writes nothing. Setting the attribute first makes an
    // out-of-range value throw before the operator is written.
    if (v == FAttr.CharSpace())
        return;
    FAttr.SetCharSpace(v);
    Op({v}, "Tc");
}

void TPdfCanvas::SetWordSpace(float v)
{
    if (v == FAttr.WordSpace())
        return;
    FAttr.SetWordSpace(v);
    Op({v}, "Tw");
}

void TPdfCanvas::SetLeading(float v)
{
    if (v == FAttr.Leading())
        return;
    FAttr.SetLeading(v);
    Op({v}, "TL");
}

void TPdfCanvas::SetFontAndSize(const QString &resourceName, float size)
{
    // Writes only the Tf operator and leaves the stored font state alone; SelectFont keeps both in
    // step.
    if (!Writing())
        return;
    TPdfOutput &s = FContents->Stream();
    s += '/';
    Append(s, EscapePdfName(resourceName));
    s += ' ';
    AppendPdfReal(s, size);
    s += " Tf\n";
}

void TPdfCanvas::SelectFont(const QString &name, float size)
{
    TPdfFont *font = FDoc->GetFont(name);
    // If the font and size are unchanged, the call writes nothing.
    if (font == FAttr.Font() && size == FAttr.FontSize())
        return;
    TPdfDictionary *fonts = Resources(QStringLiteral("Font"));
    float previous = FAttr.FontSize();
    FAttr.SetFontSize(size);   // refuses a size out of range before anything is written
    FAttr.SetFontSize(previous);
    // The resource key comes from the font's own Name entry, and the font is added to each page's
    // Font dictionary only once.
    QString resourceName = font->Data()->PdfNameByName(QStringLiteral("Name"))->Value();
    if (!fonts->ValueByName(resourceName))
        fonts->AddItem(resourceName, font->Data());
    SetFontAndSize(resourceName, size);
    // The stored font and size change only after Tf has been written.
    FAttr.SetFont(font);
    FAttr.SetFontSize(size);
}

void TPdfCanvas::BeginText() { Op("BT"); }
void TPdfCanvas::EndText() { Op("ET"); }
void TPdfCanvas::MoveTextPoint(double x, double y) { Op({x, y}, "Td"); }

void TPdfCanvas::SetTextMatrix(double a, double b, double c, double d, double e, double f)
{
    Op({a, b, c, d, e, f}, "Tm");
}

void TPdfCanvas::MoveToNextLine() { Op("T*"); }

void TPdfCanvas::ShowText(const QString &text)
{
    if (!Writing())
        return;
    TPdfFont *font = FAttr.Font();
    // Characters the font cannot encode become '?'. The converted bytes are also passed to the
    // font through NoteShown.
    QByteArray bytes = font ? font->ConvertText(text, '?') : ConvertPdfText(text, '?');
    if (font)
        font->NoteShown(bytes);
    TPdfOutput &s = FContents->Stream();
    s += '(';
    Append(s, EscapePdfBytes(bytes));
    s += ") Tj\n";
}

// ---- external objects ---------------------------------------------------------

void TPdfCanvas::ExecuteXObject(const QString &name)
{
    if (!Writing())
        return;
    TPdfOutput &s = FContents->Stream();
    s += '/';
    Append(s, EscapePdfName(name));
    s += " Do\n";
}

void TPdfCanvas::DrawXObject(double x, double y, double width, double height, const QString &name)
{
    TPdfStream *object = FDoc->FindXObject(name);
    // A missing XObject throws even when the size is zero.
    if (!object)
        throw EPdfInvalidValue(QStringLiteral("DrawXObject --XObject not found: %1").arg(name).toStdString());
    if (width == 0 || height == 0)
        return;   // nothing to see, and a singular matrix upsets viewers
    TPdfDictionary *xobjects = Resources(QStringLiteral("XObject"));
    if (!xobjects->ValueByName(name))
        xobjects->AddItem(name, object);
    // GSave and GRestore keep this cm from affecting later drawing. The matrix maps the object's
    // unit square onto width by height at x, y.
    GSave();
    Concat(width, 0, 0, height, x, y);
    ExecuteXObject(name);
    GRestore();
}

void TPdfCanvas::DrawXObjectEx(double x, double y, double width, double height, double clipX,
                               double clipY, double clipWidth, double clipHeight, const QString &name)
{
    TPdfStream *object = FDoc->FindXObject(name);
    if (!object)
        throw EPdfInvalidValue(QStringLiteral("DrawXObjectEx --XObject not found: %1").arg(name).toStdString());
    if (width == 0 || height == 0)
        return;
    TPdfDictionary *xobjects = Resources(QStringLiteral("XObject"));
    if (!xobjects->ValueByName(name))
        xobjects->AddItem(name, object);
    GSave();
    // The clip rectangle is given before Concat, so it is in page coordinates. W takes effect at
    // the following n, which ends the path without painting it.
    Rectangle(clipX, clipY, clipWidth, clipHeight);
    Clip();
    NewPath();
    Concat(width, 0, 0, height, x, y);
    ExecuteXObject(name);
    GRestore();
}

// ---- shapes -------------------------------------------------------------------

namespace {
// 0.55 is close to the usual four-arc circle constant of about 0.5523.
constexpr double kCurve = 11.0 / 20.0;   // control points at 0.55 of the radius
}

void TPdfCanvas::AddEllipsePath(double x, double y, double w, double h)
{
    // The path runs through the four sides of the box x, y, w, h, starting and ending at the
    // middle of its left side. It is not closed; the caller strokes or fills it.
    const double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry;
    const double kx = rx * kCurve, ky = ry * kCurve;
    MoveTo(x, cy);
    CurveToC(x, cy - ky, cx - kx, y, cx, y);
    CurveToC(cx + kx, y, x + w, cy - ky, x + w, cy);
    CurveToC(x + w, cy + ky, cx + kx, y + h, cx, y + h);
    CurveToC(cx - kx, y + h, x, cy + ky, x, cy);
}

void TPdfCanvas::AddRoundedRectPath(TPdfCorners squared, double rx, double ry, double w, double h,
                                    double x, double y)
{
    // Each radius is limited to half its side; for example, w = 10 with rx = 8 gives rx = 5.
    if (h < 2 * ry)
        ry = h / 2;
    if (w < 2 * rx)
        rx = w / 2;
    const double kx = rx * kCurve, ky = ry * kCurve;
    MoveTo(x, y + ry);
    // A squared corner is drawn as two lines meeting at the corner point. The path starts and ends
    // at (x, y + ry).
    if (squared.testFlag(pcBottomLeft)) {
        LineTo(x, y);
        LineTo(x + rx, y);
    } else {
        CurveToC(x, y + ry - ky, x + rx - kx, y, x + rx, y);
    }
    LineTo(x + w - rx, y);
    if (squared.testFlag(pcBottomRight)) {
        LineTo(x + w, y);
        LineTo(x + w, y + ry);
    } else {
        CurveToC(x + w - rx + kx, y, x + w, y + ry - ky, x + w, y + ry);
    }
    LineTo(x + w, y + h - ry);
    if (squared.testFlag(pcTopRight)) {
        LineTo(x + w, y + h);
        LineTo(x + w - rx, y + h);
    } else {
        CurveToC(x + w, y + h - ry + ky, x + w - rx + kx, y + h, x + w - rx, y + h);
    }
    LineTo(x + rx, y + h);
    if (squared.testFlag(pcTopLeft)) {
        LineTo(x, y + h);
        LineTo(x, y + h - ry);
    } else {
        CurveToC(x + rx - kx, y + h, x, y + h - ry + ky, x, y + h - ry);
    }
    LineTo(x, y + ry);
}

void TPdfCanvas::SetGradientFill(int shadingType, int32_t color1, const std::vector<double> &coords,
                                 int32_t color2)
{
    TPdfDictionary *patterns = Resources(QStringLiteral("Pattern"));
    TPdfXref *xref = FDoc->ObjectMgr();
    // Clamps negative colours the same way WriteColor does, and uses the same byte order.
    auto rgb = [xref](int32_t c) {
        if (c < 0)
            c = 0;
        auto *a = new TPdfArray(xref);
        for (int shift : {0, 8, 16})
            a->AddItem(new TPdfReal(((c >> shift) & 0xFF) / 255.0));
        return a;
    };
    auto *shading = new TPdfDictionary(xref);
    // Only the shading is registered as an indirect object; the pattern and the function are
    // stored inline.
    xref->AddObject(shading);
    shading->AddNumberItem(QStringLiteral("ShadingType"), shadingType);
    shading->AddNameItem(QStringLiteral("ColorSpace"), QStringLiteral("DeviceRGB"));
    auto *c = new TPdfArray(xref);
    for (double v : coords)
        c->AddItem(new TPdfReal(v));
    shading->AddItem(QStringLiteral("Coords"), c);
    auto *function = new TPdfDictionary(xref);
    // Function type 2 with N = 1 blends linearly from C0 to C1 over the domain 0 to 1.
    function->AddNumberItem(QStringLiteral("FunctionType"), 2);
    function->AddNumberItem(QStringLiteral("N"), 1);
    auto *domain = new TPdfArray(xref);
    domain->AddItem(new TPdfNumber(0));
    domain->AddItem(new TPdfNumber(1));
    function->AddItem(QStringLiteral("Domain"), domain);
    function->AddItem(QStringLiteral("C0"), rgb(color1));
    function->AddItem(QStringLiteral("C1"), rgb(color2));
    shading->AddItem(QStringLiteral("Function"), function);

    auto *pattern = new TPdfDictionary(xref);
    pattern->AddNameItem(QStringLiteral("Type"), QStringLiteral("Pattern"));
    pattern->AddNumberItem(QStringLiteral("PatternType"), 2);
    pattern->AddItem(QStringLiteral("Shading"), shading);
    // Names are numbered from the page's pattern count, so a page that already has two patterns
    // gets Grad3.
    QString name = QStringLiteral("Grad%1").arg(patterns->ItemCount() + 1);
    patterns->AddItem(name, pattern);
    // Sets the fill colour space to Pattern and then selects this pattern with scn. The stroke
    // colour is not affected.
    Op("/Pattern cs");
    if (Writing()) {
        TPdfOutput &s = FContents->Stream();
        s += '/';
        Append(s, EscapePdfName(name));
        s += " scn\n";
    }
}

} // namespace qv
