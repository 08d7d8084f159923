#pragma once
// A demo document of two landscape pages drawing everything the canvas offers.
#include "report/qv_pdfcanvas.h"
#include "report/qv_pdfdoc.h"

#include <QImage>

namespace qv::test {

QImage TransparentBadge(int size);
// Every text box of the demo, in PDF points, for checks that text stays inside.
struct DemoBox {
    TPdfRect Rect;
    bool Clip = false;
};
std::vector<DemoBox> BuildDemoDocument(TPdfDoc &doc);

} // namespace qv::test
