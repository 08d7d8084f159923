// Start-up: the program from its start to a launcher that has painted its
// page, against a minimal Qt Widgets program that shows one window and ends
// after its first paint; both timed as whole processes, in turns in one run.
#include "bench_common.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The program folder as the build lays it out, without the settings and
// data folders a run there may have left: a start like a fresh install's.
bool CopyProgramFolder(const QString &from, const QString &to)
{
    static const QStringList skipped = {"tech", "data", "preset", "hvprofiler.ini"};
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(from).relativeFilePath(path);
        if (skipped.contains(rel.section('/', 0, 0)))
            continue;
        if (it.fileInfo().isDir() ? !QDir().mkpath(to + "/" + rel) : !QFile::copy(path, to + "/" + rel))
            return false;
    }
    return QFile::exists(to + "/hvprofiler");
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    const QString benchDir = QCoreApplication::applicationDirPath();
    QTemporaryDir folder, runtime;   // the single-instance lock goes to a runtime folder of its own
    if (!folder.isValid() || !runtime.isValid() || !CopyProgramFolder(benchDir + "/../bin", folder.path())) {
        std::fprintf(stderr, "could not copy the program folder\n");
        return 1;
    }
    qputenv("HV_EXIT_AFTER_STARTUP", "1");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    const QString program = folder.filePath("hvprofiler");
    const QString minimal = benchDir + "/bench_minimal_window";

    // The first start creates the data folders; it must reach the painted launcher.
    QProcess first;
    first.start(program, {});
    if (!first.waitForFinished(60000) || !first.readAllStandardOutput().contains("window: ")) {
        std::fprintf(stderr, "the program did not show its launcher\n");
        return 1;
    }

    benchmark::RegisterBenchmark("BM_LauncherStart", [&](benchmark::State &s) { RunProgramLoop(s, {program}); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_MinimalWindow", [&](benchmark::State &s) { RunProgramLoop(s, {minimal}); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    RunAndPrintRatio(argc, argv, "BM_LauncherStart/real_time", "BM_MinimalWindow/real_time",
                     "start to ready launcher / minimal Qt Widgets window", 2);
    return 0;
}
