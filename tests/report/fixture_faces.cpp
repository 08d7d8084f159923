/*
 * Reads and patches TrueType font bytes in memory to make faces with one known defect.
 * Bounds-checked big-endian Read and Write underlie FindTable's walk of the table directory, the
 * loca lookups that follow head's index format, and glyph box access in glyf. WriteDamagedFace
 * subsets an installed face through qv::TPdfEmbedFace to the characters Holding gathers. It then
 * finds the damaged character's glyph, edits the subset's bytes for the chosen TDamage, and writes
 * the result to a file. The CFF damage is instead copied from a file made beforehand. Every
 * failure throws std::runtime_error through Fail.
 */
#include "fixture_faces.h"

#include "report/qv_pdfembedface.h"

#include <QDir>
#include <QFile>

#include <set>
#include <stdexcept>

namespace facefixture {

namespace {

const QString kWqy = QStringLiteral("/usr/share/fonts/truetype/wqy/");

// The ideographs and punctuation the face ranking measures the widths of.
constexpr char32_t kRankedCharacters[] = U"温度报表工艺通道第页共，。：（）";

[[noreturn]] void Fail(const std::string &why) { throw std::runtime_error("face fixture: " + why); }

// Bytes are read most significant first: the bytes 01 02 with size 2 give 0x0102, which is 258. A
// read reaching past the array throws rather than returning a value.
uint32_t Read(const QByteArray &b, qsizetype at, int size)
{
    if (at < 0 || at + size > b.size())
        Fail("read past the end of the font");
    uint32_t v = 0;
    for (int i = 0; i < size; ++i)
        v = v << 8 | uint8_t(b[at + i]);
    return v;
}

// The lowest byte goes to the last position. Bits of v above size * 8 are dropped.
void Write(QByteArray &b, qsizetype at, int size, uint32_t v)
{
    if (at < 0 || at + size > b.size())
        Fail("write past the end of the font");
    for (int i = size - 1; i >= 0; --i, v >>= 8)
        b[at + i] = char(v & 0xFF);
}

bool LongLoca(const QByteArray &font)
{
    const TTable head = FindTable(font, "head");
    // head's indexToLocFormat sits at offset 50, and a nonzero value means loca holds 4-byte
    // entries.
    return Read(font, head.offset + 50, 2) != 0;
}

// Loca's entry for glyph, in bytes from glyf's start.
qint64 LocaEntry(const QByteArray &font, uint32_t glyph)
{
    const TTable loca = FindTable(font, "loca");
    // The short format stores half the byte offset, so an entry of 0x0010 means byte 32.
    return LongLoca(font) ? Read(font, loca.offset + 4 * glyph, 4) : 2 * qint64(Read(font, loca.offset + 2 * glyph, 2));
}

void SetLocaEntry(QByteArray &font, uint32_t glyph, qint64 value)
{
    const TTable loca = FindTable(font, "loca");
    if (LongLoca(font))
        Write(font, loca.offset + 4 * glyph, 4, uint32_t(value));
    else
        Write(font, loca.offset + 2 * glyph, 2, uint32_t(value / 2));
}

// maxp's glyph count sits at offset 4.
uint16_t GlyphCount(const QByteArray &font) { return uint16_t(Read(font, FindTable(font, "maxp").offset + 4, 2)); }

} // namespace

QString UnpackedFont(const char *underFonts)
{
    // If HV_TEST_FONTS_DIR is unset, the path begins at "/root/usr/share/fonts/".
    return qEnvironmentVariable("HV_TEST_FONTS_DIR") + QStringLiteral("/root/usr/share/fonts/") +
           QString::fromUtf8(underFonts);
}

QString MadeFont(const char *name)
{
    return qEnvironmentVariable("HV_TEST_FONTS_DIR") + QStringLiteral("/made/") + QString::fromUtf8(name);
}

// The second member is the face's index within the collection file.
TFaceFile ZenHeiMono() { return {kWqy + "wqy-zenhei.ttc", 1}; }
TFaceFile MicroHei() { return {kWqy + "wqy-microhei.ttc", 0}; }
TFaceFile MicroHeiMono() { return {kWqy + "wqy-microhei.ttc", 1}; }

TFaceFile NotoSansMonoSc() { return {UnpackedFont("opentype/noto/NotoSansCJK-Regular.ttc"), 7}; }

TFaceFile NotoSansMonoScCff2() { return {MadeFont("NotoSansMonoCJKsc-CFF2.otf"), 0}; }

const char *NameOf(TDamage damage)
{
    switch (damage) {
    case TDamage::SelfCompositeOne:
        return "SelfCompositeOne";
    case TDamage::TallOne:
        return "TallOne";
    case TDamage::RaisedOne:
        return "RaisedOne";
    case TDamage::UnitsPerEm16:
        return "UnitsPerEm16";
    case TDamage::UnitsPerEm128:
        return "UnitsPerEm128";
    case TDamage::GlyfCutShort:
        return "GlyfCutShort";
    case TDamage::LocaPastGlyf:
        return "LocaPastGlyf";
    case TDamage::CffPointOutOfRange:
        return "CffPointOutOfRange";
    }
    return "?";
}

char32_t DamagedCharacter(TDamage damage)
{
    const TFaceFile from = MadeFrom(damage);
    // The Zen Hei damages break "1", the Micro Hei damages "﨑", and the remaining one "山".
    return from == ZenHeiMono() ? U'1' : from == MicroHei() ? U'\uFA11' : U'山';
}

TFaceFile MadeFrom(TDamage damage)
{
    switch (damage) {
    case TDamage::SelfCompositeOne:
    case TDamage::TallOne:
    case TDamage::RaisedOne:
        return ZenHeiMono();
    case TDamage::UnitsPerEm16:
    case TDamage::UnitsPerEm128:
    case TDamage::GlyfCutShort:
    case TDamage::LocaPastGlyf:
        return MicroHei();
    case TDamage::CffPointOutOfRange:
        return NotoSansMonoSc();
    }
    // This is reached only for a value outside the enumerators, and Fail never returns.
    Fail("no such damage");
}

TTable FindTable(const QByteArray &font, const char (&tag)[5])
{
    // The tag's four characters become a big-endian number to compare with each record's tag.
    // Records are 16 bytes starting at 12, so record i = 2 is at 44, with its offset at +8 and its
    // length at +12. When no tag matches, record stays -1 and offset stays 0.
    const uint32_t wanted = Read(QByteArray(tag, 4), 0, 4);
    const int tables = int(Read(font, 4, 2));
    for (int i = 0; i < tables; ++i) {
        const qsizetype record = 12 + 16 * qsizetype(i);
        if (Read(font, record, 4) == wanted)
            return {record, qsizetype(Read(font, record + 8, 4)), qsizetype(Read(font, record + 12, 4))};
    }
    return {};
}

std::pair<qint64, qint64> GlyphBytes(const QByteArray &font, uint16_t glyph)
{
    // A glyph ends where the next one's loca entry starts, so an empty glyph has from equal to to.
    return {LocaEntry(font, glyph), LocaEntry(font, glyph + 1u)};
}

TSubset SubsetOf(const TFaceFile &face, const std::u32string &characters)
{
    const auto opened = qv::TPdfEmbedFace::Open(face.first, face.second);
    if (!opened)
        Fail("cannot open " + face.first.toStdString());
    std::vector<uint32_t> glyphs;
    std::vector<char32_t> mapped;
    // Every character pushes an entry, including glyph 0, so glyphs stays index-aligned with
    // characters. Only characters that were found go into mapped.
    for (char32_t c : characters) {
        glyphs.push_back(opened->GlyphOf(c));
        if (glyphs.back())
            mapped.push_back(c);
    }
    TSubset subset;
    subset.bytes = opened->Subset(glyphs, mapped, subset.glyphs);
    return subset;
}

namespace {

// Where a glyph's box lies in the font: the header of its bytes in glyf.
qsizetype BoxAt(const QByteArray &font, uint16_t glyph)
{
    const auto [from, to] = GlyphBytes(font, glyph);
    // The header is numberOfContours followed by four 2-byte box values, 10 bytes in all, and the
    // box starts 2 bytes in.
    if (to - from < 10)
        Fail("the glyph has no box");
    return FindTable(font, "glyf").offset + qsizetype(from) + 2;
}

void SetGlyphBox(QByteArray &font, uint16_t glyph, const TBox &box)
{
    const qsizetype at = BoxAt(font, glyph);
    int k = 0;
    // Each value is cast through int16_t so that a negative value is written as its
    // two's-complement bits.
    for (int v : {box.xMin, box.yMin, box.xMax, box.yMax})
        Write(font, at + 2 * k++, 2, uint16_t(int16_t(v)));
}

// Printable ASCII, the space among it, and what more has; Zen Hei's also
// the ideographs the face ranking measures and "山".
std::u32string Holding(bool zenHei, const QString &more)
{
    // The set removes duplicates and orders by code point. That same order is what
    // GlyphOfCharacter later searches.
    std::set<char32_t> wanted;
    for (char32_t c = 0x20; c < 0x7F; ++c)
        wanted.insert(c);
    if (zenHei) {
        for (char32_t c : kRankedCharacters)
            if (c)
                wanted.insert(c);
        wanted.insert(U'山');
    }
    for (uint c : more.toUcs4())
        wanted.insert(char32_t(c));
    return std::u32string(wanted.begin(), wanted.end());
}

uint16_t GlyphOfCharacter(const TSubset &subset, const std::u32string &characters, char32_t c)
{
    const size_t at = characters.find(c);
    // Subset glyphs follow the order of characters, so the index found here also finds the glyph.
    // A glyph of 0 means the face lacks the character, and that fails.
    const uint16_t glyph = at == std::u32string::npos ? 0 : subset.glyphs.at(at);
    if (glyph == 0)
        Fail("the face lacks a character to change");
    return glyph;
}

TFaceFile WriteFace(const QString &folder, const QString &name, const QByteArray &font, const char *suffix = ".ttf")
{
    const QString file = QDir(folder).filePath(name + suffix);
    QFile out(file);
    // A short write fails just as a failed open does. The face is always index 0 of the new file.
    if (!out.open(QIODevice::WriteOnly) || out.write(font) != font.size())
        Fail("cannot write " + file.toStdString());
    return {file, 0};
}

} // namespace

TBox GlyphBox(const QByteArray &font, uint16_t glyph)
{
    const qsizetype at = BoxAt(font, glyph);
    // Each value is read as int16_t so negative coordinates keep their sign.
    auto i16 = [&](int k) { return int(int16_t(Read(font, at + 2 * k, 2))); };
    return {i16(0), i16(1), i16(2), i16(3)};
}

TFaceFile WriteDamagedFace(const QString &folder, TDamage damage, const QString &alsoHolding)
{
    if (damage == TDamage::CffPointOutOfRange) {
        // CFF charstrings are not edited here: scripts/testfaces.py made it.
        QFile made(MadeFont("NotoSansMonoCJKsc-DamagedCFF.otf"));
        if (!made.open(QIODevice::ReadOnly))
            Fail("cannot read " + made.fileName().toStdString() + ": run scripts/testfonts.sh");
        return WriteFace(folder, QLatin1String(NameOf(damage)), made.readAll(), ".otf");
    }
    const char32_t broken = DamagedCharacter(damage);
    const TFaceFile source = MadeFrom(damage);
    // The broken character is added to what is held, so its glyph is in the subset whenever the
    // face has it.
    const std::u32string characters = Holding(source == ZenHeiMono(), alsoHolding + QString::fromUcs4(&broken, 1));
    TSubset subset = SubsetOf(source, characters);
    QByteArray &font = subset.bytes;
    const uint16_t glyph = GlyphOfCharacter(subset, characters, broken);
    const TTable glyf = FindTable(font, "glyf");
    const auto [from, to] = GlyphBytes(font, glyph);

    switch (damage) {
    case TDamage::SelfCompositeOne:
    case TDamage::RaisedOne: {
        // numberOfContours -1, the glyph's own box, then one component: the
        // glyph itself at (0, 0), or "0" three ems up.
        if (to - from < 18)
            Fail("the glyph of \"1\" is too short to hold a composite");
        const bool raised = damage == TDamage::RaisedOne;
        const qsizetype g = glyf.offset + qsizetype(from);
        // The composite keeps the box at bytes 2 to 9. Flags go at 10, the component glyph at 12,
        // and the x and y offsets at 14 and 16, which is why 18 bytes are needed. The flags lack
        // MORE_COMPONENTS, so this is the only component. Raised uses y = 3 × unitsPerEm (head
        // offset 18), so 1024 gives 3072. The old outline bytes after 18 are zeroed.
        Write(font, g, 2, 0xFFFF);
        Write(font, g + 10, 2, 0x0001 | 0x0002);   // ARG_1_AND_2_ARE_WORDS | ARGS_ARE_XY_VALUES
        Write(font, g + 12, 2, raised ? GlyphOfCharacter(subset, characters, U'0') : glyph);
        Write(font, g + 14, 2, 0);
        Write(font, g + 16, 2, raised ? 3 * Read(font, FindTable(font, "head").offset + 18, 2) : 0);
        for (qsizetype i = g + 18; i < glyf.offset + qsizetype(to); ++i)
            font[i] = '\0';
        break;
    }
    case TDamage::TallOne: {
        TBox box = GlyphBox(font, glyph);
        // With 1024 units to the em, yMax becomes 2048. The outline itself is left untouched.
        box.yMax = 2 * int(Read(font, FindTable(font, "head").offset + 18, 2));   // two ems
        SetGlyphBox(font, glyph, box);
        break;
    }
    case TDamage::UnitsPerEm16:
    case TDamage::UnitsPerEm128:
        // Only head's unitsPerEm changes, and the outlines keep their own units.
        Write(font, FindTable(font, "head").offset + 18, 2, damage == TDamage::UnitsPerEm16 ? 16 : 128);
        break;
    case TDamage::GlyfCutShort: {
        // The table ends halfway through the glyph: loca's end for it lies past it.
        if (to - from < 8)
            Fail("the glyph is too short to cut");
        // This writes the glyf record's length field. For a glyph at bytes 100 to 140 the table is
        // made to end at 120.
        Write(font, glyf.record + 12, 4, uint32_t(from + (to - from) / 2));
        break;
    }
    case TDamage::LocaPastGlyf: {
        // Glyph starts past glyf's end; the glyphs after it are left empty there too.
        const qint64 past = (glyf.length + 16) & ~qint64(3);
        for (uint32_t g = glyph; g <= GlyphCount(font); ++g)
            SetLocaEntry(font, g, g == glyph ? past : past + (to - from));
        break;
    }
    case TDamage::CffPointOutOfRange:
        break;
    }
    return WriteFace(folder, QLatin1String(NameOf(damage)), font);
}

TFaceFile WriteFaceWithBoxes(const QString &folder, const QString &name, const std::map<char32_t, TBox> &boxes)
{
    QString more;
    // The characters with boxes are added to what is held, so each has a glyph whose box can be
    // set.
    for (const auto &[c, box] : boxes)
        more += QString::fromUcs4(&c, 1);
    const std::u32string characters = Holding(true, more);
    TSubset subset = SubsetOf(ZenHeiMono(), characters);
    for (const auto &[c, box] : boxes)
        SetGlyphBox(subset.bytes, GlyphOfCharacter(subset, characters, c), box);
    return WriteFace(folder, name, subset.bytes);
}

} // namespace facefixture
