#pragma once
// Damaged faces made at test time from the installed WenQuanYi faces, the
// ways real font files go wrong: a glyph that is a component of itself or
// whose box lies, a head whose units lie about the outlines, tables cut
// short or pointed past; and a CFF face made by scripts/testfaces.py whose
// glyph no TrueType glyph can hold.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace facefixture {

// A face as SetPdfEmbedFaceFiles takes it: file and index in it.
using TFaceFile = std::pair<QString, int>;

// A font file of the packages scripts/testfonts.sh unpacks, by its path
// under their fonts folder ("opentype/noto/NotoSansCJK-Regular.ttc").
QString UnpackedFont(const char *underFonts);
// A face scripts/testfaces.py made into the same folder's made/.
QString MadeFont(const char *name);

// Engine's widths (half-width Latin, full-width ideographs); lacks "﨑".
TFaceFile ZenHeiMono();
// Proportional Latin, outlines in 2048 units; has "﨑".
TFaceFile MicroHei();
// Micro Hei with one Latin width; has "﨑".
TFaceFile MicroHeiMono();
// Noto Sans Mono CJK SC, CFF outlines in 1000 units, the engine's widths;
// from the test faces' folder (scripts/testfonts.sh).
TFaceFile NotoSansMonoSc();
// Made from it by scripts/testfaces.py into the folder's made/: a static
// CFF2 face of the same glyphs, holding printable ASCII and
// "温度报表工艺通道第页共，。：（）°€山﨑".
TFaceFile NotoSansMonoScCff2();

enum class TDamage {
    SelfCompositeOne,   // Zen Hei Mono: "1" a composite of itself
    TallOne,            // Zen Hei Mono: "1"'s box reaches two ems up, out of any cell; its outline as it was
    RaisedOne,          // Zen Hei Mono: "1" draws "0" three ems up, its header box that of "1" as it was
    UnitsPerEm16,       // Micro Hei holding "﨑": head says 16 units, outlines are in 2048
    UnitsPerEm128,      // the same with 128: it scales within the format's ranges, yet stands ems tall
    GlyfCutShort,       // Micro Hei holding "﨑": glyf's length ends inside "﨑"
    LocaPastGlyf,       // Micro Hei holding "﨑": loca puts "﨑" past glyf's end
    CffPointOutOfRange, // Noto Sans Mono CJK SC's CFF subset (made/): "山" draws a point 60,000 units out
};
const char *NameOf(TDamage damage);
// The character whose glyph is damaged.
char32_t DamagedCharacter(TDamage damage);
// The installed face the damaged one is made from.
TFaceFile MadeFrom(TDamage damage);

// Where a table lies, as the font's table directory says.
struct TTable {
    qsizetype record = -1;   // its directory record; -1 when there is no such table
    qsizetype offset = 0, length = 0;
};
TTable FindTable(const QByteArray &font, const char (&tag)[5]);

// Glyph's bytes in glyf, from and to, as loca gives them (from the table's start).
std::pair<qint64, qint64> GlyphBytes(const QByteArray &font, uint16_t glyph);

// A glyph's box as its header in glyf gives it, in the face's units.
struct TBox {
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
TBox GlyphBox(const QByteArray &font, uint16_t glyph);

// A subset of an installed face holding the characters; glyphs[i] is
// characters[i]'s glyph in it, 0 where the face lacks it.
struct TSubset {
    QByteArray bytes;
    std::vector<uint16_t> glyphs;
};
TSubset SubsetOf(const TFaceFile &face, const std::u32string &characters);

// Writes the damaged face into folder and gives its file. Each holds
// printable ASCII, the space among it, and what alsoHolding has (as far as
// its face has them); the Zen Hei ones also the ideographs the face ranking
// measures and "山", the Micro Hei ones "﨑". Micro Hei's glyphs after
// "﨑"'s go with it where glyf is cut short or loca points past it. The CFF
// one, made by scripts/testfaces.py, holds what the CFF2 face holds and no
// more.
TFaceFile WriteDamagedFace(const QString &folder, TDamage damage, const QString &alsoHolding = {});

// Writes Zen Hei Mono's subset, holding what the damaged Zen Hei holds and
// the characters given, with each of these glyphs' boxes as given, into
// folder as name.ttf. The outlines stay as they were: a reader draws such a
// glyph as the face does wherever the box lets it be kept. Zen Hei's glyphs
// stand where the engine measures them (1024 units to the em, half-width
// ones 512 wide), so a box goes into a document as it is.
TFaceFile WriteFaceWithBoxes(const QString &folder, const QString &name, const std::map<char32_t, TBox> &boxes);

} // namespace facefixture
