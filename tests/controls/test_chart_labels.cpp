// Axis labels lie wholly inside the chart and apart from each other,
// whatever the fonts and the resolution.
#include "chart_texts.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// One curve sampled every period seconds, marked in whole seconds, every
// mark in one font, with a guide line at guideValue and one on the Y axis.
void MarkedRun(TQVStaticCurve &chart, const QString &font, int size, const QString &xCaption,
               const std::vector<float> &values, double period, double guideValue)
{
    chart.DisableRedraw();
    const int n = static_cast<int>(values.size());
    chart.SetCurvePoints(n);
    TQVSCCoordStyle &cs = chart.CoordStyle();
    cs.HorGridStyle().SetGridResMode(egrmEquallyDivide);
    cs.HorGridStyle().SetGridRes(10);
    cs.VerGridStyle().SetGridResMode(egrmEquallyDivide);
    cs.VerGridStyle().SetGridRes(10);
    cs.XAxisStyle().SetAxisMarkStr(xCaption);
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
        c->SetValues(i, values[static_cast<size_t>(i)]);
    chart.SetAutoAdjustCoordField(true);
    chart.OnRequestVerGridMark = [period](TQVStaticCurve *, int i, QString &mark) {
        mark = QString::number(std::lround(i * period)) + QLatin1Char('"');
    };
    gl.AddHorGuideLine(guideValue);
    gl.AddVerGuideLine(0);
    chart.OnRequestVerGuideLineMark = [period](TQVStaticCurve *, int, int i, QString &mark) {
        mark = QString::number(std::lround(i * period)) + QLatin1Char('"');
    };
    chart.EnableRedraw();
}

// 890 points at 0.1 s with a dip to the logger's "no sensor" value, a guide
// line on the axis minimum.
void NegativeLongRecording(TQVStaticCurve &chart, const QString &font, int size)
{
    std::vector<float> values(890);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = i < 400 ? 25 + 0.4f * static_cast<float>(i) : -3276.7f;
    MarkedRun(chart, font, size, QStringLiteral("秒"), values, 0.1, -3400);
}

// A 20 s laminator run at 0.5 s from room temperature, captioned in English,
// with a guide line on the axis minimum: both guide marks are narrower than
// the captions' distance from the plot.
void ShortRunFromZero(TQVStaticCurve &chart, const QString &font, int size)
{
    std::vector<float> values(41);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = 25 + 120 * static_cast<float>(std::sin(3.14159 * static_cast<double>(i) / 40));
    MarkedRun(chart, font, size, QStringLiteral("s"), values, 0.5, 0);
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

// A guide line on an axis puts its mark beside the axis arrow and caption,
// never over the arrow and never touching the caption.
TEST(ChartLabels, GuideMarksKeepClearOfTheAxisArrowsAndCaptions)
{
    struct Case {
        const char *name;
        void (*fill)(TQVStaticCurve &, const QString &, int);
        const char *font;
        int size, dpi, w, h;
    };
    const Case cases[] = {
        {"20 s from 0", ShortRunFromZero, "Arial", 9, 96, 1000, 500},
        {"20 s from 0", ShortRunFromZero, "SimSun", 9, 96, 556, 317},
        {"20 s from 0", ShortRunFromZero, "Arial", 9, 288, 2224, 1268},
        {"89 s down to -3276.7", NegativeLongRecording, "Arial", 9, 96, 1000, 500},
        {"89 s down to -3276.7", NegativeLongRecording, "SimSun", 9, 96, 556, 317},
    };
    int shot = 0;
    for (const Case &k : cases) {
        const QString name = QStringLiteral("%1, %2 %3 pt at %4 dpi")
                                 .arg(QString::fromUtf8(k.name), QString::fromUtf8(k.font))
                                 .arg(k.size)
                                 .arg(k.dpi);
        TQVStaticCurve chart;
        k.fill(chart, QString::fromUtf8(k.font), k.size);
        QImage picture;
        std::vector<QRect> arrows;
        const std::vector<TDrawnText> texts = DrawnTexts(chart, k.dpi, k.w, k.h, &picture, &arrows);
        picture.save(ArtifactDir() + QStringLiteral("/chart_guide_marks_%1.png").arg(++shot));
        ASSERT_EQ(arrows.size(), 2u) << qPrintable(name);
        for (const TDrawnText &t : texts)
            for (const QRect &a : arrows)
                EXPECT_FALSE(t.Box.intersects(a)) << qPrintable(name + ": " + t.Text + " over an axis arrow");
        std::vector<TDrawnText> widened = texts;
        for (TDrawnText &t : widened)
            t.Box.adjust(-1, 0, 1, 0);
        const QStringList touching = OverlappingTexts(widened);
        EXPECT_TRUE(touching.isEmpty()) << qPrintable(name + ": " + touching.join(", "));
    }
}
