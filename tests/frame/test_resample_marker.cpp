/*
 * Tests curve resampling onto the first curve's period and the sensor-marker helpers. A ramp
 * helper builds curves; each resample check traces how the second curve is thinned, interpolated,
 * held past its end and padded with zeros, and how Count keeps a curve's own length on the common
 * grid. Refused inputs must leave both outputs at their default value. The marker tests derive
 * labels from channel definitions, clamp the marker centre into a picture rectangle, draw into a
 * QImage and check single pixels, and load pictures from missing, broken and valid files.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "frame/hv_common_marker.h"
#include "frame/hv_common_resample.h"

namespace {

// A ramp of n values start + step * i at the given period, e.g. Curve(1, 4, 0, 1) gives 0, 1, 2,
// 3; Count is left unset.
TExchangeData Curve(float period, int n, float start, float step)
{
    TExchangeData d;
    d.Period = period;
    for (int i = 0; i < n; ++i)
        d.Values.append(start + step * i);
    return d;
}

} // namespace

// Mode 0 keeps A's 1 s period, so B's 0.5 s samples are taken every second one: 100, 102, ... 118,
// i.e. 100 + 2k.
TEST(Resample, HalfPeriodCurveIsThinnedToTheFirstPeriod)
{
    TExchangeData a = Curve(1, 10, 0, 1);
    TExchangeData b = Curve(0.5f, 20, 100, 1);   // same duration, twice the samples
    TExchangeData outA, outB;
    ASSERT_TRUE(ResampleExchangeData(a, b, outA, 0, outB));
    EXPECT_EQ(outA.Period, 1);
    EXPECT_EQ(outA.Values, a.Values);
    EXPECT_EQ(outA.Count, 10);
    EXPECT_EQ(outB.Period, 1);
    ASSERT_EQ(outB.Values.size(), 10);
    EXPECT_EQ(outB.Count, 10);
    for (int k = 0; k < 10; ++k)
        EXPECT_FLOAT_EQ(outB.Values[k], 100 + 2 * k) << k;
}

TEST(Resample, LongerPeriodIsInterpolatedAndShortCurvesPadded)
{
    // B has samples at 0, 2, ... 10 s with values 0 to 50, resampled to 1 s: index 1 falls between
    // 0 and 10, index 10 is B's last sample, index 11 lies past it and holds 50. Count is 6 * 2 /
    // 1 = 12, and the rest up to A's 20 values is zero.
    TExchangeData a = Curve(1, 20, 0, 0);
    TExchangeData b = Curve(2, 6, 0, 10);        // 12 s against A's 20 s
    TExchangeData outA, outB;
    ASSERT_TRUE(ResampleExchangeData(a, b, outA, 0, outB));
    ASSERT_EQ(outB.Values.size(), 20);
    EXPECT_FLOAT_EQ(outB.Values[1], 5);          // halfway between 0 and 10
    EXPECT_FLOAT_EQ(outB.Values[10], 50);        // the last sample, held
    EXPECT_FLOAT_EQ(outB.Values[11], 50);
    EXPECT_EQ(outB.Count, 12);
    for (int k = 12; k < 20; ++k)
        EXPECT_EQ(outB.Values[k], 0) << k;

    // A shorter than B: A is padded with zeros, Count stays its own length.
    ASSERT_TRUE(ResampleExchangeData(Curve(1, 6, 1, 0), Curve(1, 9, 1, 0), outA, 0, outB));
    EXPECT_EQ(outA.Values.size(), 9);
    EXPECT_EQ(outA.Count, 6);
    EXPECT_EQ(outA.Values[8], 0);
}

// Five samples are accepted and four refused on either side; a period of zero or below and mode 1
// are refused too. The outputs held the accepted call's results, so the equality checks show that
// a refusal resets them.
TEST(Resample, RefusesShortCurvesBadPeriodsAndUnknownModes)
{
    TExchangeData good = Curve(1, 10, 0, 1);
    TExchangeData outA = good, outB = good;
    EXPECT_TRUE(ResampleExchangeData(Curve(1, 5, 0, 1), Curve(1, 5, 0, 1), outA, 0, outB));
    EXPECT_FALSE(ResampleExchangeData(Curve(1, 4, 0, 1), good, outA, 0, outB));
    EXPECT_FALSE(ResampleExchangeData(good, Curve(1, 4, 0, 1), outA, 0, outB));
    EXPECT_FALSE(ResampleExchangeData(Curve(0, 10, 0, 1), good, outA, 0, outB));
    EXPECT_FALSE(ResampleExchangeData(good, Curve(-1, 10, 0, 1), outA, 0, outB));
    EXPECT_FALSE(ResampleExchangeData(good, good, outA, 1, outB));
    EXPECT_EQ(outA, TExchangeData{});
    EXPECT_EQ(outB, TExchangeData{});
    // A tiny period against a long curve would ask for an absurd length.
    EXPECT_FALSE(ResampleExchangeData(Curve(1e-9f, 10, 0, 1), Curve(1000, 10, 0, 1), outA, 0, outB));
}

// POSZ 1 gives a "B" prefix and 0 an "S" prefix before the ID, 2 gives no label; channel ID,
// colour and X are copied. Laminator and reflow labels are the bare ID, also for 256.
TEST(SensorMarker, ParamsFromChannelDefinitions)
{
    TWSChannelDef ws;
    ws.ID = 3;
    ws.POSZ = 1;
    ws.Color = 0x00FF00;
    ws.POSX = 0.25f;
    TSensorParam p = WSChannelToSensorParam(ws);
    EXPECT_EQ(p.Label, QStringLiteral("B3"));
    EXPECT_EQ(p.ChannelId, 3);
    EXPECT_EQ(p.Color, 0x00FF00u);
    EXPECT_EQ(p.X, 0.25f);
    ws.POSZ = 0;
    EXPECT_EQ(WSChannelToSensorParam(ws).Label, QStringLiteral("S3"));
    ws.POSZ = 2;
    EXPECT_TRUE(WSChannelToSensorParam(ws).Label.isEmpty());
    TLMChannelDef lm;
    lm.ID = 12;
    EXPECT_EQ(LMChannelToSensorParam(lm).Label, QStringLiteral("12"));
    TROChannelDef ro;
    ro.ID = 256;
    EXPECT_EQ(ROChannelToSensorParam(ro).Label, QStringLiteral("256"));
}

// The picture runs 10 to 110 across and 20 to 220 down, and the marker is 16 pixels square around
// its centre. X 1.5 clamps to the right edge 110, giving 102 to 118; Y -0.5 clamps to the top 20,
// giving 12 to 28. At 0.5, 0.5 the centre is (60, 120). Only the centre is clamped, so the box may
// reach past the picture; a zero-width picture is refused.
TEST(SensorMarker, RectClampsIntoThePicture)
{
    TRect picture{10, 20, 110, 220};
    TRect m;
    ASSERT_TRUE(SensorMarkerRect(picture, m, 1.5f, -0.5f));
    EXPECT_EQ(m, (TRect{102, 12, 118, 28}));    // centre at the right edge, top edge
    ASSERT_TRUE(SensorMarkerRect(picture, m, 0.5f, 0.5f));
    EXPECT_EQ(m, (TRect{52, 112, 68, 128}));
    EXPECT_FALSE(SensorMarkerRect({0, 0, 0, 10}, m, 0.5f, 0.5f));
}

// The centre clamps to (100, 40), so the box spans 92 to 108 across and 32 to 48 down and the
// image cuts it at column 99. Column 92 is its frame, column 93 its fill, column 91 the untouched
// background.
TEST(SensorMarker, DrawsTheBoxInTheChannelColour)
{
    QImage image(100, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        ClearCanvasArea(painter, 100, 80);
        TSensorParam p;
        p.Label = QStringLiteral("7");
        p.Color = RGBToColor(255, 0, 0);
        p.X = 1.5f;   // clamped to the right edge
        p.Y = 0.5f;
        DrawSensorMarker(painter, {0, 0, 100, 80}, p);
    }
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));     // the frame of the cleared area
    EXPECT_EQ(image.pixelColor(50, 40), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(93, 34), QColor(Qt::red));     // fill, left of the label
    EXPECT_EQ(image.pixelColor(92, 40), QColor(Qt::black));   // the marker's left frame
    EXPECT_EQ(image.pixelColor(91, 40), QColor(Qt::white));
    // Counted over the visible inside of the box, rows 33 to 46 and columns 94 to 99, with gray
    // below 60 counted as dark.
    int dark = 0;   // the label: dark pixels inside the box
    for (int y = 33; y < 47; ++y)
        for (int x = 94; x < 100; ++x)
            dark += qGray(image.pixel(x, y)) < 60;
    EXPECT_GT(dark, 3);
}

// A missing file returns false and leaves the bitmap at 3 by 3; a file that is not an image is
// refused; a saved 40 by 30 bitmap replaces both the size and the pixels.
TEST(SensorMarker, LoadPicture)
{
    QTemporaryDir dir;
    QImage bitmap(3, 3, QImage::Format_RGB32);
    bitmap.fill(Qt::blue);
    EXPECT_FALSE(LoadPictureToBitmap(dir.filePath(QStringLiteral("missing.png")), bitmap));
    EXPECT_EQ(bitmap.size(), QSize(3, 3));
    QFile broken(dir.filePath(QStringLiteral("broken.png")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    EXPECT_FALSE(LoadPictureToBitmap(broken.fileName(), bitmap));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QString bmp = dir.filePath(QStringLiteral("p.bmp"));
    ASSERT_TRUE(picture.save(bmp));
    ASSERT_TRUE(LoadPictureToBitmap(bmp, bitmap));
    EXPECT_EQ(bitmap.size(), QSize(40, 30));
    EXPECT_EQ(bitmap.pixelColor(5, 5), QColor(Qt::green));
}
