#pragma once
// TQVColumnGauge: a value between a minimum and a maximum shown as a filled
// column in a bevelled cell, with optional scale ticks, value labels and a
// mark line (the device window's battery level). Rejected property values
// are ignored silently: the old value stays.
#include "controls/qv_compext_gaugepaint.h"

#include <QWidget>

class TQVColumnGauge : public QWidget {
public:
    explicit TQVColumnGauge(QWidget *parent = nullptr);
    ~TQVColumnGauge() override;

    TColor CellColor() const { return L.CellColor; }
    void SetCellColor(TColor v) { Store(L.CellColor, v); }
    TColor ColumnColor() const { return L.ColumnColor; }
    void SetColumnColor(TColor v) { Store(L.ColumnColor, v); }
    bool Gradient() const { return L.Gradient; }
    void SetGradient(bool v) { Store(L.Gradient, v); }
    TQVColumnGaugeOrientation Orientation() const { return L.Orientation; }
    void SetOrientation(TQVColumnGaugeOrientation v) { Store(L.Orientation, v); }
    TBevelCut BevelInner() const { return L.BevelInner; }
    void SetBevelInner(TBevelCut v) { Store(L.BevelInner, v); }
    TBevelCut BevelOuter() const { return L.BevelOuter; }
    void SetBevelOuter(TBevelCut v) { Store(L.BevelOuter, v); }
    // Pixels; accepted when >= 0 and below a third of the width and of the height.
    int BevelWidth() const { return L.BevelWidth; }
    void SetBevelWidth(int v);
    // A new range keeps Value inside it.
    int MaxValue() const { return L.MaxValue; }
    void SetMaxValue(int v);   // accepted when greater than MinValue
    int MinValue() const { return L.MinValue; }
    void SetMinValue(int v);   // accepted when less than MaxValue
    int Value() const { return L.Value; }
    void SetValue(int v);   // accepted within MinValue .. MaxValue
    int MarkValue() const { return L.MarkValue; }
    void SetMarkValue(int v);   // accepted strictly between MinValue and MaxValue
    bool ShowMarkValueLine() const { return L.ShowMarkValueLine; }
    void SetShowMarkValueLine(bool v) { Store(L.ShowMarkValueLine, v); }
    TColor MarkValueLineColor() const { return L.MarkValueLineColor; }
    void SetMarkValueLineColor(TColor v) { StoreMark(L.MarkValueLineColor, v); }
    TQVMarkValueLineStyle MarkValueLineStyle() const { return L.MarkValueLineStyle; }
    void SetMarkValueLineStyle(TQVMarkValueLineStyle v) { StoreMark(L.MarkValueLineStyle, v); }
    // Number of scale divisions; accepted when > 0 and <= MaxValue - MinValue.
    int ScaleResolution() const { return L.ScaleResolution; }
    void SetScaleResolution(int v);
    bool ShowScaleMark() const { return L.ShowScaleMark; }
    void SetShowScaleMark(bool v) { Store(L.ShowScaleMark, v); }
    bool ShowSubScaleMark() const { return L.ShowSubScaleMark; }
    void SetShowSubScaleMark(bool v) { Store(L.ShowSubScaleMark, v); }
    TQVScaleMarkPosition ScaleMarkStyle() const { return L.ScaleMarkStyle; }
    void SetScaleMarkStyle(TQVScaleMarkPosition v) { Store(L.ScaleMarkStyle, v); }
    bool TextMark() const { return L.TextMark; }
    void SetTextMark(bool v) { Store(L.TextMark, v); }
    // Copied in; a change of the owned font repaints.
    TQVFont &TextMarkFont() { return FTextMarkFont; }
    const TQVFont &TextMarkFont() const { return FTextMarkFont; }
    void SetTextMarkFont(const TQVFont &v) { FTextMarkFont.Assign(v); }
    bool TextMarkBGTransparent() const { return L.TextMarkBGTransparent; }
    void SetTextMarkBGTransparent(bool v) { Store(L.TextMarkBGTransparent, v); }

    const TQVColumnGaugeLook &Look() const { return L; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    template <class T> void Store(T &field, const T &v)
    {
        if (field == v)
            return;
        field = v;
        update();
    }
    // The mark line's look repaints only when the line shows.
    template <class T> void StoreMark(T &field, const T &v)
    {
        if (field == v)
            return;
        field = v;
        if (L.ShowMarkValueLine)
            update();
    }
    QFont MarkQFont() const;

    TQVColumnGaugeLook L;
    TQVFont FTextMarkFont{QStringLiteral("Arial"), 7, 0, 0};
};
