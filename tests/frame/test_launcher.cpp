/*
 * Tests the launcher window: the built-in home page and a skin loaded from layout.ini, how each is
 * drawn and hit, the language combo, help, and the actions that open the other windows.
 * LauncherTest builds a temporary program folder with empty res and languages folders, points the
 * config file, the skin path and the message sink at it, and resets the settings, the home page
 * and the language. TearDown undoes the hooks and globals, since all of them are process-wide. The
 * other windows are reached through callbacks in LauncherWindows(), which tests replace with
 * lambdas that record what ran.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "frame/hv_common_handover.h"
#include "frame/hv_common_layout.h"
#include "frame/hv_common_settings.h"
#include "frame/ui/hv_main.h"
#include "frame/hv_main_homepage.h"
#include "frame/ui/qvf_inputdlg.h"
#include "frame/qvul_i18n.h"
#include "platform/qv_msgsink.h"
#include "platform/qv_progfolder.h"
#include "platform/qv_resstr.h"
#include "platform/qv_screenfonts.h"
#include "platform/qv_shell.h"

namespace {

// The window size Show uses by default; the centring checks derive the frame origin from it.
const QSize kWindow(1366, 768);

class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(prog.isValid());
        QDir root(prog.path());
        // An empty skin folder: the built-in page needs nothing from it.
        root.mkdir("res");
        root.mkdir("languages");
        qv::SetProgramFolder(prog.path());
        qv::SetMessageSink(&sink);
        SysCfgFileName = root.filePath("hvprofiler.ini");
        ResPath = root.filePath("res") + "/";
        SysCfg = THVSysCfg();
        SysCfg.LANG = DefaultLanguageName();
        HomePage = THomePage();
        // Every test uses the built-in page unless it loads a skin and clears this flag itself.
        UseBuiltinHomePage = true;
        SetCurrentLCID(0x0804);
    }
    void TearDown() override
    {
        qv::SetProgramFolder(QString());
        qv::SetMessageSink(nullptr);
        qv::SetShellOpenHook({});
        qv::ClearResOverrides();
        LauncherWindows() = TLauncherWindows();
        PendingDataFile.clear();
        OpenPendingDataFile = false;
        HelpFileName.clear();
        UseBuiltinHomePage = true;
        HomePage = THomePage();
        SetCurrentLCID(0x0804);
        qv::ApplyQtTranslations(QString());
    }
    // The English test catalogue, under this program's name.
    QString AddEnglishCatalogue()
    {
        // HV_SOURCE_DIR must point at the source tree; if that catalogue is absent the copy fails,
        // and the test fails with it.
        const QString source = qEnvironmentVariable("HV_SOURCE_DIR") + "/resources/languages/hvprofiler.en_US.po";
        const QString target = prog.filePath("languages/" + qv::CatalogueFileName("en_US"));
        EXPECT_TRUE(QFile::copy(source, target));
        return target;
    }
    static void Show(TfHVMain &w, QSize size = kWindow)
    {
        // Clears any window state so that the window takes exactly the requested size.
        w.setWindowState(Qt::WindowNoState);
        w.resize(size);
        w.show();
    }
    static void MoveTo(QWidget &w, QPoint pos)
    {
        // Sends the move straight to the widget with no button held, so the hover handling runs
        // without a real cursor.
        QMouseEvent e(QEvent::MouseMove, pos, w.mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &e);
    }
    static void Release(QWidget &w, QPoint pos, Qt::MouseButton button)
    {
        // Sends only a release, so a test can pair a press and a release that use different
        // buttons or points.
        QMouseEvent e(QEvent::MouseButtonRelease, pos, w.mapToGlobal(pos), button, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &e);
    }
    static QPoint Centre(int command, QPoint origin)
    {
        // Returns the centre of the covered rectangle of the button with that command, in window
        // coordinates; an unknown command gives a null point.
        for (const TBuiltinButton &b : BuiltinButtons())
            if (b.command == command)
                return CoveredRect(b.rect).center() + origin;
        return {};
    }
    // Loads a built-in picture by file name under kBuiltinPicturePrefix.
    static QImage Res(const char *name) { return QImage(QString(kBuiltinPicturePrefix) + name); }

    QTemporaryDir prog;
    qv::TRecordingSink sink;
};

TEST_F(LauncherTest, BuiltinPageShowsFrameCentredAndHoverPictures)
{
    TfHVMain w;
    Show(w);
    ASSERT_TRUE(w.UsesBuiltinPage());
    const QImage frame = Res(kBuiltinFrameFile);
    ASSERT_FALSE(frame.isNull());
    const QPoint origin = w.FrameOrigin();
    // The frame is centred in the window, each half of the spare space found by integer division.
    EXPECT_EQ(origin, QPoint((kWindow.width() - frame.width()) / 2, (kWindow.height() - frame.height()) / 2));
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("温度曲线测试仪"));

    const QImage page = w.grab().toImage();
    const QString artifacts = qEnvironmentVariable("HV_BIN_DIR") + "/../artifacts";
    QDir().mkpath(artifacts);
    EXPECT_TRUE(page.save(artifacts + "/launcher.png"));
    const QPoint tile = Centre(cmdDevCfg, origin);
    // With nothing hovered, the tile shows the frame picture's own pixel at the same offset.
    EXPECT_EQ(page.pixel(tile), frame.pixel(tile - origin));
    // The combo sits 40 pixels inside the frame's bottom-left corner.
    EXPECT_EQ(w.cmbLanguage->x(), origin.x() + kComboInset);
    // geometry().bottom() is the last row inside the combo, so adding 1 gives the edge that sits
    // kComboInset above the bottom of the frame.
    EXPECT_EQ(w.cmbLanguage->geometry().bottom() + 1, origin.y() + frame.height() - kComboInset);

    // Hovering a tile draws its hover picture, and only that one.
    MoveTo(w, tile);
    const QImage hovered = w.grab().toImage();
    // The first button's hover picture is taken as the one for the device-configuration tile.
    const QImage hoverPicture = Res(BuiltinButtons()[0].hoverFile);
    EXPECT_NE(hovered.pixel(tile), page.pixel(tile));
    EXPECT_EQ(hovered.pixel(tile), hoverPicture.pixel(tile - origin));
    const QPoint other = Centre(cmdDataAnalysis, origin);
    // Another tile still matches the plain page, so only the hovered tile changed.
    EXPECT_EQ(hovered.pixel(other), page.pixel(other));
    EXPECT_TRUE(hovered.save(artifacts + "/launcher_hover.png"));

    // Leaving the window clears the hover and brings back the plain frame pixel.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&w, &leave);
    EXPECT_EQ(w.grab().toImage().pixel(tile), page.pixel(tile));
}

TEST_F(LauncherTest, FirstPaintReadsBackgroundAndFrameOnlyAndHoverPicturesFollow)
{
    TfHVMain w;
    // The pictures exist with the window but are decoded lazily; the indexes are background,
    // frame, and then one hover picture per built-in button from kFirstHoverPicture on.
    TLazyPictures *pictures = w.BuiltinPictures();
    ASSERT_NE(pictures, nullptr);
    ASSERT_EQ(pictures->Count(), TfHVMain::kFirstHoverPicture + int(BuiltinButtons().size()));
    Show(w);
    w.grab();   // the first paint
    EXPECT_TRUE(pictures->IsDecoded(TfHVMain::kBackgroundPicture));
    EXPECT_TRUE(pictures->IsDecoded(TfHVMain::kFramePicture));
    for (int i = TfHVMain::kFirstHoverPicture; i < pictures->Count(); ++i)
        EXPECT_FALSE(pictures->IsDecoded(i)) << i;

    // A hover before the background got to it reads that picture at once.
    const QPoint tile = Centre(cmdProjectMan, w.FrameOrigin());
    MoveTo(w, tile);
    const QImage hovered = w.grab().toImage();
    // The project tile's hover picture is the second one, so it sits at kFirstHoverPicture + 1 and
    // is decoded on demand for this paint.
    EXPECT_TRUE(pictures->IsDecoded(TfHVMain::kFirstHoverPicture + 1));
    EXPECT_EQ(hovered.pixel(tile), Res(BuiltinButtons()[1].hoverFile).pixel(tile - w.FrameOrigin()));

    // Once the page shows, the others are read in the background.
    auto allRead = [&] {
        for (int i = 0; i < pictures->Count(); ++i)
            if (!pictures->IsDecoded(i))
                return false;
        return true;
    };
    // Polls for up to five seconds, in 20 ms steps, for the background decoding to finish.
    for (int waited = 0; waited < 5000 && !allRead(); waited += 20)
        QTest::qWait(20);
    EXPECT_TRUE(allRead());
}

// The installed Chinese faces are looked for once the page shows, not
// before its first paint; a window opened sooner looks for them first.
TEST_F(LauncherTest, ChineseFacesAreLookedForAfterTheFirstPaintOrBeforeAWindowOpens)
{
    // Resets the process-wide record of the face lookup so that this half starts with nothing
    // looked for.
    qv::ForgetScreenFaces();
    bool lookedForFirst = false;
    // Notes, at the moment the window opens, whether the faces had already been looked for.
    LauncherWindows().projectMan = [&] { lookedForFirst = qv::ScreenFacesLookedFor(); };
    {
        TfHVMain w;
        // Runs the action before the launcher was ever shown or painted.
        w.acProjectMan->Execute();
        EXPECT_TRUE(lookedForFirst);
    }
    qv::ForgetScreenFaces();
    TfHVMain w;
    Show(w);
    w.grab();   // the first paint
    // Right after the first paint the lookup has not run yet; it only happens once the event loop
    // runs on.
    EXPECT_FALSE(qv::ScreenFacesLookedFor());
    for (int waited = 0; waited < 5000 && !qv::ScreenFacesLookedFor(); waited += 20)
        QTest::qWait(20);
    EXPECT_TRUE(qv::ScreenFacesLookedFor());
    // Leaves the record cleared for later tests.
    qv::ForgetScreenFaces();
}

TEST_F(LauncherTest, ExitButtonClosesTheLauncher)
{
    TfHVMain w;
    Show(w);
    ASSERT_TRUE(w.isVisible());
    // A left click at the centre of the quit tile hides the window.
    QTest::mouseClick(&w, Qt::LeftButton, Qt::NoModifier, Centre(cmdQuit, w.FrameOrigin()));
    EXPECT_FALSE(w.isVisible());
}

TEST_F(LauncherTest, ChoosingALanguageRetranslatesAndSavesIt)
{
    const QString catalogue = AddEnglishCatalogue();
    // Runs msgfmt --check on the copied catalogue so that a malformed catalogue fails here and not
    // later as wrong texts; msgfmt must be on the PATH.
    QProcess msgfmt;
    msgfmt.start("msgfmt", {"--check", "-o", "/dev/null", catalogue});
    ASSERT_TRUE(msgfmt.waitForFinished(30000));
    EXPECT_EQ(msgfmt.exitCode(), 0) << msgfmt.readAllStandardError().toStdString();

    TfHVMain w;
    Show(w);
    TfQVFInputDlg dialog;   // another open window follows the language too
    dialog.show();
    // Only the English catalogue is present, so the combo lists just that one language.
    ASSERT_EQ(w.cmbLanguage->count(), 1);
    EXPECT_EQ(w.cmbLanguage->itemText(0), "English");
    EXPECT_EQ(w.cmbLanguage->currentIndex(), -1);   // "简体中文" names no locale

    w.cmbLanguage->setFocus();
    // Key_Down moves from no selection to the first item, and the combo applies it as the user's
    // choice.
    QTest::keyClick(w.cmbLanguage, Qt::Key_Down);   // the user picks English
    EXPECT_EQ(w.cmbLanguage->currentText(), "English");
    EXPECT_EQ(w.windowTitle(), "Temperature Profiler");
    EXPECT_EQ(w.acQuit->text(), "E&xit");
    EXPECT_EQ(dialog.bCancel->text(), "Cancel");
    EXPECT_EQ(GetCurrentLCID(), 0x0409);
    EXPECT_EQ(SysCfg.LANG, "English");
    // The help file name uses the dash form of the code, help.en-US.pdf, inside the program
    // folder.
    EXPECT_EQ(HelpFileName, prog.filePath("help.en-US.pdf"));
    QFile ini(SysCfgFileName);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // The choice is written to the ini file at SysCfgFileName, not only kept in SysCfg.
    EXPECT_TRUE(ini.readAll().contains("LANG=English"));

    // The next start comes up in English.
    TfHVMain again;
    EXPECT_EQ(again.cmbLanguage->currentText(), "English");
    EXPECT_EQ(again.windowTitle(), "Temperature Profiler");
}

TEST_F(LauncherTest, ShippedCataloguesLetTheUserSwitchBackToChinese)
{
    const QDir shipped(qEnvironmentVariable("HV_SOURCE_DIR") + "/resources/languages");
    for (const QString &f : shipped.entryList({"hvprofiler.*.po"}, QDir::Files)) {
        // section('.', 1, 1) takes the text between the first two dots, so hvprofiler.en_US.po
        // gives en_US.
        const QString code = f.section('.', 1, 1);   // under this program's name
        ASSERT_TRUE(QFile::copy(shipped.filePath(f), prog.filePath("languages/" + qv::CatalogueFileName(code))));
    }
    TfHVMain w;
    Show(w);
    // The shipped catalogues give two entries, listed in this order.
    ASSERT_EQ(w.cmbLanguage->count(), 2);
    EXPECT_EQ(w.cmbLanguage->itemText(0), "Chinese (Simplified)");
    EXPECT_EQ(w.cmbLanguage->itemText(1), "English");
    w.cmbLanguage->setFocus();
    // Qt's own texts follow: a standard box's buttons.
    const auto yes = [] {
        return QMessageBox(QMessageBox::Question, "", "", QMessageBox::Yes).button(QMessageBox::Yes)->text();
    };
    // Key_End picks the last entry and Key_Home the first, and each is applied at once.
    QTest::keyClick(w.cmbLanguage, Qt::Key_End);   // English
    ASSERT_EQ(w.windowTitle(), "Temperature Profiler");
    EXPECT_EQ(yes(), "&Yes");
    QTest::keyClick(w.cmbLanguage, Qt::Key_Home);   // and back
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("温度曲线测试仪"));
    EXPECT_EQ(yes(), QString::fromUtf8("是(&Y)"));
    EXPECT_EQ(GetCurrentLCID(), 0x0804);
    EXPECT_EQ(SysCfg.LANG, "Chinese (Simplified)");
}

TEST_F(LauncherTest, StartUpAppliesTheConfiguredLanguage)
{
    AddEnglishCatalogue();
    SysCfg.LANG = "ENGLISH";   // letter case ignored
    // Reads SysCfg.LANG and applies the matching locale before any window exists.
    ApplyStartupLanguage();
    EXPECT_EQ(GetCurrentLCID(), 0x0409);
    EXPECT_EQ(hv_main_res::caption.Str(), "Temperature Profiler");
    {
        // The launcher made right after takes that language as it is.
        TfHVMain w(nullptr, true);
        EXPECT_EQ(w.windowTitle(), "Temperature Profiler");
        EXPECT_EQ(w.cmbLanguage->currentText(), "English");
        EXPECT_EQ(HelpFileName, prog.filePath("help.en-US.pdf"));
    }
    // Qt's own texts follow at start-up too, also when the built-in texts
    // stay because neither the setting nor the system names a language.
    const auto no = [] {
        return QMessageBox(QMessageBox::Question, "", "", QMessageBox::No).button(QMessageBox::No)->text();
    };
    SysCfg.LANG = "Chinese (Simplified)";
    ApplyStartupLanguage();
    EXPECT_EQ(no(), QString::fromUtf8("否(&N)"));
    // The remaining checks need a system that names no locale, so that a setting which names none
    // leaves the built-in texts in place.
    if (qv::SystemDefaultLCID() == 0) {
        SysCfg.LANG = "ENGLISH";
        ApplyStartupLanguage();
        // Switches to English first, so the Chinese texts that follow must have been applied
        // afresh.
        ASSERT_EQ(no(), "&No");
        SysCfg.LANG = DefaultLanguageName();   // "简体中文" names no locale
        ApplyStartupLanguage();
        EXPECT_EQ(hv_main_res::caption.Str(), QString::fromUtf8("温度曲线测试仪"));
        EXPECT_EQ(no(), QString::fromUtf8("否(&N)"));
    }
}

TEST_F(LauncherTest, HelpOpensTheFileOfTheChosenLanguage)
{
    // An empty zh_CN catalogue is enough for Simplified Chinese to be listed and chosen.
    QFile(prog.filePath("languages/" + qv::CatalogueFileName("zh_CN"))).open(QIODevice::WriteOnly);
    QStringList opened;
    // Collects the paths the shell would open instead of opening them; returning true reports
    // success.
    qv::SetShellOpenHook([&](const QString &path) { opened << path; return true; });
    TfHVMain w;
    Show(w);
    w.RunHomePageCommand(cmdHelp);   // no language chosen by name yet
    EXPECT_TRUE(opened.isEmpty());

    w.cmbLanguage->setFocus();
    QTest::keyClick(w.cmbLanguage, Qt::Key_Down);
    ASSERT_EQ(w.cmbLanguage->currentText(), "Chinese (Simplified)");
    w.RunHomePageCommand(cmdHelp);   // the file is missing
    EXPECT_TRUE(opened.isEmpty());

    QFile(prog.filePath("help.zh-CN.pdf")).open(QIODevice::WriteOnly);
    // Clicking the help tile runs the same command as RunHomePageCommand does.
    QTest::mouseClick(&w, Qt::LeftButton, Qt::NoModifier, Centre(cmdHelp, w.FrameOrigin()));
    EXPECT_EQ(opened, QStringList{prog.filePath("help.zh-CN.pdf")});
}

TEST_F(LauncherTest, WindowsOpenOnlyOnceTheyExistAndHandOverTheDownload)
{
    {
        TfHVMain w;   // no window registered yet: every opening action is disabled
        for (qv::TQVAction *a : {w.acDevCfg, w.acProjectMan, w.acDataDownload, w.acDataAnalysis, w.acReadtimeMon})
            EXPECT_FALSE(a->isEnabled());
        EXPECT_TRUE(w.acQuit->isEnabled());
        // Codes across and beyond the command range, negatives and 253 included, run nothing and
        // raise no message while no window is registered.
        for (int code : {-1, 0, 1, 2, 3, 4, 5, 6, 253})
            w.RunHomePageCommand(code);
        EXPECT_TRUE(sink.entries.isEmpty());
    }
    const QString file = prog.filePath("data.hvsd");
    QFile(file).open(QIODevice::WriteOnly);
    QStringList analysed;
    int devices = 0;
    bool askForAnalysis = true;
    LauncherWindows().devCfg = [&] { ++devices; };
    // Behaves as a download that leaves a file and says whether it should be analysed; the
    // launcher reads PendingDataFile and OpenPendingDataFile after the call.
    LauncherWindows().dataDownload = [&] {
        PendingDataFile = file;
        OpenPendingDataFile = askForAnalysis;
    };
    LauncherWindows().dataAnalysis = [&](const QString &f) { analysed << f; };
    TfHVMain w;
    Show(w);
    QTest::mouseClick(&w, Qt::RightButton, Qt::NoModifier, Centre(cmdDevCfg, w.FrameOrigin()));
    EXPECT_EQ(devices, 1);   // any mouse button on the built-in page

    w.RunHomePageCommand(cmdDataDownload);
    // With OpenPendingDataFile set, the download is followed at once by an analysis of that file.
    EXPECT_EQ(analysed, QStringList{file});
    w.RunHomePageCommand(cmdDataAnalysis);   // a later plain analysis opens empty
    EXPECT_EQ(analysed, (QStringList{file, QString()}));
    // The pending file is used up once it has been handed over.
    EXPECT_TRUE(PendingDataFile.isEmpty());

    askForAnalysis = false;   // downloaded, but no analysis asked for
    w.RunHomePageCommand(cmdDataDownload);
    EXPECT_EQ(analysed.size(), 2);
    // A pending file that does not exist is not passed on, so the analysis opens empty.
    PendingDataFile = prog.filePath("gone.hvsd");
    OpenPendingDataFile = true;
    w.RunHomePageCommand(cmdDataAnalysis);
    EXPECT_EQ(analysed.last(), QString());
}

// A small skin: a patterned background tile, a plain frame and three
// single-colour button sheets.
class SkinTest : public LauncherTest {
protected:
    void WriteSkin(int thirdCommand)
    {
        // Each pixel's colour comes from its own position, so a pixel on the page shows which
        // pixel of the tile landed there.
        QImage bg(50, 40, QImage::Format_RGB32);
        for (int y = 0; y < bg.height(); ++y)
            for (int x = 0; x < bg.width(); ++x)
                bg.setPixel(x, y, qRgb(x * 5, y * 6, 77));
        ASSERT_TRUE(bg.save(ResPath + "bg.png"));
        Sheet(qRgb(0, 200, 0)).save(ResPath + "frame.png");
        Sheet(qRgb(0, 0, 255)).save(ResPath + "normal.png");
        Sheet(qRgb(255, 255, 0)).save(ResPath + "hot.png");
        Sheet(qRgb(255, 0, 255)).save(ResPath + "down.png");
        // Three 50 x 30 buttons at y 10 and x 10, 70 and 130 inside the frame, with codes 255 and
        // 254 and then the given code.
        QFile ini(ResPath + "layout.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QString("[FRAME]\nBG=bg.png\nFRAME=frame.png\n"
                          "[BUTTONS]\nIMGNORMAL=normal.png\nIMGHOT=hot.png\nIMGDOWN=down.png\nCOUNT=3\n"
                          "[BTN1]\nCMDCODE=255\nLEFT=10\nTOP=10\nWIDTH=50\nHEIGHT=30\n"
                          "[BTN2]\nCMDCODE=254\nLEFT=70\nTOP=10\nWIDTH=50\nHEIGHT=30\n"
                          "[BTN3]\nCMDCODE=%1\nLEFT=130\nTOP=10\nWIDTH=50\nHEIGHT=30\n")
                      .arg(thirdCommand).toLatin1());
    }
    // A 300 x 200 image in one colour, used for the frame and for each button-state sheet.
    static QImage Sheet(QRgb colour)
    {
        QImage img(300, 200, QImage::Format_RGB32);
        img.fill(colour);
        return img;
    }
};

TEST_F(SkinTest, ValidSkinIsDrawnTiledAndCentred)
{
    WriteSkin(cmdDataAnalysis);
    ASSERT_TRUE(LoadHomePageLayout());
    UseBuiltinHomePage = false;
    QStringList analysed;
    LauncherWindows().dataAnalysis = [&](const QString &f) { analysed << f; };
    TfHVMain w;
    Show(w, QSize(430, 330));
    ASSERT_FALSE(w.UsesBuiltinPage());
    const QPoint origin = w.FrameOrigin();
    // A 430 x 330 window and a 300 x 200 frame give (430 - 300) / 2 = 65 and (330 - 200) / 2 = 65.
    EXPECT_EQ(origin, QPoint(65, 65));
    const QImage bg(ResPath + "bg.png");
    QImage page = w.grab().toImage();
    // 9 x 9 tiles of 50 x 40 over 430 x 330, centred: the first starts at (-10, -15).
    EXPECT_EQ(page.pixel(0, 0), bg.pixel(10, 15));
    // (40, 25) is where the second column and row of tiles begin: -10 + 50 = 40 and -15 + 40 = 25.
    EXPECT_EQ(page.pixel(40, 25), bg.pixel(0, 0));
    // A point inside the frame but outside every button.
    EXPECT_EQ(page.pixel(origin + QPoint(250, 60)), qRgb(0, 200, 0));    // frame
    EXPECT_EQ(page.pixel(origin + QPoint(20, 20)), qRgb(0, 0, 255));     // button, normal
    // The combo's right edge sits kComboInset inside the right edge of the frame.
    EXPECT_EQ(w.cmbLanguage->geometry().right() + 1, origin.x() + 300 - kComboInset);

    // The centre of the third button, at (130 + 25, 10 + 15) from the origin.
    const QPoint third = origin + QPoint(155, 25);
    MoveTo(w, third);
    // State 1 is hot after the hover and 2 is down after the press; the drawn colour follows the
    // hot and down sheets.
    EXPECT_EQ(w.SkinButtons()[2].State, 1);
    EXPECT_EQ(w.grab().toImage().pixel(third), qRgb(255, 255, 0));
    QTest::mousePress(&w, Qt::LeftButton, Qt::NoModifier, third);
    EXPECT_EQ(w.SkinButtons()[2].State, 2);
    EXPECT_EQ(w.grab().toImage().pixel(third), qRgb(255, 0, 255));
    Release(w, third, Qt::RightButton);   // the right button runs nothing
    EXPECT_TRUE(analysed.isEmpty());
    // The release at (180, 40), one past the button's width and height, still counts as a release
    // on the third button.
    Release(w, origin + QPoint(130 + 50, 10 + 30), Qt::LeftButton);   // the border belongs to the button
    EXPECT_EQ(analysed, QStringList{QString()});
    // After the release the button goes back to state 1, hot.
    EXPECT_EQ(w.SkinButtons()[2].State, 1);
}

TEST_F(SkinTest, SkinWithAnInvalidCommandFallsBackToTheBuiltinPage)
{
    // Code 300 is not a command the skin accepts, so loading the layout fails.
    WriteSkin(300);
    UseBuiltinHomePage = !LoadHomePageLayout();
    ASSERT_TRUE(UseBuiltinHomePage);
    TfHVMain w;
    Show(w);
    EXPECT_TRUE(w.UsesBuiltinPage());
    EXPECT_TRUE(w.SkinButtons().isEmpty());
    const QImage frame = Res(kBuiltinFrameFile);
    const QPoint tile = Centre(cmdDevCfg, w.FrameOrigin());
    EXPECT_EQ(w.grab().toImage().pixel(tile), frame.pixel(tile - w.FrameOrigin()));
}

TEST(HomePageGeometry, TilingCentringAndHits)
{
    struct Case { QSize client, tile; int columns, rows; QPoint offset; };
    // Columns and rows round up so the tiles cover the client, and the offset centres the block:
    // for a width of 101, 3 columns span 150, and (101 - 150) / 2 = -24 with integer division.
    for (Case c : {Case{{100, 100}, {50, 50}, 2, 2, {0, 0}}, Case{{101, 99}, {50, 50}, 3, 2, {-24, 0}},
                   Case{{10, 10}, {50, 40}, 1, 1, {-20, -15}}, Case{{0, 0}, {50, 40}, 0, 0, {0, 0}}}) {
        const TTiling t = CentredTiling(c.client, c.tile);
        EXPECT_EQ(t.columns, c.columns);
        EXPECT_EQ(t.rows, c.rows);
        EXPECT_EQ(t.offset, c.offset);
    }
    // A tile of zero width gives no columns.
    EXPECT_EQ(CentredTiling({100, 100}, {0, 5}).columns, 0);
    // (800 - 1240) / 2 = -220 and (600 - 700) / 2 = -50, so a frame larger than the client gets a
    // negative origin.
    EXPECT_EQ(CentredFrameOrigin({800, 600}, {1240, 700}), QPoint(-220, -50));
    // Borders included; the order is 1, 2, 3, 4, 254, 5, 255.
    EXPECT_EQ(BuiltinCommandsAt({226, 199}, {0, 0}), QList<int>{cmdDevCfg});
    // A second point, at (315, 288) from an origin of (5, 5), also hits the device tile, so hits
    // are measured from the frame origin.
    EXPECT_EQ(BuiltinCommandsAt({315 + 5, 288 + 5}, {5, 5}), QList<int>{cmdDevCfg});
    EXPECT_EQ(BuiltinCommandsAt({1235, 690}, {0, 0}), QList<int>{cmdQuit});
    // A point between the tiles hits nothing.
    EXPECT_TRUE(BuiltinCommandsAt({316, 250}, {0, 0}).isEmpty());
    // The fifth button carries the help command, which matches the stated order.
    EXPECT_EQ(BuiltinButtons()[4].command, cmdHelp);
}

} // namespace
