#pragma once
// The home-page skin "layout.ini" in the "res" folder: background, frame and
// button sheet pictures and the buttons' places on the frame.
#include <QImage>
#include <QRect>
#include <QString>
#include <QVector>

#include <cstdint>

struct THomePageFrame {
    QString BackgroundFileName;
    QImage Background;
    QString FrameFileName;
    QImage Frame;
    int32_t FrameWidth = 0;
    int32_t FrameHeight = 0;
};

struct THomePageButton {
    int32_t CmdCode = 0;        // 0..255: the launcher's command
    QRect Bounds;               // frame coordinates, right/bottom exclusive as in the file
    int32_t Width = 0;
    int32_t Height = 0;
    QRect Rect;                 // the copy the launcher hit-tests and paints
    int32_t State = 0;          // 0 normal, 1 hot, 2 pressed
};

struct THomePage {
    THomePageFrame Frame;
    QVector<THomePageButton> Buttons;
    QString NormalFileName;
    QImage Normal;
    QString HotFileName;
    QImage Hot;
    QString DownFileName;
    QImage Down;
};

extern THomePage HomePage;
// True when the skin could not be loaded: the launcher draws its own pictures.
extern bool UseBuiltinHomePage;

// Reads ResPath + "layout.ini" into HomePage; false when missing or invalid.
bool LoadHomePageLayout();
