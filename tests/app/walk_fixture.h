#pragma once
// The program as a user meets it, in this process: a private program folder,
// the start-up, the program's own window wiring, the launcher, a simulated
// logger on a pseudo-terminal and a message sink that records and answers.
// Modal windows are driven from inside their own loops (OnModal).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>

#include "app/hv_program.h"
#include "frame/hv_common_handover.h"
#include "frame/hv_common_settings.h"
#include "frame/ui/hv_main.h"
#include "frame/ui/hv_startup.h"
#include "hvsim_core.h"
#include "link/hv_vamir_havrel.h"
#include "platform/qv_msgsink.h"
#include "platform/qv_progfolder.h"
#include "platform/qv_shell.h"
#include "platform/ui/qv_actionlist.h"

class WalkTest : public ::testing::Test {
protected:
    // Launcher commands with their built-in button rectangles.
    enum TCommand { kDevCfg, kProjectMan, kDataDownload, kDataAnalysis, kRealtimeMon };

    void SetUp() override
    {
        if (!Sim.Start())
            GTEST_SKIP() << "no pseudo-terminal for the simulated logger";
        ASSERT_TRUE(Prog.isValid() && Runtime.isValid());
        ProgDir = Prog.path() + u'/';
        ASSERT_TRUE(CopyFolder(qEnvironmentVariable("HV_BIN_DIR") + "/languages", ProgDir + "languages"));
        OldDir = QDir::currentPath();
        QDir::setCurrent(ProgDir);   // where the driver writes "comm.log"
        ::setenv("HV_SERIAL_PORTS", Sim.Path().c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", Runtime.path().toLocal8Bit().constData(), 1);
        qv::SetProgramFolder(ProgDir);
        qv::SetMessageSink(&Sink);
        qv::SetShellOpenHook([this](const QString &path) {
            Opened << path;
            return true;
        });
        // The start-up as the program runs it, on the private folder.
        InitCommon(ProgDir + "hvprofiler.ini");
        LoggerDevice = &Driver;
        ASSERT_EQ(StartUp(ProgDir, "hvprofiler-walk"), TStartUpEnd::Ready);
        InstallProgramWindows();
        Launcher = std::make_unique<TfHVMain>();
        Launcher->resize(1400, 800);
        Launcher->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Launcher.get()));
        // A window left open by a failed step must not hang the suite.
        Watchdog.setSingleShot(false);
        Watchdog.setInterval(500);
        QObject::connect(&Watchdog, &QTimer::timeout, [this] {
            if (Clock.elapsed() < kLimitMs)
                return;
            if (QWidget *w = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "closed a window left open: " << w->windowTitle().toStdString();
                w->close();
            }
        });
        Clock.start();
        Watchdog.start();
    }
    void TearDown() override
    {
        Watchdog.stop();
        Launcher.reset();
        LauncherWindows() = TLauncherWindows();
        Driver.Disconnect();
        LoggerDevice = nullptr;
        qv::SetMessageSink(nullptr);
        qv::SetShellOpenHook({});
        qv::SetProgramFolder(QString());
        ::unsetenv("HV_SERIAL_PORTS");
        if (!OldDir.isEmpty())
            QDir::setCurrent(OldDir);
        ProjectList.clear();
        PendingDataFile.clear();
        OpenPendingDataFile = false;
    }

    // Clicks the launcher's built-in button of a command, as the user does.
    void ClickLauncher(TCommand command)
    {
        static const QRect rects[] = {{226, 199, 90, 90}, {401, 199, 90, 90}, {575, 199, 90, 90},
                                      {226, 397, 90, 91}, {401, 397, 90, 91}};
        const QPoint at = Launcher->FrameOrigin() + rects[command].center();
        QTest::mouseMove(Launcher.get(), at);
        QTest::mouseClick(Launcher.get(), Qt::LeftButton, {}, at);
    }

    // Runs Step on the modal window of type W as soon as it is up, inside
    // its modal loop; the window is closed afterwards if Step left it open.
    template <class W>
    void OnModal(std::function<void(W &)> step)
    {
        auto *poll = new QTimer(Launcher.get());
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, [poll, step] {
            auto *w = dynamic_cast<W *>(QApplication::activeModalWidget());
            if (!w || !w->isVisible())
                return;
            poll->stop();
            poll->deleteLater();
            step(*w);
            if (w->isVisible())
                w->reject();
        });
        poll->start();
    }

    // A click on a button bound to an action, after the regular update.
    static void Click(QAbstractButton *button)
    {
        for (QObject *o = button->parent(); o; o = o->parent())
            for (qv::TQVActionList *list : o->findChildren<qv::TQVActionList *>(Qt::FindDirectChildrenOnly))
                list->UpdateAll();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Runs the event loop until the condition holds (a bound against
    // hanging, not a timing assumption).
    static bool PumpUntil(const std::function<bool()> &cond, int limitMs = 10000)
    {
        QElapsedTimer t;
        t.start();
        while (!cond()) {
            if (t.elapsed() > limitMs)
                return false;
            QTest::qWait(10);
        }
        return true;
    }

    static QString Artifacts()
    {
        const QString dir = qEnvironmentVariable("HV_BIN_DIR") + "/../artifacts";
        QDir().mkpath(dir);
        return dir + u'/';
    }
    static void Screenshot(QWidget &w, const QString &name)
    {
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(Artifacts() + "walk_" + name + ".png"));
    }

    // What the program told or asked the user (the file dialogs left out).
    QStringList Told() const
    {
        QStringList texts;
        for (const qv::TRecordingSink::Entry &e : Sink.entries)
            if (e.kind == e.kInfo || e.kind == e.kError || e.kind == e.kQuestion)
                texts << e.text;
        return texts;
    }
    QStringList DataFiles(const QString &suffix) const
    {
        return QDir(DataPath).entryList({"*." + suffix}, QDir::Files, QDir::Name);
    }

    static bool CopyFolder(const QString &from, const QString &to)
    {
        if (!QDir().mkpath(to))
            return false;
        for (const QString &name : QDir(from).entryList(QDir::Files))
            if (!QFile::copy(from + u'/' + name, to + u'/' + name))
                return false;
        return true;
    }

    static constexpr qint64 kLimitMs = 90000;

    hvsim::Simulator Sim;
    TVamirHavrel Driver;
    qv::TRecordingSink Sink;
    QStringList Opened;   // what went to the desktop's viewer
    QTemporaryDir Prog;
    QTemporaryDir Runtime;
    QString ProgDir;
    QString OldDir;
    std::unique_ptr<TfHVMain> Launcher;
    QTimer Watchdog;
    QElapsedTimer Clock;
};
