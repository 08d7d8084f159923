/*
 * A picture control that draws into an off-screen RGB32 canvas, which paintEvent copies onto the
 * widget. DrawPicture rebuilds that canvas: it clears it, fits the loaded bitmap inside the
 * margin, then draws the markers that the markers callback supplies. A left press picks a marker
 * with HitMarker. Each move with the button held reports the new place through onMarkerMoved and
 * redraws, and a release ends the drag.
 */
#include "process/ui/hv_projecteditor_picture.h"

#include <QMouseEvent>
#include <QPainter>

TEditorPicture::TEditorPicture(QWidget *parent) : QWidget(parent)
{
    // paintEvent paints its background itself, white or the canvas, so Qt need not erase the
    // widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TEditorPicture::PrepareCanvas()
{
    // qMax keeps the image at least 1 by 1 when the control has zero width or height, as it can
    // before layout.
    canvas_ = QImage(qMax(1, width()), qMax(1, height()), QImage::Format_RGB32);
    canvas_.fill(Qt::white);
}

void TEditorPicture::ClearPicture()
{
    // The canvas is rebuilt only when the control's size changed; otherwise the existing image is
    // just cleared.
    if (canvas_.size() != size())
        PrepareCanvas();
    QPainter p(&canvas_);
    ClearCanvasArea(p, canvas_.width(), canvas_.height());
    update();
}

// The whole canvas is cleared first: a marker of a channel just removed may
// reach into the margin around the picture.
void TEditorPicture::DrawPicture()
{
    ClearPicture();
    // The picture rectangle is the whole canvas; hit tests and drag positions use the value stored
    // here.
    pictureRect_ = {0, 0, canvas_.width(), canvas_.height()};
    QPainter p(&canvas_);
    if (pictureLoaded_)
        DrawPictureFit(p, bitmap_, {0, 0, bitmap_.width(), bitmap_.height()}, pe::kPictureMargin, pictureRect_);
    DrawMarkers(p);
    update();
}

void TEditorPicture::DrawMarkers(QPainter &painter)
{
    if (!pictureLoaded_ || !markers)
        return;
    // The callback's list is taken once per draw.
    const QVector<TSensorParam> list = markers();
    // The first channel is drawn last, on top.
    for (qsizetype i = list.size() - 1; i >= 0; --i)
        DrawSensorMarker(painter, pictureRect_, list[i]);
}

bool TEditorPicture::LoadPicture(const QString &fileName)
{
    if (!LoadPictureToBitmap(fileName, bitmap_))
        return false;
    pictureLoaded_ = true;
    DrawPicture();
    return true;
}

void TEditorPicture::ForgetPicture()
{
    pictureLoaded_ = false;
    bitmap_ = QImage();
}

void TEditorPicture::EndMarkerDrag()
{
    dragIndex_ = -1;
    dragging_ = false;
}

void TEditorPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (canvas_.isNull())
        p.fillRect(rect(), Qt::white);
    else
        p.drawImage(0, 0, canvas_);
}

void TEditorPicture::mousePressEvent(QMouseEvent *event)
{
    // Every press first drops an earlier drag, so a right click or a press that misses every
    // marker leaves nothing dragged.
    EndMarkerDrag();
    if (event->button() != Qt::LeftButton || !pictureLoaded_ || !markers)
        return;
    const int hit = pe::HitMarker(pictureRect_, event->position().toPoint(), markers());
    if (hit >= 0) {
        dragIndex_ = hit;
        dragging_ = true;
    }
}

void TEditorPicture::mouseMoveEvent(QMouseEvent *event)
{
    // The left button may have been released outside the control, where no release event arrived;
    // a move without it ends the drag.
    if (!(event->buttons() & Qt::LeftButton)) {
        EndMarkerDrag();
        return;
    }
    if (!dragging_ || !pictureLoaded_)
        return;
    pe::TMarkerPos pos;
    // When DragPosition refuses the point, the marker stays where it was and nothing is redrawn.
    if (!pe::DragPosition(pictureRect_, event->position().toPoint(), pos))
        return;
    if (onMarkerMoved)
        onMarkerMoved(dragIndex_, pos);
    // The redraw comes after the callback so the marker is drawn from the position the editor just
    // stored.
    DrawPicture();
}

void TEditorPicture::mouseReleaseEvent(QMouseEvent *)
{
    EndMarkerDrag();
}
