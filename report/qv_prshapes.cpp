/*
 * Implements the report's shapes and pictures. Each has a PDF path, PrintTo, working in points
 * with y flipped against the page height, and a QPainter path for the screen. TPRShape holds the
 * shared rules: which sizes print nothing, the dash patterns, the colours and which painting
 * operator ends a path. Rectangles and ellipses build their path and hand it to PaintPath, except
 * gradient rectangles, which end the path themselves. Images register their picture in the
 * document as a named XObject, reuse one image object for identical pixels, and are either
 * stretched into the item or drawn at their own size times the scale.
 */
#include "report/qv_prshapes.h"

#include "platform/qv_datetime.h"
#include "report/qv_pdfimages.h"
#include "report/qv_prdraw.h"

#include <QPainterPath>

#include <cmath>
#include <random>

namespace qv {

namespace {

// One generator serves all images. It is created on first use, and each TPRImage constructor
// reseeds it from the tick count.
std::mt19937 &Random()
{
    static std::mt19937 generator;
    return generator;
}

// psSolid, psInsideFrame and psPattern all fall back to a solid Qt line.
Qt::PenStyle QtPenStyle(TPRPenStyle style)
{
    switch (style) {
    case TPRPenStyle::psDash: return Qt::DashLine;
    case TPRPenStyle::psDot: return Qt::DotLine;
    case TPRPenStyle::psDashDot: return Qt::DashDotLine;
    case TPRPenStyle::psDashDotDot: return Qt::DashDotDotLine;
    case TPRPenStyle::psClear: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

} // namespace

// ---- shape ----------------------------------------------------------------------

bool TPRShape::PrintsNothing(const TRect &ARect) const
{
    // Under 2 points in both directions nothing prints. Under 2 in one direction only a line could
    // show, so a shape without a drawn line prints nothing. Example: 100×1 with LineColor clNone
    // gives true.
    const bool thinX = ARect.Width() < 2, thinY = ARect.Height() < 2;
    return (thinX && thinY) || (!DrawsLine() && (thinX || thinY));
}

void TPRShape::SetDash(TPdfCanvas &canvas) const
{
    // Dash lengths are in points; psPattern and psClear leave the canvas's current dash as it is.
    switch (LineStyle) {
    case TPRPenStyle::psSolid:
    case TPRPenStyle::psInsideFrame: canvas.SetDash({}, 0); break;
    case TPRPenStyle::psDash: canvas.SetDash({16, 8}, 0); break;
    case TPRPenStyle::psDot: canvas.SetDash({3}, 0); break;
    case TPRPenStyle::psDashDot: canvas.SetDash({8, 7, 2, 7}, 0); break;
    case TPRPenStyle::psDashDotDot: canvas.SetDash({8, 4, 2, 4, 2, 4}, 0); break;
    default: break;
    }
}

void TPRShape::SetColors(TPdfCanvas &canvas) const
{
    // A fill colour is set only for shapes with area, since PaintPath only strokes thin ones. The
    // line width is set only together with a line colour.
    if (FillColor != clNone && HasArea())
        canvas.SetRGBFillColor(FillColor);
    if (LineColor != clNone) {
        canvas.SetRGBStrokeColor(LineColor);
        canvas.SetLineWidth(LineWidth);
    }
}

void TPRShape::PaintPath(TPdfCanvas &canvas) const
{
    SetColors(canvas);
    // A shape without area is an open line: it is stroked, never closed or filled.
    if (!HasArea()) {
        canvas.Stroke();
        canvas.NewPath();
    } else if (FillColor != clNone) {
        if (DrawsLine()) {
            canvas.ClosePathFillStroke();
        } else {
            canvas.ClosePath();
            canvas.Fill();
        }
    } else if (DrawsLine()) {
        canvas.ClosePathStroke();
    } else {
        // With neither fill nor line, the path is ended without painting.
        canvas.NewPath();
    }
}

// ---- rectangle ------------------------------------------------------------------

double TPRRect::EffectiveRadius() const
{
    // A negative Radius gives one eighth of the smaller side; 80×40 gives 5.
    return Radius < 0 ? std::min(Width(), Height()) / 8.0 : Radius;
}

void TPRRect::PrintTo(TPRCanvas &ACanvas, const TRect &ARect)
{
    if (PrintsNothing(ARect))
        return;
    TPdfCanvas &c = *ACanvas.PdfCanvas;
    const double h = ACanvas.PageHeight();
    // Sides of at least 2 pull right and bottom in by one point. Example: Left 10, Right 110, Top
    // 20 and Bottom 60 on a page 842 high give left 10, right 109, top 822 and bottom 783.
    const bool wide = ARect.Width() >= 2, high = ARect.Height() >= 2;
    const double left = ARect.Left, top = h - ARect.Top;
    const double right = wide ? ARect.Right - 1 : ARect.Right;
    const double bottom = high ? h - ARect.Bottom + 1 : h - ARect.Bottom;
    SetDash(c);
    const bool gradient = GradientColor != clNone;
    if (gradient) {
        // A vertical gradient runs along y from top to bottom; a horizontal one runs along x from
        // left to right.
        std::vector<double> coords = GradientDirection == gdVertical ? std::vector<double>{0, top, 0, bottom}
                                                                     : std::vector<double>{left, 0, right, 0};
        c.SetGradientFill(2, FillColor, coords, GradientColor);
    }
    const double r = EffectiveRadius();
    if (r != 0) {
        // The rounded path is anchored at (left, bottom), right - left wide and top - bottom high.
        c.AddRoundedRectPath(SquaredCorners, r, r, right - left, top - bottom, left, bottom);
    } else {
        // A one-point high or wide rectangle is a single line.
        c.MoveTo(left, top);
        // One point high gives only the top edge, one point wide only the left edge. Otherwise
        // three sides are drawn and the closing operator adds the fourth.
        if (wide)
            c.LineTo(right, top);
        if (wide && high)
            c.LineTo(right, bottom);
        if (high)
            c.LineTo(left, bottom);
    }
    // Gradient rectangles skip PaintPath: the fill comes from the gradient, and only the stroke
    // colour and width are set here.
    if (!gradient) {
        PaintPath(c);
    } else if (!DrawsLine()) {
        c.ClosePath();
        c.Fill();
    } else {
        c.SetRGBStrokeColor(LineColor);
        c.SetLineWidth(LineWidth);
        c.ClosePathFillStroke();
    }
}

void TPRRect::DrawOnBitmap(QPainter &canvas, int X, int Y)
{
    // Right and bottom are the last pixel, inclusive, for sides above 1. Example: 100×50 at (0,0)
    // gives right 99, bottom 49 and a 99×49 area.
    const int right = X + (Width() > 1 ? Width() - 1 : Width());
    const int bottom = Y + (Height() > 1 ? Height() - 1 : Height());
    const QRect area(X, Y, right - X, bottom - Y);
    const double r = EffectiveRadius();
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    // LineWidth is rounded to whole pixels; in Qt a width of 0 is a cosmetic one-pixel pen.
    QPen pen(PRColor(LineColor), std::lround(LineWidth), QtPenStyle(LineStyle));
    if (!DrawsLine())
        pen = Qt::NoPen;
    if (r == 0) {
        if (GradientColor != clNone) {
            QLinearGradient g(area.topLeft(), GradientDirection == gdVertical ? area.bottomLeft() : area.topRight());
            // A gradient without a fill colour starts from white.
            g.setColorAt(0, PRColor(FillColor == clNone ? 0xFFFFFF : FillColor));
            g.setColorAt(1, PRColor(GradientColor));
            canvas.fillRect(area, g);
        } else if (FillColor != clNone) {
            canvas.fillRect(area, PRColor(FillColor));
        }
        if (DrawsLine()) {
            canvas.setPen(pen);
            // Repeating the first point closes the outline.
            const QPoint corners[] = {{X, Y}, {right, Y}, {right, bottom}, {X, bottom}, {X, Y}};
            canvas.drawPolyline(corners, 5);
        }
    } else {
        // Quarter ellipses 2r wide and high at the corners, right angles where squared.
        const double d = 2 * r;
        QPainterPath path;
        // A squared corner is a straight line to the corner point. A rounded corner is a clockwise
        // 90-degree arc in the d×d box at (cx, cy), starting at startAngle.
        auto corner = [&](TPdfCorner flag, QPointF at, double startAngle, double cx, double cy) {
            if (SquaredCorners.testFlag(flag))
                path.lineTo(at);
            else
                path.arcTo(QRectF(cx, cy, d, d), startAngle, -90);
        };
        // The path starts past the top-left rounding at X + r. closeSubpath then runs back along
        // the top edge, from (X, Y) when that corner is squared.
        path.moveTo(X + r, Y);
        corner(pcTopRight, QPointF(right, Y), 90, right - d, Y);
        corner(pcBottomRight, QPointF(right, bottom), 0, right - d, bottom - d);
        corner(pcBottomLeft, QPointF(X, bottom), 270, X, bottom - d);
        corner(pcTopLeft, QPointF(X, Y), 180, X, Y);
        path.closeSubpath();
        canvas.setPen(pen);
        canvas.setBrush(FillColor == clNone ? QBrush(Qt::NoBrush) : QBrush(PRColor(FillColor)));
        canvas.drawPath(path);
    }
    canvas.restore();
}

// ---- ellipse --------------------------------------------------------------------

void TPREllipse::PrintTo(TPRCanvas &ACanvas, const TRect &ARect)
{
    if (PrintsNothing(ARect))
        return;
    TPdfCanvas &c = *ACanvas.PdfCanvas;
    SetDash(c);
    // Sides are trimmed by one point as for rectangles. The height is negative because the box
    // runs down from the flipped top. Example: 100×50 gives w 99 and h -49.
    const double w = ARect.Width() >= 2 ? ARect.Width() - 1 : ARect.Width();
    const double h = ARect.Height() >= 2 ? -(ARect.Height() - 1) : -ARect.Height();
    c.AddEllipsePath(ARect.Left, ACanvas.PageHeight() - ARect.Top, w, h);
    PaintPath(c);
}

void TPREllipse::PaintOnScreen(QPainter &canvas, int X, int Y)
{
    canvas.save();
    canvas.setPen(DrawsLine() ? QPen(PRColor(LineColor), std::lround(LineWidth), QtPenStyle(LineStyle))
                              : QPen(Qt::NoPen));
    canvas.setBrush(FillColor == clNone ? QBrush(Qt::NoBrush) : QBrush(PRColor(FillColor)));
    canvas.drawEllipse(QRect(X, Y, Width() - 1, Height() - 1));
    canvas.restore();
    // The base call adds the dotted boundary when DrawBoundary is set.
    TPRItem::PaintOnScreen(canvas, X, Y);
}

// ---- image ----------------------------------------------------------------------

TPRImage::TPRImage() { Random().seed(GetTickCount32()); }

QString TPRImage::ImageName(TPdfDoc &doc) const
{
    // A shared image always uses Name, so every page refers to the same XObject.
    if (SharedImage)
        return Name;
    constexpr int kNumbers = 65535;
    // The search starts at a random number from 0 to 65533 and walks upward, wrapping from 65534
    // to 0, until Name plus the number is free. Example: "img65534" taken gives "img0" next. After
    // 65535 tries it throws.
    int n = std::uniform_int_distribution<int>(0, kNumbers - 2)(Random());
    for (int tries = 0; tries < kNumbers; ++tries) {
        const QString candidate = Name + QString::number(n);
        if (!doc.FindXObject(candidate))
            return candidate;
        n = n >= kNumbers - 1 ? 0 : n + 1;
    }
    throw EPdfError("image count over max value..");
}

QSize TPRImage::DrawnSize() const
{
    // Unstretched: picture size times scale, so 200 wide at ScaleX 0.5 gives 100. Stretched
    // without Proportional: the item's size. Proportional uses the smaller factor; a 300×300 item
    // and a 200×100 picture give f 1.5 and 300×150.
    const int pw = Picture.width(), ph = Picture.height();
    if (!Stretch) {
        const double sx = ScaleX > 0 ? ScaleX : 1, sy = ScaleY > 0 ? ScaleY : 1;
        return QSize(int(std::nearbyint(pw * sx)), int(std::nearbyint(ph * sy)));
    }
    if (!Proportional)
        return QSize(Width(), Height());
    const double f = std::min(double(Width()) / pw, double(Height()) / ph);
    return QSize(int(std::nearbyint(pw * f)), int(std::nearbyint(ph * f)));
}

void TPRImage::PrintTo(TPRCanvas &ACanvas, const TRect &ARect)
{
    // An empty picture prints nothing; the check also keeps DrawnSize from dividing by a zero
    // picture size.
    if (Picture.isNull() || Picture.width() < 1 || Picture.height() < 1)
        return;
    TPdfCanvas &c = *ACanvas.PdfCanvas;
    TPdfDoc &doc = *c.GetDoc();
    const QString name = ImageName(doc);
    // A shared name already in the document is reused as it stands; otherwise the name is
    // registered now.
    if (!SharedImage || !doc.FindXObject(name)) {
        // The same pixels again (every page shows the same chart) are one
        // image object, converted and compressed once, under each name.
        if (TPdfImage *same = doc.ImageOfPicture(Picture)) {
            doc.AddXObjectName(name, same);
        } else {
            std::unique_ptr<TPdfImage> image = CreatePdfImage(Picture, QStringLiteral("Pdf-Bitmap"), doc.ObjectMgr());
            TPdfImage *added = image.get();
            doc.AddImage(name, std::move(image));
            // Linking the picture to its image lets ImageOfPicture find it next time. added was
            // taken before the move, which leaves image empty.
            doc.SetImagePicture(Picture, added);
        }
    }
    const QSize size = DrawnSize();
    const double h = ACanvas.PageHeight();
    // The image hangs from the item's top. Example: page height 842, Top 100 and drawn height 150
    // give y 592.
    const double y = h - ARect.Top - size.height();
    if (Stretch)
        c.DrawXObject(ARect.Left, y, size.width(), size.height(), name);
    else
        c.DrawXObjectEx(ARect.Left, y, size.width(), size.height(), ARect.Left, h - ARect.Top - ARect.Height(),
                        ARect.Width(), ARect.Height(), name);
}

void TPRImage::DrawOnBitmap(QPainter &canvas, int X, int Y)
{
    if (Picture.isNull() || Picture.width() < 1 || Picture.height() < 1)
        return;
    // On screen, stretched pictures take DrawnSize; unstretched ones are drawn at their pixel
    // size, without ScaleX or ScaleY.
    if (Stretch)
        canvas.drawImage(QRect(QPoint(X, Y), DrawnSize()), Picture);
    else
        canvas.drawImage(QPoint(X, Y), Picture);
}

} // namespace qv
