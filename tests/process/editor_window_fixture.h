/*
 * Gives each editor test a fresh environment: the production edition, display units read from a
 * global the test may change, messages sent to a recording sink, and the temporary folder as
 * program folder with a tech subfolder. Open puts a definition and file name into a new editor,
 * loads it and shows it. TearDown destroys the editor first and then undoes each global hook.
 */
#pragma once
// A process editor on a temporary folder, the message sink answering, the
// edition and display units set per test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "editor_fixtures.h"
#include "frame/hv_common_units.h"
#include "platform/qv_edition.h"
#include "platform/qv_msgsink.h"
#include "platform/qv_progfolder.h"
#include "process/ui/hv_projecteditor.h"

// Reset to default units in each SetUp; a test assigns it before Open, and the reader hands out a
// copy at each call.
inline THVDisplayUnits g_editorTestUnits;
inline THVDisplayUnits ReadEditorTestUnits() { return g_editorTestUnits; }

class EditorWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qv::Edition().SetProduction();
        g_editorTestUnits = {};
        SetDisplayUnitsReader(ReadEditorTestUnits);
        qv::SetMessageSink(&sink);
        qv::SetProgramFolder(dir.path() + QStringLiteral("/"));
        QDir().mkpath(dir.filePath(QStringLiteral("tech")));
    }
    void TearDown() override
    {
        // Destroyed before the sink and units reader are unhooked, so its own teardown still runs
        // with them in place.
        editor.reset();
        qv::SetMessageSink(nullptr);
        SetDisplayUnitsReader(nullptr);
        qv::SetProgramFolder(QString());
        qv::Edition().SetProduction();
    }

    // An editor on an existing process file, shown.
    TfHVProjectEditor &Open(const TProjectDef &def, const QString &file)
    {
        editor = std::make_unique<TfHVProjectEditor>();
        editor->ProjectDef() = def;
        editor->FileName() = file;
        editor->LoadProjectToEditor();
        editor->show();
        editor->activateWindow();
        QApplication::processEvents();
        return *editor;
    }

    QString Tech(const QString &name) const { return dir.filePath(QStringLiteral("tech/") + name); }

    QString Artifact(const QString &name) const
    {
        const QString folder = qEnvironmentVariable("HV_BIN_DIR") + QStringLiteral("/../artifacts");
        QDir().mkpath(folder);
        return folder + QLatin1Char('/') + name;
    }

    QTemporaryDir dir;
    qv::TRecordingSink sink;
    std::unique_ptr<TfHVProjectEditor> editor;
};
