// The TrueType glyphs of the report's font program: glyphs lent by another
// font, scaled into cells and left blank, and the limits beyond which a
// rasteriser would not draw them.
#include "report/qv_pdfembedface.h"
#include "report/qv_pdfttfglyphs.h"
#include "report/qv_pdftypes.h"

#include <gtest/gtest.h>

#include <QRawFont>

#include <algorithm>
#include <optional>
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

} // namespace

// Rasterisers count a glyph's points in 16 bits and follow components only
// so deep: a glyph beyond either cannot be drawn, and a font of one cannot be
// built, whichever glyph is met first.
TEST(TrueTypeGlyphs, GlyphsBeyondWhatRasterisersFollowAreRefused)
{
    for (const auto &[points, drawn] : {std::pair{65535, true}, std::pair{65536, false}}) {
        const QByteArray glyph = SimpleGlyphOfPoints(points);
        TOutlineReader reader(1, [&](uint16_t) { return std::optional<QByteArray>(glyph); });
        const std::optional<TOutlineSize> size = reader.SizeOf(0);
        EXPECT_EQ(size.has_value(), drawn) << points << " points";
        if (size) {
            EXPECT_EQ(size->Points, points);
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
    top = font.AppendScaled(top, 1.0, 1.0, 1024);
    EXPECT_FALSE(font.Readable(top));
    EXPECT_THROW(font.Build(), EPdfError);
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
