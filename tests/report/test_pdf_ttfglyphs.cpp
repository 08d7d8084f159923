// The TrueType glyphs of the report's font program: glyphs lent by another
// font, scaled into cells and left blank, and the limits beyond which a
// rasteriser would not draw them.
#include "fixture_faces.h"
#include "pdf_tools.h"
#include "test_util.h"

#include "report/qv_pdfembedface.h"
#include "report/qv_pdfttfglyphs.h"
#include "report/qv_pdftypes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRawFont>

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

using namespace qv;

namespace {

// Glyphs added to a subset: another face's glyph, of other units, and
// glyphs scaled down into a cell or up by more than one composite can.
TEST(TrueTypeGlyphs, AddedGlyphsDrawTheirSourcesScaled)
{
    const QString wqy = QStringLiteral("/usr/share/fonts/truetype/wqy/");
    auto zen = TPdfEmbedFace::Open(wqy + "wqy-zenhei.ttc", 1), micro = TPdfEmbedFace::Open(wqy + "wqy-microhei.ttc", 0);
    ASSERT_TRUE(zen && micro);
    std::vector<uint16_t> zenNew, microNew;
    const QByteArray zenBytes = zen->Subset({zen->GlyphOf(U'山')}, {U'山'}, zenNew);
    const QByteArray microBytes = micro->Subset({micro->GlyphOf(U'\uFA11')}, {}, microNew);
    TTrueTypeGlyphs font(zenBytes);
    const int count = font.GlyphCount();
    const uint16_t borrowed = uint16_t(font.AppendFont(microBytes) + microNew[0]);
    const double units = double(zen->UnitsPerEm()) / micro->UnitsPerEm();
    const uint16_t fitted = font.AppendScaled(borrowed, units * 0.5, units, 512);
    const uint16_t narrowed = font.AppendScaled(zenNew[0], 0.5, 1.0, 512);
    const uint16_t grown = font.AppendScaled(zenNew[0], 3.0, 3.0, 3072);
    EXPECT_EQ(font.GlyphCount(), count + 2 + 1 + 1 + 2);   // the borrowed face's glyph 0 too; 3 takes two steps

    // At one pixel a unit, Qt's reading gives the glyphs' boxes in units.
    const QByteArray built = font.Build();
    QRawFont raw(built, zen->UnitsPerEm(), QFont::PreferNoHinting);
    QRawFont source(QByteArray(microBytes), micro->UnitsPerEm(), QFont::PreferNoHinting);
    ASSERT_TRUE(raw.isValid() && source.isValid());
    const QRectF own = raw.boundingRect(zenNew[0]), theirs = source.boundingRect(microNew[0]);
    auto expectBox = [](const QRectF &got, const QRectF &want, const char *what) {
        EXPECT_NEAR(got.left(), want.left(), 2) << what;
        EXPECT_NEAR(got.right(), want.right(), 2) << what;
        EXPECT_NEAR(got.top(), want.top(), 2) << what;
        EXPECT_NEAR(got.bottom(), want.bottom(), 2) << what;
    };
    expectBox(raw.boundingRect(borrowed), theirs, "borrowed, in its own units");
    auto scaled = [](const QRectF &r, double sx, double sy) {
        return QRectF(QPointF(r.left() * sx, r.top() * sy), QPointF(r.right() * sx, r.bottom() * sy));
    };
    expectBox(raw.boundingRect(fitted), scaled(theirs, units * 0.5, units), "borrowed, fitted");
    expectBox(raw.boundingRect(narrowed), scaled(own, 0.5, 1), "narrowed");
    expectBox(raw.boundingRect(grown), scaled(own, 3, 3), "grown");
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(QList<quint32>{fitted, narrowed, grown});
    EXPECT_EQ(advances, (QList<QPointF>{{512, 0}, {512, 0}, {3072, 0}}));
    EXPECT_THROW(TTrueTypeGlyphs(built.left(200)), EPdfError);
}

} // namespace

namespace {

// A simple glyph of one contour of so many points, all on the curve and at
// the origin: two bytes of flags for each run of up to 256.
QByteArray SimpleGlyphOfPoints(int points)
{
    QByteArray g;
    auto add16 = [&](int v) {
        g += char((v >> 8) & 0xFF);
        g += char(v & 0xFF);
    };
    for (int v : {1, 0, 0, 10, 10, points - 1, 0})
        add16(v);
    for (int left = points; left > 0; left -= 256) {
        g += char(0x39);   // on the curve, x and y as before, repeated
        g += char(std::min(left, 256) - 1);
    }
    return g;
}

// Small fonts made here, so that each case holds only what it shows.
void Add16(QByteArray &b, int v)
{
    b += char((v >> 8) & 0xFF);
    b += char(v & 0xFF);
}

void Put16(QByteArray &b, qsizetype at, int v)
{
    b[at] = char((v >> 8) & 0xFF);
    b[at + 1] = char(v & 0xFF);
}

int Get16(const QByteArray &b, qsizetype at) { return int16_t(uint16_t(uint8_t(b[at]) << 8 | uint8_t(b[at + 1]))); }

// A box's corners, to compare boxes in one expectation.
std::vector<int> Corners(const TGlyphBox &b) { return {b.XMin, b.YMin, b.XMax, b.YMax}; }

// The box a glyph's bytes give; none for a blank.
std::vector<int> CornersOf(const QByteArray &glyph)
{
    if (glyph.isEmpty())
        return {0, 0, 0, 0};
    return {Get16(glyph, 2), Get16(glyph, 4), Get16(glyph, 6), Get16(glyph, 8)};
}

// A simple glyph: the rectangle from (x0, y0) to (x1, y1).
QByteArray Rectangle(int x0, int y0, int x1, int y1)
{
    QByteArray g;
    for (int v : {1, x0, y0, x1, y1, 3, 0})   // one contour of four points, no instructions
        Add16(g, v);
    g += QByteArray(4, char(0x01));   // on the curve, coordinates in two bytes
    for (int v : {x0, x1 - x0, 0, x0 - x1, y0, 0, y1 - y0, 0})
        Add16(g, v);
    return g;
}

// A composite glyph drawing these glyphs where they stand; its box is that
// of the first.
QByteArray CompositeOf(const std::vector<QByteArray> &glyphs, const std::vector<uint16_t> &components)
{
    QByteArray g;
    Add16(g, -1);
    g += glyphs.at(components.at(0)).mid(2, 8);
    for (size_t i = 0; i < components.size(); ++i) {
        Add16(g, (i + 1 < components.size() ? 0x0020 : 0) | 0x0002);   // more to come; x and y in a byte each
        Add16(g, components[i]);
        Add16(g, 0);
    }
    return g;
}

// Glyph 0 a rectangle, glyph k a composite of glyph k - 1: glyph k nests k deep.
std::vector<QByteArray> ChainOf(int depth)
{
    std::vector<QByteArray> glyphs{Rectangle(100, 50, 500, 700)};
    for (int k = 1; k <= depth; ++k)
        glyphs.push_back(CompositeOf(glyphs, {uint16_t(k - 1)}));
    return glyphs;
}

// The tables of a font of 1000 units to the em holding these glyphs, each a
// thousand units wide.
std::map<uint32_t, QByteArray> TablesOf(const std::vector<QByteArray> &glyphs)
{
    QByteArray head(54, '\0'), hhea(36, '\0'), maxp(32, '\0'), hmtx, loca, glyf;
    for (QByteArray *t : {&head, &hhea, &maxp})
        Put16(*t, 0, 1);   // version 1.0
    Put16(head, 12, 0x5F0F);
    Put16(head, 14, 0x3CF5);
    Put16(head, 18, 1000);
    Put16(head, 50, 1);   // long loca offsets
    Put16(hhea, 34, int(glyphs.size()));
    Put16(maxp, 4, int(glyphs.size()));
    for (const QByteArray &g : glyphs) {
        Add16(loca, int(glyf.size() >> 16));
        Add16(loca, int(glyf.size()));
        glyf += g;
        Add16(hmtx, 1000);
        Add16(hmtx, g.size() >= 10 ? Get16(g, 2) : 0);
    }
    Add16(loca, int(glyf.size() >> 16));
    Add16(loca, int(glyf.size()));
    return {{SfntTag("head"), head}, {SfntTag("hhea"), hhea}, {SfntTag("maxp"), maxp},
            {SfntTag("hmtx"), hmtx}, {SfntTag("loca"), loca}, {SfntTag("glyf"), glyf}};
}

QByteArray FontOf(const std::vector<QByteArray> &glyphs) { return SfntOf(TablesOf(glyphs)); }

// A table record of a font file: its tag and bytes, or the file from its
// second byte on (a copy, where the whole file would be shared), or bytes
// past its end, or its bytes with a length that runs over bytes past the
// file's end.
struct TRecord {
    enum TPoints { Bytes, AllButFirstByte, PastEnd, RunningOver };
    uint32_t tag;
    QByteArray bytes;
    TPoints points = Bytes;
    qsizetype over = 0;
};

// A tag as a message gives it.
std::string TagText(uint32_t tag)
{
    return {char(tag >> 24), char(tag >> 16 & 0xFF), char(tag >> 8 & 0xFF), char(tag & 0xFF)};
}

// A font file of these records in this order, duplicates and all.
QByteArray FileOf(const std::vector<TRecord> &records)
{
    const auto n = int(records.size());
    QByteArray file, data;
    for (int v : {1, 0, n, 0, 0, 0})   // version 1.0; the search fields are not read
        Add16(file, v);
    const qsizetype start = 12 + 16 * qsizetype(n);
    std::vector<qsizetype> offsets;
    for (const TRecord &r : records) {
        offsets.push_back(start + data.size());
        for (uint32_t v : {r.tag, 0u, uint32_t(offsets.back()), uint32_t(r.bytes.size())}) {
            Add16(file, int(v >> 16));
            Add16(file, int(v & 0xFFFF));
        }
        data += r.bytes;
        data += QByteArray((4 - data.size() % 4) % 4, '\0');
    }
    file += data;
    for (int i = 0; i < n; ++i) {
        const qsizetype record = 12 + 16 * qsizetype(i);
        const TRecord &r = records[size_t(i)];
        if (r.points != TRecord::Bytes) {
            const qsizetype offset = r.points == TRecord::AllButFirstByte ? 1
                                     : r.points == TRecord::PastEnd   ? file.size() - 2
                                                                      : offsets[size_t(i)];
            const qsizetype length = r.points == TRecord::RunningOver ? file.size() - offset + r.over : file.size() - 1;
            Put16(file, record + 8, int(offset >> 16));
            Put16(file, record + 10, int(offset & 0xFFFF));
            Put16(file, record + 12, int(length >> 16));
            Put16(file, record + 14, int(length & 0xFFFF));
        }
    }
    return file;
}

// How far the process's peak memory rose above what it held while f ran,
// in bytes; nothing where the peak cannot be reset.
std::optional<qint64> PeakGrowthWhile(const std::function<void()> &f)
{
    auto statusKb = [](const char *field) {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return qint64(-1);
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith(field))
                return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
        return qint64(-1);
    };
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    if (!reset.open(QIODevice::WriteOnly) || reset.write("5") != 1 || !reset.flush())
        return std::nullopt;
    const qint64 before = statusKb("VmRSS:");
    f();
    const qint64 peak = statusKb("VmHWM:");
    if (before < 0 || peak < 0)
        return std::nullopt;
    return (peak - before) * 1024;
}

// A glyph's left side bearing in a built font.
int LsbIn(const QByteArray &font, uint16_t glyph)
{
    return Get16(font, facefixture::FindTable(font, "hmtx").offset + 4 * glyph + 2);
}

// The first component of a composite glyph in a built font.
int FirstComponentIn(const QByteArray &font, uint16_t glyph)
{
    const qsizetype at = facefixture::FindTable(font, "glyf").offset + facefixture::GlyphBytes(font, glyph).first;
    return uint16_t(Get16(font, at + 12));   // past the header and the flags
}

} // namespace

// Rasterisers count a glyph's points in 16 bits and follow components only
// so deep: a glyph beyond either cannot be drawn, and a font of one cannot be
// built, whichever glyph is met first.
TEST(TrueTypeGlyphs, GlyphsBeyondWhatRasterisersFollowAreRefused)
{
    // The points of each component (a row of one is a simple glyph alone),
    // and whether the glyph is drawn. Every contour holds a point, so a
    // composite of too many contours has too many points as well.
    const std::pair<std::vector<int>, bool> rows[] = {
        {{65535}, true},         {{65536}, false},        {{40000, 25535}, true},
        {{40000, 25536}, false}, {{40000, 40000}, false}, {{30000, 30000, 20000}, false},
    };
    for (const auto &[components, drawn] : rows) {
        std::vector<QByteArray> glyphs;
        for (int points : components)
            glyphs.push_back(SimpleGlyphOfPoints(points));
        if (components.size() > 1) {
            std::vector<uint16_t> all(components.size());
            std::iota(all.begin(), all.end(), uint16_t(0));
            glyphs.push_back(CompositeOf(glyphs, all));
        }
        TOutlineReader reader(int(glyphs.size()), [&](uint16_t g) { return std::optional<QByteArray>(glyphs[g]); });
        const std::optional<TOutlineSize> size = reader.SizeOf(uint16_t(glyphs.size() - 1));
        const int points = std::accumulate(components.begin(), components.end(), 0);
        EXPECT_EQ(size.has_value(), drawn) << points << " points in " << components.size();
        if (size) {
            EXPECT_EQ(size->Points, points);
            EXPECT_EQ(size->Contours, int(components.size()));
        }
    }

    const QString wqy = QStringLiteral("/usr/share/fonts/truetype/wqy/");
    auto zen = TPdfEmbedFace::Open(wqy + "wqy-zenhei.ttc", 1);
    ASSERT_TRUE(zen);
    std::vector<uint16_t> zenNew;
    TTrueTypeGlyphs font(zen->Subset({zen->GlyphOf(U'山')}, {U'山'}, zenNew));
    // Each glyph a composite of the one before: the walk of the font meets
    // the deepest first.
    uint16_t top = zenNew.at(0);
    for (int depth = 1; depth <= 16; ++depth)
        top = font.AppendScaled(top, 1.0, 1.0, 1024);
    EXPECT_TRUE(font.Readable(top));
    EXPECT_NO_THROW(font.Build());
    // A scale refuses to nest deeper; a glyph that does comes only from a
    // font read so.
    TTrueTypeGlyphs deeper(FontOf(ChainOf(17)));
    EXPECT_TRUE(deeper.Readable(16));
    EXPECT_FALSE(deeper.Readable(17));
    EXPECT_THROW(deeper.Build(), EPdfError);
}

// A scale refused at the font's last glyph numbers leaves nothing behind,
// though it takes two steps and the first would fit.
TEST(TrueTypeGlyphs, AScaleRefusedAtTheGlyphLimitLeavesTheFontAsItWas)
{
    auto zen = TPdfEmbedFace::Open(QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"), 1);
    ASSERT_TRUE(zen);
    std::vector<uint16_t> zenNew;
    TTrueTypeGlyphs font(zen->Subset({zen->GlyphOf(U'山')}, {U'山'}, zenNew));
    while (font.GlyphCount() < 0xFFFF - 1)
        font.AppendBlank(512);
    EXPECT_THROW(font.AppendScaled(zenNew.at(0), 3.0, 3.0, 3072), EPdfError);
    EXPECT_EQ(font.GlyphCount(), 0xFFFF - 1);
    EXPECT_EQ(font.AppendScaled(zenNew.at(0), 0.5, 1.0, 512), 0xFFFF - 1);
    EXPECT_THROW(font.AppendBlank(512), EPdfError);
}

// A font appended to itself holds each glyph twice, the copies of composites
// drawing the copies of their components.
TEST(TrueTypeGlyphs, AFontAppendedToItselfHoldsEveryGlyphTwice)
{
    std::vector<QByteArray> glyphs = ChainOf(2);
    glyphs.push_back({});   // a blank
    glyphs.push_back(Rectangle(-20, -300, 900, 10));
    TTrueTypeGlyphs font(FontOf(glyphs));
    const int count = font.GlyphCount();
    EXPECT_EQ(font.AppendFont(font), count);
    ASSERT_EQ(font.GlyphCount(), 2 * count);
    for (int g = 0; g < count; ++g) {
        const auto copy = uint16_t(count + g);
        EXPECT_EQ(font.Advance(copy), font.Advance(uint16_t(g))) << g;
        EXPECT_EQ(Corners(font.Bounds(uint16_t(g))), CornersOf(glyphs[size_t(g)])) << g;
        EXPECT_EQ(Corners(font.Bounds(copy)), CornersOf(glyphs[size_t(g)])) << g;
        EXPECT_TRUE(font.Readable(copy)) << g;
    }
    const QByteArray built = font.Build();
    EXPECT_EQ(FirstComponentIn(built, uint16_t(count + 1)), count);
    EXPECT_EQ(FirstComponentIn(built, uint16_t(count + 2)), count + 1);
}

// A glyph scaled in several steps stands where one scale would put it: a
// negative factor mirrors it whatever the number of steps, and the shift is
// made once, in the font's units. Its box holds the drawing exactly as the
// steps round it, and its left side bearing is the box's left.
TEST(TrueTypeGlyphs, ScaledGlyphsAreMirroredAndShiftedAsAsked)
{
    TTrueTypeGlyphs font(FontOf({Rectangle(100, 50, 500, 700)}));
    struct Case {
        double sx, sy, dx;
        TGlyphBox box;
    };
    // 3 takes two steps of √3, which F2Dot14 holds as 1.7320556640625; each
    // step rounds the box outwards: 100 → 173 → 299, 700 → 1213 → 2101.
    const Case cases[] = {
        {3, 3, 40, {339, 148, 1542, 2101}},
        {-3, 3, 0, {-1502, 148, -299, 2101}},
        {3, -3, 0, {299, -2101, 1502, -148}},
        {-3, -3, 40, {-1462, -2101, -259, -148}},
        {-1.5, -0.5, -30, {-780, -350, -180, -25}},   // one step
    };
    std::vector<uint16_t> scaled;
    for (const Case &c : cases) {
        scaled.push_back(font.AppendScaled(0, c.sx, c.sy, 1234, c.dx));
        EXPECT_EQ(Corners(font.Bounds(scaled.back())), Corners(c.box)) << c.sx << " " << c.sy;
    }
    const QByteArray built = font.Build();
    QRawFont raw(built, 1000, QFont::PreferNoHinting);   // a pixel a unit
    ASSERT_TRUE(raw.isValid());
    for (size_t i = 0; i < scaled.size(); ++i) {
        const Case &c = cases[i];
        const double x0 = 100 * c.sx + c.dx, x1 = 500 * c.sx + c.dx, y0 = 50 * c.sy, y1 = 700 * c.sy;
        const QRectF drawn = raw.boundingRect(scaled[i]);   // y grows downwards
        EXPECT_NEAR(drawn.left(), std::min(x0, x1), 1) << c.sx << " " << c.sy;
        EXPECT_NEAR(drawn.right(), std::max(x0, x1), 1) << c.sx << " " << c.sy;
        EXPECT_NEAR(drawn.top(), -std::max(y0, y1), 1) << c.sx << " " << c.sy;
        EXPECT_NEAR(drawn.bottom(), -std::min(y0, y1), 1) << c.sx << " " << c.sy;
        EXPECT_EQ(raw.advancesForGlyphIndexes(QList<quint32>{scaled[i]}).value(0).x(), 1234);
        EXPECT_EQ(LsbIn(built, scaled[i]), c.box.XMin);
    }
}

// A font is read from the first record of each table the unit uses: a later
// record of a tag, or one of a table it does not use that points past the
// end, changes nothing.
TEST(TrueTypeGlyphs, OnlyTheFirstRecordOfATableTheUnitUsesIsRead)
{
    const std::map<uint32_t, QByteArray> tables = TablesOf(ChainOf(1));
    std::vector<TRecord> records;
    for (const auto &[tag, bytes] : tables)
        records.push_back({tag, bytes});
    QByteArray otherHead = tables.at(SfntTag("head"));
    Put16(otherHead, 18, 7);   // units to the em
    records.push_back({SfntTag("head"), otherHead});
    records.push_back({SfntTag("kern"), {}, TRecord::PastEnd});
    const TTrueTypeGlyphs font(FileOf(records));
    EXPECT_EQ(font.UnitsPerEm(), 1000);
    EXPECT_EQ(font.GlyphCount(), 2);
    EXPECT_EQ(facefixture::FindTable(font.Build(), "kern").record, -1);
}

// A table the unit reads whose record runs past the file's end, by a byte
// or by pages, is refused: copying it would read past the bytes given. One
// that ends where the file does is read.
TEST(TrueTypeGlyphs, ATableRunningPastTheFilesEndIsRefused)
{
    const std::map<uint32_t, QByteArray> tables = TablesOf(ChainOf(1));
    for (const auto &[tag, bytes] : tables)
        for (qsizetype over : {0, 1, 4096}) {
            std::vector<TRecord> records;
            for (const auto &[t, b] : tables)
                records.push_back({t, b, t == tag ? TRecord::RunningOver : TRecord::Bytes, over});
            // A buffer of the file's own size, so that a read past its end
            // leaves the buffer.
            const QByteArray made = FileOf(records), file(made.constData(), made.size());
            const std::string where = "the record of " + TagText(tag) + " " + std::to_string(over) + " bytes over";
            if (over == 0) {
                EXPECT_EQ(TTrueTypeGlyphs(file).GlyphCount(), 2) << where;
            } else {
                EXPECT_EQ(testutil::MessageOf<EPdfError>([&] { TTrueTypeGlyphs{file}; }),
                          "TrueType --the font program is damaged.")
                    << where;
            }
        }
}

// Thousands of records that each point at nearly the whole file cost no
// more than a few times the file: only the tables the unit uses are read.
TEST(TrueTypeGlyphs, ThousandsOfTableRecordsCostAFewTimesTheFileAtMost)
{
    std::vector<TRecord> records;
    for (const auto &[tag, bytes] : TablesOf(ChainOf(1)))
        records.push_back({tag, bytes});
    for (uint32_t i = 0; i < 4000; ++i)
        records.push_back({SfntTag("x000") + i, {}, TRecord::AllButFirstByte});
    records.push_back({SfntTag("zpad"), QByteArray(192 * 1024, '\x55')});   // 256 KB in all
    const QByteArray file = FileOf(records);

    std::optional<TTrueTypeGlyphs> font;
    const std::optional<qint64> growth = PeakGrowthWhile([&] { font.emplace(file); });
    ASSERT_TRUE(font);
    EXPECT_EQ(font->GlyphCount(), 2);
    if (growth) {   // where the system lets the peak be reset
        EXPECT_LT(*growth, 4 * file.size());
    }
    EXPECT_EQ(facefixture::FindTable(font->Build(), "zpad").record, -1);
}

// Scaled in n steps, a glyph that nests d deep becomes one that nests d + n
// deep. Beyond what rasterisers follow the scale is refused before anything
// is appended, so that the glyph costs only itself and the font still
// builds; a glyph that cannot be drawn at all is refused too.
TEST(TrueTypeGlyphs, AScaleThatWouldNestTooDeepIsRefusedAndLeavesNothing)
{
    const int limit = TOutlineReader::kMaxDepth;
    TTrueTypeGlyphs font(FontOf(ChainOf(limit)));
    struct Case {
        int depth;
        double factor;   // 3 takes two steps
        bool taken;
    };
    for (const Case &c : {Case{limit, 1.0, false}, Case{limit, 0.5, false}, Case{limit - 1, 1.0, true},
                          Case{limit - 1, 3.0, false}, Case{limit - 2, 3.0, true}, Case{limit - 2, -3.0, true}}) {
        const int before = font.GlyphCount();
        if (c.taken) {
            EXPECT_TRUE(font.Readable(font.AppendScaled(uint16_t(c.depth), c.factor, c.factor, 1000))) << c.depth;
        } else {
            EXPECT_THROW(font.AppendScaled(uint16_t(c.depth), c.factor, c.factor, 1000), EPdfError) << c.depth;
            EXPECT_EQ(font.GlyphCount(), before) << c.depth;
        }
    }
    EXPECT_NO_THROW(font.Build());

    TTrueTypeGlyphs deeper(FontOf(ChainOf(limit + 1)));
    EXPECT_THROW(deeper.AppendScaled(uint16_t(limit + 1), 1.0, 1.0, 1000), EPdfError);
    EXPECT_EQ(deeper.GlyphCount(), limit + 2);
}

// A font refused for its outlines says what it holds, and one that lacks a
// table every font has is damaged.
TEST(TrueTypeGlyphs, AFontWithoutTrueTypeOutlinesSaysWhatItHolds)
{
    const std::string cff = "TrueType --the font has CFF outlines, not TrueType ones.",
                      none = "TrueType --the font has no TrueType outlines.",
                      damaged = "TrueType --the font program is damaged.";
    struct Case {
        std::vector<uint32_t> dropped;
        uint32_t added;
        std::string message;
    };
    const uint32_t glyf = SfntTag("glyf"), loca = SfntTag("loca"), nothing = 0;
    for (const Case &c : {Case{{glyf, loca}, SfntTag("CFF "), cff}, Case{{glyf, loca}, SfntTag("CFF2"), cff},
                          Case{{glyf, loca}, nothing, none}, Case{{loca}, nothing, none},
                          Case{{SfntTag("hmtx")}, nothing, damaged}}) {
        std::map<uint32_t, QByteArray> tables = TablesOf(ChainOf(1));
        for (uint32_t tag : c.dropped)
            tables.erase(tag);
        if (c.added)
            tables[c.added] = QByteArray(64, '\x01');
        try {
            TTrueTypeGlyphs font(SfntOf(tables));
            ADD_FAILURE() << "read: " << c.message;
        } catch (const EPdfError &e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }

    const QString installed =
        pdftools::RunTool("fc-list", {":fontformat=CFF", "file"}).out.section(':', 0, 0).trimmed();
    QFile file(installed);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "no font of CFF outlines installed (fonts-urw-base35)";
    try {
        TTrueTypeGlyphs font(file.readAll());
        ADD_FAILURE() << "read: " << installed.toStdString();
    } catch (const EPdfError &e) {
        EXPECT_EQ(e.what(), cff) << installed.toStdString();
    }
}

namespace {

// A composite of one component with its own header box, moved by (dx, dy)
// in words and placed by these flags and scale words (F2Dot14).
QByteArray PlacedComponent(uint16_t component, const std::vector<int> &box, int flags, int dx, int dy,
                           const std::vector<int> &scale = {})
{
    QByteArray g;
    Add16(g, -1);
    for (int v : box)
        Add16(g, v);
    for (int v : {flags | 0x0001, int(component), dx, dy})   // arguments in words
        Add16(g, v);
    for (int v : scale)
        Add16(g, v);
    return g;
}

} // namespace

// What a glyph draws is found from its points and its components' places,
// whatever its header's box says: readers draw the points.
TEST(TrueTypeGlyphs, DrawnBoundsFollowThePointsNotTheHeader)
{
    QByteArray lying = Rectangle(100, 50, 500, 700);
    Put16(lying, 8, 300);   // the header says 300 tall
    constexpr int xy = 0x0002, scale = 0x0008, xyScale = 0x0040, twoByTwo = 0x0080;
    const std::vector<QByteArray> glyphs = {
        Rectangle(100, 50, 500, 700),
        lying,
        PlacedComponent(0, {0, 0, 10, 10}, xy, 0, 3000),                                 // raised three ems
        PlacedComponent(0, {100, 50, 500, 700}, xy | scale, 10, 0, {8192}),              // halved, then moved
        PlacedComponent(0, {100, 50, 500, 700}, xy | xyScale, 0, 0, {-16384, 16384}),    // mirrored
        PlacedComponent(0, {100, 50, 500, 700}, xy | twoByTwo, 0, 0, {0, 16384, 16384, 0}),   // x and y swapped
        PlacedComponent(0, {100, 50, 500, 700}, 0, 1, 2),                                // placed by points
        QByteArray(),                                                                    // a blank
        PlacedComponent(7, {0, 0, 0, 0}, xy, 400, 400),                                  // a blank moved
    };
    const TTrueTypeGlyphs font(FontOf(glyphs));
    const struct {
        uint16_t glyph;
        std::optional<std::vector<int>> box;
    } cases[] = {
        {0, std::vector<int>{100, 50, 500, 700}},  {1, std::vector<int>{100, 50, 500, 700}},
        {2, std::vector<int>{100, 3050, 500, 3700}}, {3, std::vector<int>{60, 25, 260, 350}},
        {4, std::vector<int>{-500, 50, -100, 700}}, {5, std::vector<int>{50, 100, 700, 500}},
        {6, std::nullopt},                          {7, std::vector<int>{0, 0, 0, 0}},
        {8, std::vector<int>{0, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        const std::optional<TGlyphBox> drawn = font.DrawnBounds(c.glyph);
        ASSERT_EQ(drawn.has_value(), c.box.has_value()) << c.glyph;
        if (drawn) {
            EXPECT_EQ(Corners(*drawn), *c.box) << c.glyph;
        }
    }
    EXPECT_EQ(Corners(font.Bounds(2)), (std::vector<int>{0, 0, 10, 10})) << "the header as it is";
    EXPECT_FALSE(font.DrawnBounds(uint16_t(glyphs.size()))) << "past the last glyph";
}
