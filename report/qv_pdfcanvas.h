#pragma once
// Drawing on the current page of a document: operators written as text lines
// into the page's content stream, the page's resources kept up to date, and
// text measured and laid out with the fonts' metrics.
#include "report/qv_pdftypes.h"

#include <QFlags>

#include <functional>

namespace qv {

class TPdfDoc;
class TPdfFont;

// The text state; setters refuse values out of range (EPdfInvalidValue).
class TPdfCanvasAttribute {
public:
    float WordSpace() const { return FWordSpace; }
    float CharSpace() const { return FCharSpace; }
    float FontSize() const { return FFontSize; }
    TPdfFont *Font() const { return FFont; }
    float Leading() const { return FLeading; }
    uint16_t HorizontalScaling() const { return FHorizontalScaling; }
    bool Underline() const { return FUnderline; }

    void SetWordSpace(float v);
    void SetCharSpace(float v);
    void SetFontSize(float v);
    void SetFont(TPdfFont *font) { FFont = font; }
    void SetLeading(float v);
    void SetHorizontalScaling(int v);
    void SetUnderline(bool v) { FUnderline = v; }

private:
    float FWordSpace = 0;
    float FCharSpace = 0;
    float FFontSize = 0;
    TPdfFont *FFont = nullptr;
    float FLeading = 0;
    uint16_t FHorizontalScaling = 100;
    bool FUnderline = false;
};

// A box on the page in PDF points, its top above its bottom.
struct TPdfRect {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
};

enum TPdfAlignment { paLeftJustify = 0, paRightJustify = 1, paCenter = 2 };

// A text line's baseline lies this many font sizes below the top of its box.
inline constexpr double kPdfBaselineDrop = 0.85;

enum TPdfCorner { pcTopLeft = 1, pcBottomLeft = 2, pcBottomRight = 4, pcTopRight = 8 };
using TPdfCorners = QFlags<TPdfCorner>;

class TPdfCanvas {
public:
    explicit TPdfCanvas(TPdfDoc *doc) : FDoc(doc) {}
    // Binds a page (none: unbinds) and selects the default font "Arial" 10.
    void SetPage(TPdfDictionary *page);
    TPdfDictionary *GetPage() const;
    TPdfDoc *GetDoc() const { return FDoc; }
    double PageWidth() const;
    double PageHeight() const;
    void SetPageWidth(double width);
    void SetPageHeight(double height);
    TPdfCanvasAttribute &Attribute() { return FAttr; }
    bool MeasuringOnly = false;

    // Graphics state and paths.
    void GSave();
    void GRestore();
    void Concat(double a, double b, double c, double d, double e, double f);
    void SetDash(const std::vector<uint8_t> &pattern, int phase);
    void SetLineWidth(double w);
    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    void CurveToC(double x1, double y1, double x2, double y2, double x3, double y3);
    void Rectangle(double x, double y, double w, double h);
    void ClosePath();
    void NewPath();
    void Stroke();
    void ClosePathStroke();
    void Fill();
    void ClosePathFillStroke();
    void Clip();
    // Colours 0x00BBGGRR; a negative colour is black.
    void SetRGBFillColor(int32_t color);
    void SetRGBStrokeColor(int32_t color);

    // Text state and text objects.
    void SetCharSpace(float v);
    void SetWordSpace(float v);
    void SetLeading(float v);
    void SetFontAndSize(const QString &resourceName, float size);
    void SelectFont(const QString &name, float size);
    void BeginText();
    void EndText();
    void MoveTextPoint(double x, double y);
    void SetTextMatrix(double a, double b, double c, double d, double e, double f);
    void MoveToNextLine();
    void ShowText(const QString &text);

    // Measuring with the current font and text state.
    double MeasureTextWidth(const QString &text);
    int CountFittingChars(const QString &text, double width);

    void DrawTextInBox(const TPdfRect &rect, const QString &text, int alignment, bool clip);
    void DrawWrappedText(const TPdfRect &rect, const QString &text, bool wrap);
    // The line breaking of DrawWrappedText on its own: onLine(line, x) for
    // each line to show (x where its last unit ends), onBreak() before each
    // further line, answering false to stop.
    void BreakWrappedText(const QString &text, double left, double right, bool wrap,
                          const std::function<void(const QString &, double)> &onLine,
                          const std::function<bool()> &onBreak);

    // External objects registered with the document.
    void ExecuteXObject(const QString &name);
    void DrawXObject(double x, double y, double width, double height, const QString &name);
    void DrawXObjectEx(double x, double y, double width, double height, double clipX, double clipY,
                       double clipWidth, double clipHeight, const QString &name);

    // Shapes.
    void AddEllipsePath(double x, double y, double w, double h);
    void AddRoundedRectPath(TPdfCorners squared, double rx, double ry, double w, double h, double x,
                            double y);
    void SetGradientFill(int shadingType, int32_t color1, const std::vector<double> &coords,
                         int32_t color2);

private:
    bool Writing() const { return FContents && !MeasuringOnly; }
    void Op(std::initializer_list<double> operands, const char *op);
    void Op(const char *op);
    void WriteColor(int32_t color, const char *op);
    TPdfFont *CurrentFont() const;
    std::vector<double> Advances(const QByteArray &bytes) const;
    double MeasureBytes(const QByteArray &bytes) const;
    int CountFittingBytes(const QByteArray &bytes, double width) const;
    QString FittingPart(const QString &line, double width);
    void OutputWrappedLine(const QString &line, const TPdfRect &rect, double y, double x);
    void DrawUnderline(double x, double baseline, double width);
    TPdfDictionary *Resources(const QString &kind);

    TPdfStream *FContents = nullptr;
    TPdfDictionary *FPage = nullptr;
    TPdfDoc *FDoc;
    TPdfCanvasAttribute FAttr;
};

// The next unit of text wrapping from pos (an index into text), which moves past it.
QString NextWrapUnit(const QString &text, qsizetype &pos);

} // namespace qv
