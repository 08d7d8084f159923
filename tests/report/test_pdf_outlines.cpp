// Outlines of any face drawn into TrueType glyphs: Noto Sans Mono CJK SC's
// CFF glyphs draw the same from the TrueType font made of them; outlines a
// TrueType glyph cannot hold are refused, and the quadratic pieces of a
// cubic curve stay within the tolerance.
#include "fixture_faces.h"

#include "report/qv_pdfoutlines.h"
#include "report/qv_pdfttfglyphs.h"
#include "report/qv_pdftypes.h"

#include <gtest/gtest.h>

#include <hb.h>

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

using namespace qv;

namespace {

// One call operator per HarfBuzz handle type, each with its matching destroy function, so one
// deleter serves every THb.
struct THbFree {
    void operator()(hb_blob_t *b) const { hb_blob_destroy(b); }
    void operator()(hb_face_t *f) const { hb_face_destroy(f); }
    void operator()(hb_font_t *f) const { hb_font_destroy(f); }
    void operator()(hb_font_funcs_t *f) const { hb_font_funcs_destroy(f); }
    void operator()(hb_draw_funcs_t *f) const { hb_draw_funcs_destroy(f); }
};
template <class T> using THb = std::unique_ptr<T, THbFree>;

// A font file and HarfBuzz's view of it at its own units.
struct TFace {
    THb<hb_blob_t> Blob;
    THb<hb_face_t> Face;
    THb<hb_font_t> Font;
};
TFace FaceOf(hb_blob_t *blob, unsigned index)
{
    // The face references the blob; the TFace keeps the blob it was given as well, released along
    // with face and font.
    TFace f{THb<hb_blob_t>(blob), THb<hb_face_t>(hb_face_create(blob, index)), nullptr};
    f.Font.reset(hb_font_create(f.Face.get()));
    // The scale is set to the face's units per em, so drawn coordinates and advances come back in
    // font units.
    const int upem = int(hb_face_get_upem(f.Face.get()));
    hb_font_set_scale(f.Font.get(), upem, upem);
    return f;
}
TFace FaceOf(const QByteArray &font)
{
    // HB_MEMORY_MODE_DUPLICATE copies the bytes, so the face does not depend on the QByteArray
    // living on.
    return FaceOf(hb_blob_create(font.constData(), unsigned(font.size()), HB_MEMORY_MODE_DUPLICATE, nullptr, nullptr),
                  0);
}

// ---- drawing a glyph as HarfBuzz draws it -----------------------------------

// The glyph as a path (y down), and the signed area its contours enclose
// (y up; positive where they turn counter-clockwise).
struct TDrawn {
    QPainterPath Path;
    double Area = 0;
    QPointF At;
    void To(QPointF p)
    {
        // One term of the shoelace sum: once the points return to the start, the terms add up to
        // the signed area. Control points take part too, so Area is the control polygon's; only
        // its sign is used.
        Area += (At.x() * p.y() - p.x() * At.y()) / 2;
        At = p;
    }
};

TDrawn &DrawnOf(void *d) { return *static_cast<TDrawn *>(d); }

hb_draw_funcs_t *PathFuncs()
{
    // Built once on first use and made immutable; every Draw shares it.
    static THb<hb_draw_funcs_t> funcs = [] {
        hb_draw_funcs_t *f = hb_draw_funcs_create();
        hb_draw_funcs_set_move_to_func(
            f,
            [](hb_draw_funcs_t *, void *d, hb_draw_state_t *, float x, float y, void *) {
                // The path is flipped to y down for QPainter, while At keeps y up for the area.
                DrawnOf(d).Path.moveTo(x, -y);
                DrawnOf(d).At = {x, y};
            },
            nullptr, nullptr);
        hb_draw_funcs_set_line_to_func(
            f,
            [](hb_draw_funcs_t *, void *d, hb_draw_state_t *, float x, float y, void *) {
                DrawnOf(d).Path.lineTo(x, -y);
                DrawnOf(d).To({x, y});
            },
            nullptr, nullptr);
        hb_draw_funcs_set_quadratic_to_func(
            f,
            [](hb_draw_funcs_t *, void *d, hb_draw_state_t *, float cx, float cy, float x, float y, void *) {
                DrawnOf(d).Path.quadTo(cx, -cy, x, -y);
                // A curve adds its control points to the area as well as its end point.
                DrawnOf(d).To({cx, cy});
                DrawnOf(d).To({x, y});
            },
            nullptr, nullptr);
        hb_draw_funcs_set_cubic_to_func(
            f,
            [](hb_draw_funcs_t *, void *d, hb_draw_state_t *, float c1x, float c1y, float c2x, float c2y, float x,
               float y, void *) {
                DrawnOf(d).Path.cubicTo(c1x, -c1y, c2x, -c2y, x, -y);
                DrawnOf(d).To({c1x, c1y});
                DrawnOf(d).To({c2x, c2y});
                DrawnOf(d).To({x, y});
            },
            nullptr, nullptr);
        hb_draw_funcs_set_close_path_func(
            f, [](hb_draw_funcs_t *, void *d, hb_draw_state_t *, void *) { DrawnOf(d).Path.closeSubpath(); }, nullptr,
            nullptr);
        hb_draw_funcs_make_immutable(f);
        return THb<hb_draw_funcs_t>(f);
    }();
    return funcs.get();
}

TDrawn Draw(hb_font_t *font, uint32_t glyph)
{
    TDrawn d;
    // The TDrawn is passed as the callbacks' user data.
    hb_font_get_glyph_shape(font, glyph, PathFuncs(), &d);
    // Nonzero winding: overlapping contours turned the same way fill together; odd-even would
    // leave their overlap empty.
    d.Path.setFillRule(Qt::WindingFill);
    return d;
}

// Filled at one pixel a unit, without smoothing; origin is where (0, 0) falls.
QImage Fill(const QPainterPath &path, QSize size, QPointF origin)
{
    // QPainter does not antialias unless asked, so each pixel comes out fully ink or paper.
    QImage image(size, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter p(&image);
    // Moving the painter by origin puts the path's box inside the image.
    p.translate(origin);
    p.fillPath(path, Qt::black);
    return image;
}

// Ink is anything darker than mid-gray.
bool Ink(const QImage &image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

// Pixels where the two differ that lie farther than reach from any edge of
// the first: a contour lost, added or filled the other way.
int StrayPixels(const QImage &a, const QImage &b, int reach)
{
    int stray = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (Ink(a, x, y) == Ink(b, x, y))
                continue;
            // Looks at the square of side 2 × reach + 1 around the differing pixel in a; if it
            // holds both ink and paper, the pixel is near an edge and forgiven.
            bool ink = false, paper = false;
            for (int v = std::max(0, y - reach); v <= std::min(a.height() - 1, y + reach); ++v)
                for (int u = std::max(0, x - reach); u <= std::min(a.width() - 1, x + reach); ++u)
                    (Ink(a, u, v) ? ink : paper) = true;
            // A difference in a plain area counts: with reach 2, a 5 × 5 square all ink or all
            // paper.
            stray += !(ink && paper);
        }
    return stray;
}

int InkOf(const QImage &image)
{
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += Ink(image, x, y);
    return ink;
}

// ---- reading the glyphs back --------------------------------------------------

uint16_t U16(const QByteArray &b, qsizetype at) { return uint16_t(uint8_t(b[at]) << 8 | uint8_t(b[at + 1])); }

int16_t LeftSideBearing(const QByteArray &font, uint16_t glyph)
{
    const auto hhea = facefixture::FindTable(font, "hhea"), hmtx = facefixture::FindTable(font, "hmtx");
    // hhea byte 34 holds how many glyphs have a full advance-and-bearing pair in hmtx; later
    // glyphs have only a bearing, in the array after the pairs. With 3 pairs, glyph 5's bearing
    // sits at 4 × 3 + 2 × 2 = 16.
    const int metrics = U16(font, hhea.offset + 34);
    return int16_t(glyph < metrics ? U16(font, hmtx.offset + 4 * glyph + 2)
                                   : U16(font, hmtx.offset + 4 * metrics + 2 * (glyph - metrics)));
}

struct TGridPoint {
    int X = 0, Y = 0;
    bool OnCurve = true;
};
using TContour = std::vector<TGridPoint>;

// A simple glyph's contours as its bytes give them.
std::vector<TContour> Decode(const QByteArray &g)
{
    std::vector<TContour> contours;
    // An empty glyph has no outline and no header.
    if (g.isEmpty())
        return contours;
    // The contour count; only simple glyphs, whose count is not negative, are decoded.
    const int count = int16_t(U16(g, 0));
    std::vector<int> ends;
    for (int c = 0; c < count; ++c)
        ends.push_back(U16(g, 10 + 2 * c));
    // After the 10-byte header and the end points comes the instruction length; the instructions
    // are skipped.
    qsizetype at = 10 + 2 * count;
    at += 2 + U16(g, at);
    // The last end point plus one is the point count.
    const int points = count ? ends.back() + 1 : 0;
    std::vector<uint8_t> flags;
    while (int(flags.size()) < points) {
        const uint8_t flag = uint8_t(g[at++]);
        // Bit 0x08 repeats the flag for as many more points as the next byte says.
        const int repeat = (flag & 0x08) ? 1 + uint8_t(g[at++]) : 1;
        flags.insert(flags.end(), size_t(repeat), flag);
    }
    auto coordinates = [&](uint8_t shortBit, uint8_t sameBit) {
        std::vector<int> v;
        int c = 0;
        for (int i = 0; i < points; ++i) {
            const uint8_t f = flags[size_t(i)];
            // A short coordinate is one byte whose sign the same bit gives; without the short bit,
            // the same bit means unchanged from the previous point, else a signed 16-bit step
            // follows. Flag 0x12 with byte 5 gives x + 5.
            if (f & shortBit) {
                const int step = uint8_t(g[at++]);
                c += (f & sameBit) ? step : -step;
            } else if (!(f & sameBit)) {
                c += int16_t(U16(g, at));
                at += 2;
            }
            v.push_back(c);
        }
        return v;
    };
    // All x steps come before all y steps, so x is read first; each value is a running sum.
    const std::vector<int> xs = coordinates(0x02, 0x10), ys = coordinates(0x04, 0x20);
    for (int c = 0, p = 0; c < count; ++c) {
        contours.emplace_back();
        // Points up to and including each end point form one contour; bit 0x01 marks those on the
        // curve.
        for (; p <= ends[size_t(c)]; ++p)
            contours.back().push_back({xs[size_t(p)], ys[size_t(p)], bool(flags[size_t(p)] & 0x01)});
    }
    return contours;
}

size_t PointsOf(const std::vector<TContour> &contours)
{
    size_t n = 0;
    for (const TContour &c : contours)
        n += c.size();
    return n;
}

bool SameBox(const TGlyphBox &a, const TGlyphBox &b)
{
    return a.XMin == b.XMin && a.YMin == b.YMin && a.XMax == b.XMax && a.YMax == b.YMax;
}

// ---- Noto Sans Mono CJK SC ------------------------------------------------------

class NotoOutlinesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The face is taken by its index within the collection file.
        const auto [file, index] = facefixture::NotoSansMonoSc();
        ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString() << " is missing: run scripts/testfonts.sh";
        cff = FaceOf(hb_blob_create_from_file(QFile::encodeName(file).constData()), unsigned(index));
        // The tolerance the comparison allows is OutlineTolerance(1000), so the face must use 1000
        // units.
        ASSERT_EQ(hb_face_get_upem(cff.Face.get()), 1000u);
        ASSERT_GT(hb_face_get_glyph_count(cff.Face.get()), 1000u) << "not the collection's face";
    }
    uint32_t GlyphOf(char32_t c) const
    {
        hb_codepoint_t g = 0;
        // An unmapped character gives glyph 0, the missing glyph.
        return hb_font_get_nominal_glyph(cff.Font.get(), c, &g) ? g : 0;
    }
    TFace cff;
};

// Both fonts' glyph drawn alike: the same advance, the curves' boxes alike
// within the tolerance and the rounding to the grid, the glyph's own box
// holding its curves with the left side bearing at it, and pixels that
// differ only along the edges. TrueType's outer contours turn clockwise,
// CFF's counter-clockwise.
void ExpectDrawnAlike(hb_font_t *cff, uint32_t cffGlyph, hb_font_t *tt, const QByteArray &ttFont, uint16_t ttGlyph,
                      const std::string &what)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(hb_font_get_glyph_h_advance(tt, ttGlyph), hb_font_get_glyph_h_advance(cff, cffGlyph));
    const TDrawn from = Draw(cff, cffGlyph), to = Draw(tt, ttGlyph);
    const QRectF a = from.Path.boundingRect(), b = to.Path.boundingRect();
    // The tolerance for 1000 units plus √0.5, about 0.707, the farthest a point moves when both
    // its coordinates are rounded to whole units.
    const double slack = OutlineTolerance(1000) + std::sqrt(0.5);
    EXPECT_NEAR(b.left(), a.left(), slack);
    EXPECT_NEAR(b.right(), a.right(), slack);
    EXPECT_NEAR(b.top(), a.top(), slack);
    EXPECT_NEAR(b.bottom(), a.bottom(), slack);
    hb_glyph_extents_t box{};
    ASSERT_TRUE(hb_font_get_glyph_extents(tt, ttGlyph, &box));
    // Path boxes are y down, so -b.top() is the highest y and -b.bottom() the lowest in font
    // units; the extents must hold the drawn curves.
    EXPECT_LE(box.x_bearing, b.left());
    EXPECT_GE(box.x_bearing + box.width, b.right());
    EXPECT_GE(box.y_bearing, -b.top());
    EXPECT_LE(box.y_bearing + box.height, -b.bottom());
    // The hmtx left side bearing must equal the box's left edge.
    EXPECT_EQ(LeftSideBearing(ttFont, ttGlyph), box.x_bearing);

    constexpr int kMargin = 8;
    // The CFF glyph's box in whole units with 8 units of margin; both glyphs are filled in this
    // same frame.
    const QRect area = a.toAlignedRect().adjusted(-kMargin, -kMargin, kMargin, kMargin);
    const QImage want = Fill(from.Path, area.size(), -area.topLeft()), got = Fill(to.Path, area.size(), -area.topLeft());
    // More than 1000 ink pixels keeps two blank images from passing.
    EXPECT_GT(InkOf(want), 1000);
    // The ink may differ by up to 2 %.
    EXPECT_NEAR(InkOf(got), InkOf(want), InkOf(want) / 50);
    EXPECT_EQ(StrayPixels(want, got, 2), 0);
    EXPECT_GT(from.Area, 0);
    EXPECT_LT(to.Area, 0);
}

// Glyphs with curves, asked for by glyph and by character; a character whose
// glyph is not asked for comes along, one beyond the basic plane too.
TEST_F(NotoOutlinesTest, GlyphsDrawAsTheirCffOutlines)
{
    // '&' is asked for twice, at positions 1 and 4; the characters add g, 8, ° and one beyond the
    // basic plane.
    const std::u32string byGlyph = U"温&S@&", byCharacter = U"温&S@g8°\U0001F100";
    constexpr char32_t kLacking = 0x0378;   // unassigned
    std::vector<uint32_t> glyphs;
    for (char32_t c : byGlyph)
        glyphs.push_back(GlyphOf(c));
    for (char32_t c : byCharacter)
        ASSERT_NE(GlyphOf(c), 0u) << "the face lacks U+" << std::hex << uint32_t(c);
    // The face lacks it, so the new font must leave it unmapped too.
    ASSERT_EQ(GlyphOf(kLacking), 0u);
    std::vector<char32_t> characters(byCharacter.begin(), byCharacter.end());
    characters.push_back(kLacking);

    std::vector<uint16_t> newGlyphs;
    // newGlyphs gets, for each requested glyph in order, its index in the new font.
    const QByteArray font = TrueTypeFontOf(cff.Face.get(), glyphs, characters, newGlyphs);
    ASSERT_EQ(newGlyphs.size(), glyphs.size());
    EXPECT_EQ(newGlyphs[1], newGlyphs[4]) << "a glyph asked for twice is there once";

    // What a PDF carries: the font read, a glyph added, built and read again.
    TTrueTypeGlyphs read(font);
    EXPECT_EQ(read.UnitsPerEm(), 1000);
    // 温, &, S and @ from the glyphs and g, 8, ° and U+1F100 from the characters make 8 distinct
    // glyphs, plus glyph 0.
    EXPECT_EQ(read.GlyphCount(), 1 + 8) << "the missing glyph and one a distinct glyph";
    // Appends a copy scaled by a half with advance 500 and returns its index; the count read back
    // after Build includes it, so the loop below covers it too.
    const uint16_t scaled = read.AppendScaled(newGlyphs[0], 0.5, 0.5, 500);
    const QByteArray built = read.Build();
    const TTrueTypeGlyphs again(built);
    ASSERT_EQ(again.GlyphCount(), read.GlyphCount());
    for (uint16_t g = 0; g < read.GlyphCount(); ++g) {
        EXPECT_TRUE(SameBox(again.Bounds(g), read.Bounds(g))) << "glyph " << g;
        EXPECT_EQ(again.Advance(g), read.Advance(g)) << "glyph " << g;
    }
    EXPECT_EQ(again.Advance(scaled), 500);
    // Two zones: the glyph zone and the twilight one.
    const auto maxp = facefixture::FindTable(font, "maxp");
    EXPECT_EQ(U16(font, maxp.offset + 14), 2);

    for (const QByteArray *bytes : {&font, &built}) {
        // The font as made and the font built after the append are both read by HarfBuzz and
        // drawn.
        const TFace tt = FaceOf(*bytes);
        const std::string which = bytes == &font ? "made" : "built";
        // The missing glyph is compared too, against the CFF face's glyph 0.
        ExpectDrawnAlike(cff.Font.get(), 0, tt.Font.get(), *bytes, 0, which + ": the missing glyph");
        for (size_t i = 0; i < glyphs.size(); ++i)
            ExpectDrawnAlike(cff.Font.get(), glyphs[i], tt.Font.get(), *bytes, newGlyphs[i],
                             which + ": glyph of " + QString::fromUcs4(&byGlyph[i], 1).toStdString());
        for (char32_t c : byCharacter) {
            hb_codepoint_t g = 0;
            const std::string name = QString::fromUcs4(&c, 1).toStdString();
            // Each character must be mapped in the new font to a glyph drawn like the CFF one.
            ASSERT_TRUE(hb_font_get_nominal_glyph(tt.Font.get(), c, &g)) << which << ": " << name << " not mapped";
            ExpectDrawnAlike(cff.Font.get(), GlyphOf(c), tt.Font.get(), *bytes, uint16_t(g),
                             which + ": character " + name);
        }
        hb_codepoint_t none = 0;
        EXPECT_FALSE(hb_font_get_nominal_glyph(tt.Font.get(), kLacking, &none)) << which;
    }
}

// More characters of the basic plane than a format 4 subtable holds: each
// still reaches its glyph.
TEST_F(NotoOutlinesTest, EveryCharacterOfALargeSetIsMapped)
{
    std::vector<uint32_t> glyphs;
    std::vector<char32_t> characters;
    // From U+4E00 upward, skipping characters the face lacks, until 9000 are collected.
    for (char32_t c = 0x4E00; characters.size() < 9000; ++c)
        if (const uint32_t g = GlyphOf(c)) {
            glyphs.push_back(g);
            characters.push_back(c);
        }
    std::vector<uint16_t> newGlyphs;
    const QByteArray font = TrueTypeFontOf(cff.Face.get(), glyphs, characters, newGlyphs);
    EXPECT_NO_THROW(TTrueTypeGlyphs{font});
    // The format 4 subtable, which readers of the basic plane take, says its own length.
    const auto cmap = facefixture::FindTable(font, "cmap");
    // The first encoding record must be platform 3, encoding 1.
    ASSERT_EQ(U16(font, cmap.offset + 4), 3);
    ASSERT_EQ(U16(font, cmap.offset + 6), 1);
    // Only the low 16 bits of the record's 32-bit offset are read, which holds while the subtable
    // starts within 64 KiB of the cmap.
    const qsizetype basic = cmap.offset + qsizetype(U16(font, cmap.offset + 10));
    ASSERT_EQ(U16(font, basic), 4);
    // 16 + 4 × segCountX2 is the length of a format 4 subtable with no glyph index array: its
    // segments map by deltas alone.
    EXPECT_EQ(U16(font, basic + 2), 16 + 4 * U16(font, basic + 6));
    const TFace tt = FaceOf(font);
    int wrong = 0;
    for (size_t i = 0; i < characters.size(); ++i) {
        hb_codepoint_t g = 0;
        // Counted wrong where a character is unmapped or reaches another glyph.
        wrong += !hb_font_get_nominal_glyph(tt.Font.get(), characters[i], &g) || g != newGlyphs[i];
    }
    EXPECT_EQ(wrong, 0);
}

// ---- outlines of our own ----------------------------------------------------------

// Draws an outline through HarfBuzz's draw calls, as a face would.
class TPen {
public:
    // Holds the draw functions, their data and one draw state across calls; the state lets
    // HarfBuzz track the current point and whether a contour is open.
    TPen(hb_draw_funcs_t *funcs, void *data) : FFuncs(funcs), FData(data) {}
    void Move(double x, double y) { hb_draw_move_to(FFuncs, FData, &FState, float(x), float(y)); }
    void Line(double x, double y) { hb_draw_line_to(FFuncs, FData, &FState, float(x), float(y)); }
    void Quad(double cx, double cy, double x, double y)
    {
        hb_draw_quadratic_to(FFuncs, FData, &FState, float(cx), float(cy), float(x), float(y));
    }
    void Cubic(double c1x, double c1y, double c2x, double c2y, double x, double y)
    {
        hb_draw_cubic_to(FFuncs, FData, &FState, float(c1x), float(c1y), float(c2x), float(c2y), float(x), float(y));
    }
    void Close() { hb_draw_close_path(FFuncs, FData, &FState); }
    // A right triangle with legs of length size from (x, y), closed.
    void Triangle(double x, double y, double size)
    {
        Move(x, y);
        Line(x + size, y);
        Line(x, y + size);
        Close();
    }

private:
    hb_draw_funcs_t *FFuncs;
    void *FData;
    hb_draw_state_t FState = HB_DRAW_STATE_DEFAULT;
};
using TDrawing = std::function<void(TPen &)>;

// A font on an empty face whose every glyph draws drawing.
std::optional<QByteArray> GlyphOfDrawing(const TDrawing &drawing, double tolerance)
{
    // A font whose only function draws the shape: every glyph id draws the same drawing.
    THb<hb_font_funcs_t> funcs(hb_font_funcs_create());
    hb_font_funcs_set_glyph_shape_func(
        funcs.get(),
        [](hb_font_t *, void *data, hb_codepoint_t, hb_draw_funcs_t *draw, void *drawData, void *) {
            TPen pen(draw, drawData);
            (*static_cast<const TDrawing *>(data))(pen);
        },
        nullptr, nullptr);
    // The empty face has no tables, so the outline comes only from the shape function.
    THb<hb_font_t> font(hb_font_create(hb_face_get_empty()));
    // The drawing is passed as the functions' user data; it lives through the call, and the font
    // is destroyed on return.
    hb_font_set_funcs(font.get(), funcs.get(), const_cast<TDrawing *>(&drawing), nullptr);
    // Glyph 1 is asked for; an empty optional means the outline could not be held.
    return TrueTypeGlyphOf(font.get(), 1, tolerance);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// One drawing, whether it should give a glyph, and for a glyph held its contour count, a range for
// its points and the tolerance for its curves.
struct TOutlineCase {
    const char *name;
    TDrawing draw;
    bool held;
    size_t contours = 0, minPoints = 0, maxPoints = 0;   // of the glyph held
    double tolerance = 1;
};

// Coordinates must fit signed 16 bits, from -32768 to 32767, and so must the step between
// consecutive points, across contours too: -16384 to 16383 is 32767 and held, to 16384 is 32768
// and refused; -20000 to 20000 is 40000. Triangle(32767, 0, 100) reaches x 32867; Triangle(0,
// -32868, 100) starts below -32768.
const TOutlineCase kOutlineCases[] = {
    {"a square", [](TPen &p) { p.Move(0, 0), p.Line(500, 0), p.Line(500, 500), p.Line(0, 500), p.Close(); }, true, 1,
     4, 4},
    {"an open contour, closed as drawn",
     [](TPen &p) { p.Move(0, 0), p.Line(500, 0), p.Line(500, 500), p.Line(0, 500); }, true, 1, 4, 4},
    {"at the edges of 16 bits", [](TPen &p) { p.Triangle(32767 - 10000, -32767, 10000); }, true, 1, 3, 3},
    {"x beyond 16 bits", [](TPen &p) { p.Triangle(32767, 0, 100); }, false},
    {"y beyond 16 bits", [](TPen &p) { p.Triangle(0, -32868, 100); }, false},
    {"a control point beyond 16 bits", [](TPen &p) { p.Move(0, 0), p.Quad(50000, 0, 100, 100), p.Close(); }, false},
    {"points further apart in x than a step holds, each in range",
     [](TPen &p) { p.Move(-20000, 0), p.Line(20000, 0), p.Line(0, 100), p.Close(); }, false},
    {"a point beyond 16 bits", [](TPen &p) { p.Triangle(-20000, 0, 40000); }, false},
    {"contours further apart than a step holds",
     [](TPen &p) { p.Triangle(-20000, 0, 100), p.Triangle(20000, 0, 100); }, false},
    {"points further apart in y than a step holds, each in range",
     [](TPen &p) { p.Move(0, -20000), p.Line(100, 0), p.Line(0, 20000), p.Close(); }, false},
    {"points 32,767 apart in x, as far as a step holds",
     [](TPen &p) { p.Move(-16384, 0), p.Line(16383, 0), p.Line(0, 100), p.Close(); }, true, 1, 3, 3},
    {"points 32,768 apart in x, a unit more than a step holds",
     [](TPen &p) { p.Move(-16384, 0), p.Line(16384, 0), p.Line(0, 100), p.Close(); }, false},
    {"points 32,767 apart in y, as far as a step holds",
     [](TPen &p) { p.Move(0, -16384), p.Line(100, 0), p.Line(0, 16383), p.Close(); }, true, 1, 3, 3},
    {"points 32,768 apart in y, a unit more than a step holds",
     [](TPen &p) { p.Move(0, -16384), p.Line(100, 0), p.Line(0, 16384), p.Close(); }, false},
    {"a point not a number", [](TPen &p) { p.Move(0, 0), p.Line(kNaN, 0), p.Line(0, 100), p.Close(); }, false},
    {"a point at infinity", [](TPen &p) { p.Move(0, 0), p.Line(100, -kInf), p.Line(0, 100), p.Close(); }, false},
    {"a cubic's control point at infinity",
     [](TPen &p) { p.Move(0, 0), p.Cubic(kInf, 0, 100, 100, 0, 100), p.Close(); }, false},
    {"65,535 points",
     [](TPen &p) {
         // One move and 65,534 lines make 65,535 points; rows of 200 keep any two apart. The next
         // case has one point more and is refused.
         p.Move(0, 0);
         for (int i = 1; i < 0xFFFF; ++i)
             p.Line(i % 200, i / 200);
         p.Close();
     },
     true, 1, 0xFFFF, 0xFFFF},
    {"65,536 points",
     [](TPen &p) {
         p.Move(0, 0);
         for (int i = 1; i < 0x10000; ++i)
             p.Line(i % 200, i / 200);
         p.Close();
     },
     false},
    {"65,536 contours",
     [](TPen &p) {
         // 65,536 triangles 10 units apart on a 256 × 256 grid, each covering area, so none is
         // dropped.
         for (int i = 0; i < 0x10000; ++i)
             p.Triangle(i % 256 * 10, i / 256 * 10, 5);
     },
     false},
    {"65,536 contours that cover nothing beside one that does",
     [](TPen &p) {
         // Each move, line and close covers no area and is dropped, leaving the triangle: 1
         // contour of 3 points.
         for (int i = 0; i < 0x10000; ++i)
             p.Move(i % 256, i / 256), p.Line(i % 256 + 1, i / 256), p.Close();
         p.Triangle(0, 0, 100);
     },
     true, 1, 3, 3},
    {"contours of two points and of none",
     [](TPen &p) {
         // A two-point contour, a lone move and a contour whose points all coincide are dropped.
         p.Move(0, 0), p.Line(300, 300), p.Close();
         p.Move(50, 50), p.Close();
         p.Move(10, 10), p.Line(10, 10), p.Quad(10, 10, 10, 10), p.Close();
         p.Triangle(0, 0, 100);
     },
     true, 1, 3, 3},
    {"a contour of curves that go nowhere",
     [](TPen &p) {
         // Every curve stays at (10, 10), so the contour vanishes and the glyph is held with none.
         p.Move(10, 10), p.Quad(10, 10, 10, 10), p.Quad(10, 10, 10, 10), p.Cubic(10, 10, 10, 10, 10, 10), p.Close();
     },
     true, 0, 0, 0},
    {"a contour smaller than half a unit",
     [](TPen &p) { p.Move(10, 10), p.Cubic(10.2, 10.3, 10.3, 10.1, 10.1, 10.4), p.Line(10.2, 10), p.Close(); }, true,
     0, 0, 0},
    {"a cubic's pieces for a vanishing tolerance, capped",
     [](TPen &p) { p.Move(0, 0), p.Cubic(1000, 0, 0, 1000, 1000, 1000), p.Close(); }, true, 1, 8, 1 + 2 * 64,
     std::numeric_limits<double>::denorm_min()},
    {"a cubic for a tolerance not a number",
     [](TPen &p) { p.Move(0, 0), p.Cubic(1000, 0, 0, 1000, 1000, 1000), p.Close(); }, true, 1, 5, 1 + 2 * 64, kNaN},
};

// gtest prints a parameter through PrintTo; this shows the case's name instead of its bytes.
void PrintTo(const TOutlineCase &c, std::ostream *os) { *os << c.name; }

class OutlineRefusalTest : public ::testing::TestWithParam<TOutlineCase> {};

// Outlines a TrueType glyph cannot hold give nothing; contours that cover
// nothing are dropped; a cubic's pieces are bounded whatever the tolerance.
TEST_P(OutlineRefusalTest, HeldOrRefused)
{
    const TOutlineCase &c = GetParam();
    const std::optional<QByteArray> glyph = GlyphOfDrawing(c.draw, c.tolerance);
    // Whether a glyph comes back must match held; refused cases end here.
    ASSERT_EQ(glyph.has_value(), c.held);
    if (!glyph)
        return;
    const std::vector<TContour> contours = Decode(*glyph);
    EXPECT_EQ(contours.size(), c.contours);
    EXPECT_GE(PointsOf(contours), c.minPoints);
    EXPECT_LE(PointsOf(contours), c.maxPoints);
    // Every contour must start on the curve.
    for (const TContour &contour : contours)
        EXPECT_TRUE(contour.front().OnCurve);
}

INSTANTIATE_TEST_SUITE_P(Outlines, OutlineRefusalTest, ::testing::ValuesIn(kOutlineCases),
                         [](const auto &info) {
                             // Test names take only letters and digits, so "a square" becomes
                             // "asquare".
                             std::string name;
                             for (const char *s = info.param.name; *s; ++s)
                                 if (std::isalnum(uint8_t(*s)))
                                     name += *s;
                             return name;
                         });

// A TrueType face of glyphs given by their points (each on the curve, one
// contour), the coordinates summed from word-sized steps as the format does.
QByteArray GlyfFace(const std::vector<std::vector<std::pair<int, int>>> &glyphs, uint16_t unitsPerEm = 1000)
{
    // Big-endian 16-bit writes; a negative value wraps to its two's-complement word, which is how
    // negative steps are stored.
    auto add16 = [](QByteArray &b, int v) {
        b += char(uint16_t(v) >> 8);
        b += char(uint16_t(v) & 0xFF);
    };
    QByteArray glyf, loca, hmtx;
    for (const auto &points : glyphs) {
        // loca uses long offsets, each written as two 16-bit halves.
        add16(loca, int(glyf.size() >> 16));
        add16(loca, int(glyf.size() & 0xFFFF));
        // Every glyph gets advance 500 and left side bearing 0.
        add16(hmtx, 500);
        add16(hmtx, 0);
        // One contour and a fixed box of 0, 0, 500, 500, whatever the points.
        add16(glyf, 1);
        for (int v : {0, 0, 500, 500})
            add16(glyf, v);
        // The contour's last point index, then no instructions.
        add16(glyf, int(points.size()) - 1);
        add16(glyf, 0);
        // Flag 0x01 for every point: on the curve, both coordinates as 16-bit steps.
        glyf += QByteArray(qsizetype(points.size()), '\x01');
        for (bool x : {true, false}) {
            int at = 0;
            for (const auto &[px, py] : points) {
                const int v = x ? px : py;
                // Each coordinate is the step from the previous point, so a point beyond 16 bits
                // can be reached by steps that each fit: 0, 30000, 60000 by steps of 30000.
                add16(glyf, v - at);
                at = v;
            }
        }
    }
    // A closing loca entry marks where the last glyph ends.
    add16(loca, int(glyf.size() >> 16));
    add16(loca, int(glyf.size() & 0xFFFF));
    // head and hhea stay zero apart from the bytes set below.
    QByteArray head(54, '\0'), hhea(36, '\0'), maxp;
    head[1] = 1;   // version 1.0
    for (int i = 0; i < 4; ++i)
        head[12 + i] = "\x5F\x0F\x3C\xF5"[i];
    head[18] = char(unitsPerEm >> 8), head[19] = char(unitsPerEm & 0xFF);
    head[51] = 1;   // long loca offsets
    hhea[1] = 1;
    // The count at hhea byte 34 equals the glyph count, so every glyph has a full metric in hmtx.
    hhea[34] = char(glyphs.size() >> 8), hhea[35] = char(glyphs.size() & 0xFF);
    // maxp is six bytes here, its last two the glyph count.
    add16(maxp, 0);
    add16(maxp, 0x5000);
    add16(maxp, int(glyphs.size()));
    return SfntOf({{SfntTag("head"), head},
                   {SfntTag("hhea"), hhea},
                   {SfntTag("maxp"), maxp},
                   {SfntTag("hmtx"), hmtx},
                   {SfntTag("loca"), loca},
                   {SfntTag("glyf"), glyf}});
}

// A glyph whose outline cannot be held fails the font; the missing glyph
// becomes a blank instead, as a font must have one.
TEST(PdfOutlinesTest, FontOfAGlyphThatCannotBeHeldIsRefused)
{
    const std::vector<std::pair<int, int>> square{{0, 0}, {500, 0}, {500, 500}, {0, 500}},
        beyond16Bits{{0, 0}, {30000, 0}, {60000, 100}};
    // Glyphs 0 and 2 cannot be held; glyph 1 is the square.
    const TFace face = FaceOf(GlyfFace({beyond16Bits, square, beyond16Bits}));
    ASSERT_EQ(hb_face_get_glyph_count(face.Face.get()), 3u);

    std::vector<uint16_t> newGlyphs;
    // Asking for glyph 1 gives 2 glyphs: the missing glyph, blank with the face's advance of 500,
    // and the square.
    const TTrueTypeGlyphs font(TrueTypeFontOf(face.Face.get(), {1}, {}, newGlyphs));
    ASSERT_EQ(font.GlyphCount(), 2);
    EXPECT_TRUE(SameBox(font.Bounds(0), {})) << "the missing glyph is blank";
    EXPECT_EQ(font.Advance(0), 500);
    EXPECT_TRUE(SameBox(font.Bounds(1), {0, 0, 500, 500}));
    // Asking for glyph 2 as well fails the whole font with EPdfError.
    EXPECT_THROW(TrueTypeFontOf(face.Face.get(), {1, 2}, {}, newGlyphs), EPdfError);
}

// The font's units are those its outlines were drawn in, which HarfBuzz
// takes as 1000 where the face's head gives none that can be.
TEST(PdfOutlinesTest, UnitsAreThoseTheOutlinesWereDrawnIn)
{
    // 2048 units are kept; 0 and 40,000 come back as 1000.
    for (const auto &[given, drawn] : {std::pair<uint16_t, uint16_t>{2048, 2048}, {0, 1000}, {40000, 1000}}) {
        const TFace face = FaceOf(GlyfFace({{{0, 0}, {500, 0}, {0, 500}}}, given));
        std::vector<uint16_t> newGlyphs;
        EXPECT_EQ(TTrueTypeGlyphs(TrueTypeFontOf(face.Face.get(), {}, {}, newGlyphs)).UnitsPerEm(), drawn) << given;
    }
}

// ---- the approximation --------------------------------------------------------

struct TPointD {
    double X = 0, Y = 0;
};
TPointD Lerp(TPointD a, TPointD b, double t) { return {a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t}; }

double DistanceToSegment(TPointD p, TPointD a, TPointD b)
{
    const double dx = b.X - a.X, dy = b.Y - a.Y, length = dx * dx + dy * dy;
    // The projection of p on the segment, clamped to its ends; a segment of zero length measures
    // to a.
    const double t = length > 0 ? std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / length, 0.0, 1.0) : 0;
    return std::hypot(p.X - (a.X + t * dx), p.Y - (a.Y + t * dy));
}

double DistanceToPolyline(TPointD p, const std::vector<TPointD> &line)
{
    // A line of fewer than two points leaves the largest double.
    double d = std::numeric_limits<double>::max();
    for (size_t i = 1; i < line.size(); ++i)
        d = std::min(d, DistanceToSegment(p, line[i - 1], line[i]));
    return d;
}

struct TCubicCase {
    const char *name;
    TPointD p0, p1, p2, p3;
    double tolerance;
    size_t maxPieces;
};

// The nearly straight one must become a single piece; the others may take up to 64.
const TCubicCase kCubicCases[] = {
    {"an S", {0, 0}, {1000, 0}, {0, 1000}, {1000, 1000}, 0.5, 64},
    {"a quarter circle", {0, 1000}, {552, 1000}, {1000, 552}, {1000, 0}, 0.5, 64},
    {"a cusp", {0, 0}, {1000, 1000}, {0, 1000}, {1000, 0}, 1, 64},
    {"a loop", {0, 0}, {1500, 1000}, {-500, 1000}, {1000, 0}, 4, 64},
    {"a wide arc, coarse", {-15000, 0}, {-15000, 20000}, {15000, 20000}, {15000, 0}, 16, 64},
    {"a nearly straight one", {0, 0}, {333, 1}, {667, -1}, {1000, 0}, 0.5, 1},
};

// The cubic sampled against the pieces both ways: no piece strays from the
// curve, nor the curve from the pieces, by more than the tolerance and the
// rounding of the pieces' points to the grid.
TEST(PdfOutlinesTest, ACubicsPiecesStayWithinTheTolerance)
{
    for (const TCubicCase &c : kCubicCases) {
        SCOPED_TRACE(c.name);
        const std::optional<QByteArray> glyph = GlyphOfDrawing(
            [&](TPen &p) {
                p.Move(c.p0.X, c.p0.Y);
                p.Cubic(c.p1.X, c.p1.Y, c.p2.X, c.p2.Y, c.p3.X, c.p3.Y);
                p.Close();
            },
            c.tolerance);
        ASSERT_TRUE(glyph.has_value());
        const std::vector<TContour> contours = Decode(*glyph);
        ASSERT_EQ(contours.size(), 1u);
        // The contour turned about its start: the curve runs from its end back.
        TContour points = contours[0];
        // Points alternate on and off the curve from an on-curve start, so n pieces give 2n + 1
        // points: 7 points are 3 pieces.
        ASSERT_EQ(points.size() % 2, 1u);
        const size_t pieces = points.size() / 2;
        EXPECT_LE(pieces, c.maxPieces);
        // The start repeated closes the contour, so the last piece ends at it.
        points.push_back(points[0]);
        // Pieces from the curve's end (point 1) to its start (the closing point).
        std::vector<TPointD> pieceLine;
        // Piece i runs from on-curve point i through control i + 1 to on-curve i + 2, sampled at
        // 65 values of t by nested interpolation.
        for (size_t i = 1; i + 2 < points.size(); i += 2) {
            const TPointD from{double(points[i].X), double(points[i].Y)};
            const TPointD control{double(points[i + 1].X), double(points[i + 1].Y)};
            const TPointD to{double(points[i + 2].X), double(points[i + 2].Y)};
            EXPECT_TRUE(points[i].OnCurve && !points[i + 1].OnCurve && points[i + 2].OnCurve);
            for (int k = 0; k <= 64; ++k) {
                const double t = k / 64.0;
                pieceLine.push_back(Lerp(Lerp(from, control, t), Lerp(control, to, t), t));
            }
        }
        std::vector<TPointD> curveLine;
        // The cubic, sampled at 2049 values of t by repeated interpolation.
        for (int k = 0; k <= 2048; ++k) {
            const double t = k / 2048.0;
            const TPointD a = Lerp(c.p0, c.p1, t), b = Lerp(c.p1, c.p2, t), d = Lerp(c.p2, c.p3, t);
            curveLine.push_back(Lerp(Lerp(a, b, t), Lerp(b, d, t), t));
        }
        // The tolerance, √0.5 for rounding the pieces' points to whole units, and 0.01 for the
        // sampling.
        const double allowed = c.tolerance + std::sqrt(0.5) + 0.01;
        double curveStray = 0, pieceStray = 0;
        // Every eighth curve sample is measured against the pieces, and every piece sample against
        // the curve, so neither can stray unseen.
        for (size_t k = 0; k < curveLine.size(); k += 8)
            curveStray = std::max(curveStray, DistanceToPolyline(curveLine[k], pieceLine));
        for (const TPointD &p : pieceLine)
            pieceStray = std::max(pieceStray, DistanceToPolyline(p, curveLine));
        EXPECT_LE(curveStray, allowed) << pieces << " pieces";
        EXPECT_LE(pieceStray, allowed) << pieces << " pieces";
    }
}

} // namespace
