// The Chinese fonts with a subset of an installed face in the document.
// Strings stay GBK bytes: an embedded CMap gives each GBK code shown a CID of
// its own (in code order, from 1), the CIDs map to the subset's glyphs, one-
// byte codes are 500 and two-byte codes 1000 wide as the engine measures
// them, and a ToUnicode map gives the characters back to search and copy.
#include "platform/qv_codepage.h"
#include "report/qv_pdfembedface.h"
#include "report/qv_pdffonts.h"
#include "report/qv_pdfttfglyphs.h"

#include <QList>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qv {
namespace {

constexpr int kEntriesPerBlock = 100;   // the most a CMap block may hold

// Deflated: a reader may refuse a CMap whose filter array is empty.
TPdfStream *NewStream(TPdfObjectMgr *xref)
{
    auto *s = new TPdfStream(xref);
    xref->AddObject(s);
    s->Attributes().PdfArrayByName(QStringLiteral("Filter"))->AddItem(new TPdfName(QStringLiteral("FlateDecode")));
    return s;
}

TPdfDictionary *SystemInfo(TPdfObjectMgr *xref, const char *ordering)
{
    auto *d = new TPdfDictionary(xref);
    d->AddTextItem(QStringLiteral("Registry"), QStringLiteral("Adobe"));
    d->AddTextItem(QStringLiteral("Ordering"), QString::fromLatin1(ordering));
    d->AddNumberItem(QStringLiteral("Supplement"), 0);
    return d;
}

bool IsTwoByte(uint16_t code) { return code > 0xFF; }

std::string Hex(uint32_t value, int bytes)
{
    char buffer[12];
    std::snprintf(buffer, sizeof buffer, "<%0*X>", bytes * 2, unsigned(value));
    return buffer;
}

std::string HexCode(uint16_t code) { return Hex(code, IsTwoByte(code) ? 2 : 1); }

QByteArray CodeBytes(uint16_t code)
{
    const char bytes[2] = {char(code >> 8), char(code & 0xFF)};
    return IsTwoByte(code) ? QByteArray(bytes, 2) : QByteArray(1, char(code));
}

// Six capitals from the codes, so that one text gives one name.
QString SubsetTag(const std::set<uint16_t> &codes)
{
    uint32_t h = 2166136261u;
    for (uint16_t c : codes)
        for (uint8_t b : {uint8_t(c >> 8), uint8_t(c)})
            h = (h ^ b) * 16777619u;
    QString tag;
    for (int i = 0; i < 6; ++i, h /= 26)
        tag += QLatin1Char(char('A' + h % 26));
    return tag;
}

void BeginCMap(TPdfOutput &out, const char *registry, const char *ordering, const QString &name, int type)
{
    out += "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo << /Registry (";
    out += registry;
    out += ") /Ordering (";
    out += ordering;
    out += ") /Supplement 0 >> def\n/CMapName /" + name.toStdString() + " def\n/CMapType ";
    out += std::to_string(type);
    out += " def\n2 begincodespacerange\n<00> <80>\n<8140> <FEFE>\nendcodespacerange\n";
}

void EndCMap(TPdfOutput &out) { out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n"; }

// Lines written in blocks of at most 100 between the two keywords.
void WriteBlocks(TPdfOutput &out, const std::vector<std::string> &lines, const char *begin, const char *end)
{
    for (size_t i = 0; i < lines.size(); i += kEntriesPerBlock) {
        const size_t n = std::min(lines.size() - i, size_t(kEntriesPerBlock));
        out += std::to_string(n) + ' ' + begin + '\n';
        for (size_t k = i; k < i + n; ++k)
            out += lines[k] + '\n';
        out += end;
        out += '\n';
    }
}

// The cell the engine measures for a code, in units of the em.
double CellOf(uint16_t code, double unitsPerEm) { return (IsTwoByte(code) ? 1.0 : 0.5) * unitsPerEm; }

} // namespace

// Writes the font program and gives each code's glyph in it. A glyph of
// another face comes with its outline; one wider than its cell is narrowed
// into the cell, so it does not run into the next character.
std::vector<uint16_t> TPdfGBFont::FitGlyphs(const std::vector<uint16_t> &codes, const std::vector<char32_t> &chars,
                                            const std::vector<std::shared_ptr<const TPdfEmbedFace>> &faces,
                                            const std::vector<size_t> &faceOfCode,
                                            const std::vector<uint32_t> &glyphOfCode)
{
    std::vector<uint32_t> ownGlyphs;
    std::vector<char32_t> ownChars;
    for (size_t i = 0; i < codes.size(); ++i)
        if (faceOfCode[i] == 0) {
            ownGlyphs.push_back(glyphOfCode[i]);
            if (glyphOfCode[i] != 0)
                ownChars.push_back(chars[i]);
        }
    std::vector<uint16_t> ownNew;
    const QByteArray program = FFace->Subset(ownGlyphs, ownChars, ownNew);

    TTrueTypeGlyphs font(program);
    const int ownCount = font.GlyphCount();
    const double units = font.UnitsPerEm();
    std::vector<uint16_t> result(codes.size());
    for (size_t i = 0, own = 0; i < codes.size(); ++i)
        if (faceOfCode[i] == 0)
            result[i] = ownNew[own++];
    for (size_t f = 1; f < faces.size(); ++f) {
        std::vector<uint32_t> glyphs;
        for (size_t i = 0; i < codes.size(); ++i)
            if (faceOfCode[i] == f)
                glyphs.push_back(glyphOfCode[i]);
        std::vector<uint16_t> otherNew;
        const uint16_t base = font.AppendFont(faces[f]->Subset(glyphs, {}, otherNew));
        for (size_t i = 0, k = 0; i < codes.size(); ++i)
            if (faceOfCode[i] == f)
                result[i] = uint16_t(base + otherNew[k++]);
    }
    for (size_t i = 0; i < codes.size(); ++i) {
        // Another face's glyph comes in its own units.
        const double cell = CellOf(codes[i], units), s = units / faces[faceOfCode[i]]->UnitsPerEm();
        const double advance = font.Advance(result[i]) * s;
        if (result[i] != 0 && (faceOfCode[i] != 0 || advance > cell)) {
            const double fit = advance > cell ? cell / advance : 1.0;
            result[i] = font.AppendScaled(result[i], s * fit, s, uint16_t(std::lround(cell)));
        }
    }
    // Nothing added: the subset as it came.
    const QByteArray written = font.GlyphCount() != ownCount ? font.Build() : program;
    FFontFile->Stream().assign(written.constData(), size_t(written.size()));
    FFontFile->Attributes().AddNumberItem(QStringLiteral("Length1"), int32_t(written.size()));
    return result;
}

TPdfGBFont::TPdfGBFont(TPdfObjectMgr *xref, const QString &name, const TPdfCIDFontInfo &info)
    : TPdfType0Font(xref, name, info), FFace(PdfEmbedFace())
{
    if (FFace)
        MakeEmbeddedParts();
}

TPdfGBFont::~TPdfGBFont() = default;

// The objects follow the font's three; what they hold depends on the text
// shown and is written by FinishEmbedding.
void TPdfGBFont::MakeEmbeddedParts()
{
    TPdfDictionary *type0 = FData;
    auto *cid = dynamic_cast<TPdfDictionary *>(type0->PdfArrayByName(QStringLiteral("DescendantFonts"))->Items(0));
    TPdfDictionary *descriptor = cid->PdfDictionaryByName(QStringLiteral("FontDescriptor"));
    FEncoding = NewStream(FXref);
    FToUnicode = NewStream(FXref);
    FCIDToGIDMap = NewStream(FXref);
    FFontFile = NewStream(FXref);

    FEncoding->Attributes().AddNameItem(QStringLiteral("Type"), QStringLiteral("CMap"));
    FEncoding->Attributes().AddItem(QStringLiteral("CIDSystemInfo"), SystemInfo(FXref, "Identity"));
    type0->AddItem(QStringLiteral("Encoding"), FEncoding);
    type0->AddItem(QStringLiteral("ToUnicode"), FToUnicode);

    TPdfDictionary *system = cid->PdfDictionaryByName(QStringLiteral("CIDSystemInfo"));
    system->PdfTextByName(QStringLiteral("Ordering"))->SetValue(QStringLiteral("Identity"));
    system->PdfNumberByName(QStringLiteral("Supplement"))->SetValue(0);
    cid->AddItem(QStringLiteral("CIDToGIDMap"), FCIDToGIDMap);

    descriptor->AddItem(QStringLiteral("FontFile2"), FFontFile);
}

void TPdfGBFont::NoteShown(const QByteArray &text)
{
    if (!FFace)
        return;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto lead = uint8_t(text[i]);
        if (lead >= 0x81 && i + 1 < text.size())
            FCodes.insert(uint16_t(lead << 8 | uint8_t(text[++i])));
        else
            FCodes.insert(lead);
    }
}

void TPdfGBFont::FinishEmbedding()
{
    if (!FFace)
        return;
    const QString tag = SubsetTag(FCodes);
    const QString baseFont = tag + '+' + FFace->PostScriptName();

    // CID i + 1 for the i-th code: its character and where its glyph comes
    // from (faces[0] is the font's own face).
    std::vector<uint16_t> codes(FCodes.begin(), FCodes.end());
    std::vector<char32_t> characterOfCode;
    std::vector<std::shared_ptr<const TPdfEmbedFace>> faces{FFace};
    std::vector<size_t> faceOfCode;
    std::vector<uint32_t> glyphOfCode;
    int oneByteCodes = 0;
    for (uint16_t code : codes) {
        const QList<uint> ucs4 = FromCodePage(CodeBytes(code), CP_GBK).toUcs4();
        const char32_t c = ucs4.isEmpty() ? 0xFFFD : char32_t(ucs4.front());
        characterOfCode.push_back(c);
        size_t face = 0;
        uint32_t glyph = FFace->GlyphOf(c);
        if (glyph == 0 && c >= 0x20 && c != 0xFFFD) {
            if (auto other = PdfFallbackFace(c)) {
                face = size_t(std::find(faces.begin(), faces.end(), other) - faces.begin());
                if (face == faces.size())
                    faces.push_back(other);
                glyph = other->GlyphOf(c);
            }
        }
        faceOfCode.push_back(face);
        glyphOfCode.push_back(glyph);
        oneByteCodes += IsTwoByte(code) ? 0 : 1;
    }
    std::vector<uint16_t> newGlyphs = FitGlyphs(codes, characterOfCode, faces, faceOfCode, glyphOfCode);

    TPdfOutput &map = FCIDToGIDMap->Stream();
    map.assign(2, '\0');   // CID 0: the missing glyph
    for (uint16_t g : newGlyphs) {
        map += char(g >> 8);
        map += char(g & 0xFF);
    }

    std::vector<std::string> ranges, chars;
    for (size_t i = 0; i < codes.size();) {
        // A run of consecutive codes of one lead byte is one range.
        size_t j = i + 1;
        while (j < codes.size() && codes[j] == codes[j - 1] + 1 && (codes[j] >> 8) == (codes[i] >> 8))
            ++j;
        ranges.push_back(HexCode(codes[i]) + ' ' + HexCode(codes[j - 1]) + ' ' + std::to_string(i + 1));
        i = j;
    }
    for (size_t i = 0; i < codes.size(); ++i) {
        QString utf16 = QString::fromUcs4(&characterOfCode[i], 1);
        std::string units;
        for (QChar u : utf16)
            units += Hex(u.unicode(), 2).substr(1, 4);
        chars.push_back(HexCode(codes[i]) + " <" + units + '>');
    }

    const QString cmapName = QStringLiteral("HV-GBK-") + tag;
    TPdfOutput &encoding = FEncoding->Stream();
    encoding.clear();
    BeginCMap(encoding, "Adobe", "Identity", cmapName, 1);
    WriteBlocks(encoding, ranges, "begincidrange", "endcidrange");
    EndCMap(encoding);
    FEncoding->Attributes().AddNameItem(QStringLiteral("CMapName"), cmapName);

    TPdfOutput &toUnicode = FToUnicode->Stream();
    toUnicode.clear();
    BeginCMap(toUnicode, "Adobe", "UCS", QStringLiteral("Adobe-Identity-UCS"), 2);
    WriteBlocks(toUnicode, chars, "beginbfchar", "endbfchar");
    EndCMap(toUnicode);

    TPdfDictionary *type0 = FData;
    auto *cid = dynamic_cast<TPdfDictionary *>(type0->PdfArrayByName(QStringLiteral("DescendantFonts"))->Items(0));
    type0->PdfNameByName(QStringLiteral("BaseFont"))->SetValue(baseFont);
    cid->PdfNameByName(QStringLiteral("BaseFont"))->SetValue(baseFont);
    cid->PdfDictionaryByName(QStringLiteral("FontDescriptor"))
        ->PdfNameByName(QStringLiteral("FontName"))
        ->SetValue(baseFont);
    auto *w = new TPdfArray(FXref);
    if (oneByteCodes > 0) {
        w->AddItem(new TPdfNumber(1));
        w->AddItem(new TPdfNumber(oneByteCodes));
        w->AddItem(new TPdfNumber(500));
    }
    cid->AddItem(QStringLiteral("W"), w);
}

} // namespace qv
