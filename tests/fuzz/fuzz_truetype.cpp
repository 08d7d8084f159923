// The TrueType glyphs of the embedded Chinese font: any bytes. A font that
// reads takes scaled, borrowed and blank glyphs; a scale the format cannot
// hold, or that would nest a glyph's components too deep, is refused and
// leaves the font as it was; a negative factor mirrors a glyph however many
// steps it takes; the font appended to itself holds each glyph twice; the
// font built reads again with the same glyphs.
#include <algorithm>
#include <limits>
#include <optional>

#include "fuzz_common.h"
#include "report/qv_pdfttfglyphs.h"
#include "report/qv_pdftypes.h"

namespace {

using qv::EPdfError;
using qv::TTrueTypeGlyphs;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Each call on its own, so that one refusal does not hide the next.
template <class F> bool Refused(F &&f)
{
    try {
        f();
        return false;
    } catch (const EPdfError &) {
        return true;
    }
}

bool SameBox(const qv::TGlyphBox &a, const qv::TGlyphBox &b)
{
    return a.XMin == b.XMin && a.YMin == b.YMin && a.XMax == b.XMax && a.YMax == b.YMax;
}

// A few glyphs from each end: reading every glyph's components afresh would
// take the square of a large font.
std::vector<uint16_t> Sample(int count)
{
    std::vector<uint16_t> glyphs;
    for (int g = 0; g < count && g < 4; ++g)
        glyphs.push_back(uint16_t(g));
    for (int g = std::max(4, count - 4); g < count; ++g)
        glyphs.push_back(uint16_t(g));
    return glyphs;
}

// The font appended to itself holds each glyph twice, or is refused
// whole where twice would be too many glyphs; the copies go again after.
void CheckAppendedToItself(TTrueTypeGlyphs &font)
{
    const int count = font.GlyphCount();
    if (Refused([&] { font.AppendFont(font); })) {
        if (font.GlyphCount() != count || 2 * count <= 0xFFFF)
            fuzz::Fail("a font could not be appended to itself");
        return;
    }
    if (font.GlyphCount() != 2 * count)
        fuzz::Fail("a font appended to itself does not hold each glyph twice");
    for (uint16_t g : Sample(count)) {
        const auto copy = uint16_t(count + g);
        if (font.Advance(copy) != font.Advance(g) || !SameBox(font.Bounds(copy), font.Bounds(g)) ||
            font.Readable(copy) != font.Readable(g))
            fuzz::Fail("a glyph of a font appended to itself differs from its copy");
    }
    font.TruncateTo(count);
}

// A glyph that can be drawn and has a box to scale, if the sample has one.
std::optional<uint16_t> DrawnGlyph(const TTrueTypeGlyphs &font)
{
    for (uint16_t g : Sample(font.GlyphCount()))
        if (font.Readable(g) && !SameBox(font.Bounds(g), {}))
            return g;
    return std::nullopt;
}

// A negative factor mirrors the glyph whatever the number of steps: its box
// is the positive factor's, mirrored.
void CheckMirrored(TTrueTypeGlyphs &font, uint16_t glyph)
{
    for (double f : {1.5, 3.0, 10.0}) {   // one, two and four steps
        const int mark = font.GlyphCount();
        uint16_t plus = 0, minus = 0;
        if (!Refused([&] {
                plus = font.AppendScaled(glyph, f, f, 512);
                minus = font.AppendScaled(glyph, -f, -f, 512);
            })) {
            const qv::TGlyphBox a = font.Bounds(plus), b = font.Bounds(minus);
            if (b.XMin != -a.XMax || b.XMax != -a.XMin || b.YMin != -a.YMax || b.YMax != -a.YMin)
                fuzz::Fail("a negative factor does not mirror the glyph");
        }
        font.TruncateTo(mark);
    }
}

// Scales of scales nest a level each: a chain of them stops at the depth
// limit at the latest, a refusal leaves nothing, and a scale of two steps
// one level below the limit is refused. The chain stays, for the build.
void CheckNestingLimit(TTrueTypeGlyphs &font, uint16_t glyph)
{
    uint16_t top = glyph, below = glyph;
    int taken = 0;
    for (; taken <= qv::TOutlineReader::kMaxDepth; ++taken) {
        const int before = font.GlyphCount();
        uint16_t next = 0;
        if (Refused([&] { next = font.AppendScaled(top, 1.0, 1.0, 512); })) {
            if (font.GlyphCount() != before)
                fuzz::Fail("a scale refused at the depth limit left glyphs behind");
            break;
        }
        if (!font.Readable(next))
            fuzz::Fail("a scale took a glyph that cannot be drawn");
        below = top;
        top = next;
    }
    if (taken > qv::TOutlineReader::kMaxDepth)
        fuzz::Fail("scales of scales nest beyond the depth limit");
    const int before = font.GlyphCount();
    if (taken > 0 && (!Refused([&] { font.AppendScaled(below, 3.0, 3.0, 512); }) || font.GlyphCount() != before))
        fuzz::Fail("a scale of two steps below the depth limit was taken");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    std::optional<TTrueTypeGlyphs> font;
    if (Refused([&] { font.emplace(bytes); }))
        return 0;
    const int count = font->GlyphCount();
    if (count < 1)
        fuzz::Fail("a font that reads has no glyphs");
    const uint16_t last = uint16_t(count - 1);
    for (uint16_t g : Sample(count)) {
        (void)font->Advance(g);
        (void)font->Bounds(g);
        (void)font->Readable(g);
        if (font->DrawnBounds(g).has_value() && !font->Readable(g))
            fuzz::Fail("a glyph that cannot be drawn has a drawn box");
    }
    if (font->Advance(uint16_t(count)) != 0 || font->Readable(uint16_t(count)))
        fuzz::Fail("a glyph past the end has a width or an outline");

    // Scales that leave the format's ranges are refused, and leave nothing.
    Refused([&] { font->AppendScaled(0, 100, 100, 1000); });
    struct TScale {
        double Sx, Sy, Dx;
        bool MustRefuse;
    };
    for (const TScale &s : {TScale{0.5, 1.0, 250, false}, TScale{1.0, 1.0, -40, false},
                            TScale{-1.0, 0.75, 0, false}, TScale{3.0, 3.0, 0, false}, TScale{0.01, 0.01, 0, false},
                            TScale{1e-9, 1.0, 0, true}, TScale{0.0, 1.0, 0, true}, TScale{1e300, 1.0, 0, true},
                            TScale{1.0, 1.0, 1e9, true}, TScale{kNaN, 1.0, 0, true}, TScale{1.0, kInf, 0, true},
                            TScale{-kInf, 1.0, 0, true}, TScale{1.0, 1.0, kNaN, true}}) {
        // The newest glyph is often a scaled one: scales of scales nest.
        for (uint16_t g : {uint16_t(0), last, uint16_t(font->GlyphCount() - 1)}) {
            const int before = font->GlyphCount();
            const bool refused = Refused([&] { font->AppendScaled(g, s.Sx, s.Sy, 512, s.Dx); });
            if (refused && font->GlyphCount() != before)
                fuzz::Fail("a refused scale left glyphs behind");
            // A glyph without outline takes any scale: there is nothing to scale.
            if (!refused && s.MustRefuse && !SameBox(font->Bounds(g), {}))
                fuzz::Fail("a scale the format cannot hold was taken");
        }
    }
    if (!Refused([&] { font->AppendScaled(uint16_t(font->GlyphCount()), 1.0, 1.0, 512); }))
        fuzz::Fail("a glyph past the end was scaled");

    CheckAppendedToItself(*font);
    if (const std::optional<uint16_t> drawn = DrawnGlyph(*font)) {
        CheckMirrored(*font, *drawn);
        CheckNestingLimit(*font, *drawn);
    }

    const int kept = font->GlyphCount();
    Refused([&] { font->AppendFont(bytes); });
    Refused([&] { font->AppendBlank(300); });
    font->TruncateTo(-1);
    font->TruncateTo(1 << 20);
    font->TruncateTo(std::max(kept, font->GlyphCount() - 2));

    QByteArray built;
    if (Refused([&] { built = font->Build(); }))
        return 0;
    std::optional<TTrueTypeGlyphs> again;
    if (Refused([&] { again.emplace(built); }))
        fuzz::Fail("a built font does not read");
    if (again->GlyphCount() != font->GlyphCount())
        fuzz::Fail("a built font has another number of glyphs");
    for (uint16_t g : Sample(font->GlyphCount()))
        if (again->Advance(g) != font->Advance(g) || !SameBox(again->Bounds(g), font->Bounds(g)))
            fuzz::Fail("a built font changes a glyph's width or box");
    return 0;
}
