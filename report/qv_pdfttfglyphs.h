#pragma once
// Glyphs added to a TrueType font program before it goes into a PDF: the
// glyphs of another TrueType font, and glyphs that draw one of the font's
// glyphs scaled (a composite of one component), so that a glyph can be made
// to fit the cell the engine measured for it.
#include <QByteArray>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace qv {

// A table's tag as a font's directory holds it.
constexpr uint32_t SfntTag(const char (&s)[5])
{
    return uint32_t(uint8_t(s[0])) << 24 | uint32_t(uint8_t(s[1])) << 16 | uint32_t(uint8_t(s[2])) << 8 |
           uint32_t(uint8_t(s[3]));
}

// A 16- or 32-bit value appended as font files hold it, high byte first.
void SfntAdd16(QByteArray &b, uint16_t v);
void SfntAdd32(QByteArray &b, uint32_t v);

// A font file of these tables, by tag: its directory, table checksums and
// the head's checksum adjustment.
QByteArray SfntOf(std::map<uint32_t, QByteArray> tables);

struct TGlyphBox {
    int16_t XMin = 0, YMin = 0, XMax = 0, YMax = 0;
};

// Glyph glyph of a font's "loca" and "glyf" tables; nothing when its
// offsets lie outside them.
std::optional<QByteArray> GlyphInTables(const QByteArray &loca, const QByteArray &glyf, bool longOffsets, int glyph);

// What a glyph draws with all its components. Any bytes are read safely: a
// glyph whose outline cannot be read, whose components nest too deep or in a
// circle, or that sums to more points or contours than a font may hold has
// none.
struct TOutlineSize {
    int Points = 0, Contours = 0, Depth = 0, Components = 0;
};
class TOutlineReader {
public:
    // How deep components may nest below a glyph.
    static constexpr int kMaxDepth = 16;

    // data(g): glyph g as in "glyf" (empty for a blank), or nothing when its
    // bytes lie outside the table.
    TOutlineReader(int glyphCount, std::function<std::optional<QByteArray>(uint16_t)> data);
    std::optional<TOutlineSize> SizeOf(uint16_t glyph);

private:
    enum class TStatus { Drawn, Broken, TooDeep };
    struct TWalked {
        TStatus Status = TStatus::Broken;
        TOutlineSize Size;
        int Level = 0;   // TooDeep: the level from which it is too deep
    };
    TWalked Walk(uint16_t glyph, int level);
    int FCount;
    std::function<std::optional<QByteArray>(uint16_t)> FData;
    std::map<uint16_t, TWalked> FKnown;
    std::set<uint16_t> FOpen;   // glyphs whose walk has not ended
};

class TTrueTypeGlyphs {
public:
    // Reads a font of TrueType outlines; fails with EPdfError.
    explicit TTrueTypeGlyphs(const QByteArray &font);

    uint16_t UnitsPerEm() const { return FUnitsPerEm; }
    int GlyphCount() const { return int(FGlyphs.size()); }
    uint16_t Advance(uint16_t glyph) const;
    TGlyphBox Bounds(uint16_t glyph) const;

    // Appends every glyph of another TrueType font; its glyph g becomes
    // glyph result + g here.
    uint16_t AppendFont(const QByteArray &font);
    uint16_t AppendFont(const TTrueTypeGlyphs &other);
    // Appends a glyph that draws glyph scaled by sx and sy about the origin
    // and moved dx units right, advance units wide. Fails with EPdfError
    // where the scaled glyph leaves the ranges the format holds, and where
    // glyph cannot be drawn or its scale would nest too deep.
    uint16_t AppendScaled(uint16_t glyph, double sx, double sy, uint16_t advance, double dx = 0);
    // Appends a glyph that draws nothing, advance units wide.
    uint16_t AppendBlank(uint16_t advance);
    // Whether glyph, with its components, can be drawn.
    bool Readable(uint16_t glyph) const;
    // The box of what glyph draws, found from its points and its components'
    // places rather than from what its header says; an empty box {0, 0, 0, 0}
    // for a blank, nothing when it cannot be drawn or is placed by matching
    // points.
    std::optional<TGlyphBox> DrawnBounds(uint16_t glyph) const;
    // Drops the glyphs from count on, as before they were appended.
    void TruncateTo(int count);

    // The font with the added glyphs.
    QByteArray Build() const;

private:
    struct TGlyph {
        QByteArray Data;   // as in "glyf"; empty for a glyph without outline
        uint16_t Advance = 0;
        int16_t Lsb = 0;
    };
    uint16_t Append(TGlyph glyph);
    std::optional<TOutlineSize> SizeOf(uint16_t glyph) const;
    std::optional<TGlyphBox> DrawnBounds(uint16_t glyph, std::map<uint16_t, std::optional<TGlyphBox>> &known) const;
    std::map<uint32_t, QByteArray> FTables;   // by tag
    std::vector<TGlyph> FGlyphs;
    uint16_t FUnitsPerEm = 0;
};

} // namespace qv
