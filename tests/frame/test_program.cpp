// Runs the built program offscreen in a copy of its output folder.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "frame/ui/hv_startup.h"
#include "frame/qvu_common.h"

namespace {

struct TRun {
    int exitCode = -1;
    QStringList out;
    QString err;
};

// The built program's folder; beside the test folder when the environment
// does not say.
QString BinDir()
{
    QString dir = qEnvironmentVariable("HV_BIN_DIR");
    return dir.isEmpty() ? QCoreApplication::applicationDirPath() + "/../bin" : dir;
}

// The program folder without anything a previous run left there.
bool CopyProgramFolder(const QString &from, const QString &to)
{
    static const QStringList skipped = {"tech", "data", "preset", "hvprofiler.ini"};
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QString path = it.next();
        QString rel = QDir(from).relativeFilePath(path);
        if (skipped.contains(rel.section('/', 0, 0)))
            continue;
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(to + "/" + rel))
                return false;
        } else if (!QFile::copy(path, to + "/" + rel)) {
            return false;
        }
    }
    return QFile::exists(to + "/hvprofiler");
}

class ProgramTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QTemporaryDir runtime;
    QString program;

    void SetUp() override
    {
        program = dir.path() + "/";
        ASSERT_TRUE(CopyProgramFolder(BinDir(), dir.path())) << qPrintable(BinDir());
    }
    TRun Run()
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HV_EXIT_AFTER_STARTUP", "1");
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("LC_ALL", "C.UTF-8");   // no system language: the built-in texts
        p.setProcessEnvironment(env);
        p.start(program + "hvprofiler", {});
        TRun r;
        if (!p.waitForFinished(30000))
            return r;
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
            r.out.append(line.startsWith("log: ") ? line.mid(line.indexOf(": ", 5) + 2) : line);
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }
    void WriteFile(const QString &name, const QByteArray &bytes)
    {
        QFile f(program + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    bool Folders()
    {
        return QDir(program + "tech").exists() && QDir(program + "data").exists()
               && QDir(program + "preset").exists();
    }
};

const QStringList kFolderLines = {"project path not exists, try to create.",
                                  "data path not exists, try to create.",
                                  "preset not exists, try to create."};

} // namespace

TEST_F(ProgramTest, StartsAndPreparesItsFolders)
{
    TRun r = Run();
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(Folders());
    EXPECT_EQ(r.out, QStringList({"no data root path set, use default."}) + kFolderLines
                         + QStringList({"window: 温度曲线测试仪"}));
}

TEST_F(ProgramTest, UnusableDataRootFallsBack)
{
    WriteFile("blocker", "x");
    // An existing root whose folder names are taken by files takes no folders either.
    ASSERT_TRUE(QDir().mkpath(program + "taken"));
    WriteFile("taken/tech", "x");
    const QByteArray taken = program.toUtf8() + "taken";
    for (const QByteArray &root : {QByteArray("  "), program.toUtf8() + "blocker/sub", taken}) {
        QDir(program + "tech").removeRecursively();
        WriteFile("hvprofiler.ini", "[MISC]\r\nDATAROOTPATH=" + root + "\r\n");
        TRun r = Run();
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(Folders());
        EXPECT_TRUE(r.out.contains("window: 温度曲线测试仪")) << root.constData();
        EXPECT_TRUE(r.out.contains(root.trimmed().isEmpty() ? "no data root path set, use default."
                                                            : "data root path create failed, use default."));
    }
    EXPECT_EQ(QFileInfo(program + "taken/tech").isFile(), true);
}

TEST_F(ProgramTest, UncreatableDataFolderEndsWithTheFatalMessage)
{
    WriteFile("tech", "not a folder");
    TRun r = Run();
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(QString::fromUtf8("error: 出现致命错误，请联系供应商。"))) << r.err.toStdString();
    EXPECT_EQ(r.out.last(), "any of 3 data path not exists.");
    for (const QString &line : r.out)
        EXPECT_FALSE(line.startsWith("window:"));
}

TEST_F(ProgramTest, SecondStartEndsAtOnce)
{
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    ASSERT_TRUE(IsFirstInstance(kInstanceName));
    TRun r = Run();
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_FALSE(QDir(program + "tech").exists());
}
