#pragma once
// The monitor's reading thread against a simulated logger whose live
// values move on a ramp per channel.
#include <QCoreApplication>
#include <QElapsedTimer>

#include <cmath>

#include "driver_fixture.h"

namespace monitortest {

constexpr int kRampTenths = 1;

// The simulator's ramps: each live read moves channel c on by (c + 1)
// tenths. At the line's pace a read takes a few milliseconds, so the ramps
// stay within what the logger can encode for far longer than a test runs.
inline void UseRamps(hvsim::Simulator &sim)
{
    sim.Configure([](hvsim::State &s, hvsim::Faults &f) {
        s.liveRampTenths = kRampTenths;
        s.liveRampReads = 0;
        f.paceBaud = 115200;
    });
}

// The read of the ramps a set of values (°C) comes from, or -1 when the
// set is not one read's values.
inline int ReadOfValues(const hvsim::State &s, const QVector<float> &celsius)
{
    if (celsius.isEmpty() || s.liveTenths.empty())
        return -1;
    const int read = static_cast<int>(std::lround(celsius[0] * 10)) - s.liveTenths[0];
    for (int c = 0; c < celsius.size(); ++c)
        if (std::lround(celsius[c] * 10) != hvsim::Simulator::LiveTenthsAt(s, c, read))
            return -1;
    return read;
}

// Runs the event loop until the condition holds or the limit passes.
inline bool PumpUntil(const std::function<bool()> &cond, int limitMs = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!cond()) {
        if (t.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

} // namespace monitortest
