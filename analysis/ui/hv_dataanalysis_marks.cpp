// Mark texts of the chart: the X axis in times or distances, and marks only
// on the user's guide lines (the process's lines carry none).
#include "analysis/ui/hv_dataanalysis.h"

#include <QGroupBox>

#include "analysis/ui/hv_dataanalysis_ui.h"
#include "controls/ui/qv_compext_chart.h"
#include "platform/ui/qv_radiogroup.h"
#include "platform/qv_format.h"
#include "platform/qv_numtext.h"

// Installs the chart's on-demand mark callbacks, and each one overwrites mark on every call. Grid
// marks follow rgXAxisMarkMode: index 0 gives durations, 1 gives display distances and any other
// index the bare sample index. All grid marks are empty while no data is loaded.
void TfHVDataAnalysis::BindChartMarks()
{
    scTempCurve->OnRequestVerGridMark = [this](TQVStaticCurve *, int index, QString &mark) {
        mark.clear();
        if (!Data.DataLoaded)
            return;
        switch (qv::RadioIndex(rgXAxisMarkMode)) {
        case 0:
            mark = FormatDuration(SampleTime(index));
            break;
        case 1:
            mark = qv::Format(QStringLiteral("%f"), {SampleDisplayDistance(index)});
            break;
        default:
            mark = QString::number(index);
        }
    };
    scTempCurve->OnRequestHorGuideLineMark = [this](TQVStaticCurve *, int line, float value, QString &mark) {
        const TQVSCHorGuideLine *g = scTempCurve->GuideLines().HorGuideLines(line);
        // A horizontal guide line gets its value with one decimal only when it is a user line. A
        // missing line gives an empty mark.
        mark = g && g->Tag() == kUserGuideLineTag ? qv::FormatFixedLocal(value, 1) : QString();
    };
    scTempCurve->OnRequestVerGuideLineMark = [this](TQVStaticCurve *, int line, int index, QString &mark) {
        const TQVSCVerGuideLine *g = scTempCurve->GuideLines().VerGuideLines(line);
        // A user line always shows the duration at its sample, whatever the X axis mark mode.
        mark = g && g->Tag() == kUserGuideLineTag ? FormatDuration(SampleTime(index)) : QString();
    };
}
