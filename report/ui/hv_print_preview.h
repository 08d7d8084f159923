#pragma once
// The preview of the report window: a silver scroll box that shows the
// pages below each other, one pixel per point.
#include <QScrollArea>

#include <functional>

class THVPrintPages;

class TPrintPagesView : public QWidget {
public:
    TPrintPagesView(THVPrintPages &pages, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    THVPrintPages &FPages;
};

class TPrintScrollBox : public QScrollArea {
public:
    TPrintScrollBox(THVPrintPages &pages, QWidget *parent);
    static constexpr int kWheelStep = 16;
    TPrintPagesView *View() const { return FView; }
    // Centres the pages in the box, or puts them at its border when they do not fit.
    void PositionPages();
    // The top of a page (1-based) at the top of the box.
    void ScrollToPage(int page);

protected:
    void wheelEvent(QWheelEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    THVPrintPages &FPages;
    TPrintPagesView *FView;
};
