/*
 * Finds the process-file fixture data and loads or writes files for the tests. A fixture name is
 * joined onto the data directory. Loading one records a failure naming the file, but the test goes
 * on.
 */
#pragma once
// Shared helpers of the process file tests.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>

#include "frame/hv_projectfile.h"
#include "test_util.h"

#include <csignal>
#include <sys/resource.h>

#include <QFileInfo>

// HV_SOURCE_DIR when the runner passes it, else beside this header.
inline QString ProjectFixtureDir()
{
    const QString root = qEnvironmentVariable("HV_SOURCE_DIR");
    if (!root.isEmpty())
        return root + QStringLiteral("/tests/frame/data/projectfile");
    return QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/data/projectfile");
}

inline QString ProjectFixture(const char *name)
{
    return ProjectFixtureDir() + u'/' + QString::fromLatin1(name);
}

inline TProjectDef LoadFixture(const char *name)
{
    TProjectDef def;
    EXPECT_TRUE(LoadProjectFile(ProjectFixture(name), def)) << name;
    return def;
}


// True only when the file opened and every byte was written; a short write counts as a failure.
inline bool WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

using testutil::ReadFile;
using testutil::TFileSizeLimit;

