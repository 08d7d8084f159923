/*
 * Computes the home-page layout without a window: the built-in buttons' commands and rectangles,
 * where the frame and the language combo sit, how a skin background is tiled, and which buttons a
 * point hits. Button rectangles are in frame coordinates, offset by the origin from
 * CentredFrameOrigin, so hit tests must use the same origin as drawing.
 */
#include "frame/hv_main_homepage.h"

#include <QList>

const std::array<TBuiltinButton, 7> &BuiltinButtons()
{
    // Built once on first use; the array order is the hit order, so overlapping rectangles report
    // their commands in this order.
    static const std::array<TBuiltinButton, 7> buttons = {{
        {cmdDevCfg, TRect{226, 199, 315, 288}, "builtin_hover_devcfg.png"},
        {cmdProjectMan, TRect{401, 199, 490, 288}, "builtin_hover_techdef.png"},
        {cmdDataDownload, TRect{575, 199, 664, 288}, "builtin_hover_datadownload.png"},
        {cmdDataAnalysis, TRect{226, 397, 315, 487}, "builtin_hover_dataanalysis.png"},
        {cmdHelp, TRect{575, 397, 664, 487}, "builtin_hover_help.png"},
        {cmdRealtimeMon, TRect{401, 397, 490, 487}, "builtin_hover_realtimemon.png"},
        {cmdQuit, TRect{1135, 655, 1235, 690}, "builtin_hover_exit.png"},
    }};
    return buttons;
}

// For example, a client 1000 wide with a frame 1240 wide gives x = -120, so the frame overhangs
// both edges.
QPoint CentredFrameOrigin(QSize client, QSize frame)
{
    // Pascal div truncates towards zero.
    return QPoint((client.width() - frame.width()) / 2, (client.height() - frame.height()) / 2);
}

QPoint BuiltinComboPos(QPoint frameOrigin, QSize frame, QSize combo)
{
    return QPoint(frameOrigin.x() + kComboInset,
                  frameOrigin.y() + frame.height() - combo.height() - kComboInset);
}

QPoint SkinComboPos(QPoint frameOrigin, QSize frame, QSize combo)
{
    return QPoint(frameOrigin.x() + frame.width() - combo.width() - kComboInset,
                  frameOrigin.y() + frame.height() - combo.height() - kComboInset);
}

TTiling CentredTiling(QSize client, QSize tile)
{
    TTiling t;
    if (tile.width() < 1 || tile.height() < 1)
        return t;
    // Ceiling division covers the edges with partial tiles: client 1000 and tile 300 give 4
    // columns spanning 1200, offset (1000 - 1200) / 2 = -100. A negative client size gives 0.
    t.columns = (qMax(client.width(), 0) + tile.width() - 1) / tile.width();
    t.rows = (qMax(client.height(), 0) + tile.height() - 1) / tile.height();
    t.offset = QPoint((client.width() - t.columns * tile.width()) / 2,
                      (client.height() - t.rows * tile.height()) / 2);
    return t;
}

QList<int> BuiltinCommandsAt(QPoint client, QPoint frameOrigin)
{
    QList<int> hits;
    for (const TBuiltinButton &b : BuiltinButtons())
        if (IsPointInOffsetRect(client, b.rect, frameOrigin.x(), frameOrigin.y(), true))
            hits << b.command;
    return hits;
}
