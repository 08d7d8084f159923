#pragma once
// In-house chart control: model, geometry, drawing and the widget.
#include "controls/qv_compext_chart.h"
#include "controls/qv_compext_curves.h"
#include "controls/qv_compext_geometry.h"
#include "controls/qv_compext_guides.h"
#include "controls/qv_compext_styles.h"
