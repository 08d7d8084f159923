#pragma once
// The small document of the byte fixture, written under a fixed clock.
#include "report/qv_pdfdoc.h"

namespace qv::test {
void BuildFixtureDocument(TPdfDoc &doc);
// Three pages with compressed contents and pictures, one of them large
// enough to be deflated in several pieces, for the compressed byte fixture.
void BuildDeflatedFixtureDocument(TPdfDoc &doc);
}
