#pragma once
// The guide lines the analysis chart derives from the process: zone
// boundaries and zone temperatures of a reflow oven or wave-soldering
// machine, the time points of the laminator phases.
#include <QVector>

#include "analysis/hv_analysisset.h"

struct TZoneLine {
    bool Vertical = true;
    int PointIndex = 0;       // vertical lines
    bool Locked = true;       // vertical lines; horizontal lines keep the default
    double Value = 0;         // horizontal lines, display unit
    int StartIndex = 0;       // horizontal lines span StartIndex..EndIndex
    int EndIndex = 0;
    int Phase = -1;           // laminator time lines: the phase (0..2) and
    int TimePoint = -1;       // time point (0..3) the line stands for
};

// Lengths in mm of the zones; zones of length 0 share what the zones of
// known length leave of the travel, when they leave something.
QVector<double> ZoneLengthsMm(const QVector<float> &lengths, int32_t lenUnit, double travelMm);
// Every line of the process in the order they are added to the chart; none
// without a process. Laminator lines go phase by phase, four per phase
// (line k is time point k mod 4 of phase k div 4).
QVector<TZoneLine> ProcessZoneLines(const TAnalysisSet &set);
