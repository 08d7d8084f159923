#pragma once
// Printable items on report panels: labels and multi-line texts.
#include "report/qv_prcontrols.h"

#include <QFont>
#include <QStringList>

namespace qv {

class TPRItem : public TPRControl {
public:
    TPRItem() : TPRControl(100, 30) {}
    bool DrawBoundary = false;
    bool Printable = true;
    // ARect: the item's rectangle on the page.
    virtual void PrintTo(TPRCanvas &, const TRect &) {}
    void PaintOnScreen(QPainter &canvas, int X, int Y) override;

protected:
    TPRControl *AcceptParent(TPRControl *parent) override;
    // The measuring canvas of the item's page; fails off a page.
    TPdfCanvas &MeasuringCanvas() const;
};

class TPRCustomLabel : public TPRItem {
public:
    int32_t FontColor() const { return FFontColor; }
    // Above 0x0FFFFFFF (clNone, clDefault): EPdfInvalidValue.
    void SetFontColor(int32_t color);
    TPRFontName FontName = fnArial;
    float FontSize = 12;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    float CharSpace = 0;
    float WordSpace = 0;

    QString PdfFontName() const { return PRPdfFontName(FontName, FontBold, FontItalic); }
    // The item's font on screen and on bitmaps.
    QFont ScreenFont() const;

protected:
    // Font, colour, word space and underline on a PDF or measuring canvas.
    void ApplyTextState(TPdfCanvas &canvas) const;

private:
    int32_t FFontColor = 0;
};

class TPRLabel : public TPRCustomLabel {
public:
    const char *ClassName() const override { return "TPRLabel"; }
    QString Caption;
    TAlignment Alignment = taLeftJustify;
    bool Clipping = false;
    bool AlignJustified = false;
    // The caption's width in points with the label's font settings.
    double GetTextWidth() const;

    void PrintTo(TPRCanvas &ACanvas, const TRect &ARect) override;
    void DrawOnBitmap(QPainter &canvas, int X, int Y) override;

private:
    // The text state of printing; answers the caption's measured width.
    double PrepareText(TPdfCanvas &canvas) const;
};

class TPRText : public TPRCustomLabel {
public:
    const char *ClassName() const override { return "TPRText"; }
    float Leading = 14;
    QStringList Lines;
    bool WordWrap = false;
    // Every line followed by CR LF.
    QString Text() const;

    void PrintTo(TPRCanvas &ACanvas, const TRect &ARect) override;
    void DrawOnBitmap(QPainter &canvas, int X, int Y) override;

private:
    void PrepareText(TPdfCanvas &canvas) const;
};

} // namespace qv
