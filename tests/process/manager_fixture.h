#pragma once
// The process manager and the oven-preset windows over a temporary data
// root: the process and preset folders, the settings file, the message sink
// answering, the production edition, and a script that types into the input
// dialogs as they open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>

#include "editor_fixtures.h"
#include "frame/hv_common_settings.h"
#include "frame/hv_common_units.h"
#include "frame/hv_projectfile.h"
#include "frame/ui/qvf_inputdlg.h"
#include "platform/qv_edition.h"
#include "platform/qv_msgsink.h"
#include "platform/qv_progfolder.h"
#include "process/ui/hv_ovenpresetsman.h"
#include "process/ui/hv_projecteditor.h"
#include "process/ui/hv_projecteditor_open.h"
#include "test_util.h"

// Types one answer into each input dialog that opens (or into the same one
// again when it stays open); nullopt presses cancel, and so does a dialog
// that finds no answer left.
class TInputScript {
public:
    explicit TInputScript(QList<std::optional<QString>> answers) : answers_(std::move(answers))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
        timer_.start();
    }
    QStringList prompts;     // the prompt of each dialog answered
    QStringList defaults;    // its text before typing
    bool Done() const { return answers_.isEmpty(); }

private:
    void Answer()
    {
        auto *dlg = qobject_cast<TfQVFInputDlg *>(QApplication::activeModalWidget());
        if (!dlg || !dlg->isVisible())
            return;
        prompts << dlg->lbInput->text();
        defaults << dlg->leInput->text();
        if (answers_.isEmpty() || !answers_.first()) {
            if (!answers_.isEmpty())
                answers_.removeFirst();
            QTest::mouseClick(dlg->bCancel, Qt::LeftButton);
            return;
        }
        const QString text = *answers_.takeFirst();
        dlg->leInput->selectAll();
        QTest::keyClick(dlg->leInput, Qt::Key_Delete);
        QTest::keyClicks(dlg->leInput, text);
        QTest::mouseClick(dlg->bOk, Qt::LeftButton);
    }

    QList<std::optional<QString>> answers_;
    QTimer timer_;
};

// A preset with the fields the library lists by.
inline TOvenPreset MakePreset(const QString &id, const QString &manufacturer, const QString &model, int type,
                              int catalog = 1, int phases = 2)
{
    TOvenPreset p;
    p.ID = id;
    p.Catalog = catalog;
    p.Manufacturer = manufacturer;
    p.Model = model;
    p.Type = type;
    p.PhaseAmount = phases;
    return p;
}

class ManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        qv::Edition().SetProduction();
        qv::SetMessageSink(&sink);
        const QString root = dir.path() + u'/';
        for (const char *folder : {kProjectFolderName, kDataFolderName, kPresetFolderName})
            ASSERT_TRUE(QDir(root).mkpath(QString::fromLatin1(folder)));
        qv::SetProgramFolder(root);
        DefaultDataRootPath = root;
        SysCfgFileName = root + "hvprofiler.ini";
        SysCfg = THVSysCfg();
        SysCfg.DATAROOTPATH = root;
        ProjectPath = root + kProjectFolderName + u'/';
        DataPath = root + kDataFolderName + u'/';
        PresetPath = root + kPresetFolderName + u'/';
        ProjectList.clear();
    }
    void TearDown() override
    {
        pe::EditorRunner() = [](TfHVProjectEditor &w) { w.exec(); };
        PresetsManRunner() = [](TfHVOvenPresetsMan &w) { w.exec(); };
        pe::OvenPresetChooser() = nullptr;
        qv::SetMessageSink(nullptr);
        qv::SetProgramFolder(QString());
        qv::Edition().SetProduction();
        ProjectList.clear();
    }

    QString Tech(const QString &name) const { return ProjectPath + name; }
    QString PresetFile(const QString &name) const { return PresetPath + name; }

    // A laminator process named `name` saved as `file`, with a picture
    // copied beside it when one is given.
    TProjectDef SaveProcess(const QString &file, const QString &name, const QString &picture = QString()) const
    {
        TProjectDef def = SampleLMProject(picture);
        def.ProjectName = name;
        EXPECT_TRUE(SaveProjectFile(Tech(file), def)) << file.toStdString();
        return def;
    }

    static void ExpectXmlValid(const QString &path)
    {
        QProcess lint;
        lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
        ASSERT_TRUE(lint.waitForFinished(10000));
        EXPECT_EQ(lint.exitCode(), 0) << path.toStdString() << lint.readAllStandardError().constData();
    }

    static void SaveScreenshot(QWidget &w, const QString &name)
    {
        const QString artifacts = qEnvironmentVariable("HV_BIN_DIR") + QStringLiteral("/../artifacts");
        QDir().mkpath(artifacts);
        EXPECT_TRUE(w.grab().save(artifacts + u'/' + name));
    }

    QStringList Files(const QString &folder) const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir dir;
    qv::TRecordingSink sink;
};
