// The report font's outlines of a face of CFF (or any) outlines: any bytes
// as a font file. A glyph drawn into a TrueType glyph reads as one; a font
// made of a few glyphs and characters (unless refused) reads, maps each
// character to a glyph as wide as the face's, takes a scaled glyph, and
// reads again with the same glyphs once built.
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include <hb.h>

#include "fuzz_common.h"
#include "report/qv_pdfoutlines.h"
#include "report/qv_pdfttfglyphs.h"
#include "report/qv_pdftypes.h"

namespace {

using qv::EPdfError;
using qv::TGlyphBox;
using qv::TTrueTypeGlyphs;

// One deleter per HarfBuzz type, so THb<T> releases each handle with its matching destroy call.
struct THbFree {
    void operator()(hb_blob_t *b) const { hb_blob_destroy(b); }
    void operator()(hb_face_t *f) const { hb_face_destroy(f); }
    void operator()(hb_font_t *f) const { hb_font_destroy(f); }
    void operator()(hb_set_t *s) const { hb_set_destroy(s); }
};
template <class T> using THb = std::unique_ptr<T, THbFree>;

// Members are destroyed in reverse order, so the font goes before the face, and the face before
// the blob it reads.
struct TFace {
    THb<hb_blob_t> Blob;
    THb<hb_face_t> Face;
    THb<hb_font_t> Font;
};

// The read-only blob wraps data without copying, so data must outlive the returned face. The scale
// is set to units per em so that advances come back in font units.
TFace FaceOf(const char *data, size_t size)
{
    TFace f;
    f.Blob.reset(hb_blob_create(data, unsigned(size), HB_MEMORY_MODE_READONLY, nullptr, nullptr));
    f.Face.reset(hb_face_create(f.Blob.get(), 0));
    f.Font.reset(hb_font_create(f.Face.get()));
    const int upem = int(hb_face_get_upem(f.Face.get()));
    hb_font_set_scale(f.Font.get(), upem, upem);
    return f;
}

bool SameBox(const TGlyphBox &a, const TGlyphBox &b)
{
    return a.XMin == b.XMin && a.YMin == b.YMin && a.XMax == b.XMax && a.YMax == b.YMax;
}

// A glyph's box as its bytes say; none for a blank.
TGlyphBox BoxOf(const QByteArray &glyph)
{
    // Under 10 bytes there is no TrueType glyph header. Otherwise, the box is the four big-endian
    // int16 values after the contour count.
    if (glyph.size() < 10)
        return {};
    auto i16 = [&](int at) { return int16_t(uint16_t(uint8_t(glyph[at]) << 8 | uint8_t(glyph[at + 1]))); };
    return {i16(2), i16(4), i16(6), i16(8)};
}

// A few from each end: a large face's every glyph would take too long.
template <class T> std::vector<T> Ends(const std::vector<T> &all)
{
    // Keeps the first four and the last four items; for example, 20 items give indices 0-3 and
    // 16-19.
    if (all.size() <= 8)
        return all;
    std::vector<T> some(all.begin(), all.begin() + 4);
    some.insert(some.end(), all.end() - 4, all.end());
    return some;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Creates the application object and silences Qt messages before any reading.
    fuzz::Scratch();
    const TFace face = FaceOf(reinterpret_cast<const char *>(data), size);
    const unsigned upem = hb_face_get_upem(face.Face.get());
    const unsigned count = hb_face_get_glyph_count(face.Face.get());

    std::vector<uint32_t> allGlyphs;
    // Takes up to the first four glyph ids and then the last four. The second loop never starts
    // below 4, so a face of 6 glyphs gives 0-5 with no repeats.
    for (uint32_t g = 0; g < std::min(count, 4u); ++g)
        allGlyphs.push_back(g);
    for (uint32_t g = std::max(count, 8u) - 4; g < count; ++g)
        allGlyphs.push_back(g);
    allGlyphs.push_back(count);   // past the end: nothing to draw
    std::vector<std::optional<QByteArray>> held;
    for (uint32_t g : allGlyphs) {
        held.push_back(qv::TrueTypeGlyphOf(face.Font.get(), g, qv::OutlineTolerance(upem)));
        // No glyph, or an empty one for a blank, leaves nothing to read back.
        if (!held.back() || held.back()->isEmpty())
            continue;
        // A reader over a single glyph, 0, whose bytes are the glyph just made; it must give that
        // glyph a size.
        qv::TOutlineReader reader(1, [&](uint16_t) { return held.back(); });
        if (!reader.SizeOf(0))
            fuzz::Fail("a glyph held does not read as a TrueType glyph");
    }

    std::vector<char32_t> characters{U' ', U'0', U'A', U'温'};
    {
        THb<hb_set_t> unicodes(hb_set_create());
        hb_face_collect_unicodes(face.Face.get(), unicodes.get());
        std::vector<char32_t> all;
        // Starting from HB_SET_VALUE_INVALID, hb_set_next yields the face's characters in order.
        // At most 4096 are collected, and Ends keeps eight of them.
        for (hb_codepoint_t c = HB_SET_VALUE_INVALID; hb_set_next(unicodes.get(), &c) && all.size() < 4096;)
            all.push_back(c);
        for (char32_t c : Ends(all))
            characters.push_back(c);
    }

    // The glyphs asked for: the held ones, one twice.
    std::vector<uint32_t> glyphs;
    std::vector<QByteArray> glyphData;
    for (size_t i = 0; i < allGlyphs.size(); ++i)
        if (held[i] && allGlyphs[i] != 0) {
            glyphs.push_back(allGlyphs[i]);
            glyphData.push_back(*held[i]);
        }
    if (!glyphs.empty()) {
        // The first glyph is asked for again, and the made font must give both requests the same
        // place.
        glyphs.push_back(glyphs.front());
        glyphData.push_back(glyphData.front());
    }

    std::vector<uint16_t> newGlyphs;
    QByteArray made;
    try {
        made = qv::TrueTypeFontOf(face.Face.get(), glyphs, characters, newGlyphs);
    } catch (const EPdfError &) {
        return 0;   // a damaged head or hhea, or a character's glyph not held
    }
    if (newGlyphs.size() != glyphs.size())
        fuzz::Fail("not every glyph has its place in the font made");

    std::optional<TTrueTypeGlyphs> font;
    try {
        font.emplace(made);
    } catch (const EPdfError &) {
        fuzz::Fail("a font made of outlines does not read");
    }
    // The made font must keep the face's units per em.
    if (font->UnitsPerEm() != upem)
        fuzz::Fail("a font made of outlines has other units than they were drawn in");
    // Each glyph asked for must sit at a place inside the made font, with the box its own bytes
    // declare.
    for (size_t i = 0; i < glyphs.size(); ++i)
        if (newGlyphs[i] == 0 || newGlyphs[i] >= font->GlyphCount() ||
            !SameBox(font->Bounds(newGlyphs[i]), BoxOf(glyphData[i])))
            fuzz::Fail("a glyph asked for is not in its place");
    if (!glyphs.empty() && newGlyphs.front() != newGlyphs.back())
        fuzz::Fail("a glyph asked for twice is there twice");

    // Declared after made, so it is destroyed first, while the bytes its blob reads without
    // copying still live.
    const TFace madeFace = FaceOf(made.constData(), size_t(made.size()));
    for (char32_t c : characters) {
        hb_codepoint_t was = 0, is = 0;
        // A character counts as mapped only when it maps to a nonzero glyph, in both the face and
        // the made font.
        const bool mapped = hb_font_get_nominal_glyph(face.Font.get(), c, &was) && was != 0;
        if (mapped != (hb_font_get_nominal_glyph(madeFace.Font.get(), c, &is) && is != 0))
            fuzz::Fail("a character is mapped in one font and not the other");
        // The made font holds advances as 16-bit values, so the face's advance is clamped to
        // 0..65535 before comparing.
        if (mapped && (is >= unsigned(font->GlyphCount()) ||
                       font->Advance(uint16_t(is)) !=
                           std::clamp<int>(hb_font_get_glyph_h_advance(face.Font.get(), was), 0, 0xFFFF)))
            fuzz::Fail("a character reaches a glyph of another width");
    }

    try {
        // Scales the made font's last glyph by half in both directions, which must be accepted.
        font->AppendScaled(uint16_t(font->GlyphCount() - 1), 0.5, 0.5, uint16_t(upem / 2));
    } catch (const EPdfError &) {
        fuzz::Fail("a glyph made of outlines cannot be scaled by half");
    }
    QByteArray built;
    try {
        built = font->Build();
    } catch (const EPdfError &) {
        fuzz::Fail("a font made of outlines does not build");
    }
    std::optional<TTrueTypeGlyphs> again;
    try {
        again.emplace(built);
    } catch (const EPdfError &) {
        fuzz::Fail("a built font does not read");
    }
    if (again->GlyphCount() != font->GlyphCount())
        fuzz::Fail("a built font has another number of glyphs");
    // Building and reading again must keep every glyph's advance and box.
    for (int g = 0; g < font->GlyphCount(); ++g)
        if (again->Advance(uint16_t(g)) != font->Advance(uint16_t(g)) ||
            !SameBox(again->Bounds(uint16_t(g)), font->Bounds(uint16_t(g))))
            fuzz::Fail("a built font changes a glyph's width or box");
    return 0;
}
