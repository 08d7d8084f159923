#pragma once
// The analysis window's chart as the report draws it.
#include "report/hv_print_handover.h"

class TQVStaticCurve;

// Draws the borrowed chart (which must outlive the report window) with the
// report's title in place of its own while it draws; the chart's title and
// its picture on screen are as before afterwards, also when drawing fails.
TPrintChartDrawer PrintChartDrawer(TQVStaticCurve *chart);
