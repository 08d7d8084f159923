#pragma once
// Readers of the process files earlier releases wrote: the root "ProjectDef"
// with "FileVer" 1 or 2, and the root "Table". They are never written.
#include "frame/hv_projectfile_read.h"
