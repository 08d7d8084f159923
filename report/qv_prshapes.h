#pragma once
// Printable shapes and pictures on report panels.
#include "report/qv_pdfcanvas.h"
#include "report/qv_pritems.h"

#include <QImage>

namespace qv {

inline constexpr int32_t clNone = 0x1FFFFFFF;
inline constexpr int32_t clDefault = 0x20000000;

enum class TPRPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psInsideFrame, psPattern, psClear };
enum TGradientDirection { gdVertical, gdHorizontal };

class TPRShape : public TPRItem {
public:
    float LineWidth = 0;
    int32_t LineColor = 0;
    TPRPenStyle LineStyle = TPRPenStyle::psSolid;
    int32_t FillColor = clNone;
    int32_t GradientColor = clNone;
    virtual bool HasArea() const { return Width() >= 2 && Height() >= 2; }

protected:
    bool DrawsLine() const { return LineColor != clNone && LineStyle != TPRPenStyle::psClear; }
    // Nothing at all to print for this size.
    bool PrintsNothing(const TRect &ARect) const;
    void SetDash(TPdfCanvas &canvas) const;
    // Colours, line width and the painting operator of a path without gradient.
    void PaintPath(TPdfCanvas &canvas) const;
    void SetColors(TPdfCanvas &canvas) const;
    void Stroke(TPdfCanvas &canvas) const;
};

class TPRRect : public TPRShape {
public:
    const char *ClassName() const override { return "TPRRect"; }
    TGradientDirection GradientDirection = gdVertical;
    // Negative: one eighth of the smaller of the width and height.
    float Radius = 0;
    TPdfCorners SquaredCorners;

    void PrintTo(TPRCanvas &ACanvas, const TRect &ARect) override;
    void DrawOnBitmap(QPainter &canvas, int X, int Y) override;

private:
    double EffectiveRadius() const;
};

class TPREllipse : public TPRShape {
public:
    const char *ClassName() const override { return "TPREllipse"; }
    void PrintTo(TPRCanvas &ACanvas, const TRect &ARect) override;
    void PaintOnScreen(QPainter &canvas, int X, int Y) override;
};

class TPRImage : public TPRItem {
public:
    TPRImage();
    const char *ClassName() const override { return "TPRImage"; }
    QImage Picture;
    bool SharedImage = true;
    bool Stretch = true;
    bool Proportional = false;
    // Used when Stretch is off; a factor <= 0 counts as 1.
    float ScaleX = 1;
    float ScaleY = 1;

    void PrintTo(TPRCanvas &ACanvas, const TRect &ARect) override;
    void DrawOnBitmap(QPainter &canvas, int X, int Y) override;

private:
    QString ImageName(TPdfDoc &doc) const;
    QSize DrawnSize() const;
};

} // namespace qv
