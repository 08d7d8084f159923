/*
 * Renders a chart onto a white RGB32 image at a given dpi, tests a pixel against a chart colour,
 * and finds the folder where test pictures are saved.
 */
#pragma once
// Rendering a chart into an image for the drawing tests.
#include "controls/ui/qv_compext.h"
#include "platform/qv_canvas_qpainter.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <cmath>

inline QImage RenderChart(TQVStaticCurve &chart, int dpi, int w, int h, bool border = false,
                          int colorMode = 0)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    // Converts dots per inch to dots per metre, e.g. 96 / 0.0254 = 3779.5, rounded to 3780.
    img.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
    img.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
    QPainter painter(&img);
    qv::TQPainterCanvas canvas(painter, dpi, dpi);
    chart.DrawChart(canvas, dpi, dpi, 0, 0, w, h, colorMode, border, true);
    return img;
}

inline QRgb Rgb(TColor c)
{
    return qRgb(RedOf(c), GreenOf(c), BlueOf(c));
}

inline bool Is(const QImage &img, int x, int y, TColor c)
{
    // Coordinates outside the image give false; the mask drops the alpha byte, so only red, green
    // and blue are compared.
    return x >= 0 && y >= 0 && x < img.width() && y < img.height() &&
           (img.pixel(x, y) & 0xFFFFFF) == (Rgb(c) & 0xFFFFFF);
}

// Folder for pictures a person looks at after the build.
inline QString ArtifactDir()
{
    QString bin = qEnvironmentVariable("HV_BIN_DIR");
    // Without HV_BIN_DIR the pictures go to a folder under the system temp path.
    QString dir = bin.isEmpty() ? QDir::tempPath() + "/hv_artifacts" : bin + "/../artifacts";
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}
