#pragma once
// The reflow zone table: zone by zone, the mean temperature each air and
// each product sensor saw while it travelled through the zone, how uniform
// those means are, how far the air was from the zone's set temperature and
// how fast the product heated up (the heat transfer index).
#include "analysis/hv_statistics.h"

// Built for every reflow process, whatever the edition's statistic items
// say; empty without a process, curves, zones or air and product channels.
// Row 0 holds "温区" and the zone names, column 0 the row labels.
TZoneStatTable BuildZoneStatTable(const THVStatistics &s);
