#pragma once
// The axis dialog's conversions between the chart's axis settings (points
// and °C) and the texts of its edits (seconds or millimetres, °C or °F), and
// its checks. Edit texts use "." in every locale. No window needed.
#include <QString>

#include <cstdint>

#include "analysis/hv_analysisset.h"

// Most points a grid step or an X length may span.
inline constexpr int kMaxAxisPoints = 1048576;

// How the dialog's X values are typed.
struct TAxisUnits {
    bool ByTime = true;          // seconds; else millimetres of conveyor travel
    float SamplePeriod = 0;      // seconds per point
    float ConveyorSpeed = 0;     // millimetres per second
};

// The edit texts of the settings ("%.1f"; empty for automatic); the Y
// values in tempUnit (0 °C, 1 °F).
struct TAxisTexts {
    QString XRes;
    QString XMax;
    QString YMin;
    QString YMax;
};
TAxisTexts AxisSettingsTexts(const CurveAxisSettings &settings, const TAxisUnits &units, int32_t tempUnit);

// What the user chose and typed.
struct TAxisEntry {
    bool GridManual = false;
    QString XRes;
    bool LenManual = false;
    QString XMax;
    bool YManual = false;
    QString YMin;
    QString YMax;
    int32_t YUnit = 0;           // the unit the Y values are typed in
    // What the edits were filled from: a text left as it was, in the same
    // units, keeps the value it showed.
    CurveAxisSettings Held;
    TAxisTexts HeldTexts;
    bool HeldByTime = true;
    int32_t HeldYUnit = 0;
};

// The edit a refused entry points at.
enum class TAxisField { None, XRes, XMax, YMin, YMax };

// The settings of an entry; the first failing field with its message
// otherwise (settings then partly written).
TAxisField ReadAxisEntry(const TAxisEntry &entry, const TAxisUnits &units, CurveAxisSettings &settings,
                         QString &error);
