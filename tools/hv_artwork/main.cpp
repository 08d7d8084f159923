// Draws the launcher's built-in home page: background, frame with the six
// command tiles and the exit button, and one hover picture per button.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>

#include "frame/hv_main_homepage.h"

namespace {

// Family for every text drawn here: the frame title, tile captions, the exit label and the help
// icon's question mark.
const QString kFont = QStringLiteral("WenQuanYi Micro Hei");

struct TTileLook {
    int command;
    const char *caption;
};

// Each command's caption; the cmdQuit entry is the exit button's own label rather than a tile
// caption.
const TTileLook kLooks[] = {
    {cmdDevCfg, "仪器设置"}, {cmdProjectMan, "工艺设置"}, {cmdDataDownload, "数据下载"},
    {cmdDataAnalysis, "数据分析"}, {cmdHelp, "帮助"}, {cmdRealtimeMon, "实时监测"},
    {cmdQuit, "退出系统"},
};

// A linear search; a command missing from kLooks gets an empty string, so its button draws no
// caption.
QString CaptionOf(int command)
{
    for (const TTileLook &l : kLooks)
        if (l.command == command)
            return QString::fromUtf8(l.caption);
    return QString();
}

// A 960 by 540 vertical gradient with six faint bumps, each rising 60 px over its baseline in a
// bell of width 170; baselines climb 55 px and peaks move 40 px right per curve, so k = 0 peaks at
// (480, 360) and k = 5 at (680, 85).
QImage Background()
{
    QImage img(960, 540, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, img.height());
    g.setColorAt(0, QColor(0xE8, 0xEE, 0xF4));
    g.setColorAt(1, QColor(0xC9, 0xD6, 0xE3));
    p.fillRect(img.rect(), g);
    // Set after the gradient fill, since only the curves need smoothing.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 70), 2));
    for (int k = 0; k < 6; ++k) {  // faint temperature curves
        QPainterPath path;
        const double base = 420 - k * 55;
        path.moveTo(0, base);
        // Steps of 8 px; 960 is a multiple of 8, so the last point lands on the right edge.
        for (int x = 0; x <= img.width(); x += 8)
            path.lineTo(x, base - 60 * std::exp(-std::pow((x - 480.0 - k * 40) / 170.0, 2)));
        p.drawPath(path);
    }
    return img;
}

// Only r's width sets the scale: s is half of it and every point is c plus a multiple of s. save
// and restore keep this pen, the empty brush and the help icon's font from carrying into later
// drawing.
void DrawIcon(QPainter &p, int command, const QRectF &r, const QColor &ink)
{
    p.save();
    p.setPen(QPen(ink, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF c = r.center();
    const double s = r.width() / 2;
    switch (command) {
    case cmdDevCfg:  // a gear
        // Eight teeth 45 degrees apart, running outward from the rim circle at 0.55 s to 0.8 s.
        for (int k = 0; k < 8; ++k) {
            const double a = k * M_PI / 4;
            p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * s * 0.55,
                       c + QPointF(std::cos(a), std::sin(a)) * s * 0.8);
        }
        p.drawEllipse(c, s * 0.55, s * 0.55);
        p.drawEllipse(c, s * 0.2, s * 0.2);
        break;
    case cmdProjectMan:  // a process sheet
        p.drawRoundedRect(QRectF(c.x() - s * 0.6, c.y() - s * 0.8, s * 1.2, s * 1.6), 4, 4);
        // Four rules 0.3 s apart, from 0.4 s above the centre to 0.5 s below it.
        for (int k = 0; k < 4; ++k)
            p.drawLine(QPointF(c.x() - s * 0.35, c.y() - s * 0.4 + k * s * 0.3),
                       QPointF(c.x() + s * 0.35, c.y() - s * 0.4 + k * s * 0.3));
        break;
    case cmdDataDownload:  // arrow into a tray
        p.drawLine(QPointF(c.x(), c.y() - s * 0.8), QPointF(c.x(), c.y() + s * 0.2));
        p.drawPolyline(QPolygonF({QPointF(c.x() - s * 0.35, c.y() - s * 0.15), QPointF(c.x(), c.y() + s * 0.2),
                                  QPointF(c.x() + s * 0.35, c.y() - s * 0.15)}));
        p.drawPolyline(QPolygonF({QPointF(c.x() - s * 0.75, c.y() + s * 0.3), QPointF(c.x() - s * 0.75, c.y() + s * 0.75),
                                  QPointF(c.x() + s * 0.75, c.y() + s * 0.75), QPointF(c.x() + s * 0.75, c.y() + s * 0.3)}));
        break;
    case cmdDataAnalysis: {  // axes and a profile
        p.drawPolyline(QPolygonF({QPointF(c.x() - s * 0.8, c.y() - s * 0.8), QPointF(c.x() - s * 0.8, c.y() + s * 0.75),
                                  QPointF(c.x() + s * 0.8, c.y() + s * 0.75)}));
        QPainterPath path;
        path.moveTo(c.x() - s * 0.7, c.y() + s * 0.5);
        // Two joined curves: a rise to a peak just right of centre, then a fall back toward the
        // baseline.
        path.cubicTo(c.x() - s * 0.2, c.y() + s * 0.4, c.x() - s * 0.1, c.y() - s * 0.7, c.x() + s * 0.2, c.y() - s * 0.55);
        path.cubicTo(c.x() + s * 0.45, c.y() - s * 0.4, c.x() + s * 0.5, c.y() + s * 0.3, c.x() + s * 0.75, c.y() + s * 0.35);
        p.drawPath(path);
        break;
    }
    case cmdRealtimeMon:  // a pulse on a screen
        p.drawRoundedRect(QRectF(c.x() - s * 0.8, c.y() - s * 0.6, s * 1.6, s * 1.2), 5, 5);
        p.drawPolyline(QPolygonF({QPointF(c.x() - s * 0.6, c.y()), QPointF(c.x() - s * 0.25, c.y()),
                                  QPointF(c.x() - s * 0.1, c.y() - s * 0.35), QPointF(c.x() + s * 0.1, c.y() + s * 0.35),
                                  QPointF(c.x() + s * 0.25, c.y()), QPointF(c.x() + s * 0.6, c.y())}));
        break;
    case cmdHelp: {  // a question mark in a circle
        p.drawEllipse(c, s * 0.8, s * 0.8);
        QFont f(kFont);
        f.setPixelSize(int(s * 1.1));
        f.setBold(true);
        p.setFont(f);
        p.drawText(r, Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    // cmdQuit and any other command draw no icon.
    default:
        break;
    }
    p.restore();
}

// The caption box reaches 40 px past each side of the tile and starts 10 px under it; Hover paints
// over this same box.
void DrawCaption(QPainter &p, const QRect &tile, const QString &text, const QColor &ink)
{
    QFont f(kFont);
    f.setPixelSize(20);
    p.setFont(f);
    p.setPen(ink);
    p.drawText(QRect(tile.left() - 40, tile.bottom() + 10, tile.width() + 80, 30), Qt::AlignCenter, text);
}

// One tile (or the exit button) in its normal or highlighted look.
void DrawButton(QPainter &p, const TBuiltinButton &button, bool hot)
{
    // Every later step uses the rectangle CoveredRect gives for the button, not button.rect
    // itself.
    struct { int command; QRect rect; } b{button.command, CoveredRect(button.rect)};
    p.setRenderHint(QPainter::Antialiasing);
    // All four edges move by half a pixel, a shift rather than a resize, so outlines fall on pixel
    // centres.
    const QRectF r = QRectF(b.rect).adjusted(0.5, 0.5, 0.5, 0.5);
    // The exit button is a flat rounded box with its label inside and no icon; lit, it turns red
    // with white text.
    if (b.command == cmdQuit) {
        p.setPen(QPen(hot ? QColor(0xB0, 0x30, 0x30) : QColor(0x7A, 0x86, 0x94), 1.5));
        p.setBrush(hot ? QColor(0xD9, 0x4C, 0x4C) : QColor(0xF3, 0xF5, 0xF8));
        p.drawRoundedRect(r, 8, 8);
        QFont f(kFont);
        f.setPixelSize(17);
        p.setFont(f);
        p.setPen(hot ? Qt::white : QColor(0x33, 0x3D, 0x48));
        p.drawText(b.rect, Qt::AlignCenter, CaptionOf(b.command));
        return;
    }
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, hot ? QColor(0x3D, 0x9B, 0xE9) : QColor(0x2E, 0x6F, 0xB0));
    g.setColorAt(1, hot ? QColor(0x1F, 0x78, 0xC8) : QColor(0x1E, 0x4E, 0x82));
    // Drawn before the tile so the tile hides its middle; Qt pads below the first stop, so the
    // glow is solid out to 0.55 of its 0.9-width radius (about half the tile's width) and fades to
    // nothing at the edge.
    if (hot) {  // a soft glow around the lit tile
        QRadialGradient glow(r.center(), r.width() * 0.9);
        glow.setColorAt(0.55, QColor(0x5A, 0xB0, 0xFF, 120));
        glow.setColorAt(1, QColor(0x5A, 0xB0, 0xFF, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(r.center(), r.width() * 0.9, r.height() * 0.9);
    }
    // The lit tile gets a white 3 px outline, the normal one a dark 1.5 px outline.
    p.setPen(QPen(hot ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x16, 0x3C, 0x66), hot ? 3 : 1.5));
    p.setBrush(g);
    p.drawRoundedRect(r, 14, 14);
    // The icon sits in a box inset 20 px on every side of the tile.
    DrawIcon(p, b.command, r.adjusted(20, 20, -20, -20), Qt::white);
    DrawCaption(p, b.rect, CaptionOf(b.command), hot ? QColor(0x0F, 0x5C, 0xA8) : QColor(0x2A, 0x33, 0x3D));
}

// A transparent image of the frame's size: a rounded panel inset 2 px, a blue title band, a small
// profile chart on the right, then every button in its normal look, drawn last so it lies on top.
QImage Frame()
{
    QImage img(kBuiltinFrameWidth, kBuiltinFrameHeight, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF panel(2, 2, img.width() - 4, img.height() - 4);
    p.setPen(QPen(QColor(0x9F, 0xB2, 0xC6), 2));
    p.setBrush(QColor(0xFB, 0xFC, 0xFE));
    p.drawRoundedRect(panel, 18, 18);
    // Title band.
    QLinearGradient band(0, 0, img.width(), 0);
    band.setColorAt(0, QColor(0x1E, 0x4E, 0x82));
    band.setColorAt(1, QColor(0x3A, 0x7C, 0xBF));
    QPainterPath top;
    // The band is the panel's top 110 px with rounded corners, ending at y = 112; the rectangle
    // from y = 80 to 112 squares off its lower corners.
    top.addRoundedRect(panel.adjusted(0, 0, 0, -(panel.height() - 110)), 18, 18);
    p.fillPath(top, band);
    p.fillRect(QRectF(panel.left(), 80, panel.width(), 32), band);
    QFont title(kFont);
    title.setPixelSize(40);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(60, 20, 700, 80), Qt::AlignVCenter | Qt::AlignLeft, QString::fromUtf8("温度曲线测试仪"));
    // Right side: a calm profile picture.
    p.setPen(QPen(QColor(0xC9, 0xD6, 0xE3), 1));
    // Fixed place and size; the grid lines below fall 58 px apart, at y = 258, 316, 374 and 432.
    const QRectF chart(790, 200, 370, 290);
    p.setBrush(QColor(0xF2, 0xF6, 0xFA));
    p.drawRoundedRect(chart, 10, 10);
    for (int k = 1; k < 5; ++k)
        p.drawLine(QPointF(chart.left() + 15, chart.top() + k * 58), QPointF(chart.right() - 15, chart.top() + k * 58));
    QPainterPath curve;
    curve.moveTo(chart.left() + 20, chart.bottom() - 30);
    curve.cubicTo(chart.left() + 120, chart.bottom() - 60, chart.left() + 150, chart.top() + 80,
                  chart.left() + 200, chart.top() + 60);
    curve.cubicTo(chart.left() + 260, chart.top() + 45, chart.left() + 290, chart.bottom() - 80,
                  chart.right() - 20, chart.bottom() - 50);
    p.setPen(QPen(QColor(0xD9, 0x4C, 0x4C), 3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
    for (const TBuiltinButton &b : BuiltinButtons())
        DrawButton(p, b, false);
    return img;
}

// Same size as the frame and transparent apart from one button, so it can lie over the frame where
// that button is.
QImage Hover(const TBuiltinButton &b)
{
    QImage img(kBuiltinFrameWidth, kBuiltinFrameHeight, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    // Cover the normal caption, then draw the lit tile.
    const QRect r = CoveredRect(b.rect);
    // The panel's colour over the normal caption's box, so the lit caption is not drawn on top of
    // it; the exit button's label lies inside the button, which DrawButton repaints whole.
    if (b.command != cmdQuit)
        p.fillRect(QRect(r.left() - 40, r.bottom() + 10, r.width() + 80, 30), QColor(0xFB, 0xFC, 0xFE));
    DrawButton(p, b, true);
    return img;
}

// Always PNG, whatever the name's extension; on failure the path goes to stderr and the result is
// false.
bool Save(const QImage &img, const QDir &dir, const char *name)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    if (img.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

// Exit code 2 for a missing folder argument, 1 if the folder cannot be made or any picture cannot
// be written.
int main(int argc, char *argv[])
{
    // Made before any drawing, since text drawn with QFont needs a Qt GUI application.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: hv_artwork <folder>\n");
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    // Creates the folder and any missing parents, and succeeds if it already exists.
    if (!dir.mkpath(QStringLiteral(".")))
        return 1;
    // The && stops early, so the frame is not written if the background fails.
    bool ok = Save(Background(), dir, kBuiltinBackgroundFile) && Save(Frame(), dir, kBuiltinFrameFile);
    for (const TBuiltinButton &b : BuiltinButtons())
        ok = Save(Hover(b), dir, b.hoverFile) && ok;
    return ok ? 0 : 1;
}
