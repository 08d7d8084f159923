#pragma once
// The small document of the byte fixture, written under a fixed clock.
#include "report/qv_pdfdoc.h"
#include "report/qv_pdfembedface.h"

#include <vector>

namespace qv::test {
void BuildFixtureDocument(TPdfDoc &doc);
// Three pages with compressed contents and pictures, one of them large
// enough to be deflated in several pieces, for the compressed byte fixture.
void BuildDeflatedFixtureDocument(TPdfDoc &doc);

// A page of lines in "SimSun" at size points, the first baseline at (left,
// top) and each next one step lower, saved to path; the document's page
// size is left as set.
void WriteChineseLines(TPdfDoc &doc, const QString &path, const std::vector<const char *> &lines, double size,
                       double left, double top, double step);

// While it lives, the Chinese fonts are written as without an installed face
// that fits: the fixtures do not depend on the fonts of the machine.
struct TNoEmbeddedFace {
    TNoEmbeddedFace() { SetPdfEmbedFaceFile({}, 0); }
    ~TNoEmbeddedFace() { ResetPdfEmbedFace(); }
    TNoEmbeddedFace(const TNoEmbeddedFace &) = delete;
    TNoEmbeddedFace &operator=(const TNoEmbeddedFace &) = delete;
};

// Back to the installed faces when it goes, however a test that chose
// other faces ends.
struct TInstalledFacesAtEnd {
    TInstalledFacesAtEnd() = default;
    ~TInstalledFacesAtEnd() { ResetPdfEmbedFace(); }
    TInstalledFacesAtEnd(const TInstalledFacesAtEnd &) = delete;
    TInstalledFacesAtEnd &operator=(const TInstalledFacesAtEnd &) = delete;
};
}
