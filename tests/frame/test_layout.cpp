/*
 * Checks that LoadHomePageLayout builds HomePage from a layout.ini and images written into a
 * temporary resource folder. Each test calls Skin to rewrite the INI before loading. The frame
 * size comes from the FRAME image, not from the larger BG image.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "frame/hv_common_layout.h"
#include "frame/hv_common_settings.h"
#include "platform/qv_codepage.h"

namespace {

class LayoutTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    void SetUp() override
    {
        ResPath = dir.path() + "/res/";
        QDir().mkpath(ResPath);
        QImage(800, 600, QImage::Format_RGB32).save(ResPath + "bg.png");
        QImage(400, 300, QImage::Format_RGB32).save(ResPath + QString::fromUtf8("框.jpg"));
        QImage(100, 40, QImage::Format_RGB32).save(ResPath + "n.bmp");
        QImage(100, 40, QImage::Format_RGB32).save(ResPath + "h.png");
        QImage(100, 40, QImage::Format_RGB32).save(ResPath + "d.png");
    }
    void Skin(const QByteArray &buttons)
    {
        QFile f(ResPath + "layout.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The frame picture has a non-ASCII name, which goes into the INI through qv::ToAnsi, so
        // the loader must find the file from that encoding.
        f.write("[FRAME]\r\nBG=bg.png\r\nFRAME=" + qv::ToAnsi(QString::fromUtf8("框.jpg")) + "\r\n"
                "[BUTTONS]\r\nIMGNORMAL=n.bmp\r\nIMGHOT=h.png\r\nIMGDOWN=d.png\r\n" + buttons);
    }
};

} // namespace

TEST_F(LayoutTest, ButtonsAreClampedIntoTheFrame)
{
    // Against the 400x300 frame, BTN1 at left -20 moves to 0. BTN2 moves left to 300 because 390 +
    // 100 passes 400, and up to 260 because 290 + 40 passes 300. BTN3 has no TOP and is 500 wide.
    Skin("COUNT=3\r\n[BTN1]\r\nCMDCODE=0\r\nLEFT=-20\r\nTOP=10\r\nWIDTH=100\r\nHEIGHT=40\r\n"
         "[BTN2]\r\nCMDCODE=255\r\nLEFT=390\r\nTOP=290\r\nWIDTH=100\r\nHEIGHT=40\r\n"
         "[BTN3]\r\nCMDCODE=254\r\nLEFT=5\r\nWIDTH=500\r\nHEIGHT=40\r\n");
    ASSERT_TRUE(LoadHomePageLayout());
    EXPECT_EQ(HomePage.Frame.FrameWidth, 400);
    EXPECT_EQ(HomePage.Frame.FrameHeight, 300);
    ASSERT_EQ(HomePage.Buttons.size(), 3);
    EXPECT_EQ(HomePage.Buttons[0].Rect, QRect(0, 10, 100, 40));
    EXPECT_EQ(HomePage.Buttons[1].Rect, QRect(300, 260, 100, 40));
    EXPECT_EQ(HomePage.Buttons[2].Rect.left(), -100);   // wider than the frame: the upper bound wins
    EXPECT_EQ(HomePage.Buttons[1].CmdCode, 255);
    EXPECT_EQ(HomePage.Buttons[1].State, 0);
}

TEST_F(LayoutTest, BadSkinsAreRefused)
{
    const QByteArray good = "[BTN1]\r\nCMDCODE=1\r\nWIDTH=10\r\nHEIGHT=10\r\n";
    // Each of these must fail: a negative count, a CMDCODE of 300 where 255 is accepted, a COUNT
    // naming an absent section, and a zero width.
    const QByteArray bad[] = {
        "COUNT=-1\r\n",
        "COUNT=3\r\n" + good + "[BTN2]\r\nCMDCODE=2\r\nWIDTH=10\r\nHEIGHT=10\r\n"
            "[BTN3]\r\nCMDCODE=300\r\nWIDTH=10\r\nHEIGHT=10\r\n",
        "COUNT=2\r\n" + good,                                        // BTN2 missing
        "COUNT=1\r\n[BTN1]\r\nCMDCODE=1\r\nWIDTH=0\r\nHEIGHT=10\r\n",
    };
    for (const QByteArray &b : bad) {
        Skin(b);
        EXPECT_FALSE(LoadHomePageLayout()) << b.constData();
    }
    // An empty button list loads, but removing the hot-state image or the INI itself makes loading
    // fail.
    Skin("COUNT=0\r\n");
    EXPECT_TRUE(LoadHomePageLayout());
    QFile::remove(ResPath + "h.png");
    EXPECT_FALSE(LoadHomePageLayout());
    QFile::remove(ResPath + "layout.ini");
    EXPECT_FALSE(LoadHomePageLayout());
}
