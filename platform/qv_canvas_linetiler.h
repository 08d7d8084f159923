#pragma once
// Lines of pens wider than a pixel, and dashed ones, as the painter draws
// them on a 32-bit image without antialiasing, turned into rectangles of
// exactly its pixels: a dense curve is a great many short lines, which the
// painter outlines and fills one by one, while rectangles cost a store a
// pixel and can be made on any thread.
#include "platform/qv_canvas.h"

#include <memory>

namespace qv {

// True when the tiling takes lines of this pen (wider than a pixel or
// dashed, not clear, of a width it measures).
bool ImageLineTilerTakes(const TCanvasPen &pen);
// The tiling for an image of this size.
std::shared_ptr<const ICanvasLineTiler> MakeImageLineTiler(int width, int height);

} // namespace qv
