#pragma once
// The small document of the byte fixture, written under a fixed clock.
#include "report/qv_pdfdoc.h"

namespace qv::test {
void BuildFixtureDocument(TPdfDoc &doc);
}
