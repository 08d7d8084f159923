#include "report/qv_pdfoutlines.h"

#include "report/qv_pdfttfglyphs.h"
#include "report/qv_pdftypes.h"

#include <hb.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace qv {
namespace {

constexpr int kMaxPoints = 0xFFFF;
constexpr int kMaxPieces = 64;   // quadratic pieces of one cubic curve
constexpr int kMaxStep = 32767;   // a coordinate, and its step from the point before

struct TPoint {
    double X = 0, Y = 0;
};
TPoint operator+(TPoint a, TPoint b) { return {a.X + b.X, a.Y + b.Y}; }
TPoint operator-(TPoint a, TPoint b) { return {a.X - b.X, a.Y - b.Y}; }
TPoint operator*(double k, TPoint a) { return {k * a.X, k * a.Y}; }

struct TGridPoint {
    int X = 0, Y = 0;
    bool OnCurve = true;
    bool SameAt(const TGridPoint &o) const { return X == o.X && Y == o.Y; }
};

// What HarfBuzz draws, on the font's grid, contour by contour.
struct TOutline {
    std::vector<std::vector<TGridPoint>> Contours;
    std::vector<TGridPoint> Open;   // the contour being drawn
    double Tolerance = 1;
    size_t Points = 0;      // of Contours
    bool Refused = false;   // a point not finite or beyond 16 bits, or too many

    // A point where the one before lies adds nothing; of the two the
    // on-curve one stays, since a curve whose control point is one of its
    // ends is a line.
    void Add(TPoint p, bool onCurve)
    {
        if (Refused)
            return;
        const double x = std::nearbyint(p.X), y = std::nearbyint(p.Y);
        if (!(std::abs(x) <= kMaxStep && std::abs(y) <= kMaxStep)) {   // NaN fails too
            Refused = true;
            return;
        }
        const TGridPoint g{int(x), int(y), onCurve};
        if (!Open.empty() && Open.back().SameAt(g)) {
            Open.back().OnCurve |= onCurve;
            return;
        }
        // One to spare: a closing point on the start is dropped at Close.
        if (Points + Open.size() > size_t(kMaxPoints)) {
            Refused = true;
            return;
        }
        Open.push_back(g);
    }
    // The contour turned the way TrueType turns outer contours (CFF turns
    // them the other way), without a closing point on its start; one of
    // fewer than three points, which covers nothing, is dropped whole.
    void Close()
    {
        while (Open.size() > 1 && Open.back().SameAt(Open.front()))
            Open.pop_back();
        if (Open.size() >= 3) {
            std::reverse(Open.begin() + 1, Open.end());
            Points += Open.size();
            Contours.push_back(std::move(Open));
        }
        Open.clear();
    }
    // A cubic curve as quadratic pieces, as many as keep each within the
    // tolerance: the midpoint quadratic of a cubic strays at most
    // sqrt(3)/36 of its third difference, which n pieces divide by n^3.
    void AddCubic(TPoint p0, TPoint p1, TPoint p2, TPoint p3)
    {
        if (Refused)
            return;
        const TPoint d3 = p3 - 3 * p2 + 3 * p1 - p0;
        const double stray = std::sqrt(3.0) / 36 * std::hypot(d3.X, d3.Y);
        const double wanted = std::ceil(std::cbrt(stray / Tolerance));
        const int n = std::isnan(wanted) ? 1 : int(std::clamp(wanted, 1.0, double(kMaxPieces)));
        auto at = [&](double t) {
            const double u = 1 - t;
            return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
        };
        auto slope = [&](double t) {
            const double u = 1 - t;
            return 3 * u * u * (p1 - p0) + 6 * u * t * (p2 - p1) + 3 * t * t * (p3 - p2);
        };
        for (int i = 0; i < n; ++i) {
            const double t0 = double(i) / n, t1 = double(i + 1) / n;
            const TPoint q0 = at(t0), q3 = i + 1 == n ? p3 : at(t1);
            const TPoint q1 = q0 + (t1 - t0) / 3 * slope(t0), q2 = q3 - (t1 - t0) / 3 * slope(t1);
            Add(0.25 * (3 * (q1 + q2) - q0 - q3), false);
            Add(q3, true);
        }
    }
};

TOutline &OutlineOf(void *data) { return *static_cast<TOutline *>(data); }

void MoveTo(hb_draw_funcs_t *, void *data, hb_draw_state_t *, float x, float y, void *)
{
    OutlineOf(data).Close();
    OutlineOf(data).Add({x, y}, true);
}

void LineTo(hb_draw_funcs_t *, void *data, hb_draw_state_t *, float x, float y, void *)
{
    OutlineOf(data).Add({x, y}, true);
}

void QuadraticTo(hb_draw_funcs_t *, void *data, hb_draw_state_t *, float cx, float cy, float x, float y, void *)
{
    OutlineOf(data).Add({cx, cy}, false);
    OutlineOf(data).Add({x, y}, true);
}

// The curve starts where HarfBuzz's pen stands, not at a point rounded or
// dropped on the grid.
void CubicTo(hb_draw_funcs_t *, void *data, hb_draw_state_t *st, float c1x, float c1y, float c2x, float c2y, float x,
             float y, void *)
{
    OutlineOf(data).AddCubic({st->current_x, st->current_y}, {c1x, c1y}, {c2x, c2y}, {x, y});
}

void ClosePath(hb_draw_funcs_t *, void *data, hb_draw_state_t *, void *) { OutlineOf(data).Close(); }

hb_draw_funcs_t *DrawFuncs()
{
    static hb_draw_funcs_t *funcs = [] {
        hb_draw_funcs_t *f = hb_draw_funcs_create();
        hb_draw_funcs_set_move_to_func(f, MoveTo, nullptr, nullptr);
        hb_draw_funcs_set_line_to_func(f, LineTo, nullptr, nullptr);
        hb_draw_funcs_set_quadratic_to_func(f, QuadraticTo, nullptr, nullptr);
        hb_draw_funcs_set_cubic_to_func(f, CubicTo, nullptr, nullptr);
        hb_draw_funcs_set_close_path_func(f, ClosePath, nullptr, nullptr);
        hb_draw_funcs_make_immutable(f);
        return f;
    }();
    return funcs;
}

// One coordinate's step: its flag bits and bytes.
void AddStep(int step, uint8_t shortBit, uint8_t sameOrPositiveBit, uint8_t &flag, QByteArray &bytes)
{
    if (step == 0) {
        flag |= sameOrPositiveBit;
    } else if (std::abs(step) < 256) {
        flag |= shortBit | (step > 0 ? sameOrPositiveBit : 0);
        bytes += char(std::abs(step));
    } else {
        SfntAdd16(bytes, uint16_t(int16_t(step)));
    }
}

// Nothing when two points lie further apart than a step can say: a reader
// that sums the steps in more than 16 bits would misplace them.
std::optional<QByteArray> SimpleGlyph(const std::vector<std::vector<TGridPoint>> &contours)
{
    int xMin = 32767, yMin = 32767, xMax = -32768, yMax = -32768;
    for (const auto &c : contours)
        for (const TGridPoint &p : c) {
            xMin = std::min(xMin, p.X);
            yMin = std::min(yMin, p.Y);
            xMax = std::max(xMax, p.X);
            yMax = std::max(yMax, p.Y);
        }
    if (xMax - xMin > kMaxStep || yMax - yMin > kMaxStep)
        return std::nullopt;
    QByteArray glyph, flags, xs, ys;
    SfntAdd16(glyph, uint16_t(contours.size()));
    for (int v : {xMin, yMin, xMax, yMax})
        SfntAdd16(glyph, uint16_t(int16_t(v)));
    int end = -1, x = 0, y = 0;
    for (const auto &c : contours) {
        end += int(c.size());
        SfntAdd16(glyph, uint16_t(end));
        for (const TGridPoint &p : c) {
            uint8_t flag = p.OnCurve ? 0x01 : 0x00;
            AddStep(p.X - x, 0x02, 0x10, flag, xs);
            AddStep(p.Y - y, 0x04, 0x20, flag, ys);
            flags += char(flag);
            x = p.X;
            y = p.Y;
        }
    }
    SfntAdd16(glyph, 0);   // no instructions
    return glyph + flags + xs + ys;
}

QByteArray TableOf(hb_face_t *face, const char *tag)
{
    hb_blob_t *blob = hb_face_reference_table(face, hb_tag_from_string(tag, 4));
    unsigned length = 0;
    const char *data = hb_blob_get_data(blob, &length);
    QByteArray table(data, qsizetype(length));
    hb_blob_destroy(blob);
    return table;
}

void Put16(QByteArray &b, qsizetype at, uint16_t v)
{
    b[at] = char(v >> 8);
    b[at + 1] = char(v & 0xFF);
}

// Windows Unicode subtables: format 4 for the basic plane, as much of it
// as its 16-bit length holds, and format 12 for all where a character lies
// beyond; one segment or group a character.
QByteArray CmapOf(const std::map<char32_t, uint16_t> &glyphOf)
{
    constexpr size_t kMaxSegments = (0xFFFF - 16) / 8;
    QByteArray basic;
    std::vector<std::pair<char32_t, uint16_t>> bmp;
    for (const auto &entry : glyphOf)
        if (entry.first < 0xFFFF && bmp.size() + 1 < kMaxSegments)
            bmp.push_back(entry);
    const auto segments = uint16_t(bmp.size() + 1);
    uint16_t range = 1, selector = 0;
    while (range * 2 <= segments) {
        range *= 2;
        ++selector;
    }
    SfntAdd16(basic, 4);
    SfntAdd16(basic, uint16_t(16 + 8 * segments));
    SfntAdd16(basic, 0);
    SfntAdd16(basic, uint16_t(2 * segments));
    SfntAdd16(basic, uint16_t(2 * range));
    SfntAdd16(basic, selector);
    SfntAdd16(basic, uint16_t(2 * segments - 2 * range));
    for (const auto &[c, g] : bmp)
        SfntAdd16(basic, uint16_t(c));
    SfntAdd16(basic, 0xFFFF);
    SfntAdd16(basic, 0);
    for (const auto &[c, g] : bmp)
        SfntAdd16(basic, uint16_t(c));
    SfntAdd16(basic, 0xFFFF);
    for (const auto &[c, g] : bmp)
        SfntAdd16(basic, uint16_t(g - c));
    SfntAdd16(basic, 1);
    for (size_t i = 0; i < segments; ++i)
        SfntAdd16(basic, 0);

    QByteArray full;
    if (bmp.size() < glyphOf.size()) {
        SfntAdd16(full, 12);
        SfntAdd16(full, 0);
        SfntAdd32(full, uint32_t(16 + 12 * glyphOf.size()));
        SfntAdd32(full, 0);
        SfntAdd32(full, uint32_t(glyphOf.size()));
        for (const auto &[c, g] : glyphOf) {
            SfntAdd32(full, c);
            SfntAdd32(full, c);
            SfntAdd32(full, g);
        }
    }
    QByteArray cmap;
    const uint16_t subtables = full.isEmpty() ? 1 : 2;
    SfntAdd16(cmap, 0);
    SfntAdd16(cmap, subtables);
    SfntAdd16(cmap, 3);
    SfntAdd16(cmap, 1);
    SfntAdd32(cmap, uint32_t(4 + 8 * subtables));
    if (!full.isEmpty()) {
        SfntAdd16(cmap, 3);
        SfntAdd16(cmap, 10);
        SfntAdd32(cmap, uint32_t(4 + 8 * subtables + basic.size()));
    }
    return cmap + basic + full;
}

QByteArray MaxpOf(int glyphCount)
{
    QByteArray maxp;
    SfntAdd32(maxp, 0x00010000);
    SfntAdd16(maxp, uint16_t(glyphCount));
    for (int i = 0; i < 13; ++i)
        SfntAdd16(maxp, i == 4 ? 2 : 0);   // two zones; the glyph sums are set when the font is built
    return maxp;
}

} // namespace

double OutlineTolerance(unsigned unitsPerEm) { return std::max(0.5, unitsPerEm / 2000.0); }

std::optional<QByteArray> TrueTypeGlyphOf(hb_font_t *font, uint32_t glyph, double tolerance)
{
    TOutline outline;
    outline.Tolerance = tolerance > 0 ? tolerance : 1;
    hb_font_get_glyph_shape(font, glyph, DrawFuncs(), &outline);
    outline.Close();
    // Contours hold three points or more each: never more than 21,845,
    // which numberOfContours (16 bits, signed) holds.
    if (outline.Refused || outline.Points > size_t(kMaxPoints))
        return std::nullopt;
    if (outline.Contours.empty())
        return QByteArray();
    return SimpleGlyph(outline.Contours);
}

QByteArray TrueTypeFontOf(hb_face_t *face, const std::vector<uint32_t> &glyphs,
                          const std::vector<char32_t> &characters, std::vector<uint16_t> &newGlyphs)
{
    QByteArray head = TableOf(face, "head"), hhea = TableOf(face, "hhea");
    if (head.size() < 54 || hhea.size() < 36)
        throw EPdfError("Outlines --the font's head or hhea table is damaged.");
    const unsigned units = hb_face_get_upem(face);
    hb_font_t *font = hb_font_create(face);
    hb_font_set_scale(font, int(units), int(units));

    std::vector<uint32_t> order{0};
    std::map<uint32_t, uint16_t> indexOf{{0, 0}};
    auto add = [&](uint32_t g) {
        auto it = indexOf.find(g);
        if (it == indexOf.end()) {
            it = indexOf.emplace(g, uint16_t(std::min<size_t>(order.size(), 0xFFFF))).first;
            order.push_back(g);
        }
        return it->second;
    };
    newGlyphs.clear();
    for (uint32_t g : glyphs)
        newGlyphs.push_back(add(g));
    std::map<char32_t, uint16_t> glyphOf;
    for (char32_t c : characters)
        if (hb_codepoint_t g = 0; hb_font_get_nominal_glyph(font, c, &g) && g != 0)
            glyphOf[c] = add(g);

    QByteArray glyf, loca, hmtx;
    bool failed = order.size() > 0xFFFF;
    for (size_t i = 0; i < order.size() && !failed; ++i) {
        std::optional<QByteArray> data = TrueTypeGlyphOf(font, order[i], OutlineTolerance(units));
        if (!data && i > 0)
            failed = true;
        const QByteArray bytes = data.value_or(QByteArray());
        SfntAdd32(loca, uint32_t(glyf.size()));
        glyf += bytes;
        const auto advance = std::clamp<int>(hb_font_get_glyph_h_advance(font, order[i]), 0, 0xFFFF);
        SfntAdd16(hmtx, uint16_t(advance));
        SfntAdd16(hmtx, bytes.isEmpty() ? 0 : uint16_t(uint8_t(bytes[2]) << 8 | uint8_t(bytes[3])));
    }
    hb_font_destroy(font);
    if (failed)
        throw EPdfError("Outlines --a glyph's outline cannot be held in a TrueType font.");
    SfntAdd32(loca, uint32_t(glyf.size()));
    Put16(head, 18, uint16_t(units));   // as drawn, where the face's own head is damaged
    Put16(head, 50, 1);   // long loca offsets
    Put16(head, 52, 0);
    Put16(hhea, 34, uint16_t(order.size()));

    std::map<uint32_t, QByteArray> tables{{SfntTag("head"), head}, {SfntTag("hhea"), hhea},
                                          {SfntTag("maxp"), MaxpOf(int(order.size()))},
                                          {SfntTag("hmtx"), hmtx}, {SfntTag("loca"), loca},
                                          {SfntTag("glyf"), glyf}, {SfntTag("cmap"), CmapOf(glyphOf)}};
    for (const char *tag : {"OS/2", "name"})
        if (QByteArray t = TableOf(face, tag); !t.isEmpty())
            tables[hb_tag_from_string(tag, 4)] = t;
    // Version 3: no glyph names, which would count the glyphs.
    QByteArray post = TableOf(face, "post").left(32);
    post.append(32 - post.size(), '\0');
    Put16(post, 0, 3);
    Put16(post, 2, 0);
    tables[SfntTag("post")] = post;
    return SfntOf(tables);
}

} // namespace qv
