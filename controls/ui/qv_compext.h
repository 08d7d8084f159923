#pragma once
// In-house controls: the curve chart (model, geometry, drawing, widget),
// the column gauge and the dual-labelled edit.
#include "controls/ui/qv_compext_chart.h"
#include "controls/qv_compext_curves.h"
#include "controls/ui/qv_compext_gauge.h"
#include "controls/qv_compext_geometry.h"
#include "controls/qv_compext_guides.h"
#include "controls/qv_compext_interact.h"
#include "controls/ui/qv_compext_labeledit.h"
#include "controls/qv_compext_styles.h"
