#pragma once
// The shared unit: records, display units, process rules and edition queries.
#include "frame/hv_common_devdata.h"
#include "frame/hv_common_edition.h"
#include "frame/hv_common_marker.h"
#include "frame/hv_common_project.h"
#include "frame/hv_common_res.h"
#include "frame/hv_common_resample.h"
#include "frame/hv_common_rules.h"
#include "frame/hv_common_units.h"
