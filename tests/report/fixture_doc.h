#pragma once
// The small document of the byte fixture, written under a fixed clock.
#include "report/qv_pdfdoc.h"
#include "report/qv_pdfembedface.h"

namespace qv::test {
void BuildFixtureDocument(TPdfDoc &doc);
// Three pages with compressed contents and pictures, one of them large
// enough to be deflated in several pieces, for the compressed byte fixture.
void BuildDeflatedFixtureDocument(TPdfDoc &doc);

// While it lives, the Chinese fonts are written as without an installed face
// that fits: the fixtures do not depend on the fonts of the machine.
struct TNoEmbeddedFace {
    TNoEmbeddedFace() { SetPdfEmbedFaceFile({}, 0); }
    ~TNoEmbeddedFace() { ResetPdfEmbedFace(); }
    TNoEmbeddedFace(const TNoEmbeddedFace &) = delete;
    TNoEmbeddedFace &operator=(const TNoEmbeddedFace &) = delete;
};
}
