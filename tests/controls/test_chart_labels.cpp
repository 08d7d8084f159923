// Axis labels lie wholly inside the chart and apart from each other,
// whatever the fonts and the resolution.
#include "chart_texts.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// 890 points at 0.1 s marked in whole seconds, with a dip to the logger's
// "no sensor" value, a guide line on the axis minimum and one on the Y axis.
void NegativeLongRecording(TQVStaticCurve &chart, const QString &font, int size)
{
    chart.DisableRedraw();
    const int n = 890;
    chart.SetCurvePoints(n);
    TQVSCCoordStyle &cs = chart.CoordStyle();
    cs.HorGridStyle().SetGridResMode(egrmEquallyDivide);
    cs.HorGridStyle().SetGridRes(10);
    cs.VerGridStyle().SetGridResMode(egrmEquallyDivide);
    cs.VerGridStyle().SetGridRes(10);
    cs.XAxisStyle().SetAxisMarkStr(QStringLiteral("秒"));
    cs.YAxisStyle().SetAxisMarkStr(QStringLiteral("°C"));
    TQVSCGuideLines &gl = chart.GuideLines();
    for (TQVFont *f : {&cs.HorGridStyle().GridMarkFont(), &cs.VerGridStyle().GridMarkFont(),
                       &cs.XAxisStyle().AxisMarkFont(), &cs.YAxisStyle().AxisMarkFont(),
                       &gl.HorGuideLineMarkFont(), &gl.VerGuideLineMarkFont()}) {
        f->SetName(font);
        f->SetSize(size);
    }
    TQVCurve *c = chart.Curves().Add();
    for (int i = 0; i < n; ++i)
        c->SetValues(i, i < 400 ? 25 + 0.4f * i : -3276.7f);
    chart.SetAutoAdjustCoordField(true);
    chart.OnRequestVerGridMark = [](TQVStaticCurve *, int i, QString &mark) {
        mark = QString::number(std::lround(i * 0.1)) + QLatin1Char('"');
    };
    gl.AddHorGuideLine(-3400);
    gl.AddVerGuideLine(0);
    chart.OnRequestVerGuideLineMark = [](TQVStaticCurve *, int, int i, QString &mark) {
        mark = QString::number(std::lround(i * 0.1)) + QLatin1Char('"');
    };
    chart.EnableRedraw();
}

// A value mark with "." for the system's decimal separator.
QString Dot(QString s)
{
    return s.replace(QLocale::system().decimalPoint(), QLatin1String("."));
}

bool IsNumber(const QString &s)
{
    bool ok = false;
    Dot(s).toDouble(&ok);
    return ok;
}

} // namespace

TEST(ChartLabels, InsideTheChartAndApartWhateverTheFonts)
{
    struct Case {
        const char *font;
        int size, dpi, w, h;
    };
    const Case cases[] = {
        {"Arial", 9, 96, 1000, 500},
        {"SimSun", 9, 96, 556, 317},   // the report's picture
        {"新宋体", 12, 96, 800, 400},
        {"Liberation Serif", 16, 96, 700, 420},
        {"Arial", 9, 288, 2224, 1268},   // the report's picture in the PDF
    };
    int shot = 0;
    for (const Case &k : cases) {
        const QString name = QStringLiteral("%1 %2 pt at %3 dpi").arg(QString::fromUtf8(k.font)).arg(k.size).arg(k.dpi);
        TQVStaticCurve chart;
        NegativeLongRecording(chart, QString::fromUtf8(k.font), k.size);
        QImage picture;
        const std::vector<TDrawnText> texts = DrawnTexts(chart, k.dpi, k.w, k.h, &picture);
        picture.save(ArtifactDir() + QStringLiteral("/chart_labels_%1.png").arg(++shot));
        ASSERT_EQ(chart.CoordYMin(), -3400) << qPrintable(name);

        QStringList values;
        std::vector<QRect> seconds;
        for (const TDrawnText &t : texts) {
            EXPECT_TRUE(QRect(0, 0, k.w, k.h).contains(t.Box)) << qPrintable(name + ": " + t.Text);
            if (IsNumber(t.Text) && t.Box.right() < k.w / 2)   // left of the plot
                values << Dot(t.Text);
            else if (t.Text.endsWith('"'))
                seconds.push_back(t.Box);
        }
        EXPECT_EQ(OverlappingTexts(texts), QStringList()) << qPrintable(name);
        ASSERT_FALSE(values.isEmpty()) << qPrintable(name);
        EXPECT_EQ(values.front(), "-3240.0") << qPrintable(name + ": " + values.join(" "));
        EXPECT_TRUE(values.contains("-1440.0")) << qPrintable(name);
        EXPECT_TRUE(values.contains("0.0")) << qPrintable(name);
        // Marks side by side keep a gap, also the last ones of the recording.
        std::sort(seconds.begin(), seconds.end(), [](const QRect &a, const QRect &b) { return a.left() < b.left(); });
        ASSERT_GE(seconds.size(), 8u) << qPrintable(name);
        for (size_t i = 1; i < seconds.size(); ++i) {
            if (seconds[i].top() == seconds[i - 1].top()) {
                EXPECT_GT(seconds[i].left(), seconds[i - 1].right() + 1) << qPrintable(name) << " " << i;
            }
        }
    }
}
