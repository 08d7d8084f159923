#pragma once
// Small stateless routines shared by every window and file routine.
#include <QString>

#include <cstdint>

#include "platform/qv_resstr.h"

namespace qvu_common_res {
inline constexpr qv::TResString unit_dgc{"qvu_common.unit_dgc", "°C"};
inline constexpr qv::TResString unit_dgf{"qvu_common.unit_dgf", "°F"};
} // namespace qvu_common_res

using TColor = uint32_t;   // 0x00BBGGRR

inline int RedOf(TColor c) { return static_cast<int>(c & 0xFF); }
inline int GreenOf(TColor c) { return static_cast<int>((c >> 8) & 0xFF); }
inline int BlueOf(TColor c) { return static_cast<int>((c >> 16) & 0xFF); }
inline TColor RGBToColor(int r, int g, int b)
{
    return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
// Grey of the colour's brightness (HSV value).
TColor ColorToGray(TColor c);

// max(Minimum, nearest integer to PixelsPerInch * (Millimetres / 25.4)).
int MMToPixels(int pixelsPerInch, int minimum, float millimetres);

// Not empty, and none of \ / : * ? " < > |.
bool IsValidFileName(const QString &s);

// True for the first process that asks with this name; the lock is held
// until the process ends (an exclusive flock in the user's runtime folder).
bool IsFirstInstance(const QString &name);

// x * 9 / 5 + 32 and back, in double precision.
inline double CelsiusToFahrenheit(double x) { return x * 9 / 5 + 32; }
inline double FahrenheitToCelsius(double x) { return (x - 32) * 5 / 9; }
