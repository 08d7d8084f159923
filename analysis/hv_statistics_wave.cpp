// Wave-soldering statistics.
#include "analysis/hv_statistics.h"

void THVStatistics::CalcWaveStatistics()
{
    if (!BuildGridSkeleton(skWave))
        return;
    AddGuideLineColumns();
}
