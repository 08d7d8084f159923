#pragma once
// The device and download windows against a simulated logger: a scratch
// program folder with its data root, the settings file, the process list,
// the logger driver, and a message sink that records and answers.
#include <gtest/gtest.h>

#include <QDir>
#include <QEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdlib>

#include "frame/hv_common_handover.h"
#include "frame/hv_common_settings.h"
#include "frame/hv_common_units.h"
#include "frame/hv_projectfile.h"
#include "hvsim_core.h"
#include "link/hv_vamir_havrel.h"
#include "platform/qv_msgsink.h"

// Records and answers like its base and notes, at each question, whether
// the port was open and how many requests the logger had got since its
// traffic was last cleared.
struct LoggerWatchingSink : qv::TRecordingSink {
    LoggerWatchingSink(TVamirHavrel &driver, hvsim::Simulator &sim) : driver(driver), sim(sim) {}
    bool Question(const QString &text) override
    {
        portOpen << driver.Serial().Active();
        requests << sim.Requests().size();
        if (bar)
            barValues << bar->value();
        return TRecordingSink::Question(text);
    }
    TVamirHavrel &driver;
    hvsim::Simulator &sim;
    QProgressBar *bar = nullptr;   // the window's progress, when watched
    QList<bool> portOpen;
    QList<size_t> requests;
    QList<int> barValues;
};

class LinkWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Prog.isValid());
        OldDir = QDir::currentPath();
        QDir::setCurrent(Prog.path());   // the driver writes "comm.log" there
        const QString root = Prog.path() + u'/';
        for (const char *folder : {kProjectFolderName, kDataFolderName, kPresetFolderName})
            ASSERT_TRUE(QDir(root).mkpath(QString::fromLatin1(folder)));
        DefaultDataRootPath = root;
        SysCfgFileName = root + "hvprofiler.ini";
        SysCfg = THVSysCfg();
        SysCfg.DATAROOTPATH = root;
        ProjectPath = root + kProjectFolderName + u'/';
        DataPath = root + kDataFolderName + u'/';
        PresetPath = root + kPresetFolderName + u'/';
        ProjectList.clear();
        PendingDataFile.clear();
        OpenPendingDataFile = false;
        SetDisplayUnitsReader(SysCfgDisplayUnits);
        qv::SetMessageSink(&Sink);
        ASSERT_TRUE(Sim.Start());
        UsePorts(QString::fromStdString(Sim.Path()));
        LoggerDevice = &Driver;
    }
    void TearDown() override
    {
        Driver.Disconnect();
        LoggerDevice = nullptr;
        qv::SetMessageSink(nullptr);
        SetDisplayUnitsReader(nullptr);
        ::unsetenv("HV_SERIAL_PORTS");
        QDir::setCurrent(OldDir);
        ProjectList.clear();
        PendingDataFile.clear();
        OpenPendingDataFile = false;
    }
    static void UsePorts(const QString &ports) { ::setenv("HV_SERIAL_PORTS", ports.toLocal8Bit().constData(), 1); }

    // Saves a widget's picture among the test artifacts.
    static void SaveScreenshot(QWidget &w, const QString &name)
    {
        const QString artifacts = qEnvironmentVariable("HV_BIN_DIR") + "/../artifacts";
        QDir().mkpath(artifacts);
        EXPECT_TRUE(w.grab().save(artifacts + u'/' + name));
    }
    // Clicks buttons 150 ms into the exchange that follows, as a user would
    // while the logger answers (the window uncovered meanwhile), and counts
    // the paint events the window gets from then while the port is open.
    struct ClicksDuringExchange : QObject {
        ClicksDuringExchange(QWidget &window, TVamirHavrel &driver, const QList<QPushButton *> &buttons)
            : driver(driver)
        {
            window.installEventFilter(this);
            QTimer::singleShot(150, this, [this, &window, buttons] {
                clickedDuringExchange = this->driver.Serial().Active();
                paints = 0;
                window.update();
                for (QPushButton *b : buttons)
                    QTest::mouseClick(b, Qt::LeftButton);
            });
        }
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint && driver.Serial().Active())
                ++paints;
            return false;
        }
        TVamirHavrel &driver;
        bool clickedDuringExchange = false;
        int paints = 0;
    };
    QStringList DataFolderFiles() const { return QDir(DataPath).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QTemporaryDir Prog;
    QString OldDir;
    qv::TRecordingSink Sink;
    hvsim::Simulator Sim;
    TVamirHavrel Driver;
};
