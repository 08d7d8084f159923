// The unit lives in the qv_compext_<topic> files; this one checks
// that the public header stands on its own.
#include "controls/ui/qv_compext.h"
