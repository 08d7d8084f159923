// The data-file browser on a folder of 200 curve sets (16 channels x 7,200
// samples, each with its process file): a refresh and the preview of one
// set, against `cat` reading the same 400 files.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cmath>
#include <cstdio>
#include <vector>

#include "analysis/hv_analysisset.h"
#include "analysis/ui/hv_datasel.h"
#include "bench_common.h"
#include "frame/hv_common_settings.h"
#include "frame/hv_projectfile.h"
#include "platform/ui/qv_actionlist.h"

namespace {

// 200 sets, each with a process file, make the 400 files the browser lists and cat reads.
constexpr int kSets = 200;
constexpr int kChannels = 16;
constexpr int kSamples = 7200;

QStringList g_files;
TfHVDataSel *g_browser = nullptr;

// Set n differs by its name, its line (n % 4), its oven (n % 3) and a start shifted by n / 24.
TDevData Set(int n)
{
    TDevData d;
    d.ProjectName = QStringLiteral("层压");
    d.CurveName = QStringLiteral("板%1").arg(n);
    d.Line = QStringLiteral("L%1").arg(n % 4);
    d.Oven = QStringLiteral("炉%1").arg(n % 3);
    d.SampleCount = kSamples;
    d.SamplePeriod = 0.5f;
    d.RecordStart = qv::EncodeDateTime(2024, 3, 1) + n / 24.0;
    d.Channels.resize(kChannels);
    for (int c = 0; c < kChannels; ++c) {
        d.Channels[c].ChannelId = static_cast<int16_t>(c + 1);
        d.Channels[c].Samples.resize(kSamples);
        // Each value is rounded to one decimal; for n = 0, c = 0, i = 0 it is 25.0.
        for (int i = 0; i < kSamples; ++i)
            d.Channels[c].Samples[i] =
                static_cast<float>(std::round((25 + 120 * std::sin(i * 0.0004 + c * 0.05 + n)) * 10) / 10);
    }
    return d;
}

// One laminator phase and a default channel for each of the kChannels channels, so the process
// matches every data set.
TProjectDef Process()
{
    TProjectDef def;
    ClearProjectDef(def);
    def.ProjectName = QStringLiteral("层压");
    def.OvenType = 2;
    TLMPhase p;
    p.StartTimeSetting = 60;
    p.VacuumizingTimeSetting = 120;
    p.LaminatTimeSetting = 420;
    p.AirInflationTimeSetting = 60;
    def.Laminator.Phases = {p};
    for (int c = 0; c < kChannels; ++c)
        def.Laminator.Channels.append(DefaultLMChannel(c));
    return def;
}

// Stops at the first file that cannot be written. Names are padded to three digits ("set
// 007.hvsd"), so they sort in set order.
bool WriteFolder(const QString &folder)
{
    TProjectDef def = Process();
    for (int n = 0; n < kSets; ++n) {
        const QString file = folder + QStringLiteral("/set %1.hvsd").arg(n, 3, 10, QLatin1Char('0'));
        // The project file is saved from a copy, so def stays the same for every set.
        TProjectDef copy = def;
        if (!SaveCurveDataFile(file, Set(n)) || !SaveProjectFile(CompanionProjectFile(file), copy))
            return false;
        // Records both the data file and its process file, giving cat all 400 paths.
        g_files << file << CompanionProjectFile(file);
    }
    return true;
}

// Each iteration refreshes the list and then selects the first set.
void BM_BrowserRefreshAndPreview(benchmark::State &state)
{
    for (auto _ : state) {
        g_browser->acRefresh->Execute();
        QTreeWidget *list = g_browser->lvDataList;
        list->setCurrentItem(list->topLevelItem(0));
        // Processing events lets the selection's preview load before the check.
        QApplication::processEvents();
        // Both the listing and the preview must be complete, or the timing means nothing.
        if (list->topLevelItemCount() != kSets || g_browser->PreviewData.Channels.size() != kChannels)
            state.SkipWithError("the browser did not list and preview the sets");
    }
}

// One cat process reads all 400 files in a single run.
void BM_CatFiles(benchmark::State &state)
{
    std::vector<QString> args{QStringLiteral("cat")};
    for (const QString &f : g_files)
        args.push_back(f);
    // A nonzero exit or a failed spawn skips the benchmark.
    RunProgramLoop(state, args);
}

} // namespace

BENCHMARK(BM_BrowserRefreshAndPreview)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CatFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    // Without a display, Qt draws offscreen unless a platform is already set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!WriteFolder(dir.path())) {
        std::fprintf(stderr, "could not write the data folder\n");
        return 1;
    }
    TfHVDataSel browser;
    g_browser = &browser;
    browser.show();
    browser.resize(1000, 620);
    // The trailing slash is added to the folder path before the first refresh.
    browser.CurrentPath = dir.path() + u'/';
    // The browser should take at most five times as long as cat.
    RunAndPrintRatio(argc, argv, "BM_BrowserRefreshAndPreview/real_time", "BM_CatFiles/real_time",
                     "browser refresh and preview / cat", 5);
    return 0;
}
