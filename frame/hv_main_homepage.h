#pragma once
// Geometry of the launcher's home page: command codes, the built-in
// buttons, centring, the tiling of a skin background and the hit tests.
// Window-free, so the layout rules are tested without a display.
#include <QPoint>
#include <QList>
#include <QRect>
#include <QSize>

#include <array>

#include "frame/qvu_common.h"

// Command codes of the home-page buttons (built-in and skin alike).
enum THomePageCommand : int {
    cmdSysCfg = 0,
    cmdDevCfg = 1,
    cmdProjectMan = 2,
    cmdDataDownload = 3,
    cmdDataAnalysis = 4,
    cmdRealtimeMon = 5,
    cmdHelp = 254,
    cmdQuit = 255,
};

struct TBuiltinButton {
    int command;
    TRect rect;            // frame coordinates, right and bottom included in hits
    const char *hoverFile; // hover picture among the built-in ones
};

// The built-in buttons in the order they are drawn and hit: 1, 2, 3, 4, 254, 5, 255.
const std::array<TBuiltinButton, 7> &BuiltinButtons();

// The built-in pictures, compiled into the program (resource prefix below).
inline constexpr const char *kBuiltinPicturePrefix = ":/builtin/";
inline constexpr const char *kBuiltinBackgroundFile = "builtin_bg.png";
inline constexpr const char *kBuiltinFrameFile = "builtin_frame.png";
// The built-in frame's size, used when its picture cannot be read.
inline constexpr int kBuiltinFrameWidth = 1240;
inline constexpr int kBuiltinFrameHeight = 700;
// The language combo sits this far inside the frame's bottom corner.
inline constexpr int kComboInset = 40;

// The pixels a rectangle covers, its right and bottom edges included.
inline QRect CoveredRect(const TRect &r) { return QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom)); }
// The frame centred in the client area (may be negative).
QPoint CentredFrameOrigin(QSize client, QSize frame);
// The combo 40 pixels inside the frame's bottom-left (built-in) or
// bottom-right (skin) corner.
QPoint BuiltinComboPos(QPoint frameOrigin, QSize frame, QSize combo);
QPoint SkinComboPos(QPoint frameOrigin, QSize frame, QSize combo);

// A background tiled over the client area, the tiling centred.
struct TTiling {
    int columns = 0;
    int rows = 0;
    QPoint offset;   // top-left of the first tile, zero or negative
};
TTiling CentredTiling(QSize client, QSize tile);

// The built-in commands whose rectangles hold the client point, in order.
QList<int> BuiltinCommandsAt(QPoint client, QPoint frameOrigin);
