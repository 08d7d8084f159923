#pragma once
// Deflate in zlib format at the highest level. Large buffers are cut into
// pieces that several threads compress at once, each primed with the 32 KiB
// before it, and joined into one zlib stream (as pigz does).
#include "report/qv_pdftypes.h"

namespace qv {

TPdfOutput PdfDeflate(const TPdfOutput &in);
// outputs[i] becomes the deflated inputs[i].
void PdfDeflateAll(const std::vector<const TPdfOutput *> &inputs, std::vector<TPdfOutput> &outputs);

} // namespace qv
