#pragma once
// Report pages and the panels on them. The same tree prints into a PDF
// document, draws onto any painter at an offset (one pixel per point) and
// paints the preview; it holds no window of its own.
#include "report/qv_preport.h"

#include <functional>
#include <vector>

class QPainter;

namespace qv {

class TPRPage;
class TPRPanel;
class TPRGridPanel;

enum TPRAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TPrintDirection { pdHorz, pdVert };

using TPRPrintPageEvent = std::function<void(TPRPage *Sender, TPRCanvas &ACanvas)>;
using TPRPrintPanelEvent = std::function<void(TPRPanel *Sender, TPRCanvas &ACanvas, const TRect &Rect)>;
using TPRPrintChildPanelEvent =
    std::function<void(TPRGridPanel *Sender, TPRCanvas &ACanvas, int ACol, int ARow, const TRect &Rect)>;

// A node of the tree. A control placed on a parent belongs to it: the
// parent frees its children.
class TPRControl {
public:
    TPRControl(int width, int height) : FWidth(width), FHeight(height) {}
    virtual ~TPRControl();
    TPRControl(const TPRControl &) = delete;
    TPRControl &operator=(const TPRControl &) = delete;

    virtual const char *ClassName() const = 0;
    QString Name;

    // Refused with the control's own message when the parent does not fit;
    // nullptr takes the control off its parent (the caller owns it again).
    void SetParent(TPRControl *parent);
    TPRControl *Parent() const { return FParent; }
    const std::vector<TPRControl *> &Children() const { return FChildren; }
    // The page the control lies on, or none.
    TPRPage *Page() const;

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return {FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }
    TPRAlign Align() const { return FAlign; }
    void SetAlign(TPRAlign align);

    // Drawn with its top-left at (X, Y), one pixel per point.
    virtual void DrawOnBitmap(QPainter &canvas, int X, int Y);
    // The preview: the bitmap drawing plus the marks that only the screen shows.
    virtual void PaintOnScreen(QPainter &canvas, int X, int Y);

protected:
    // The parent this control goes on (a grid panel passes its cell panel), or throws.
    virtual TPRControl *AcceptParent(TPRControl *parent) = 0;
    // Where aligned children go.
    virtual TRect ClientRect() const { return {0, 0, FWidth, FHeight}; }
    virtual void Resized() { Realign(); }
    void Realign();
    void DrawChildren(QPainter &canvas, int X, int Y, bool screen);

private:
    TPRControl *FParent = nullptr;
    std::vector<TPRControl *> FChildren;
    int FLeft = 0, FTop = 0, FWidth, FHeight;
    TPRAlign FAlign = alNone;
};

// Creates a control on a parent (which then owns it).
template <class T>
T *PRCreate(TPRControl *parent)
{
    auto *c = new T;
    try {
        c->SetParent(parent);
    } catch (...) {
        delete c;
        throw;
    }
    return c;
}

class TPRPage : public TPRControl {
public:
    TPRPage();
    ~TPRPage() override;
    const char *ClassName() const override { return "TPRPage"; }

    // A new value is taken only when it differs, is >= 0 and is less than
    // half the page's width.
    int MarginTop() const { return FMarginTop; }
    int MarginLeft() const { return FMarginLeft; }
    int MarginRight() const { return FMarginRight; }
    int MarginBottom() const { return FMarginBottom; }
    void SetMarginTop(int v) { SetMargin(FMarginTop, v); }
    void SetMarginLeft(int v) { SetMargin(FMarginLeft, v); }
    void SetMarginRight(int v) { SetMargin(FMarginRight, v); }
    void SetMarginBottom(int v) { SetMargin(FMarginBottom, v); }
    bool ShowGrid = true;
    bool ShowMarginBorder = false;
    bool ShowPageBorder = true;
    bool Visible = true;
    TPRPrintPageEvent OnPrintPage;

    // Every text of the page's items is measured here.
    TPdfCanvas &MeasuringCanvas();
    void PrintTo(TPRCanvas &ACanvas);
    void DrawOnBitmap(QPainter &canvas, int X, int Y) override;
    void PaintOnScreen(QPainter &canvas, int X, int Y) override;

protected:
    TPRControl *AcceptParent(TPRControl *parent) override;
    TRect ClientRect() const override;

private:
    void SetMargin(int &margin, int v);
    int FMarginTop = 32, FMarginLeft = 32, FMarginRight = 32, FMarginBottom = 32;
    std::unique_ptr<TPdfDoc> FMeasuringDoc;
};

class TPRPanel : public TPRControl {
public:
    TPRPanel() : TPRControl(100, 100) {}
    const char *ClassName() const override { return "TPRPanel"; }
    bool ShowGrid = false;
    // ARect: the panel's rectangle on the page.
    virtual void PrintTo(TPRCanvas &ACanvas, const TRect &ARect);
    void DrawOnBitmap(QPainter &canvas, int X, int Y) override;
    void PaintOnScreen(QPainter &canvas, int X, int Y) override;

protected:
    TPRControl *AcceptParent(TPRControl *parent) override;
    void PrintChildren(TPRCanvas &ACanvas, const TRect &ARect);
};

// The one cell of a grid panel.
class TPRChildPanel : public TPRPanel {
public:
    const char *ClassName() const override { return "TPRChildPanel"; }

protected:
    TPRControl *AcceptParent(TPRControl *parent) override;
};

class TPRLayoutPanel : public TPRPanel {
public:
    const char *ClassName() const override { return "TPRLayoutPanel"; }
    TPRPrintPanelEvent BeforePrint;
    TPRPrintPanelEvent AfterPrint;
    void PrintTo(TPRCanvas &ACanvas, const TRect &ARect) override;
};

// ColCount x RowCount cells that all print the content of one cell panel.
class TPRGridPanel : public TPRPanel {
public:
    TPRGridPanel();
    const char *ClassName() const override { return "TPRGridPanel"; }
    int ColCount() const { return FColCount; }
    int RowCount() const { return FRowCount; }
    // Below 1, or cells narrower or lower than 10: refused, nothing changed.
    void SetColCount(int v);
    void SetRowCount(int v);
    TPrintDirection PrintDirection = pdHorz;
    TPRPrintPanelEvent BeforePrint;
    TPRPrintPanelEvent AfterPrint;
    TPRPrintChildPanelEvent BeforePrintChild;
    TPRPrintChildPanelEvent AfterPrintChild;
    TPRChildPanel *ChildPanel() const { return FChildPanel; }

    void PrintTo(TPRCanvas &ACanvas, const TRect &ARect) override;
    void PaintOnScreen(QPainter &canvas, int X, int Y) override;

protected:
    void Resized() override;

private:
    void PrintCell(TPRCanvas &ACanvas, const TRect &ARect, int col, int row);
    TPRChildPanel *FChildPanel;
    int FColCount = 1, FRowCount = 1;
};

} // namespace qv
