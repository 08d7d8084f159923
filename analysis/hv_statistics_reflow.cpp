// Reflow-oven statistics. Without a process the analysis uses this
// calculator too (a cleared process names kind 0), so it always gives the
// grid its rows, fixed columns and guide-line columns.
#include "analysis/hv_statistics.h"

void THVStatistics::CalcReflowStatistics()
{
    if (!BuildGridSkeleton(skReflow))
        return;
    AddGuideLineColumns();
}
