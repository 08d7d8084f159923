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

// A glyph drawn outside its cell would run over its neighbours or, from a
// damaged face, across the page.
bool InsideCell(const TGlyphBox &b, double cell, double units)
{
    const double slack = cell / 4;
    return b.XMin >= -slack && b.XMax <= cell + slack && b.YMin >= -units / 2 && b.YMax <= 1.5 * units;
}

} // namespace

// The font program of face for the codes, and each code's glyph in it. Every
// glyph advances exactly the cell the engine measured for its code, so that
// readers that trust the program's widths space the text as the PDF's
// widths do: a wider glyph is narrowed into the cell, a narrower one keeps
// its place in a full-width cell and is centred in a half-width one. A
// character the face lacks, or whose glyph cannot be fitted, comes from the
// next face that has it; without one its cell stays blank. Fails with
// EPdfError when the face's own program cannot be read, subset or built, or
// when it can fit none of its own glyphs (its units and outlines disagree).
QByteArray TPdfGBFont::BuildProgram(const std::shared_ptr<const TPdfEmbedFace> &face,
                                    const std::vector<uint16_t> &codes, const std::vector<char32_t> &chars,
                                    std::vector<uint16_t> &glyphs) const
{
    std::vector<uint32_t> ownOfCode, ownGlyphs;
    std::vector<char32_t> ownChars;
    for (char32_t c : chars) {
        ownOfCode.push_back(face->GlyphOf(c));
        if (ownOfCode.back()) {
            ownGlyphs.push_back(ownOfCode.back());
            ownChars.push_back(c);
        }
    }
    std::vector<uint16_t> ownNew;
    TTrueTypeGlyphs font(face->Subset(ownGlyphs, ownChars, ownNew));
    const double units = font.UnitsPerEm();
    if (units < 16)
        throw EPdfError("TrueType --the font's units are damaged.");

    glyphs.assign(codes.size(), 0);
    int ownDrawn = 0, ownRefused = 0;   // own glyphs with an outline
    for (size_t i = 0, own = 0; i < codes.size(); ++i) {
        const double cell = CellOf(codes[i], units);
        const uint32_t ownGlyph = ownOfCode[i];
        std::vector<std::shared_ptr<const TPdfEmbedFace>> sources;
        if (ownGlyph)
            sources.push_back(face);
        bool lent = false;
        for (size_t k = 0;; ++k) {
            if (k == sources.size() && !lent) {
                // The face's own glyph came first; others only when it fails.
                lent = true;
                if (chars[i] >= 0x20 && chars[i] != 0xFFFD)
                    for (const auto &other : PdfLendingFaces(chars[i]))
                        if (other != face)
                            sources.push_back(other);
            }
            if (k >= sources.size()) {
                glyphs[i] = font.AppendBlank(uint16_t(std::lround(cell)));
                break;
            }
            const int mark = font.GlyphCount();
            try {
                uint16_t source = 0;
                double sourceUnits = units;
                if (sources[k] == face) {
                    source = ownNew[own];
                } else {
                    std::vector<uint16_t> lentNew;
                    const TTrueTypeGlyphs lent(sources[k]->Subset({sources[k]->GlyphOf(chars[i])}, {}, lentNew));
                    sourceUnits = lent.UnitsPerEm();
                    source = uint16_t(font.AppendFont(lent) + lentNew[0]);
                    if (!font.Readable(source))
                        throw EPdfError("TrueType --the glyph cannot be read.");
                }
                // Another face's glyph comes in its own units.
                const double s = units / sourceUnits, advance = font.Advance(source) * s;
                const double fit = advance > cell ? cell / advance : 1.0;
                const double dx = IsTwoByte(codes[i]) ? 0.0 : (cell - advance * fit) / 2;
                const uint16_t fitted = font.AppendScaled(source, s * fit, s, uint16_t(std::lround(cell)), dx);
                // Readers draw the points, whatever the header's box says.
                const TGlyphBox b = font.Bounds(fitted);
                const std::optional<TGlyphBox> drawn = font.DrawnBounds(fitted);
                if (!drawn || !InsideCell(b, cell, units) || !InsideCell(*drawn, cell, units))
                    throw EPdfError("TrueType --the glyph does not fit its cell.");
                glyphs[i] = fitted;
                if (sources[k] == face && (b.XMax > b.XMin || b.YMax > b.YMin))
                    ++ownDrawn;
                break;
            } catch (const EPdfError &) {
                font.TruncateTo(mark);
                if (sources[k] == face)
                    ++ownRefused;
            }
        }
        if (ownGlyph)
            ++own;
    }
    if (ownRefused > 0 && ownDrawn == 0)
        throw EPdfError("TrueType --the face can draw none of the text.");
    return font.Build();
}

TPdfGBFont::TPdfGBFont(TPdfObjectMgr *xref, const QString &name, const TPdfCIDFontInfo &info)
    : TPdfType0Font(xref, name, info), FMayEmbed(PdfEmbedFace() != nullptr)
{
}

TPdfGBFont::~TPdfGBFont() = default;

// Made once a font program has been built; until then the dictionaries are
// those of the unembedded form.
void TPdfGBFont::MakeEmbeddedParts()
{
    if (FFontFile)
        return;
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
    if (!FMayEmbed)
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
    if (!FMayEmbed)
        return;
    // CID i + 1 for the i-th code.
    std::vector<uint16_t> codes(FCodes.begin(), FCodes.end());
    std::vector<char32_t> characterOfCode;
    int oneByteCodes = 0;
    for (uint16_t code : codes) {
        const QList<uint> ucs4 = FromCodePage(CodeBytes(code), CP_GBK).toUcs4();
        characterOfCode.push_back(ucs4.isEmpty() ? 0xFFFD : char32_t(ucs4.front()));
        oneByteCodes += IsTwoByte(code) ? 0 : 1;
    }
    // A face whose program cannot be built gives way to the next; without
    // any, the font stays unembedded and the export goes on.
    std::shared_ptr<const TPdfEmbedFace> face;
    QByteArray program;
    std::vector<uint16_t> newGlyphs;
    for (const auto &candidate : PdfEmbedFaces()) {
        try {
            program = BuildProgram(candidate, codes, characterOfCode, newGlyphs);
            face = candidate;
            break;
        } catch (const EPdfError &) {
        }
    }
    if (!face)
        return;
    MakeEmbeddedParts();
    FFontFile->Stream().assign(program.constData(), size_t(program.size()));
    FFontFile->Attributes().AddNumberItem(QStringLiteral("Length1"), int32_t(program.size()));
    const QString tag = SubsetTag(FCodes);
    const QString baseFont = tag + '+' + face->PostScriptName();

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
    FEmbeddedFace = face;
}

} // namespace qv
