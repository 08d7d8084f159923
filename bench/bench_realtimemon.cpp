// The monitor's sample path over an hour: 64 channels sampled every 0.05 s
// (72,000 samples) into the window's own chart and value grid, offscreen,
// with the clock replaced so that nothing waits. Each tick adds one point
// per curve and redraws chart and grid every 500 ms; the events the tick
// leaves (the grid's repaint) are processed with it. Prints the GUI time
// per sample by minute, the ratio of the last minute to the first, and the
// longest tick, each as the GUI thread's processor time (steady on a busy
// machine) and as wall time.
#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include <time.h>

#include "controls/ui/qv_compext.h"
#include "link/ui/hv_realtimemon.h"
#include "link/ui/hv_realtimemon_view.h"
#include "platform/qv_datetime.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kChannels = 64;
constexpr double kPeriod = 0.05;
constexpr int kSamplesPerMinute = 1200;
constexpr int kMinutes = 60;

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// Processor time of the calling thread, in milliseconds.
double ThreadMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct TTimes {
    std::vector<double> minuteMs = std::vector<double>(kMinutes, 0);
    std::vector<double> redrawMs = std::vector<double>(kMinutes, 0);   // the share of the redraw ticks
    double longest = 0;
    int longestAt = 0;
    int over10 = 0;
    void Add(int sample, double ms, bool redrawn)
    {
        minuteMs[static_cast<size_t>(sample / kSamplesPerMinute)] += ms;
        if (redrawn)
            redrawMs[static_cast<size_t>(sample / kSamplesPerMinute)] += ms;
        if (ms > longest) {
            longest = ms;
            longestAt = sample;
        }
        over10 += ms > 10;
    }
    void Print(const char *what) const
    {
        std::printf("%s:\n", what);
        for (int m : {1, 2, 5, 10, 20, 30, 40, 50, 55, 59, 60})
            std::printf("  minute %2d: %.3f ms per sample (%.0f %% in the redraw ticks)\n", m,
                        minuteMs[static_cast<size_t>(m - 1)] / kSamplesPerMinute,
                        100 * redrawMs[static_cast<size_t>(m - 1)] / minuteMs[static_cast<size_t>(m - 1)]);
        std::printf("  last minute / first minute: %.2f (last / second: %.2f)\n", minuteMs.back() / minuteMs[0],
                    minuteMs.back() / minuteMs[1]);
        std::printf("  longest tick: %.2f ms at sample %d; ticks over 10 ms: %d; period %.0f ms\n", longest,
                    longestAt, over10, kPeriod * 1000);
    }
};

// A slow profile per channel with a little ripple, in °C.
void FillValues(QVector<float> &v, int sample)
{
    const double t = sample * kPeriod;
    for (int c = 0; c < kChannels; ++c)
        v[c] = static_cast<float>(25 + 150 * (1 - std::cos(t / 900 + c * 0.05)) + 2 * std::sin(t * 3 + c));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("HV_SERIAL_PORTS", "");   // the window's own refresh finds nothing
    QApplication app(argc, argv);
    TfHVRealtimeMon window;
    window.resize(1000, 640);
    window.show();
    QApplication::processEvents();

    THVMonitorChartView view(*window.scTempCurve, *window.sgTempView);
    view.SetupChart(kChannels);
    view.SetupGrid(kChannels);
    const qv::TDateTime start = qv::EncodeDateTime(2026, 5, 14, 8, 0, 0);
    qv::TDateTime now = start;
    qv::SetNowSource([&now] { return now; });
    THVMonitorRun run;
    run.Start(now, static_cast<float>(kPeriod));
    run.SetupChannels(kChannels);
    run.TakeReport({true, true, 0, true});

    QVector<float> values(kChannels);
    TTimes cpu, wall;
    int redraws = 0;
    const auto begin = Clock::now();
    for (int i = 0; i < kMinutes * kSamplesPerMinute; ++i) {
        now = start + (i + 1) * kPeriod / 86400;
        FillValues(values, i);
        run.TakeValues(values);
        const qv::TDateTime lastRedraw = run.LastRedraw();
        const auto t0 = Clock::now();
        const double c0 = ThreadMs();
        run.Tick(view);
        QApplication::processEvents();
        const bool redrawn = run.LastRedraw() != lastRedraw;
        cpu.Add(i, ThreadMs() - c0, redrawn);
        wall.Add(i, Ms(Clock::now() - t0), redrawn);
        redraws += redrawn;
    }
    const double total = Ms(Clock::now() - begin);
    qv::SetNowSource({});

    std::printf("samples %d of %d channels, redraws %d, chart points %d, %.1f s of wall time\n", run.SampleCount(),
                kChannels, redraws, window.scTempCurve->CurvePoints(), total / 1000);
    cpu.Print("GUI thread processor time");
    wall.Print("wall time");
    return 0;
}
