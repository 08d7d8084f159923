#pragma once
// TrueType glyphs drawn from any outlines HarfBuzz reads, so that a face of
// CFF outlines goes into the PDF as a TrueType face does: its cubic curves
// become quadratic ones within a small fraction of the em.
#include <QByteArray>

#include <cstdint>
#include <optional>
#include <vector>

struct hb_face_t;
struct hb_font_t;

namespace qv {

// Glyph glyph of font (scaled to its units per em) as a simple TrueType
// glyph, empty for a glyph without outline; cubic curves are approximated
// within tolerance units, and contours that cover nothing (fewer than three
// points on the grid) are dropped. Nothing when the outline cannot be held:
// a point not finite or beyond 16 bits, two points further apart than a
// 16-bit step, more than 65,535 points or contours.
std::optional<QByteArray> TrueTypeGlyphOf(hb_font_t *font, uint32_t glyph, double tolerance);

// The approximation's tolerance for a face of these units per em.
double OutlineTolerance(unsigned unitsPerEm);

// A TrueType font of these glyphs of face, the missing glyph first, and the
// characters mapped to their glyphs (added where not among them);
// newGlyphs[i] becomes the index of glyphs[i]. The face's head (with the
// units per em its outlines were drawn in), hhea, OS/2, name and post tables
// come along. Fails with EPdfError when the face lacks them or a glyph other
// than the missing one cannot be held; a missing glyph that cannot is blank.
QByteArray TrueTypeFontOf(hb_face_t *face, const std::vector<uint32_t> &glyphs,
                          const std::vector<char32_t> &characters, std::vector<uint16_t> &newGlyphs);

} // namespace qv
