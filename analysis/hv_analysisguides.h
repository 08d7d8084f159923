#pragma once
// The user's guide lines and the laminator time lines of the analysis
// chart: picking a line under the mouse, the limit on vertical lines,
// clearing, and the bounds and process time point of a dragged time line.
// The chart's model objects only; no window needed.
#include <QVector>

#include <functional>

#include "frame/hv_common_project.h"

class TQVSCGuideLines;
class TQVSCVerGuideLine;

// A user line is picked when its pixel lies less than this from the mouse.
inline constexpr int kGuideLinePickPixels = 5;
// Vertical user lines a chart may hold (each adds a statistics column).
inline constexpr int kMaxUserVerGuideLines = 11;

// The first visible user line (tag 3) in list order whose pixel is within
// the pick distance of the mouse; -1 when none. The pixel functions answer
// false when a line has no pixel in the chart's coordinate area.
int PickUserHorGuideLine(const TQVSCGuideLines &lines, int mouseY,
                         const std::function<bool(double value, int &y)> &valueToPixelY);
int PickUserVerGuideLine(const TQVSCGuideLines &lines, int mouseX,
                         const std::function<bool(int pointIndex, int &x)> &indexToPixelX);
int UserVerGuideLineCount(const TQVSCGuideLines &lines);
// Every user line removed, horizontal ones first, each from the last to the first.
void ClearUserGuideLines(TQVSCGuideLines &lines);

// A laminator time line and the process time point it stands for (phase
// 0..2; point 0 start, 1 vacuumizing, 2 laminating, 3 air inflation), kept
// from its creation whatever other lines come and go in the list.
struct TLMTimeLineRef {
    const TQVSCVerGuideLine *Line = nullptr;
    int Phase = 0;
    int TimePoint = 0;
};

// The reference of the chart's vertical line k; null when line k is no
// time line of the list.
const TLMTimeLineRef *FindLMTimeLine(const QVector<TLMTimeLineRef> &refs, const TQVSCGuideLines &lines, int k);
// The open interval a dragged time line k may move in: the point indexes of
// the time lines before and after it, skipping every other line; -1 before
// the first, drawCurveTo after the last. False when line k is no time line.
bool LMTimeLineBounds(const QVector<TLMTimeLineRef> &refs, const TQVSCGuideLines &lines, int k, int drawCurveTo,
                      int &lower, int &upper);
// Sets the time point the reference stands for to seconds and recomputes
// the phases' durations; false (nothing changed) for a phase the process
// does not have.
bool SetLMTimePoint(QVector<TLMPhase> &phases, const TLMTimeLineRef &ref, float seconds);
