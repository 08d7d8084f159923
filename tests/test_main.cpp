/*
 * Runs every registered gtest case inside one Qt application, a QApplication when HV_TEST_WIDGETS
 * is defined and a QGuiApplication otherwise, after giving unset directory variables their
 * build-time defaults.
 */
#include <gtest/gtest.h>

#include <QLocale>
#ifdef HV_TEST_WIDGETS
#include <QApplication>
using TestApp = QApplication;
#else
#include <QGuiApplication>
using TestApp = QGuiApplication;
#endif

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Headless unless told otherwise (test discovery runs without ctest's environment).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("HV_BIN_DIR"))
        qputenv("HV_BIN_DIR", HV_DEFAULT_BIN_DIR);
    if (qEnvironmentVariableIsEmpty("HV_SOURCE_DIR"))
        qputenv("HV_SOURCE_DIR", HV_DEFAULT_SOURCE_DIR);
    if (qEnvironmentVariableIsEmpty("HV_TEST_FONTS_DIR"))
        qputenv("HV_TEST_FONTS_DIR", HV_DEFAULT_TEST_FONTS_DIR);
    // Built only after QT_QPA_PLATFORM is set, since Qt picks its platform plugin when the
    // application is constructed.
    TestApp app(argc, argv);
    return RUN_ALL_TESTS();
}
