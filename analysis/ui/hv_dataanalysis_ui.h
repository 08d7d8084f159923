#pragma once
// Small widget pieces of the analysis window.
#include <QImage>
#include <QPushButton>
#include <QWidget>

#include <functional>

#include "frame/qvu_common.h"
#include "platform/ui/qv_guarded.h"

class TQVStaticCurve;

// A handler of a Qt signal or event; what it throws is reported and stays here.
template <class F> auto GuardedSlot(F f)
{
    return [f](auto &&...) { qv::Guarded("analysis", f); };
}

// A button that shows a colour and lets the user pick another.
class TColorButton : public QPushButton {
public:
    explicit TColorButton(QWidget *parent = nullptr);
    TColor Color() const { return FColor; }
    // Repaints; fires OnColorChanged only when the colour differs.
    void SetColor(TColor color);
    std::function<void()> OnColorChanged;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Pick();
    TColor FColor = 0;
};

// An image control: shows its bitmap at the top left.
class TImageBox : public QWidget {
public:
    explicit TImageBox(QWidget *parent = nullptr);
    QImage Bitmap;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Both grids in equal divisions and the Y range 0..100: a chart's start.
void SetEqualDivisionGrids(TQVStaticCurve &chart, int divisions);

// Holds a chart's redrawing off while it lives and restores the state it
// found, so nested bulk updates repaint once, at the outermost end.
class TRedrawPause {
public:
    explicit TRedrawPause(TQVStaticCurve *chart);
    ~TRedrawPause();
    TRedrawPause(const TRedrawPause &) = delete;
    TRedrawPause &operator=(const TRedrawPause &) = delete;

private:
    TQVStaticCurve *FChart;
    bool FWasEnabled;
};
