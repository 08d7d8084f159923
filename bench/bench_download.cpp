// Wall time of a whole-record download from the simulated logger paced at
// 115200 baud (10 bits per byte), against the time its bytes need on the
// line. Reported as the counter "wire_ratio" (1.00 = no overhead).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

#include "hvsim_core.h"
#include "link/hv_vamir_havrel.h"

namespace {

constexpr int kChannels = 12;
constexpr int kSamples = 2000;
constexpr int kBaud = 115200;

void BM_PacedDownload(benchmark::State &state)
{
    QTemporaryDir scratch;   // the driver leaves comm.log in the current folder
    const QString oldDir = QDir::currentPath();
    QDir::setCurrent(scratch.path());
    hvsim::Simulator sim;
    sim.Configure([](hvsim::State &s, hvsim::Faults &f) {
        s.channels = kChannels;
        s.records[1] = hvsim::MakeRecording(kChannels, kSamples, 3);
        f.paceBaud = kBaud;
    });
    if (!sim.Start()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    TVamirHavrel drv;
    TVHVDev dev;
    if (!drv.Connect(QString::fromStdString(sim.Path()), 1, dev)) {
        state.SkipWithError("logger not found");
        return;
    }
    // Sample count request and reply, record request, record reply.
    const double bytes = 7 + 7 + 7 + (2.0 * kChannels * kSamples + 5);
    const double wireSeconds = bytes * 10 / kBaud;
    double worst = 0;
    for (auto _ : state) {
        QVector<float> values;
        int32_t count = 0;
        auto start = std::chrono::steady_clock::now();
        bool ok = drv.DownloadRecord(1, values, count);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!ok || count != kSamples) {
            state.SkipWithError("download failed");
            break;
        }
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds / wireSeconds);
    }
    drv.Disconnect();
    QDir::setCurrent(oldDir);
    state.counters["wire_seconds"] = wireSeconds;
    state.counters["wire_ratio_worst"] = worst;
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
    std::printf("download of %d x %d samples: wire %.3f s, worst ratio %.4f\n", kChannels, kSamples,
                wireSeconds, worst);
}

} // namespace

BENCHMARK(BM_PacedDownload)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
