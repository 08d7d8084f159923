/*
 * Keeps a TrueType font's glyphs as separate byte strings with their metrics, lets callers add
 * glyphs, and writes everything back out as a complete font. The constructor parses the table
 * directory and glyph data and fails with EPdfError on damage. AppendFont, AppendScaled and
 * AppendBlank then add glyphs, renumbering components or wrapping a glyph in scaling composites.
 * Build lays out new glyf, loca and hmtx tables, updates head, hhea, maxp and post, and passes the
 * tables to SfntOf. TOutlineReader walks composite glyphs through a byte-supplying callback,
 * caching what it finds; both the readability checks and Build's maxp figures come from it.
 */
#include "report/qv_pdfttfglyphs.h"

#include "report/qv_pdftypes.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace qv {
namespace {

// Component flags of a composite glyph.
constexpr uint16_t kArgsAreWords = 0x0001, kArgsAreXY = 0x0002, kHaveScale = 0x0008, kMoreComponents = 0x0020,
                   kHaveXYScale = 0x0040, kHaveTwoByTwo = 0x0080;

// F2Dot14 holds -2 up to just below 2; larger scales take several steps.
constexpr double kMaxStep = 1.99;

// Every bounds failure in the readers below ends in this one exception, so damaged input stops the
// work instead of being read out of range.
[[noreturn]] void Broken() { throw EPdfError("TrueType --the font program is damaged."); }

// Reads a big-endian 16-bit value.
uint16_t U16(const QByteArray &b, qsizetype at)
{
    // Rejects a read that would run past the end: with size 10, offset 9 fails and offset 8
    // succeeds.
    if (at < 0 || at + 2 > b.size())
        Broken();
    return uint16_t(uint8_t(b[at]) << 8 | uint8_t(b[at + 1]));
}

int16_t I16(const QByteArray &b, qsizetype at) { return int16_t(U16(b, at)); }

// Built from two checked 16-bit reads, so both halves are bounds-checked.
uint32_t U32(const QByteArray &b, qsizetype at) { return uint32_t(U16(b, at)) << 16 | U16(b, at + 2); }

// Writes in place and never grows the array, so a table too short for the offset throws instead of
// being extended.
void Put16(QByteArray &b, qsizetype at, uint16_t v)
{
    if (at < 0 || at + 2 > b.size())
        Broken();
    b[at] = char(v >> 8);
    b[at + 1] = char(v & 0xFF);
}

void Put32(QByteArray &b, qsizetype at, uint32_t v)
{
    Put16(b, at, uint16_t(v >> 16));
    Put16(b, at + 2, uint16_t(v & 0xFFFF));
}

// Adds the data as big-endian 32-bit words, wrapping modulo 2^32. A trailing partial word is
// padded with zeros, so the bytes 01 02 03 count as 0x01020300.
uint32_t CheckSum(const QByteArray &b)
{
    uint32_t sum = 0;
    for (qsizetype i = 0; i < b.size(); i += 4) {
        uint32_t word = 0;
        for (int k = 0; k < 4; ++k)
            word = word << 8 | (i + k < b.size() ? uint8_t(b[i + k]) : 0u);
        sum += word;
    }
    return sum;
}

// Calls f(offset of the glyph index) for each component of a composite
// glyph while f returns true; fails with EPdfError where a component runs
// past the glyph's bytes.
void ForEachComponent(const QByteArray &glyph, const std::function<bool(qsizetype)> &f)
{
    // Component records start after the 10-byte header that holds the contour count and the box.
    qsizetype at = 10;
    // Seeding the flags with the "more" bit makes the loop read at least one record.
    uint16_t flags = kMoreComponents;
    while (flags & kMoreComponents) {
        flags = U16(glyph, at);
        // A record takes 4 bytes for flags and glyph index, then 2 or 4 for the arguments, then 0,
        // 2, 4 or 8 for the transform. For example, word arguments with an x/y scale give 4 + 4 +
        // 4 = 12 bytes.
        const qsizetype next = at + 4 + ((flags & kArgsAreWords) ? 4 : 2) +
                               ((flags & kHaveScale) ? 2 : (flags & kHaveXYScale) ? 4 : (flags & kHaveTwoByTwo) ? 8 : 0);
        if (next > glyph.size())
            Broken();
        // f receives the offset of the glyph index, two bytes past the flags, which lets callers
        // read or rewrite it in place.
        if (!f(at + 2))
            return;
        at = next;
    }
}

// A glyph without outline (a blank) has no data at all.
bool HasOutline(const QByteArray &glyph) { return glyph.size() >= 10; }

// A negative contour count marks a composite. HasOutline is checked first, so the read never
// throws for a blank.
bool IsComposite(const QByteArray &glyph) { return HasOutline(glyph) && I16(glyph, 0) < 0; }

// The header box in the order xMin, yMin, xMax, yMax. Callers check HasOutline first; a shorter
// glyph would throw.
TGlyphBox BoxOf(const QByteArray &glyph) { return {I16(glyph, 2), I16(glyph, 4), I16(glyph, 6), I16(glyph, 8)}; }

// The points of a simple glyph whose contours, instructions, flags and
// coordinates all lie within its bytes; nothing otherwise.
std::optional<int> SimpleGlyphPoints(const QByteArray &g)
{
    const qsizetype size = g.size();
    // Indexes the contour count directly. Each caller has already checked HasOutline and excluded
    // composites, so the count is non-negative here.
    const int contours = int(int16_t(uint16_t(uint8_t(g[0]) << 8 | uint8_t(g[1]))));
    // A glyph with no contours has no points, and nothing past the header is examined.
    if (contours == 0)
        return 0;
    qsizetype at = 10;
    // Returns -1 rather than throwing, so that an overrun yields nothing instead of an exception.
    auto u16 = [&](qsizetype i) -> int { return i + 2 <= size ? int(uint8_t(g[i]) << 8 | uint8_t(g[i + 1])) : -1; };
    int last = -1;
    // Contour end points must rise strictly, and the last one plus one is the point count: ends 3
    // and 7 give 8 points.
    for (int c = 0; c < contours; ++c, at += 2) {
        const int end = u16(at);
        if (end < 0 || end <= last)
            return std::nullopt;
        last = end;
    }
    const int points = last + 1;
    const int instructions = u16(at);
    if (instructions < 0)
        return std::nullopt;
    // Skips the instruction length field and the instructions.
    at += 2 + instructions;
    qint64 xBytes = 0, yBytes = 0;
    // Counts the coordinate bytes without reading them, so that a single comparison with the size
    // can validate them all.
    for (int p = 0; p < points;) {
        if (at >= size)
            return std::nullopt;
        const uint8_t flag = uint8_t(g[at++]);
        int repeat = 1;
        // Bit 0x08 means the next byte adds that many repeats of this flag.
        if (flag & 0x08) {
            if (at >= size)
                return std::nullopt;
            repeat += uint8_t(g[at++]);
        }
        // For each axis: 1 byte if the short bit is set, 0 bytes if only the same bit is set (the
        // value is unchanged), otherwise 2 bytes.
        const int xSize = (flag & 0x02) ? 1 : (flag & 0x10) ? 0 : 2;
        const int ySize = (flag & 0x04) ? 1 : (flag & 0x20) ? 0 : 2;
        // A repeat count running past the last point is cut off, so extra repeats add no bytes.
        repeat = std::min(repeat, points - p);
        xBytes += qint64(repeat) * xSize;
        yBytes += qint64(repeat) * ySize;
        p += repeat;
    }
    // All coordinate bytes must fit after the flags.
    if (at + xBytes + yBytes > size)
        return std::nullopt;
    return points;
}

// The box of the points a simple glyph's outline holds, whatever its header
// says; nothing when they do not lie within its bytes.
std::optional<TGlyphBox> SimpleGlyphDrawnBox(const QByteArray &g)
{
    // Validation comes first, so the unchecked reads below stay within the glyph's bytes.
    const std::optional<int> points = SimpleGlyphPoints(g);
    if (!points)
        return std::nullopt;
    if (*points == 0)
        return TGlyphBox{};
    const int contours = I16(g, 0);
    // Skips the end points and the instructions, exactly as SimpleGlyphPoints did.
    qsizetype at = 10 + 2 * qsizetype(contours);
    at += 2 + U16(g, at);
    std::vector<uint8_t> flags;
    // Expands the repeated flags into one flag per point.
    while (int(flags.size()) < *points) {
        const uint8_t flag = uint8_t(g[at++]);
        const int repeat = (flag & 0x08) ? 1 + uint8_t(g[at++]) : 1;
        for (int i = 0; i < repeat && int(flags.size()) < *points; ++i)
            flags.push_back(flag);
    }
    // Coordinates are steps from the point before: x ones first, then y.
    auto walk = [&](uint8_t shortBit, uint8_t sameBit, int &low, int &high) {
        int v = 0;
        // The bounds start inverted, so the first point sets both low and high.
        low = 32767;
        high = -32768;
        for (uint8_t flag : flags) {
            if (flag & shortBit)
                v += (flag & sameBit) ? uint8_t(g[at++]) : -int(uint8_t(g[at++]));
            else if (!(flag & sameBit)) {
                v += I16(g, at);
                at += 2;
            }
            low = std::min(low, v);
            high = std::max(high, v);
        }
    };
    int xMin, xMax, yMin, yMax;
    // x must be walked before y, because at advances through every x byte before the first y byte.
    walk(0x02, 0x10, xMin, xMax);
    walk(0x04, 0x20, yMin, yMax);
    // Int sums of steps can leave 16 bits: steps of 30000 and 30000 reach 60000, which is stored
    // as 32767.
    const auto clamp16 = [](int v) { return int16_t(std::clamp(v, -32768, 32767)); };
    return TGlyphBox{clamp16(xMin), clamp16(yMin), clamp16(xMax), clamp16(yMax)};
}

// The parsed font: the kept tables, each glyph's bytes by index, each glyph's (advance, left side
// bearing), and the units per em.
struct TParsed {
    std::map<uint32_t, QByteArray> Tables;
    std::vector<QByteArray> Glyphs;
    std::vector<std::pair<uint16_t, int16_t>> Metrics;
    uint16_t UnitsPerEm = 0;
};

// The tables a PDF reader needs of a TrueType font, which are all the unit
// reads; the others may index glyphs by number and would no longer fit.
bool IsKeptTable(uint32_t tag)
{
    for (uint32_t t : {SfntTag("head"), SfntTag("hhea"), SfntTag("maxp"), SfntTag("hmtx"), SfntTag("loca"), SfntTag("glyf"), SfntTag("cmap"),
                       SfntTag("post"), SfntTag("name"), SfntTag("OS/2"), SfntTag("cvt "), SfntTag("fpgm"), SfntTag("prep"), SfntTag("gasp")})
        if (t == tag)
            return true;
    return false;
}

// The tables the unit uses, each from the first record of its tag: a
// directory may hold thousands of records, and copying what it names would
// take many times the file. Each is copied outright: the font's bytes may
// be the caller's, borrowed for the call.
std::map<uint32_t, QByteArray> UsedTables(const QByteArray &font)
{
    std::map<uint32_t, QByteArray> tables;
    // numTables is at offset 4. The 16-byte records start at 12 and hold tag, checksum, offset and
    // length.
    const uint16_t count = U16(font, 4);
    for (int i = 0; i < count; ++i) {
        const qsizetype record = 12 + 16 * qsizetype(i);
        const uint32_t tag = U32(font, record);
        // Repeated tags are skipped, so the first record of each tag wins.
        if (!IsKeptTable(tag) || tables.count(tag))
            continue;
        const uint32_t offset = U32(font, record + 8), length = U32(font, record + 12);
        // The sum is taken in 64 bits so that offset plus length cannot wrap around and pass the
        // check.
        if (qint64(offset) + length > font.size())
            Broken();
        tables[tag] = QByteArray(font.constData() + offset, qsizetype(length));
    }
    return tables;
}

bool HasTable(const QByteArray &font, uint32_t tag)
{
    // Scans every record, including tags that UsedTables drops, such as CFF.
    const uint16_t count = U16(font, 4);
    for (int i = 0; i < count; ++i)
        if (U32(font, 12 + 16 * qsizetype(i)) == tag)
            return true;
    return false;
}

// A font of other outlines is no damaged one, and says what it is.
void CheckTrueTypeOutlines(const QByteArray &font, const std::map<uint32_t, QByteArray> &tables)
{
    if (tables.count(SfntTag("glyf")) && tables.count(SfntTag("loca")))
        return;
    if (HasTable(font, SfntTag("CFF ")) || HasTable(font, SfntTag("CFF2")))
        throw EPdfError("TrueType --the font has CFF outlines, not TrueType ones.");
    throw EPdfError("TrueType --the font has no TrueType outlines.");
}

TParsed Parse(const QByteArray &font)
{
    TParsed p;
    p.Tables = UsedTables(font);
    CheckTrueTypeOutlines(font, p.Tables);
    // CheckTrueTypeOutlines has already required glyf and loca, so the operator[] look-ups below
    // find existing entries.
    for (uint32_t needed : {SfntTag("head"), SfntTag("hhea"), SfntTag("maxp"), SfntTag("hmtx")})
        if (!p.Tables.count(needed))
            Broken();
    const QByteArray &head = p.Tables[SfntTag("head")], &loca = p.Tables[SfntTag("loca")], &glyf = p.Tables[SfntTag("glyf")],
                     &hmtx = p.Tables[SfntTag("hmtx")];
    // unitsPerEm is at head offset 18. indexToLocFormat is at 50, where any non-zero value means
    // 32-bit loca offsets.
    p.UnitsPerEm = U16(head, 18);
    const bool longOffsets = I16(head, 50) != 0;
    // numGlyphs is at maxp offset 4, and numberOfHMetrics is at hhea offset 34.
    const int count = U16(p.Tables[SfntTag("maxp")], 4);
    const int metrics = U16(p.Tables[SfntTag("hhea")], 34);
    // There must be at least one glyph and between one and count long metrics.
    if (count == 0 || metrics == 0 || metrics > count)
        Broken();
    for (int g = 0; g < count; ++g) {
        std::optional<QByteArray> glyph = GlyphInTables(loca, glyf, longOffsets, g);
        if (!glyph)
            Broken();
        p.Glyphs.push_back(std::move(*glyph));
        // Glyphs past the long metrics reuse the last advance and take their lsb from the array
        // that follows. With 3 metrics, glyph 5 takes its advance from byte 8 and its lsb from
        // byte 12 + 2·2 = 16.
        const int m = std::min(g, metrics - 1);
        const uint16_t advance = U16(hmtx, 4 * m);
        const int16_t lsb = g < metrics ? I16(hmtx, 4 * g + 2) : I16(hmtx, 4 * metrics + 2 * (g - metrics));
        p.Metrics.emplace_back(advance, lsb);
    }
    // Runs only after count is known: a component index beyond the font fails here, so later walks
    // stay within the glyph list.
    for (const QByteArray &glyph : p.Glyphs)
        if (IsComposite(glyph))
            ForEachComponent(glyph, [&](qsizetype at) {
                if (U16(glyph, at) >= count)
                    Broken();
                return true;
            });
    return p;
}

// Rounds v·16384 and clamps it to 16 bits: 1.5 gives 24576, and 2.0 gives 32768, clamped to 32767.
int16_t F2Dot14(double v) { return int16_t(std::clamp<long>(std::lround(v * 16384), -32768, 32767)); }

// The steps a scale by sx and sy takes, each within what F2Dot14 holds;
// fails with EPdfError where it would take too many.
int StepsOf(double sx, double sy)
{
    constexpr int kMaxSteps = 8;
    // The fewest steps n with |s|^(1/n) ≤ kMaxStep. Scale 3 gives ceil(1.596) = 2 steps of about
    // 1.732 each. Scales below 1 give zero or less and end as one step.
    const double stepsX = std::ceil(std::log(std::abs(sx)) / std::log(kMaxStep));
    const double stepsY = std::ceil(std::log(std::abs(sy)) / std::log(kMaxStep));
    // Eight steps allow a scale of about 1.99^8 ≈ 246.
    if (stepsX > kMaxSteps || stepsY > kMaxSteps)
        throw EPdfError("TrueType --the glyph cannot be scaled.");
    return int(std::max({1.0, stepsX, stepsY}));
}

// A composite glyph that draws glyph, of box b, scaled by fx and fy
// (F2Dot14) about the origin and moved dx units right; nothing where its
// box leaves the format's range.
std::optional<QByteArray> ScaledComposite(uint16_t glyph, const TGlyphBox &b, int16_t fx, int16_t fy, int16_t dx)
{
    const double x = fx / 16384.0, y = fy / 16384.0;
    const double x0 = b.XMin * x + dx, x1 = b.XMax * x + dx, y0 = b.YMin * y, y1 = b.YMax * y;
    // Floor and ceiling make the box enclose the scaled corners. min and max are needed because a
    // negative factor swaps the ends.
    const double xMin = std::floor(std::min(x0, x1)), xMax = std::ceil(std::max(x0, x1));
    const double yMin = std::floor(std::min(y0, y1)), yMax = std::ceil(std::max(y0, y1));
    auto fits = [](double v) { return v >= -32768 && v <= 32767; };
    // A zero factor would flatten the glyph, so it is refused along with a box beyond 16 bits.
    if (fx == 0 || fy == 0 || !fits(xMin) || !fits(xMax) || !fits(yMin) || !fits(yMax))
        return std::nullopt;
    QByteArray data;
    SfntAdd16(data, 0xFFFF);   // one composite
    for (double v : {xMin, yMin, xMax, yMax})
        SfntAdd16(data, uint16_t(int16_t(v)));
    // Word arguments holding x/y offsets, with separate x and y scales.
    SfntAdd16(data, kArgsAreWords | kArgsAreXY | kHaveXYScale);
    SfntAdd16(data, glyph);
    // The offset is horizontal only; the y offset is zero.
    SfntAdd16(data, uint16_t(dx));
    SfntAdd16(data, 0);
    SfntAdd16(data, uint16_t(fx));
    SfntAdd16(data, uint16_t(fy));
    return data;
}

} // namespace

std::optional<QByteArray> GlyphInTables(const QByteArray &loca, const QByteArray &glyf, bool longOffsets, int glyph)
{
    const int size = longOffsets ? 4 : 2;
    auto offsetOf = [&](int g) -> qint64 {
        const qint64 at = qint64(g) * size;
        if (g < 0 || at + size > loca.size())
            return -1;
        return longOffsets ? qint64(U32(loca, qsizetype(at))) : 2 * qint64(U16(loca, qsizetype(at)));
    };
    // A glyph's bytes run from its own entry to the next one, so entry glyph + 1 must exist too.
    // Short entries 5 and 9 give bytes 10 to 18.
    const qint64 from = offsetOf(glyph), to = offsetOf(glyph + 1);
    // Reversed offsets or an end past glyf yield nothing.
    if (from < 0 || to < from || to > glyf.size())
        return std::nullopt;
    return glyf.mid(qsizetype(from), qsizetype(to - from));
}

// data supplies each glyph's bytes, where nothing means the glyph cannot be read.
TOutlineReader::TOutlineReader(int glyphCount, std::function<std::optional<QByteArray>(uint16_t)> data)
    : FCount(glyphCount), FData(std::move(data))
{
}

std::optional<TOutlineSize> TOutlineReader::SizeOf(uint16_t glyph)
{
    const TWalked w = Walk(glyph, 0);
    // TooDeep and Broken both yield nothing; only a fully walked glyph has a size.
    return w.Status == TStatus::Drawn ? std::optional<TOutlineSize>(w.Size) : std::nullopt;
}

// Rasterisers count a glyph's points and contours in 16 bits and follow
// components a few levels deep; a glyph beyond that cannot be drawn. What
// a glyph holds is its own whatever the level it is met at; only whether it
// is met too deep depends on the level, so a glyph that was too deep is
// walked again when it is met higher up.
TOutlineReader::TWalked TOutlineReader::Walk(uint16_t glyph, int level)
{
    constexpr qint64 kMaxPoints = 0xFFFF;
    // Met below the deepest level allowed, a glyph is too deep whatever it holds.
    if (level > kMaxDepth)
        return {TStatus::TooDeep, {}, level};
    // Out-of-range and self-containing glyphs return the default result, which is not stored in
    // FKnown.
    if (glyph >= FCount || FOpen.count(glyph))   // a glyph within itself never ends
        return {};
    // Broken is final at any level. A drawn glyph of depth d, met at level L, fails only when L +
    // d exceeds kMaxDepth. Any other cached result is reused only at its own level or deeper,
    // since higher up the glyph may fit.
    if (auto known = FKnown.find(glyph); known != FKnown.end()) {
        const TWalked &k = known->second;
        if (k.Status == TStatus::Broken)
            return k;
        if (k.Status == TStatus::Drawn)
            return level + k.Size.Depth > kMaxDepth ? TWalked{TStatus::TooDeep, {}, level} : k;
        if (level >= k.Level)
            return k;
    }
    const std::optional<QByteArray> bytes = FData(glyph);
    TWalked result;
    // Missing bytes and non-empty data shorter than a header keep the default result.
    if (!bytes) {
    } else if (bytes->isEmpty()) {
        // An empty glyph is a blank, drawn with zero points, contours and depth.
        result = {TStatus::Drawn, {}, 0};
    } else if (!HasOutline(*bytes)) {
    } else if (!IsComposite(*bytes)) {
        // A simple glyph must parse and hold at most 65,535 points. Its contour count comes from
        // the header, and its depth and component count are zero.
        if (auto points = SimpleGlyphPoints(*bytes); points && *points <= kMaxPoints)
            result = {TStatus::Drawn, {*points, I16(*bytes, 0), 0, 0}, 0};
    } else {
        FOpen.insert(glyph);
        const QByteArray &d = *bytes;
        qint64 points = 0, contours = 0;
        int depth = 0, components = 0;
        // The composite starts as drawn, and the first failing component ends the walk.
        result.Status = TStatus::Drawn;
        try {
            ForEachComponent(d, [&](qsizetype at) {
                const TWalked c = Walk(U16(d, at), level + 1);
                // TooDeep carries this glyph's level, so that meeting the glyph higher up walks it
                // again.
                if (c.Status == TStatus::TooDeep)
                    result = {TStatus::TooDeep, {}, level};
                else if (c.Status == TStatus::Broken)
                    result.Status = TStatus::Broken;
                if (result.Status != TStatus::Drawn)
                    return false;
                points += c.Size.Points;
                contours += c.Size.Contours;
                // A composite lies one level deeper than its deepest component.
                depth = std::max(depth, c.Size.Depth + 1);
                ++components;
                // Totals beyond 16 bits cannot be counted by a rasteriser, so the glyph is Broken.
                if (points > kMaxPoints || contours > kMaxPoints)
                    result.Status = TStatus::Broken;
                return result.Status == TStatus::Drawn;
            });
        } catch (const EPdfError &) {
            // ForEachComponent throws when a record runs past the glyph's bytes, and that counts
            // as Broken.
            result.Status = TStatus::Broken;
        }
        if (result.Status == TStatus::Drawn)
            result.Size = {int(points), int(contours), depth, components};
        FOpen.erase(glyph);
    }
    // Failures are cached as well, so a shared broken component is read only once per reader.
    FKnown[glyph] = result;
    return result;
}

TTrueTypeGlyphs::TTrueTypeGlyphs(const QByteArray &font)
{
    // Parse throws EPdfError on a damaged font or on one without TrueType outlines.
    TParsed p = Parse(font);
    FUnitsPerEm = p.UnitsPerEm;
    for (size_t g = 0; g < p.Glyphs.size(); ++g)
        FGlyphs.push_back({p.Glyphs[g], p.Metrics[g].first, p.Metrics[g].second});
    // loca, glyf and hmtx are dropped, because Build regenerates them from FGlyphs.
    for (auto &[tag, table] : p.Tables)
        if (tag != SfntTag("loca") && tag != SfntTag("glyf") && tag != SfntTag("hmtx"))
            FTables[tag] = table;
}

// Out-of-range glyphs have no advance.
uint16_t TTrueTypeGlyphs::Advance(uint16_t glyph) const { return glyph < FGlyphs.size() ? FGlyphs[glyph].Advance : 0; }

// Reads the box in the glyph's header rather than the one its points draw; a blank or out-of-range
// glyph gives an empty box.
TGlyphBox TTrueTypeGlyphs::Bounds(uint16_t glyph) const
{
    if (glyph >= FGlyphs.size() || !HasOutline(FGlyphs[glyph].Data))
        return {};
    return BoxOf(FGlyphs[glyph].Data);
}

uint16_t TTrueTypeGlyphs::Append(TGlyph glyph)
{
    // Keeps the count at most 65,535, so every index fits in 16 bits. The new glyph's index is
    // returned.
    if (FGlyphs.size() >= 0xFFFF)
        throw EPdfError("TrueType --too many glyphs.");
    FGlyphs.push_back(std::move(glyph));
    return uint16_t(FGlyphs.size() - 1);
}

// Parses the other font completely; only its glyphs and metrics are taken, not its tables.
uint16_t TTrueTypeGlyphs::AppendFont(const QByteArray &font) { return AppendFont(TTrueTypeGlyphs(font)); }

uint16_t TTrueTypeGlyphs::AppendFont(const TTrueTypeGlyphs &other)
{
    const size_t base = FGlyphs.size();
    // The whole font is checked before any glyph is added, so a refusal appends nothing.
    if (base + other.FGlyphs.size() > 0xFFFF)
        throw EPdfError("TrueType --too many glyphs.");
    // By index, up to the count before: appending a font to itself grows
    // the vector read.
    const size_t count = other.FGlyphs.size();
    for (size_t g = 0; g < count; ++g) {
        TGlyph glyph = other.FGlyphs[g];
        if (IsComposite(glyph.Data))
            ForEachComponent(glyph.Data, [&](qsizetype at) {
                // Shifts each component index by base: with base 300, component 5 becomes 305.
                Put16(glyph.Data, at, uint16_t(U16(glyph.Data, at) + base));
                return true;
            });
        Append(std::move(glyph));
    }
    // Returns the new index of the other font's glyph 0.
    return uint16_t(base);
}

uint16_t TTrueTypeGlyphs::AppendScaled(uint16_t glyph, double sx, double sy, uint16_t advance, double dx)
{
    if (glyph >= FGlyphs.size())
        throw EPdfError("TrueType --no such glyph.");
    // A blank has nothing to scale, so it becomes a new blank with the given advance.
    if (!HasOutline(FGlyphs[glyph].Data))
        return Append({{}, advance, 0});
    if (!std::isfinite(sx) || !std::isfinite(sy) || !std::isfinite(dx) || sx == 0 || sy == 0)
        throw EPdfError("TrueType --the glyph cannot be scaled.");
    const int steps = StepsOf(sx, sy);
    // Each step nests one level deeper; refused here, a glyph at the limit
    // costs only itself rather than a font that cannot be built.
    const std::optional<TOutlineSize> size = SizeOf(glyph);
    if (!size)
        throw EPdfError("TrueType --the glyph cannot be read.");
    if (size->Depth + steps > TOutlineReader::kMaxDepth)
        throw EPdfError("TrueType --the scaled glyph's components would nest too deep.");
    // Refused before the first step, so that a refusal leaves no glyph behind.
    if (FGlyphs.size() + size_t(steps) > 0xFFFF)
        throw EPdfError("TrueType --too many glyphs.");
    // The sign goes into the first step alone: steps that each carried it
    // would cancel in pairs.
    const double stepX = std::pow(std::abs(sx), 1.0 / steps), stepY = std::pow(std::abs(sy), 1.0 / steps);
    // The shift is rounded to whole units and must fit the signed 16-bit argument.
    const double shift = std::round(dx);
    if (shift < -32768 || shift > 32767)
        throw EPdfError("TrueType --the glyph cannot be moved so far.");
    // The glyph count before the steps, to which a failure rolls back.
    const int mark = GlyphCount();
    uint16_t current = glyph;
    for (int i = 0; i < steps; ++i) {
        // For sx = -3 over 2 steps, the first fx is F2Dot14(-1.732) = -28378 and the second is
        // +28378.
        const int16_t fx = F2Dot14(i == 0 ? std::copysign(stepX, sx) : stepX);
        const int16_t fy = F2Dot14(i == 0 ? std::copysign(stepY, sy) : stepY);
        // Each step wraps the glyph before it. The shift goes only into the last step, because
        // later steps would otherwise scale it.
        const std::optional<QByteArray> data =
            ScaledComposite(current, Bounds(current), fx, fy, i + 1 == steps ? int16_t(shift) : int16_t(0));
        if (!data) {
            // Removes the steps already appended before the failure is reported.
            TruncateTo(mark);
            throw EPdfError("TrueType --the scaled glyph leaves the font's range.");
        }
        // The composite's lsb is its xMin, read from the header ScaledComposite wrote. The last
        // step is the glyph returned.
        current = Append({*data, advance, I16(*data, 2)});
    }
    return current;
}

uint16_t TTrueTypeGlyphs::AppendBlank(uint16_t advance) { return Append({{}, advance, 0}); }

std::optional<TGlyphBox> TTrueTypeGlyphs::DrawnBounds(uint16_t glyph) const
{
    // Only glyphs whose whole walk succeeds are boxed, so the recursion below follows a
    // successfully walked component tree.
    if (!Readable(glyph))
        return std::nullopt;
    // Caching per call lets a component shared by several composites be boxed once.
    std::map<uint16_t, std::optional<TGlyphBox>> known;
    return DrawnBounds(glyph, known);
}

// A component moved and scaled as its composite places it; a component
// placed by matching points, whose place needs the points, has no box here.
std::optional<TGlyphBox> TTrueTypeGlyphs::DrawnBounds(uint16_t glyph,
                                                      std::map<uint16_t, std::optional<TGlyphBox>> &known) const
{
    if (auto it = known.find(glyph); it != known.end())
        return it->second;
    const QByteArray &d = FGlyphs[glyph].Data;
    std::optional<TGlyphBox> box;
    if (!HasOutline(d)) {
        box = TGlyphBox{};
    } else if (!IsComposite(d)) {
        box = SimpleGlyphDrawnBox(d);
    } else {
        double xMin = 1e9, yMin = 1e9, xMax = -1e9, yMax = -1e9;
        bool placed = true;
        ForEachComponent(d, [&](qsizetype at) {
            // A component's flags are the two bytes before its glyph index.
            const uint16_t flags = U16(d, at - 2);
            const std::optional<TGlyphBox> part = DrawnBounds(U16(d, at), known);
            // A missing box or a point-matched component makes the whole composite unplaceable;
            // the assignment both records that and stops the loop.
            if (!part || !(flags & kArgsAreXY))
                return placed = false;
            qsizetype next = at + 2;
            // Offsets are signed bytes, or signed words when the words flag is set.
            const double dx = (flags & kArgsAreWords) ? I16(d, next) : int8_t(d[next]);
            const double dy = (flags & kArgsAreWords) ? I16(d, next + 2) : int8_t(d[next + 1]);
            next += (flags & kArgsAreWords) ? 4 : 2;
            double a = 1, b = 0, c = 0, e = 1;   // x' = a x + c y, y' = b x + e y
            const auto f2dot14 = [&](qsizetype i) { return I16(d, i) / 16384.0; };
            if (flags & kHaveScale) {
                a = e = f2dot14(next);
            } else if (flags & kHaveXYScale) {
                a = f2dot14(next);
                e = f2dot14(next + 2);
            } else if (flags & kHaveTwoByTwo) {
                a = f2dot14(next);
                b = f2dot14(next + 2);
                c = f2dot14(next + 4);
                e = f2dot14(next + 6);
            }
            // Skipped so that an empty box at the origin does not pull the point (dx, dy) into the
            // result.
            if (part->XMax <= part->XMin && part->YMax <= part->YMin)
                return true;   // a blank component draws nothing
            // All four corners are transformed, because under shear or rotation any corner may
            // give an extreme.
            for (double x : {double(part->XMin), double(part->XMax)})
                for (double y : {double(part->YMin), double(part->YMax)}) {
                    xMin = std::min(xMin, a * x + c * y + dx);
                    xMax = std::max(xMax, a * x + c * y + dx);
                    yMin = std::min(yMin, b * x + e * y + dy);
                    yMax = std::max(yMax, b * x + e * y + dy);
                }
            return true;
        });
        // If every component was blank, xMax is still -1e9, and the box is empty.
        if (placed && xMax < xMin)
            box = TGlyphBox{};
        else if (placed) {
            const auto clamp16 = [](double v) { return int16_t(std::clamp(std::round(v), -32768.0, 32767.0)); };
            box = TGlyphBox{clamp16(std::floor(xMin)), clamp16(std::floor(yMin)), clamp16(std::ceil(xMax)),
                            clamp16(std::ceil(yMax))};
        }
    }
    known[glyph] = box;
    return box;
}

bool TTrueTypeGlyphs::Readable(uint16_t glyph) const { return SizeOf(glyph).has_value(); }

std::optional<TOutlineSize> TTrueTypeGlyphs::SizeOf(uint16_t glyph) const
{
    // A fresh reader each call, so nothing is cached between calls. Walk checks g < FCount before
    // the callback indexes FGlyphs.
    TOutlineReader reader(GlyphCount(), [this](uint16_t g) { return std::optional<QByteArray>(FGlyphs[g].Data); });
    return reader.SizeOf(glyph);
}

void TTrueTypeGlyphs::TruncateTo(int count)
{
    // Only shrinks: negative counts and counts at or above the size change nothing.
    if (count >= 0 && size_t(count) < FGlyphs.size())
        FGlyphs.resize(size_t(count));
}

QByteArray TTrueTypeGlyphs::Build() const
{
    // Works on a copy, so Build leaves the object unchanged and can run again.
    std::map<uint32_t, QByteArray> tables = FTables;
    const int count = int(FGlyphs.size());

    // Points, contours, components and depth of every glyph, for "maxp".
    int maxPoints = 0, maxContours = 0, maxCompositePoints = 0, maxCompositeContours = 0, maxElements = 0,
        maxDepth = 0;
    // One reader for all glyphs, so shared components are walked once.
    TOutlineReader reader(count, [this](uint16_t g) { return std::optional<QByteArray>(FGlyphs[g].Data); });
    for (int g = 0; g < count; ++g) {
        const std::optional<TOutlineSize> size = reader.SizeOf(uint16_t(g));
        // Any glyph that cannot be walked fails the whole build.
        if (!size)
            throw EPdfError("TrueType --a glyph's outline cannot be read.");
        // maxp keeps separate figures for simple and composite glyphs.
        if (IsComposite(FGlyphs[size_t(g)].Data)) {
            maxElements = std::max(maxElements, size->Components);
            maxCompositePoints = std::max(maxCompositePoints, size->Points);
            maxCompositeContours = std::max(maxCompositeContours, size->Contours);
        } else {
            maxPoints = std::max(maxPoints, size->Points);
            maxContours = std::max(maxContours, size->Contours);
        }
        maxDepth = std::max(maxDepth, size->Depth);
    }

    QByteArray glyf, loca, hmtx;
    // Starts inverted, so the first outlined glyph sets every edge.
    TGlyphBox all{32767, 32767, -32768, -32768};
    int advanceMax = 0, minLsb = 32767, minRsb = 32767, maxExtent = -32768;
    for (const TGlyph &g : FGlyphs) {
        // Offsets are 32-bit, and each glyph is padded to 4 bytes: a 10-byte glyph puts the next
        // one at 12.
        SfntAdd32(loca, uint32_t(glyf.size()));
        glyf += g.Data;
        while (glyf.size() % 4)
            glyf += '\0';
        SfntAdd16(hmtx, g.Advance);
        SfntAdd16(hmtx, uint16_t(g.Lsb));
        advanceMax = std::max<int>(advanceMax, g.Advance);
        if (HasOutline(g.Data)) {
            const TGlyphBox b = BoxOf(g.Data);
            all = {std::min(all.XMin, b.XMin), std::min(all.YMin, b.YMin), std::max(all.XMax, b.XMax),
                   std::max(all.YMax, b.YMax)};
            minLsb = std::min<int>(minLsb, g.Lsb);
            // Right bearing is advance − (lsb + width): advance 600, lsb 50 and box 50..500 give
            // an extent of 500 and a bearing of 100.
            minRsb = std::min(minRsb, g.Advance - (g.Lsb + b.XMax - b.XMin));
            maxExtent = std::max(maxExtent, g.Lsb + b.XMax - b.XMin);
        }
    }
    // The final entry closes the last glyph's range.
    SfntAdd32(loca, uint32_t(glyf.size()));
    tables[SfntTag("glyf")] = glyf;
    tables[SfntTag("loca")] = loca;
    tables[SfntTag("hmtx")] = hmtx;

    QByteArray &head = tables[SfntTag("head")];
    // Only when some glyph has an outline; otherwise the font's own bounds stay as they were.
    if (maxExtent > -32768) {
        Put16(head, 36, uint16_t(all.XMin));
        Put16(head, 38, uint16_t(all.YMin));
        Put16(head, 40, uint16_t(all.XMax));
        Put16(head, 42, uint16_t(all.YMax));
    }
    // Matches the 32-bit offsets written to loca above.
    Put16(head, 50, 1);   // long "loca" offsets
    QByteArray &hhea = tables[SfntTag("hhea")];
    // hhea holds advanceWidthMax at 10, minLeftSideBearing at 12, minRightSideBearing at 14 and
    // xMaxExtent at 16.
    Put16(hhea, 10, uint16_t(advanceMax));
    if (maxExtent > -32768) {
        Put16(hhea, 12, uint16_t(minLsb));
        Put16(hhea, 14, uint16_t(minRsb));
        Put16(hhea, 16, uint16_t(maxExtent));
    }
    Put16(hhea, 34, uint16_t(count));
    QByteArray &maxp = tables[SfntTag("maxp")];
    Put16(maxp, 4, uint16_t(count));
    // Only a version 1.0 maxp of at least 32 bytes has these fields. Values are only raised, never
    // lowered below what the font already declared.
    if (U32(maxp, 0) == 0x00010000 && maxp.size() >= 32) {
        const auto raise = [&](qsizetype at, int v) { Put16(maxp, at, uint16_t(std::max<int>(U16(maxp, at), v))); };
        raise(6, maxPoints);
        raise(8, maxContours);
        raise(10, maxCompositePoints);
        raise(12, maxCompositeContours);
        raise(28, maxElements);
        raise(30, maxDepth);
    }
    // Glyph names would count the glyphs: version 3 has none.
    if (auto post = tables.find(SfntTag("post")); post != tables.end() && post->second.size() >= 32) {
        // Version 3 keeps just the 32-byte header.
        post->second.truncate(32);
        Put32(post->second, 0, 0x00030000);
    }

    return SfntOf(tables);
}

void SfntAdd16(QByteArray &b, uint16_t v)
{
    b += char(v >> 8);
    b += char(v & 0xFF);
}

void SfntAdd32(QByteArray &b, uint32_t v)
{
    SfntAdd16(b, uint16_t(v >> 16));
    SfntAdd16(b, uint16_t(v & 0xFFFF));
}

QByteArray SfntOf(std::map<uint32_t, QByteArray> tables)
{
    // The checksum adjustment must be zero while the sums are taken.
    if (auto head = tables.find(SfntTag("head")); head != tables.end() && head->second.size() >= 12)
        Put32(head->second, 8, 0);   // the checksum adjustment, set below
    QByteArray out;
    const auto n = uint16_t(tables.size());
    // power is the largest power of two not above n: for 11 tables, power is 8, log2 is 3,
    // searchRange is 128 and rangeShift is 48.
    uint16_t power = 1, log2 = 0;
    while (power * 2 <= n) {
        power *= 2;
        ++log2;
    }
    SfntAdd32(out, 0x00010000);
    SfntAdd16(out, n);
    SfntAdd16(out, uint16_t(power * 16));
    SfntAdd16(out, log2);
    SfntAdd16(out, uint16_t(n * 16 - power * 16));
    // Table data begins right after the 12-byte header and the 16-byte records.
    uint32_t offset = 12 + 16 * uint32_t(n);
    QByteArray data;
    qsizetype headAt = -1;
    // The map iterates tags in ascending numeric order, which matches the byte order the directory
    // requires.
    for (const auto &[tag, table] : tables) {
        SfntAdd32(out, tag);
        SfntAdd32(out, CheckSum(table));
        SfntAdd32(out, offset + uint32_t(data.size()));
        SfntAdd32(out, uint32_t(table.size()));
        if (tag == SfntTag("head"))
            headAt = offset + data.size();
        data += table;
        while (data.size() % 4)
            data += '\0';
    }
    out += data;
    if (headAt >= 0 && tables[SfntTag("head")].size() >= 12)
        Put32(out, headAt + 8, 0xB1B0AFBAu - CheckSum(out));
    return out;
}

} // namespace qv
