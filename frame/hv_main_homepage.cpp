#include "frame/hv_main_homepage.h"

#include <QList>

const std::array<TBuiltinButton, 7> &BuiltinButtons()
{
    static const std::array<TBuiltinButton, 7> buttons = {{
        {cmdDevCfg, QRect(QPoint(226, 199), QPoint(315, 288)), "builtin_hover_devcfg.png"},
        {cmdProjectMan, QRect(QPoint(401, 199), QPoint(490, 288)), "builtin_hover_techdef.png"},
        {cmdDataDownload, QRect(QPoint(575, 199), QPoint(664, 288)), "builtin_hover_datadownload.png"},
        {cmdDataAnalysis, QRect(QPoint(226, 397), QPoint(315, 487)), "builtin_hover_dataanalysis.png"},
        {cmdHelp, QRect(QPoint(575, 397), QPoint(664, 487)), "builtin_hover_help.png"},
        {cmdRealtimeMon, QRect(QPoint(401, 397), QPoint(490, 487)), "builtin_hover_realtimemon.png"},
        {cmdQuit, QRect(QPoint(1135, 655), QPoint(1235, 690)), "builtin_hover_exit.png"},
    }};
    return buttons;
}

bool IsPointInOffsetRect(QPoint p, const QRect &r, int dx, int dy)
{
    if (r.width() < 1 || r.height() < 1)
        return false;
    return r.translated(dx, dy).contains(p);
}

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
        if (IsPointInOffsetRect(client, b.rect, frameOrigin.x(), frameOrigin.y()))
            hits << b.command;
    return hits;
}
