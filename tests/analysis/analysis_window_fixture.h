/*
 * Builds, for each test, a temporary folder holding a settings file, a process picture, and a
 * three-phase laminator curve set saved beside its companion process file, so the analysis window
 * can open it as a saved set. Messages go to a recording sink, and display units are read from the
 * settings. Tests hand dialogs to Drive before opening them; TearDown puts back the modal runner
 * and the global state.
 */
#pragma once
// The analysis window on a three-phase laminator set written the way the
// download window writes it, with the dialogs it opens driven by the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <functional>

#include "analysis/ui/hv_analysisdialogs.h"
#include "analysis/ui/hv_dataanalysis.h"
#include "controls/ui/qv_compext_chart.h"
#include "frame/hv_common_datafile.h"
#include "frame/hv_common_settings.h"
#include "frame/hv_projectfile.h"
#include "laminator_demo.h"
#include "platform/qv_msgsink.h"
#include "test_util.h"

namespace fixtures {

// A small reflow-oven process (a kind this edition hides): one zone, a
// conveyor, two channels.
inline TProjectDef SmallReflowProcess()
{
    TProjectDef def;
    ClearProjectDef(def);
    def.ProjectName = QStringLiteral("回流");
    def.OvenType = 0;
    def.ReflowOven.Velo = 10;
    def.ReflowOven.TempZones = {{300, QStringLiteral("Z1"), 150, 150, 0}};
    for (int i = 0; i < 2; ++i)
        def.ReflowOven.Channels.append(DefaultROChannel(i));
    return def;
}

class AnalysisWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every file below is written into this folder, so the test stops here if it cannot be
        // made.
        ASSERT_TRUE(dir.isValid());
        qv::SetMessageSink(&sink);
        qv::Edition().SetProduction();
        SysCfgFileName = dir.filePath("hvprofiler.ini");
        // Settings saved while a test runs land in this file, which starts with only an empty
        // [PARAM] section.
        testutil::WriteFile(SysCfgFileName, "[PARAM]\r\n");
        SysCfg = THVSysCfg();
        SysCfg.SHOWTEMPAREALINE = true;
        SysCfg.TEMPAREALINECOLOR = 0x808000;
        SetDisplayUnitsReader(SysCfgDisplayUnits);
        picture = dir.filePath("panel.png");
        // The picture is saved first because the process stores its path.
        ASSERT_TRUE(LaminatorDemoPicture().save(picture));
        project = LaminatorDemoProject(picture);
        dataFile = dir.filePath("组件层压 20240301 081500.hvsd");
        ASSERT_TRUE(SaveCurveDataFile(dataFile, LaminatorDemoSet(project)));
        // Saving the process as the data file's companion lets the window find it when it loads
        // the set.
        ASSERT_TRUE(SaveProjectFile(CompanionProjectFile(dataFile), project));
    }
    void TearDown() override
    {
        // Without this reset, a Drive from one test would keep catching the next test's dialogs
        // instead of running them modally.
        AnalysisDialogRunner() = [](QDialog &d) { d.exec(); };
        qv::SetMessageSink(nullptr);
        SetDisplayUnitsReader(nullptr);
        qv::Edition().SetProduction();
        SysCfg = THVSysCfg();
        SysCfgFileName.clear();
    }

    static void Show(TfHVDataAnalysis &w)
    {
        w.show();
        // Leaving any maximised state first lets the fixed size take effect, so pixel positions
        // are the same on every run.
        w.setWindowState(Qt::WindowNoState);
        w.resize(1366, 768);
        QApplication::processEvents();
    }
    // The next dialogs of type D the window opens are handed to f.
    template <class D> static void Drive(std::function<void(D &)> f)
    {
        // The dialog is shown rather than executed, so f runs at once and returns. A dialog of
        // another type fails the test and is never handed to f.
        AnalysisDialogRunner() = [f](QDialog &d) {
            D *dialog = dynamic_cast<D *>(&d);
            ASSERT_NE(dialog, nullptr);
            dialog->show();
            f(*dialog);
        };
    }
    static QString Artifacts()
    {
        const QString dir = qEnvironmentVariable("HV_BIN_DIR") + "/../artifacts";
        QDir().mkpath(dir);
        return dir;
    }
    // The chart pixel of a point index and a value.
    static QPoint ChartPixel(const TfHVDataAnalysis &w, int index, double value)
    {
        int x = 0, y = 0;
        const TQVRect &r = w.scTempCurve->LastCoordRect();
        // The checks do not stop the test, so on failure x or y stays 0.
        EXPECT_TRUE(w.scTempCurve->PointIndexToPixelX(index, r, x));
        EXPECT_TRUE(w.scTempCurve->ValueToPixelY(r, static_cast<float>(value), y));
        return {x, y};
    }
    static void SendMouse(QWidget *target, QEvent::Type type, QPoint pos, Qt::MouseButton button,
                          Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, QPointF(pos), QPointF(target->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    }
    static void Drag(QWidget *target, QPoint from, QPoint to)
    {
        SendMouse(target, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        // As in a real drag, the move changes no button but reports the left button still held.
        SendMouse(target, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        SendMouse(target, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    static void Click(QWidget *target, QPoint at)
    {
        SendMouse(target, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        SendMouse(target, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }

    QTemporaryDir dir;
    qv::TRecordingSink sink;
    QString picture;
    QString dataFile;
    TProjectDef project;
};

} // namespace fixtures
