// Start-up cost of the process list: a process folder with 1,000 files of
// all three machine kinds loaded into ProjectList.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "frame/hv_common_settings.h"
#include "frame/hv_projectfile.h"

namespace {

// Reads a fixture from tests/frame/data/projectfile under HV_SOURCE_DIR, or under the parent of
// this source file's folder when that variable is empty; a file that cannot be opened gives an
// empty array.
QByteArray Fixture(const char *name)
{
    QString root = qEnvironmentVariable("HV_SOURCE_DIR");
    if (root.isEmpty())
        root = QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/..");
    QFile f(root + QStringLiteral("/tests/frame/data/projectfile/") + QString::fromLatin1(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void BM_LoadProjectList(benchmark::State &state)
{
    QTemporaryDir dir;
    const QByteArray kinds[] = {Fixture("reflow_v3.hvsp"), Fixture("wave_v3.hvsp"),
                                Fixture("laminator_v3.hvsp")};
    const int count = static_cast<int>(state.range(0));
    // Files take the three kinds in turn by i % 3, so 1,000 files give 334 reflow, 333 wave and
    // 333 laminator files.
    for (int i = 0; i < count; ++i) {
        QFile f(dir.filePath(QStringLiteral("process %1.hvsp").arg(i)));
        if (!f.open(QIODevice::WriteOnly) || f.write(kinds[i % 3]) != kinds[i % 3].size()) {
            state.SkipWithError("cannot write the process folder");
            return;
        }
    }
    // The global ProjectPath is pointed at the temporary folder, with a trailing slash, before the
    // timed loop; the folder lives until the function returns.
    ProjectPath = dir.path() + u'/';
    for (auto _ : state) {
        LoadProjectList();
        benchmark::DoNotOptimize(ProjectList.size());
    }
    // Checked once after the loop: the last load must hold one entry per file written, or the run
    // is marked failed.
    if (ProjectList.size() != count)
        state.SkipWithError("not every process file loaded");
    state.counters["files"] = static_cast<double>(ProjectList.size());
}

} // namespace

BENCHMARK(BM_LoadProjectList)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
