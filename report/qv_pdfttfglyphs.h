#pragma once
// Glyphs added to a TrueType font program before it goes into a PDF: the
// glyphs of another TrueType font, and glyphs that draw one of the font's
// glyphs scaled (a composite of one component), so that a glyph can be made
// to fit the cell the engine measured for it.
#include <QByteArray>

#include <cstdint>
#include <map>
#include <vector>

namespace qv {

struct TGlyphBox {
    int16_t XMin = 0, YMin = 0, XMax = 0, YMax = 0;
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
    // Appends a glyph that draws glyph scaled by sx and sy about the origin,
    // advance units wide.
    uint16_t AppendScaled(uint16_t glyph, double sx, double sy, uint16_t advance);

    // The font with the added glyphs.
    QByteArray Build() const;

private:
    struct TGlyph {
        QByteArray Data;   // as in "glyf"; empty for a glyph without outline
        uint16_t Advance = 0;
        int16_t Lsb = 0;
    };
    uint16_t Append(TGlyph glyph);
    std::map<uint32_t, QByteArray> FTables;   // by tag
    std::vector<TGlyph> FGlyphs;
    uint16_t FUnitsPerEm = 0;
};

} // namespace qv
