// CID-keyed fonts: the Chinese "SimSun" and "SimHei" and the Japanese fonts.
// No font program is embedded; the viewer supplies the font.
#include "platform/qv_codepage.h"
#include "report/qv_pdffonts.h"
#include "report/qv_pdfregistry.h"

namespace qv {
namespace {

// Unlike the dictionaries in this file, the array is not added to the object table itself.
TPdfArray *NumberArray(TPdfObjectMgr *xref, std::initializer_list<int32_t> values)
{
    auto *a = new TPdfArray(xref);
    for (int32_t v : values)
        a->AddItem(new TPdfNumber(v));
    return a;
}

// The metrics are fixed for a 1000-unit em: ascent 859 and descent -141 span 1000, and FontBBox
// repeats them. Only Flags, ItalicAngle and StemV vary with the class. MissingWidth 500 is what
// ReadWidths takes as FMissingWidth.
TPdfDictionary *MakeDescriptor(TPdfObjectMgr *xref, const QString &name, const TPdfCIDFontInfo &info)
{
    auto *d = new TPdfDictionary(xref);
    xref->AddObject(d);
    d->AddNameItem(QStringLiteral("Type"), QStringLiteral("FontDescriptor"));
    d->AddNameItem(QStringLiteral("FontName"), name);
    d->AddNumberItem(QStringLiteral("Ascent"), 859);
    d->AddNumberItem(QStringLiteral("CapHeight"), 859);
    d->AddNumberItem(QStringLiteral("Descent"), -141);
    d->AddNumberItem(QStringLiteral("MissingWidth"), 500);
    d->AddNumberItem(QStringLiteral("Flags"), info.Flags);
    d->AddNumberItem(QStringLiteral("ItalicAngle"), info.ItalicAngle);
    d->AddNumberItem(QStringLiteral("StemV"), info.StemV);
    d->AddItem(QStringLiteral("FontBBox"), NumberArray(xref, {0, -141, 1000, 859}));
    return d;
}

} // namespace

// Builds three objects, each added to the object table: the Type0 font, its one CIDFontType2
// descendant and the descriptor. The Type0 carries the encoding CMap name from info, and the
// descendant carries the CIDSystemInfo and the widths.
TPdfType0Font::TPdfType0Font(TPdfObjectMgr *xref, const QString &name, const TPdfCIDFontInfo &info)
    : TPdfFont(xref, name)
{
    auto *type0 = new TPdfDictionary(xref);
    xref->AddObject(type0);
    auto *cid = new TPdfDictionary(xref);
    xref->AddObject(cid);
    TPdfDictionary *descriptor = MakeDescriptor(xref, name, info);

    type0->AddNameItem(QStringLiteral("BaseFont"), name);
    auto *descendants = new TPdfArray(xref);
    descendants->AddItem(cid);
    type0->AddItem(QStringLiteral("DescendantFonts"), descendants);
    type0->AddNameItem(QStringLiteral("Type"), QStringLiteral("Font"));
    type0->AddNameItem(QStringLiteral("Subtype"), QStringLiteral("Type0"));
    type0->AddNameItem(QStringLiteral("Encoding"), info.Encoding);

    cid->AddNameItem(QStringLiteral("Type"), QStringLiteral("Font"));
    cid->AddNameItem(QStringLiteral("Subtype"), QStringLiteral("CIDFontType2"));
    cid->AddNameItem(QStringLiteral("WinCharSet"), QStringLiteral("128"));
    cid->AddNameItem(QStringLiteral("BaseFont"), name);
    auto *system = new TPdfDictionary(xref);
    system->AddTextItem(QStringLiteral("Registry"), QStringLiteral("Adobe"));
    system->AddTextItem(QStringLiteral("Ordering"), info.Ordering);
    system->AddNumberItem(QStringLiteral("Supplement"), info.Supplement);
    cid->AddItem(QStringLiteral("CIDSystemInfo"), system);
    // ReadWidths reads this back as FDW. GetCharWidth does not use it: a CID outside W measures
    // FMissingWidth.
    cid->AddNumberItem(QStringLiteral("DW"), 1000);
    // MakeW must be set; it builds a new array for each font.
    cid->AddItem(QStringLiteral("W"), info.MakeW(xref));
    cid->AddItem(QStringLiteral("FontDescriptor"), descriptor);

    SetData(type0);
    // The widths are read back from the dictionaries just built, so measuring follows what is
    // written; the descendant is item 0 of DescendantFonts.
    TPdfArray *fonts = type0->PdfArrayByName(QStringLiteral("DescendantFonts"));
    auto *cidFont = dynamic_cast<TPdfDictionary *>(fonts->Items(0));
    ReadWidths(cidFont, cidFont->PdfDictionaryByName(QStringLiteral("FontDescriptor")));
}

// W has two forms. "c [w1 w2 ...]" gives consecutive CIDs from c one width each, and "c1 c2 w"
// gives the whole range c1..c2 one width. The GB array 800 950 500 7716 7716 500 becomes the items
// {800,950,500} and {7716,7716,500}.
void TPdfType0Font::ReadWidths(TPdfDictionary *cidFont, TPdfDictionary *descriptor)
{
    if (TPdfNumber *dw = cidFont->PdfNumberByName(QStringLiteral("DW")))
        FDW = uint16_t(dw->Value());
    // With no descriptor the default 500 stays.
    if (TPdfNumber *mw = descriptor ? descriptor->PdfNumberByName(QStringLiteral("MissingWidth")) : nullptr)
        FMissingWidth = uint16_t(mw->Value());
    TPdfArray *w = cidFont->PdfArrayByName(QStringLiteral("W"));
    int i = 0;
    while (w && i < w->ItemCount()) {
        auto *first = dynamic_cast<TPdfNumber *>(w->Items(i));
        if (!first)
            throw EPdfInvalidValue("invalid W array start pos..");
        TPdfObject *second = i + 1 < w->ItemCount() ? w->Items(i + 1) : nullptr;
        if (auto *list = dynamic_cast<TPdfArray *>(second)) {
            for (int k = 0; k < list->ItemCount(); ++k) {
                auto *width = dynamic_cast<TPdfNumber *>(list->Items(k));
                int32_t c = first->Value() + k;
                // The list form adds one single-CID item per entry; an entry that is not a number
                // takes the missing width.
                FWidths.push_back({c, c, uint16_t(width ? width->Value() : FMissingWidth)});
            }
            i += 2;
        } else if (auto *last = dynamic_cast<TPdfNumber *>(second)) {
            auto *width = i + 2 < w->ItemCount() ? dynamic_cast<TPdfNumber *>(w->Items(i + 2)) : nullptr;
            if (!width)
                throw EPdfInvalidValue("invalid W array end pos..");
            FWidths.push_back({first->Value(), last->Value(), uint16_t(width->Value())});
            i += 3;
        } else {
            // The item after a start CID must be a list or a number; a lone trailing number also
            // ends here.
            throw EPdfInvalidValue("invalid W array value..");
        }
    }
}

// The scan stops at the first item whose LastCID reaches cid, so FWidths must run in CID order, as
// every W built here does. A cid in a gap before that item, or past all items, takes
// FMissingWidth. With W 231 631 500, cid 1 meets 231..631 first, fails FirstCID <= 1 and measures
// 500.
int32_t TPdfType0Font::GetCharWidth(const QByteArray &text, int pos) const
{
    int32_t cid = CodeToCID(text, pos);
    // The trail byte of a two-byte code adds nothing, so the lead byte carries the character's
    // whole width.
    if (cid == -1)
        return 0;
    for (const auto &item : FWidths)
        if (item.LastCID >= cid)
            return item.FirstCID <= cid ? item.Width : FMissingWidth;
    return FMissingWidth;
}

// ---- Chinese ----------------------------------------------------------------

int32_t TPdfGBFont::CodeToCID(const QByteArray &, int) const { return 0; }

QByteArray TPdfGBFont::ConvertText(const QString &text, char) const
{
    // Each GBK byte then measures as CID 0, which falls before the range 800..950 and so takes the
    // missing width: a two-byte character counts 500 + 500.
    return ToCodePage(text, CP_GBK);
}

namespace {

TPdfCIDFontInfo GBInfo()
{
    TPdfCIDFontInfo info;
    info.Encoding = QStringLiteral("GBK-EUC-H");
    info.Ordering = QStringLiteral("GB1");
    // CIDs 800 to 950 and CID 7716 are 500 wide.
    info.MakeW = [](TPdfObjectMgr *xref) { return NumberArray(xref, {800, 950, 500, 7716, 7716, 500}); };
    return info;
}

} // namespace

// Supplement 2, Flags 5, ItalicAngle 0 and StemV 78 stay at TPdfCIDFontInfo's defaults.
TPdfGBFixedFont::TPdfGBFixedFont(TPdfObjectMgr *xref, const QString &name)
    : TPdfGBFont(xref, name, GBInfo())
{
}

TPDFSimSun::TPDFSimSun(TPdfObjectMgr *xref, const QString &name) : TPdfGBFixedFont(xref, name) {}
TPDFSimHei::TPDFSimHei(TPdfObjectMgr *xref, const QString &name) : TPdfGBFixedFont(xref, name) {}

void RegisterGBFonts()
{
    // SimSun and SimHei differ only in name, which becomes their BaseFont and FontName.
    RegisterPdfClass(PdfFontClass<TPDFSimSun>("SimSun"));
    RegisterPdfClass(PdfFontClass<TPDFSimHei>("SimHei"));
}

// ---- Japanese ---------------------------------------------------------------

int32_t TPdfJpFont::CodeToCID(const QByteArray &text, int pos) const
{
    // Japanese codes map byte by byte through the first range that holds them; a byte in no range
    // is CID 0. For 'A' (0x41) the fixed ranges give 0x41 - 0x20 + 231 = 264 and the proportional
    // ones give 34. Half-width katakana 0xA0..0xDF become CIDs 326..389 in both.
    auto code = static_cast<unsigned char>(text[pos - 1]);
    for (const auto &r : CodeRanges())
        if (code >= r.First && code <= r.Last)
            return code - r.First + r.FirstCID;
    return 0;
}

namespace {

TPdfCIDFontInfo JpInfo(const char *encoding, int32_t flags, int32_t italicAngle, int32_t stemV,
                       std::function<TPdfArray *(TPdfObjectMgr *)> makeW)
{
    TPdfCIDFontInfo info;
    info.Encoding = QString::fromLatin1(encoding);
    // Supplement keeps the default 2.
    info.Ordering = QStringLiteral("Japan1");
    info.Flags = flags;
    info.ItalicAngle = italicAngle;
    info.StemV = stemV;
    info.MakeW = std::move(makeW);
    return info;
}

// Proportional roman (CIDs 1-95, the widths of the standard sans font) and
// half-width katakana (CIDs 326-389).
TPdfArray *ProportionalW(TPdfObjectMgr *xref)
{
    // CID 1 starts 95 widths taken from Helvetica codes 32 to 126, so CID 1 is the space and CID
    // 95 the tilde, matching the proportional range 0x20..0x7E. The 64 katakana CIDs from 326 are
    // all 500.
    auto *w = new TPdfArray(xref);
    w->AddItem(new TPdfNumber(1));
    auto *roman = new TPdfArray(xref);
    for (int i = 0; i < 95; ++i)
        roman->AddItem(new TPdfNumber(pdfwidths::Helvetica[i]));
    w->AddItem(roman);
    w->AddItem(new TPdfNumber(326));
    auto *kana = new TPdfArray(xref);
    for (int i = 0; i < 64; ++i)
        kana->AddItem(new TPdfNumber(500));
    w->AddItem(kana);
    return w;
}

} // namespace

TPdfJpFixedFont::TPdfJpFixedFont(TPdfObjectMgr *xref, const QString &name, int32_t flags,
                                 int32_t italicAngle, int32_t stemV)
    : TPdfJpFont(xref, name, JpInfo("90ms-RKSJ-H", flags, italicAngle, stemV, [](TPdfObjectMgr *x) {
                     // Every CID from 231 to 631 is 500 wide; roman 231..325 and katakana 326..389
                     // lie inside that range.
                     return NumberArray(x, {231, 631, 500});
                 }))
{
}

const std::vector<TPdfJpFont::TCodeRange> &TPdfJpFixedFont::CodeRanges() const
{
    // The static is built once and shared by every fixed font.
    static const std::vector<TCodeRange> ranges{{0x20, 0x7E, 231}, {0xA0, 0xDF, 326}};
    return ranges;
}

TPdfJpProportionalFont::TPdfJpProportionalFont(TPdfObjectMgr *xref, const QString &name,
                                               int32_t flags, int32_t italicAngle, int32_t stemV)
    : TPdfJpFont(xref, name, JpInfo("90msp-RKSJ-H", flags, italicAngle, stemV, ProportionalW))
{
}

const std::vector<TPdfJpFont::TCodeRange> &TPdfJpProportionalFont::CodeRanges() const
{
    static const std::vector<TCodeRange> ranges{{0x20, 0x7E, 1}, {0xA0, 0xDF, 326}};
    return ranges;
}

// Expands to a constructor that passes the class's Flags, ItalicAngle and StemV to its base.
#define QV_JP(cls, base, flags, angle, stem)                                                 \
    cls::cls(TPdfObjectMgr *xref, const QString &name) : base(xref, name, flags, angle, stem) {}

// The Bold classes add 262144 to the regular Flags and double StemV from 78 to 156, and the Italic
// classes set the angle to -11. Mincyo's Flags are Gothic's plus 2, and the proportional fonts'
// Flags are the fixed fonts' minus 1.
QV_JP(TPdfGothic, TPdfJpFixedFont, 5, 0, 78)
QV_JP(TPdfGothicBold, TPdfJpFixedFont, 262149, 0, 156)
QV_JP(TPdfGothicItalic, TPdfJpFixedFont, 5, -11, 78)
QV_JP(TPdfGothicBoldItalic, TPdfJpFixedFont, 262149, -11, 156)
QV_JP(TPdfMincyo, TPdfJpFixedFont, 7, 0, 78)
QV_JP(TPdfMincyoBold, TPdfJpFixedFont, 262151, 0, 156)
QV_JP(TPdfMincyoItalic, TPdfJpFixedFont, 7, -11, 78)
QV_JP(TPdfMincyoBoldItalic, TPdfJpFixedFont, 262151, -11, 156)
QV_JP(TPdfPGothic, TPdfJpProportionalFont, 4, 0, 78)
QV_JP(TPdfPGothicBold, TPdfJpProportionalFont, 262148, 0, 156)
QV_JP(TPdfPGothicItalic, TPdfJpProportionalFont, 4, -11, 78)
QV_JP(TPdfPGothicBoldItalic, TPdfJpProportionalFont, 262148, -11, 156)
QV_JP(TPdfPMincyo, TPdfJpProportionalFont, 6, 0, 78)
QV_JP(TPdfPMincyoBold, TPdfJpProportionalFont, 262150, 0, 156)
QV_JP(TPdfPMincyoItalic, TPdfJpProportionalFont, 6, -11, 78)
QV_JP(TPdfPMincyoBoldItalic, TPdfJpProportionalFont, 262150, -11, 156)
#undef QV_JP

void RegisterJpFonts()
{
    // The Japanese names put a comma before the style, unlike the standard fonts' "Arial-Bold".
    RegisterPdfClass(PdfFontClass<TPdfGothic>("Gothic"));
    RegisterPdfClass(PdfFontClass<TPdfGothicBold>("Gothic,Bold"));
    RegisterPdfClass(PdfFontClass<TPdfGothicItalic>("Gothic,Italic"));
    RegisterPdfClass(PdfFontClass<TPdfGothicBoldItalic>("Gothic,BoldItalic"));
    RegisterPdfClass(PdfFontClass<TPdfMincyo>("Mincyo"));
    RegisterPdfClass(PdfFontClass<TPdfMincyoBold>("Mincyo,Bold"));
    RegisterPdfClass(PdfFontClass<TPdfMincyoItalic>("Mincyo,Italic"));
    RegisterPdfClass(PdfFontClass<TPdfMincyoBoldItalic>("Mincyo,BoldItalic"));
    RegisterPdfClass(PdfFontClass<TPdfPGothic>("PGothic"));
    RegisterPdfClass(PdfFontClass<TPdfPGothicBold>("PGothic,Bold"));
    RegisterPdfClass(PdfFontClass<TPdfPGothicItalic>("PGothic,Italic"));
    RegisterPdfClass(PdfFontClass<TPdfPGothicBoldItalic>("PGothic,BoldItalic"));
    RegisterPdfClass(PdfFontClass<TPdfPMincyo>("PMincyo"));
    RegisterPdfClass(PdfFontClass<TPdfPMincyoBold>("PMincyo,Bold"));
    RegisterPdfClass(PdfFontClass<TPdfPMincyoItalic>("PMincyo,Italic"));
    RegisterPdfClass(PdfFontClass<TPdfPMincyoBoldItalic>("PMincyo,BoldItalic"));
}

} // namespace qv
