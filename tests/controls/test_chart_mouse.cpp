// The chart driven with the mouse: zoom, pan, point editing, guide lines,
// trace and the overlay over the kept chart image.
#include "chart_render.h"

#include "platform/qv_numtext.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QScreen>
#include <QTest>

#include <memory>
#include <stdexcept>

namespace {

const TColor Red = RGBToColor(220, 20, 60);
const TColor Blue = RGBToColor(30, 144, 255);

// A shown chart of two curves: a ramp 0 .. 100 and a flat line at 20.
struct TMouseChart {
    std::unique_ptr<TQVStaticCurve> Chart = std::make_unique<TQVStaticCurve>();

    explicit TMouseChart(int points = 101)
    {
        TQVStaticCurve &c = *Chart;
        c.resize(640, 400);
        c.DisableRedraw();
        c.SetCurvePoints(points);
        c.CoordStyle().VerGridStyle().SetGridRes(std::max(1, points / 10));
        c.CoordStyle().HorGridStyle().SetGridRes(10);
        TQVCurve *ramp = c.Curves().Add();
        TQVCurve *flat = c.Curves().Add();
        ramp->LineStyle().SetColor(Red);
        flat->LineStyle().SetColor(Blue);
        for (int i = 0; i < points; ++i) {
            ramp->SetValues(i, 100.0 * i / (points - 1));
            flat->SetValues(i, 20);
        }
        c.EnableRedraw();
        c.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&c));
    }
    TQVStaticCurve *operator->() { return Chart.get(); }

    // Pixel of a point index and value through the last drawing.
    QPoint At(int index, double value)
    {
        int x = 0, y = 0;
        Chart->PointIndexToPixelX(index, Chart->LastCoordRect(), x);
        Chart->ValueToPixelY(Chart->LastCoordRect(), static_cast<float>(value), y);
        return {x, y};
    }
    void Press(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mousePress(Chart.get(), b, {}, p); }
    void Release(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseRelease(Chart.get(), b, {}, p); }
    void MoveTo(QPoint p) { QTest::mouseMove(Chart.get(), p); }
    void Drag(QPoint from, QPoint to)
    {
        Press(from);
        MoveTo((from + to) / 2);
        MoveTo(to);
        Release(to);
    }
};

} // namespace

TEST(ChartMouse, ZoomClickDragAndRestore)
{
    TMouseChart c;
    c->SetCurveOperationMode(ecomZoom);
    int zooms = 0, restores = 0;
    c->OnZoom = [&](TQVStaticCurve *) { ++zooms; };
    c->OnRestoreView = [&](TQVStaticCurve *) { ++restores; };

    QPoint p = c.At(50, 50);
    c.Press(p);
    c.Release(p);
    EXPECT_EQ(zooms, 0);
    EXPECT_FALSE(c->Zoomed());
    EXPECT_EQ(c->VisibleXTo(), 100);

    // Dragged from (20, 70) down to (60, 30): the view becomes that box.
    c.Press(c.At(20, 70));
    c.MoveTo(c.At(40, 50));
    EXPECT_TRUE(c->Overlay().ZoomBox);
    c.MoveTo(c.At(60, 30));
    c.Release(c.At(60, 30));
    EXPECT_EQ(zooms, 1);
    EXPECT_TRUE(c->Zoomed());
    EXPECT_FALSE(c->Overlay().ZoomBox);
    EXPECT_EQ(c->VisibleXFrom(), 20);
    EXPECT_EQ(c->VisibleXTo(), 60);
    EXPECT_NEAR(c->VisibleYMin(), 30, 0.5);
    EXPECT_NEAR(c->VisibleYMax(), 70, 0.5);

    // A drag out of the area is clamped to its edge.
    QPoint outside = c.At(60, 30) + QPoint(200, 200);
    c.Press(c.At(40, 50));
    c.MoveTo(outside);
    c.Release(outside);
    EXPECT_EQ(c->VisibleXTo(), 60);
    EXPECT_NEAR(c->VisibleYMin(), 30, 0.5);

    c.Press(c.At(50, 50), Qt::RightButton);
    c.Release(c.At(50, 50), Qt::RightButton);
    EXPECT_EQ(restores, 1);
    EXPECT_FALSE(c->Zoomed());
    EXPECT_EQ(c->VisibleXFrom(), 0);
    EXPECT_EQ(c->VisibleXTo(), 100);
    EXPECT_FLOAT_EQ(c->VisibleYMax(), 100);
}

TEST(ChartMouse, PanOnlyWhenZoomedAndStopsAtTheData)
{
    TMouseChart c;
    c->SetCurveOperationMode(ecomPan);
    EXPECT_EQ(c->cursor().shape(), Qt::SizeAllCursor);
    c.Drag(c.At(50, 50), c.At(30, 40));
    EXPECT_EQ(c->VisibleXFrom(), 0);   // not zoomed: nothing moves
    EXPECT_EQ(c->DragState(), edsNone);

    c->SetCurveOperationMode(ecomZoom);
    c.Drag(c.At(40, 60), c.At(60, 40));
    ASSERT_TRUE(c->Zoomed());
    c->SetCurveOperationMode(ecomPan);

    // A small drag left shows later points, by the dragged amount.
    c.Drag(c.At(50, 50), c.At(45, 50));
    EXPECT_EQ(c->VisibleXFrom(), 45);
    EXPECT_EQ(c->VisibleXTo(), 65);

    // Far drags stop at the first and last point and at the value range:
    // each drag moves the view by half its size.
    const TQVRect a = c->LastCoordRect();
    QPoint lowLeft(a.Left + a.Width() / 4, a.Top + a.Height() * 3 / 4);
    QPoint highRight(a.Left + a.Width() * 3 / 4, a.Top + a.Height() / 4);
    for (int k = 0; k < 8; ++k)
        c.Drag(lowLeft, highRight);   // right and up: earlier points, lower values
    EXPECT_EQ(c->VisibleXFrom(), 0);
    EXPECT_EQ(c->VisibleXTo(), 20);
    EXPECT_NEAR(c->VisibleYMin(), 0, 1e-4);
    EXPECT_NEAR(c->VisibleYMax(), 20, 1e-3);
    for (int k = 0; k < 12; ++k)
        c.Drag(highRight, lowLeft);
    EXPECT_EQ(c->VisibleXTo(), 100);
    EXPECT_EQ(c->VisibleXFrom(), 80);
    EXPECT_NEAR(c->VisibleYMax(), 100, 1e-3);
    EXPECT_NEAR(c->VisibleYMin(), 80, 1e-3);
    EXPECT_TRUE(c->Zoomed());
}

TEST(ChartMouse, CurvePickAndPointDrag)
{
    TMouseChart c;
    c->SetCurveOperationMode(ecomCurveOper);
    TQVCurve *ramp = c->Curves().Items(0);
    int selectChanges = 0, changes = 0;
    c->OnCurveSelectChange = [&](TQVStaticCurve *) { ++selectChanges; };
    bool allow = true;
    c->OnCurveDataChangeByMouse = [&](TQVStaticCurve *, int, int, int curve, int point, double old,
                                      double &value, bool &ok) {
        ++changes;
        EXPECT_EQ(curve, 0);
        EXPECT_DOUBLE_EQ(old, ramp->Values(point));
        ok = allow;
        value = std::round(value);
    };

    // 2 % of the range away: not picked.
    c.Press(c.At(50, 52));
    c.Release(c.At(50, 52));
    EXPECT_EQ(c->Curves().SelectedIndex(), -1);

    // The first press selects; dragging then changes nothing.
    c.Drag(c.At(50, 50), c.At(50, 80));
    EXPECT_EQ(c->Curves().SelectedIndex(), 0);
    EXPECT_GE(selectChanges, 1);
    EXPECT_EQ(changes, 0);
    EXPECT_DOUBLE_EQ(ramp->Values(50), 50);

    // The second press on the selected curve drags its point.
    c.Drag(c.At(50, 50), c.At(50, 80));
    EXPECT_GE(changes, 1);
    EXPECT_NEAR(ramp->Values(50), 80, 1);
    EXPECT_EQ(c->Curves().SelectedIndex(), 0);

    // A press on another curve while one is selected only selects it.
    TQVCurve *flat = c->Curves().Items(1);
    const int before = changes;
    c.Drag(c.At(30, 20), c.At(30, 60));
    EXPECT_EQ(c->Curves().SelectedIndex(), 1);
    EXPECT_EQ(changes, before);
    EXPECT_DOUBLE_EQ(flat->Values(30), 20);
    c.Press(c.At(50, ramp->Values(50)));   // back to the ramp, no drag
    c.Release(c.At(50, ramp->Values(50)));
    ASSERT_EQ(c->Curves().SelectedIndex(), 0);

    // A refusing handler keeps the data.
    allow = false;
    c.Drag(c.At(50, ramp->Values(50)), c.At(50, 10));
    EXPECT_NEAR(ramp->Values(50), 80, 1);

    // A handler that throws lets the mouse value through.
    c->OnCurveDataChangeByMouse = [&](TQVStaticCurve *, int, int, int, int, double, double &v, bool &ok) {
        v = 0;
        ok = false;
        throw std::runtime_error("handler");
    };
    c.Drag(c.At(60, 60), c.At(60, 70));
    EXPECT_NEAR(ramp->Values(60), 70, 1);

    // Not editable: selected, but the data stays.
    ramp->MouseEditable = false;
    c.Drag(c.At(70, 70), c.At(70, 90));
    EXPECT_DOUBLE_EQ(ramp->Values(70), 70);

    // The right button deselects.
    c.Press(c.At(10, 50), Qt::RightButton);
    EXPECT_EQ(c->Curves().SelectedIndex(), -1);
}

TEST(ChartMouse, GuideLinesFollowUnlessLocked)
{
    TMouseChart c;
    c->SetCurveOperationMode(ecomGuideLineOper);
    TQVSCVerGuideLine *locked = c->GuideLines().AddVerGuideLine(30);
    TQVSCVerGuideLine *free = c->GuideLines().AddVerGuideLine(60);
    free->SetLocked(false);
    int moving = 0, moved = -1;
    c->OnVerGuideLineMoving = [&](TQVStaticCurve *, int idx, int old, int now, bool &accept) {
        ++moving;
        EXPECT_EQ(idx, 1);
        EXPECT_NE(old, now);
        accept = now <= 80;   // a window may keep a line within bounds
    };
    c->OnVerGuideLineMoved = [&](TQVStaticCurve *, int idx, int now) {
        EXPECT_EQ(idx, 1);
        moved = now;
    };

    c.Drag(c.At(30, 50), c.At(40, 50));
    EXPECT_EQ(locked->PointIndex, 30);
    EXPECT_EQ(moving, 0);

    c.Press(c.At(60, 50));
    EXPECT_EQ(c->DragState(), edsGuideLine);
    EXPECT_TRUE(free->Selected);
    c.MoveTo(c.At(75, 50));
    EXPECT_EQ(free->PointIndex, 75);
    c.MoveTo(c.At(90, 50));   // refused by the handler
    EXPECT_EQ(free->PointIndex, 75);
    c.Release(c.At(90, 50));
    EXPECT_EQ(moved, 75);
    EXPECT_FALSE(free->Selected);
    EXPECT_GE(moving, 2);

    // A horizontal line is picked within a few pixels of its value.
    TQVSCHorGuideLine *h = c->GuideLines().AddHorGuideLine(40);
    h->SetLocked(false);
    double movedTo = 0;
    c->OnHorGuideLineMoved = [&](TQVStaticCurve *, int, double v) { movedTo = v; };
    c.Drag(c.At(10, 40) + QPoint(0, 2), c.At(10, 70));
    EXPECT_NEAR(h->Value, 70, 0.5);
    EXPECT_DOUBLE_EQ(movedTo, h->Value);

    // A refused step leaves the line; the release still reports where it is.
    const double at70 = h->Value;
    c->OnHorGuideLineMoving = [&](TQVStaticCurve *, int idx, double old, double now, bool &accept) {
        EXPECT_EQ(idx, 0);
        EXPECT_DOUBLE_EQ(old, at70);
        accept = now < 75;
    };
    movedTo = 0;
    c.Drag(c.At(10, 70), c.At(10, 90));
    EXPECT_DOUBLE_EQ(h->Value, at70);
    EXPECT_DOUBLE_EQ(movedTo, at70);
}

TEST(ChartMouse, VerticalGuideLineOnADenseCurveIsPickedNearby)
{
    // 65,535 points over some 500 pixels: about 130 points per pixel, so
    // the mouse almost never lands on a line's own point index.
    TMouseChart c(65535);
    c->SetCurveOperationMode(ecomGuideLineOper);
    TQVSCVerGuideLine *line = c->GuideLines().AddVerGuideLine(30000);
    line->SetLocked(false);
    QPoint at = c.At(30000, 50);
    for (int dx : {2, -3, 4}) {
        c.Press(at + QPoint(dx, 0));
        EXPECT_EQ(c->DragState(), edsGuideLine) << dx;
        c.Release(at + QPoint(dx, 0));
    }
    c.Press(at + QPoint(8, 0));   // too far
    EXPECT_EQ(c->DragState(), edsNone);
    c.Release(at + QPoint(8, 0));

    // Two lines close together: the nearer one is taken.
    TQVSCVerGuideLine *next = c->GuideLines().AddVerGuideLine(30000 + 3 * 130);
    next->SetLocked(false);
    c.Drag(c.At(next->PointIndex, 50) + QPoint(-1, 0), c.At(40000, 50));
    EXPECT_EQ(line->PointIndex, 30000);
    EXPECT_NEAR(next->PointIndex, 40000, 200);
}

TEST(ChartMouse, TraceFiresSeeksAndPaintsOverTheKeptImage)
{
    TMouseChart c;
    c->MouseTrace = true;
    c->MouseCursorValueHint = true;
    int drawn = 0;
    c->OnBeforePaintCoord = [&](TQVStaticCurve *, qv::ICanvas &, bool) { ++drawn; };
    std::vector<int> seenCurves;
    int seenPoint = -1;
    c->OnCurveValueSeek = [&](TQVStaticCurve *, int, int, int curve, int point, float value, QString &text) {
        seenCurves.push_back(curve);
        EXPECT_EQ(point, 40);
        text = QStringLiteral("%1 °C").arg(value, 0, 'f', 1);
    };
    c->OnCurvePointSeek = [&](TQVStaticCurve *, int, int, int point, QString &text) {
        seenPoint = point;
        text = QStringLiteral("00:00:40");
    };
    c->Curves().Items(1)->Traceable = false;
    TQVCurve *third = c->Curves().Add();   // values 0: below a zoomed-in view later
    third->LineStyle().SetColor(0);

    c.MoveTo(c.At(40, 70));
    EXPECT_EQ(drawn, 0);   // the move did not draw the chart again
    EXPECT_EQ(seenCurves, (std::vector<int>{0, 2}));   // also without ShowTraceValue
    EXPECT_EQ(seenPoint, 40);
    const TQVChartOverlay &o = c->Overlay();
    ASSERT_TRUE(o.Trace);
    EXPECT_EQ(o.TraceX, c.At(40, 0).x());
    ASSERT_EQ(o.Marks.size(), 2u);
    EXPECT_EQ(o.Marks[0].Y, c.At(40, 40).y());
    EXPECT_EQ(o.Marks[0].Text, "40.0 °C");
    EXPECT_EQ(o.PointText, "00:00:40");
    ASSERT_TRUE(o.Hint);
    EXPECT_NEAR(QLocale::system().toDouble(o.HintText), 70, 0.5);
    EXPECT_EQ(o.HintText.size(), 5);   // "%.2f"

    // What shows: the kept image with the hint box over it.
    QImage shot = c->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QPoint box = c.At(40, 70) + QPoint(9, -8);
    EXPECT_TRUE(Is(shot, box.x(), box.y(), RGBToColor(255, 255, 225)));
    EXPECT_TRUE(Is(shot, c.At(40, 0).x(), c->LastCoordRect().Top - 3, 0));   // trace mark, black

    // Outside the drawn range: no trace, and the seeks stay quiet.
    c->SetDrawCurveTo(30);
    seenCurves.clear();
    drawn = 0;
    c.MoveTo(c.At(41, 70));   // a move to the same place would not arrive
    EXPECT_FALSE(c->Overlay().Trace);
    EXPECT_TRUE(seenCurves.empty());
    EXPECT_TRUE(c->Overlay().Hint);

    // A redraw clears the marks; leaving the chart too.
    c->OnCurveValueSeek = nullptr;
    c->Redraw();
    EXPECT_TRUE(c->Overlay().Empty());
    c.MoveTo(c.At(20, 70));
    EXPECT_FALSE(c->Overlay().Empty());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(c.Chart.get(), &leave);
    EXPECT_TRUE(c->Overlay().Empty());
}

TEST(ChartMouse, ValueHintTakesItsTextFromTheEvent)
{
    TMouseChart c;
    c->MouseCursorValueHint = true;
    float asked = -1;
    QString answer = QStringLiteral("65.0 °C");
    c->OnRequestMouseValueMark = [&](TQVStaticCurve *, float v, QString &text) {
        asked = v;
        EXPECT_EQ(text, qv::FormatFixedLocal(v, 2));   // the default comes in
        text = answer;
    };
    c.MoveTo(c.At(30, 65));
    EXPECT_NEAR(asked, 65, 0.5);
    ASSERT_TRUE(c->Overlay().Hint);
    EXPECT_EQ(c->Overlay().HintText, answer);
    EXPECT_EQ(c->Overlay().HintX, c.At(30, 0).x());   // at the point's pixel, at the mouse row
    EXPECT_EQ(c->Overlay().HintY, c.At(30, 65).y());
    EXPECT_FALSE(c->Overlay().Trace);   // MouseTrace is off

    // An empty text: no box at all.
    answer.clear();
    c.MoveTo(c.At(31, 65));
    EXPECT_FALSE(c->Overlay().Hint);
    QImage shot = c->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QPoint box = c.At(31, 65) + QPoint(7, -7);
    EXPECT_FALSE(Is(shot, box.x(), box.y(), RGBToColor(255, 255, 225)));

    // Outside the coordinate area: no hint either.
    answer = QStringLiteral("x");
    c.MoveTo(QPoint(2, 2));
    EXPECT_FALSE(c->Overlay().Hint);
}

TEST(ChartMouse, MovesRepaintOnlyTheMarksAndLeaveNoTrail)
{
    TMouseChart c;
    c->MouseTrace = true;
    c->ShowCrossLine = true;
    c->ShowTraceValue = true;
    c->MouseCursorValueHint = true;
    c->OnCurvePointSeek = [](TQVStaticCurve *, int, int, int i, QString &t) { t = QString::number(i); };
    int drawn = 0;
    c->OnBeforePaintCoord = [&](TQVStaticCurve *, qv::ICanvas &, bool) { ++drawn; };
    auto onScreen = [&] {
        // What the window shows, as the moves left it.
        QPixmap shown = c->screen()->grabWindow(c->winId());
        return shown.toImage().convertToFormat(QImage::Format_RGB32).copy(c->rect());
    };
    for (int i : {30, 33, 70, 10})
        c.MoveTo(c.At(i, 40 + i / 3));
    EXPECT_EQ(drawn, 0);
    QImage afterMoves = onScreen();
    QImage fresh = c->grab().toImage().convertToFormat(QImage::Format_RGB32);   // draws everything anew
    EXPECT_GE(drawn, 1);
    ASSERT_EQ(afterMoves.size(), fresh.size());
    EXPECT_TRUE(afterMoves == fresh);

    // Leaving clears the marks on the screen too.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(c.Chart.get(), &leave);
    c->OnCurvePointSeek = nullptr;
    c->MouseTrace = false;
    c->MouseCursorValueHint = false;
    EXPECT_TRUE(onScreen() == c->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

TEST(ChartMouse, ClicksAndADisabledChart)
{
    TMouseChart c;
    int clicks = 0, coordClicks = 0, point = -1;
    double cursorValue = 0;
    float value = 0;
    c->OnClick = [&](TQVStaticCurve *s) {
        ++clicks;
        int i = 0;
        s->GetCursorPointValue(i, cursorValue);   // the event's point
    };
    c->OnCurveCoordClick = [&](TQVStaticCurve *, int, int, int i, float v) {
        ++coordClicks;
        point = i;
        value = v;
    };
    QTest::mouseClick(c.Chart.get(), Qt::LeftButton, {}, c.At(25, 60));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(coordClicks, 1);
    EXPECT_EQ(point, 25);
    EXPECT_NEAR(value, 60, 0.5);
    EXPECT_NEAR(cursorValue, 60, 0.5);
    QTest::mouseClick(c.Chart.get(), Qt::RightButton, {}, c.At(25, 60));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(coordClicks, 2);
    QTest::mouseClick(c.Chart.get(), Qt::LeftButton, {}, QPoint(3, 3));   // outside the area
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(coordClicks, 2);

    // The monitor creates its chart disabled: the mouse does nothing.
    c->setEnabled(false);
    c->MouseTrace = true;
    c->SetCurveOperationMode(ecomZoom);
    c.Drag(c.At(20, 70), c.At(60, 30));
    QTest::mouseClick(c.Chart.get(), Qt::LeftButton, {}, c.At(25, 60));
    EXPECT_FALSE(c->Zoomed());
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(coordClicks, 2);
    EXPECT_TRUE(c->Overlay().Empty());
}

TEST(ChartMouse, Screenshots)
{
    TMouseChart c;
    c->CoordStyle().XAxisStyle().SetAxisMarkStr(QStringLiteral("时间(s)"));
    c->CoordStyle().YAxisStyle().SetAxisMarkStr(QStringLiteral("温度(°C)"));
    c->CoordStyle().SetSpaceRight(24);
    c->MouseTrace = true;
    c->ShowCrossLine = true;
    c->ShowTraceValue = true;
    c->CrossLineColor = RGBToColor(90, 90, 90);
    c->MouseCursorValueHint = true;
    c->OnCurvePointSeek = [](TQVStaticCurve *, int, int, int i, QString &t) {
        t = QStringLiteral("%1 s").arg(i);
    };
    const auto shot = [&c](const char *name) {
        const QImage img = c->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(img.save(ArtifactDir() + "/" + name));
        return img;
    };
    c.MoveTo(c.At(62, 47));
    QImage img = shot("chart_trace.png");
    EXPECT_EQ(img.pixel(c.At(62, 85)), Rgb(c->CrossLineColor));   // the cross line where no curve runs
    c->SetCurveOperationMode(ecomZoom);
    c.Press(c.At(20, 80));
    c.MoveTo(c.At(55, 15));
    img = shot("chart_zoom_box.png");
    int blue = 0;   // the dotted top edge of the box
    for (int x = c.At(20, 80).x(); x <= c.At(55, 80).x(); ++x)
        blue += img.pixel(x, c.At(20, 80).y()) == qRgb(0, 0, 255);
    EXPECT_GT(blue, 10);
    c.Release(c.At(55, 15));
    img = shot("chart_zoomed.png");
    ASSERT_TRUE(c->Zoomed());
    EXPECT_EQ(img.pixel(c.At(40, 40)), Rgb(Red));   // the ramp, now wider
}
