/*
 * Holds the base font's default answers and the twelve standard Type 1 fonts. The base class
 * measures every byte as 0 and converts text through ConvertPdfText. Each standard font builds one
 * WinAnsi Font dictionary whose Widths array covers codes 32 to 255, then reads that dictionary
 * back into a 256-entry table that GetCharWidth indexes by byte. The QV_TYPE1 macro gives each
 * subclass its base font, width table and underline metrics, and RegisterStandardFonts registers
 * each class under the name reports ask for.
 */
#include "report/qv_pdffonts.h"

#include "report/qv_pdfregistry.h"

namespace qv {

// Fonts without metrics measure every byte as zero width; the Type 1 and CID fonts override this.
int32_t TPdfFont::GetCharWidth(const QByteArray &, int) const { return 0; }

QByteArray TPdfFont::ConvertText(const QString &text, char replacement) const
{
    return ConvertPdfText(text, replacement);
}

// ---- standard fonts -------------------------------------------------------

TPdfType1Font::TPdfType1Font(TPdfObjectMgr *xref, const QString &name, const QString &baseFont,
                             const uint16_t *widths, int32_t underlinePosition,
                             int32_t underlineThickness)
    : TPdfFont(xref, name)
{
    FUnderlinePosition = underlinePosition;
    FUnderlineThickness = underlineThickness;
    // The dictionary is added to the object table before it is filled, and SetData makes it this
    // font's data.
    auto *dict = new TPdfDictionary(xref);
    xref->AddObject(dict);
    dict->AddNameItem(QStringLiteral("Type"), QStringLiteral("Font"));
    dict->AddNameItem(QStringLiteral("Subtype"), QStringLiteral("Type1"));
    dict->AddNameItem(QStringLiteral("Encoding"), QStringLiteral("WinAnsiEncoding"));
    // FirstChar and LastChar match the 224 widths: 255 - 32 + 1 = 224.
    dict->AddNumberItem(QStringLiteral("FirstChar"), 32);
    dict->AddNumberItem(QStringLiteral("LastChar"), 255);
    dict->AddNameItem(QStringLiteral("BaseFont"), baseFont);
    auto *table = new TPdfArray(xref);
    // widths must hold at least 224 entries; entry i is the width of code 32 + i, so widths[0] is
    // the space.
    for (int i = 0; i < 224; ++i)
        table->AddItem(new TPdfNumber(widths[i]));
    dict->AddInternalItem(QStringLiteral("Widths"), table);
    SetData(dict);
    // The widths are read back from the dictionary rather than kept from the widths pointer, so
    // measuring answers what the written dictionary says.
    ReadWidths();
}

void TPdfType1Font::ReadWidths()
{
    TPdfNumber *first = FData->PdfNumberByName(QStringLiteral("FirstChar"));
    TPdfNumber *last = FData->PdfNumberByName(QStringLiteral("LastChar"));
    // Codes outside FirstChar..LastChar keep MissingWidth, or 0 without one; this constructor
    // writes none, so codes 0 to 31 measure 0.
    TPdfNumber *missing = FData->PdfNumberByName(QStringLiteral("MissingWidth"));
    FFirstChar = uint8_t(first ? first->Value() : 0);
    FLastChar = uint8_t(last ? last->Value() : 255);
    for (auto &w : FWidths)
        w = uint16_t(missing ? missing->Value() : 0);
    TPdfArray *table = FData->PdfArrayByName(QStringLiteral("Widths"));
    // The bound FFirstChar + k < 256 stops an over-long Widths array from writing past the table;
    // an item that is not a number leaves its code at the missing width.
    for (int k = 0; table && k < table->ItemCount() && FFirstChar + k < 256; ++k)
        if (auto *n = dynamic_cast<TPdfNumber *>(table->Items(k)))
            FWidths[FFirstChar + k] = uint16_t(n->Value());
}

int32_t TPdfType1Font::GetCharWidth(const QByteArray &text, int pos) const
{
    // pos is 1-based and must lie in 1..text.size(); for example, pos 1 of "A" reads FWidths[65].
    return FWidths[static_cast<unsigned char>(text[pos - 1])];
}

// The Arial classes draw with the standard Helvetica fonts and the FixedWidth ones with Courier.
#define QV_TYPE1(cls, base, widths, upos, uthick)                                       \
    cls::cls(TPdfObjectMgr *xref, const QString &name)                                  \
        : TPdfType1Font(xref, name, QStringLiteral(base), pdfwidths::widths, upos, uthick) {}

QV_TYPE1(TPdfFixedWidth, "Courier", Courier, -150, 50)
QV_TYPE1(TPdfFixedWidthBold, "Courier-Bold", CourierBold, -150, 50)
QV_TYPE1(TPdfFixedWidthItalic, "Courier-Oblique", CourierOblique, -150, 50)
QV_TYPE1(TPdfFixedWidthBoldItalic, "Courier-BoldOblique", CourierBoldOblique, -150, 50)
QV_TYPE1(TPdfArial, "Helvetica", Helvetica, -151, 50)
QV_TYPE1(TPdfArialBold, "Helvetica-Bold", HelveticaBold, -155, 69)
QV_TYPE1(TPdfArialItalic, "Helvetica-Oblique", HelveticaOblique, -151, 50)
QV_TYPE1(TPdfArialBoldItalic, "Helvetica-BoldOblique", HelveticaBoldOblique, -111, 69)
QV_TYPE1(TPdfTimesRoman, "Times-Roman", TimesRoman, -150, 50)
QV_TYPE1(TPdfTimesBold, "Times-Bold", TimesBold, -150, 50)
QV_TYPE1(TPdfTimesItalic, "Times-Italic", TimesItalic, -150, 50)
QV_TYPE1(TPdfTimesBoldItalic, "Times-BoldItalic", TimesBoldItalic, -150, 50)
#undef QV_TYPE1

void RegisterStandardFonts()
{
    // The registered name differs from the BaseFont written; for example, "Arial-Bold" builds a
    // Helvetica-Bold dictionary.
    RegisterPdfClass(PdfFontClass<TPdfFixedWidth>("FixedWidth"));
    RegisterPdfClass(PdfFontClass<TPdfFixedWidthBold>("FixedWidth-Bold"));
    RegisterPdfClass(PdfFontClass<TPdfFixedWidthItalic>("FixedWidth-Italic"));
    RegisterPdfClass(PdfFontClass<TPdfFixedWidthBoldItalic>("FixedWidth-BoldItalic"));
    RegisterPdfClass(PdfFontClass<TPdfArial>("Arial"));
    RegisterPdfClass(PdfFontClass<TPdfArialBold>("Arial-Bold"));
    RegisterPdfClass(PdfFontClass<TPdfArialItalic>("Arial-Italic"));
    RegisterPdfClass(PdfFontClass<TPdfArialBoldItalic>("Arial-BoldItalic"));
    RegisterPdfClass(PdfFontClass<TPdfTimesRoman>("Times-Roman"));
    RegisterPdfClass(PdfFontClass<TPdfTimesBold>("Times-Bold"));
    RegisterPdfClass(PdfFontClass<TPdfTimesItalic>("Times-Italic"));
    RegisterPdfClass(PdfFontClass<TPdfTimesBoldItalic>("Times-BoldItalic"));
}

} // namespace qv
