// The monitor's sample path over an hour: 64 channels sampled every 0.05 s
// (72,000 samples) into the window's own chart and value grid, offscreen,
// with the clock replaced so that nothing waits. Each tick adds one point
// per curve and redraws chart and grid every 500 ms; the events the tick
// leaves (the grid's repaint) are processed with it. Prints the GUI time
// per sample by minute, the ratio of the last minute to the first, and the
// longest tick, each as the GUI thread's processor time (steady on a busy
// machine) and as wall time, with what the longest tick of each was made of
// (the thread's user and system time, page faults, and the times it waited
// or was put aside for another thread).
#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include <sys/resource.h>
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

// What the calling thread's resource counters gained over one tick.
struct TUsage {
    double UserMs = 0, SysMs = 0;
    long MinorFaults = 0, MajorFaults = 0, Waits = 0, PutAside = 0;
};

rusage ThreadUsage()
{
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return u;
}

TUsage UsageBetween(const rusage &a, const rusage &b)
{
    auto ms = [](const timeval &t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return {ms(b.ru_utime) - ms(a.ru_utime), ms(b.ru_stime) - ms(a.ru_stime), b.ru_minflt - a.ru_minflt,
            b.ru_majflt - a.ru_majflt,       b.ru_nvcsw - a.ru_nvcsw,        b.ru_nivcsw - a.ru_nivcsw};
}

struct TTimes {
    std::vector<double> minuteMs = std::vector<double>(kMinutes, 0);
    std::vector<double> redrawMs = std::vector<double>(kMinutes, 0);   // the share of the redraw ticks
    double longest = 0;
    int longestAt = 0;
    TUsage longestUsage;
    int over10 = 0;
    void Add(int sample, double ms, bool redrawn, const TUsage &usage)
    {
        minuteMs[static_cast<size_t>(sample / kSamplesPerMinute)] += ms;
        if (redrawn)
            redrawMs[static_cast<size_t>(sample / kSamplesPerMinute)] += ms;
        if (ms > longest) {
            longest = ms;
            longestAt = sample;
            longestUsage = usage;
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
        const TUsage &u = longestUsage;
        std::printf("    its user %.1f ms, system %.1f ms, page faults %ld minor %ld major, waits %ld, "
                    "put aside %ld\n",
                    u.UserMs, u.SysMs, u.MinorFaults, u.MajorFaults, u.Waits, u.PutAside);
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
        const rusage u0 = ThreadUsage();
        const auto t0 = Clock::now();
        const double c0 = ThreadMs();
        run.Tick(view);
        QApplication::processEvents();
        const double c1 = ThreadMs();
        const auto t1 = Clock::now();
        const TUsage usage = UsageBetween(u0, ThreadUsage());
        const bool redrawn = run.LastRedraw() != lastRedraw;
        cpu.Add(i, c1 - c0, redrawn, usage);
        wall.Add(i, Ms(t1 - t0), redrawn, usage);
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
