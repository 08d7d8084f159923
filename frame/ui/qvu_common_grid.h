#pragma once
// The grid and list routines of qvu_common, for the windows.
#include "platform/ui/qv_grid.h"

using qv::AddGridColumn;
using qv::AutoSizeGridColumns;
using qv::AutoSizeListViewColumns;
using qv::AutoSizeListViewColumnToItems;
using qv::FitGridColumnsToTitles;
using qv::SetItemIndexSafe;
