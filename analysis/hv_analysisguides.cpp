/*
 * Works on the chart's guide-line lists. The pick functions scan one list for a visible line
 * tagged kUserGuideLineTag near the mouse, converting positions to pixels through functions the
 * caller supplies. Counting and clearing act on the same tag. Laminator time lines are matched to
 * their references by pointer in RefIndexOf. LMTimeLineBounds uses that match to find the
 * neighbouring time lines of a dragged line, and SetLMTimePoint writes the new time back into the
 * process phases.
 */
#include "analysis/hv_analysisguides.h"

#include <cstdlib>

#include "analysis/hv_statistics.h"
#include "controls/qv_compext_guides.h"
#include "frame/hv_common_rules.h"

namespace {

bool IsUserLine(const TQVSCGuideLine *line)
{
    // A null line is treated as not being a user line.
    return line && line->Tag() == kUserGuideLineTag && line->LineStyle().Visible();
}

// Index in refs of the time line at chart index k; -1 when it is none.
int RefIndexOf(const QVector<TLMTimeLineRef> &refs, const TQVSCGuideLines &lines, int k)
{
    const TQVSCVerGuideLine *line = lines.VerGuideLines(k);
    if (!line)
        return -1;
    // Matching is by pointer, so a reference keeps finding its line after other lines shift the
    // list indexes.
    for (int i = 0; i < refs.size(); ++i)
        if (refs[i].Line == line)
            return i;
    return -1;
}

} // namespace

int PickUserHorGuideLine(const TQVSCGuideLines &lines, int mouseY,
                         const std::function<bool(double value, int &y)> &valueToPixelY)
{
    for (int i = 0; i < lines.HorGuideLineCount(); ++i) {
        const TQVSCHorGuideLine *line = lines.HorGuideLines(i);
        int y = 0;
        // The distance test is strict: with the mouse at 100, a line at 103 is picked and one at
        // 105 is not. A line whose pixel cannot be computed is skipped.
        if (IsUserLine(line) && valueToPixelY(line->Value, y) && std::abs(y - mouseY) < kGuideLinePickPixels)
            return i;
    }
    return -1;
}

int PickUserVerGuideLine(const TQVSCGuideLines &lines, int mouseX,
                         const std::function<bool(int pointIndex, int &x)> &indexToPixelX)
{
    for (int i = 0; i < lines.VerGuideLineCount(); ++i) {
        const TQVSCVerGuideLine *line = lines.VerGuideLines(i);
        int x = 0;
        if (IsUserLine(line) && indexToPixelX(line->PointIndex, x) && std::abs(x - mouseX) < kGuideLinePickPixels)
            return i;
    }
    return -1;
}

int UserVerGuideLineCount(const TQVSCGuideLines &lines)
{
    int n = 0;
    // Hidden user lines count too, unlike in picking.
    for (int i = 0; i < lines.VerGuideLineCount(); ++i)
        n += lines.VerGuideLines(i)->Tag() == kUserGuideLineTag;
    return n;
}

void ClearUserGuideLines(TQVSCGuideLines &lines)
{
    // Runs backwards so that each deletion shifts only indexes already visited.
    for (int i = lines.HorGuideLineCount() - 1; i >= 0; --i)
        if (lines.HorGuideLines(i)->Tag() == kUserGuideLineTag)
            lines.DeleteHorGuideLine(i);
    for (int i = lines.VerGuideLineCount() - 1; i >= 0; --i)
        if (lines.VerGuideLines(i)->Tag() == kUserGuideLineTag)
            lines.DeleteVerGuideLine(i);
}

const TLMTimeLineRef *FindLMTimeLine(const QVector<TLMTimeLineRef> &refs, const TQVSCGuideLines &lines, int k)
{
    const int i = RefIndexOf(refs, lines, k);
    return i < 0 ? nullptr : &refs[i];
}

bool LMTimeLineBounds(const QVector<TLMTimeLineRef> &refs, const TQVSCGuideLines &lines, int k, int drawCurveTo,
                      int &lower, int &upper)
{
    // The outputs are set before the early return, so a false result still leaves -1 and
    // drawCurveTo.
    lower = -1;
    upper = drawCurveTo;
    if (RefIndexOf(refs, lines, k) < 0)
        return false;
    // Nearest time line before k in list order; user lines between them are skipped.
    for (int i = k - 1; i >= 0; --i)
        if (RefIndexOf(refs, lines, i) >= 0) {
            lower = lines.VerGuideLines(i)->PointIndex;
            break;
        }
    for (int i = k + 1; i < lines.VerGuideLineCount(); ++i)
        if (RefIndexOf(refs, lines, i) >= 0) {
            upper = lines.VerGuideLines(i)->PointIndex;
            break;
        }
    return true;
}

bool SetLMTimePoint(QVector<TLMPhase> &phases, const TLMTimeLineRef &ref, float seconds)
{
    // TimePoint indexes the four-entry array below, so it must lie in 0..3.
    if (ref.Phase < 0 || ref.Phase >= phases.size() || ref.TimePoint < 0 || ref.TimePoint > 3)
        return false;
    TLMPhase &p = phases[ref.Phase];
    float *const points[] = {&p.StartTimePoint, &p.VacuumizingTimePoint, &p.LaminatTimePoint,
                             &p.AirInflationTimePoint};
    *points[ref.TimePoint] = seconds;
    // Durations are recomputed from the time points after every change.
    LMPhaseTimesToDurations(phases);
    return true;
}
