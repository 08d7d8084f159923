#pragma once
// The texts a chart draws and where, measured with the fonts of this machine.
#include "chart_render.h"

#include <QRect>

#include <vector>

struct TDrawnText {
    QString Text;
    QRect Box;
};

// Draws through a painter canvas and notes the box of every text and of
// every filled polygon (the axis arrows).
class TTextRecorder final : public qv::ICanvas {
public:
    explicit TTextRecorder(qv::ICanvas &target) : T(target) {}
    std::vector<TDrawnText> Texts;
    std::vector<QRect> Polygons;

    int DpiX() const override { return T.DpiX(); }
    int DpiY() const override { return T.DpiY(); }
    void SetPen(const qv::TCanvasPen &pen) override { T.SetPen(pen); }
    qv::TCanvasPen Pen() const override { return T.Pen(); }
    void SetBrush(const qv::TCanvasBrush &brush) override { T.SetBrush(brush); }
    qv::TCanvasBrush Brush() const override { return T.Brush(); }
    void SetFont(const qv::TCanvasFont &font) override { T.SetFont(font); }
    qv::TCanvasFont Font() const override { return T.Font(); }
    qv::TCanvasTextSize TextExtent(const QString &text) override { return T.TextExtent(text); }
    void Line(int x1, int y1, int x2, int y2) override { T.Line(x1, y1, x2, y2); }
    void Lines(const qv::TCanvasPoint *p, int count) override { T.Lines(p, count); }
    void Polyline(const qv::TCanvasPoint *p, int count) override { T.Polyline(p, count); }
    void Polygon(const qv::TCanvasPoint *p, int count) override
    {
        QRect box;
        for (int i = 0; i < count; ++i)
            box |= QRect(p[i].X, p[i].Y, 1, 1);
        Polygons.push_back(box);
        T.Polygon(p, count);
    }
    void FillRect(const qv::TCanvasRect &r) override { T.FillRect(r); }
    void FillRects(const qv::TCanvasRect *r, int count) override { T.FillRects(r, count); }
    void FrameRect(const qv::TCanvasRect &r) override { T.FrameRect(r); }
    void TextOut(int x, int y, const QString &text, bool opaque) override
    {
        Note(x, y, text);
        T.TextOut(x, y, text, opaque);
    }
    void TextRect(const qv::TCanvasRect &clip, int x, int y, const QString &text) override
    {
        Note(x, y, text);
        T.TextRect(clip, x, y, text);
    }
    void Save() override { T.Save(); }
    void Restore() override { T.Restore(); }

private:
    void Note(int x, int y, const QString &text)
    {
        const qv::TCanvasTextSize s = T.TextExtent(text);
        Texts.push_back({text, QRect(x, y, s.Width, s.Height)});
    }
    qv::ICanvas &T;
};

// The texts of the chart drawn into a w x h picture at dpi, with its
// border and background; the boxes of the filled polygons on request.
inline std::vector<TDrawnText> DrawnTexts(TQVStaticCurve &chart, int dpi, int w, int h, QImage *picture = nullptr,
                                          std::vector<QRect> *polygons = nullptr)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter painter(&img);
    qv::TQPainterCanvas canvas(painter, dpi, dpi);
    TTextRecorder recorder(canvas);
    chart.DrawChart(recorder, dpi, dpi, 0, 0, w, h, 0, true, true);
    painter.end();
    if (picture)
        *picture = img;
    if (polygons)
        *polygons = recorder.Polygons;
    return recorder.Texts;
}

// Pairs of texts whose boxes overlap, as "a / b" lines.
inline QStringList OverlappingTexts(const std::vector<TDrawnText> &texts)
{
    QStringList out;
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (texts[i].Box.intersects(texts[j].Box))
                out << texts[i].Text + " / " + texts[j].Text;
    return out;
}
