#pragma once
// The editor's picture control: the process picture fitted into the control
// with one sensor marker per channel of the checked kind, and marker
// dragging. The markers and where a moved marker goes are the editor's.
#include <QImage>
#include <QWidget>

#include <functional>

#include "frame/hv_common_marker.h"
#include "process/hv_projecteditor_markers.h"

class TEditorPicture : public QWidget {
public:
    explicit TEditorPicture(QWidget *parent);

    // The markers to draw, in channel order; empty when none.
    std::function<QVector<TSensorParam>()> markers;
    // A marker was dragged to a new place.
    std::function<void(int index, pe::TMarkerPos pos)> onMarkerMoved;

    // Sizes the control's own bitmap to the control.
    void PrepareCanvas();
    void ClearPicture();
    // The canvas afresh: cleared, then the picture and its markers.
    void DrawPicture();
    // Loads a picture; on success it is drawn and answers true.
    bool LoadPicture(const QString &fileName);
    void ForgetPicture();
    void EndMarkerDrag();

    bool PictureLoaded() const { return pictureLoaded_; }
    const TRect &PictureRect() const { return pictureRect_; }
    int DragIndex() const { return dragIndex_; }
    bool Dragging() const { return dragging_; }
    const QImage &Canvas() const { return canvas_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void DrawMarkers(QPainter &painter);

    QImage canvas_;
    QImage bitmap_;
    bool pictureLoaded_ = false;
    TRect pictureRect_;
    int dragIndex_ = -1;
    bool dragging_ = false;
};
