#pragma once
// Small stateless routines shared by every window and file routine.
#include <QString>

#include <cstdint>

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
