/*
 * Builds and queries a TAnalysisSet. LoadAnalysisSet resets the set, reads the curve data file and
 * its companion process file, and leaves the valid range covering the whole recording.
 * CalcValidDataRange then narrows that range by the process's start and stop rules. The channel
 * helpers choose the definition list by OvenType. The conversions map a point index to time, clock
 * time and conveyor distance through SamplePeriod and the process's conveyor speed.
 * BuildCurveTitle joins the formatted parts of the title.
 */
#include "analysis/hv_analysisset.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>

#include <cmath>
#include <limits>

#include "frame/hv_common_datafile.h"
#include "frame/hv_common_res.h"
#include "frame/hv_common_units.h"
#include "frame/hv_projectfile.h"
#include "platform/qv_format.h"
#include "platform/qv_numtext.h"

namespace {

// Rounds halves to even and keeps the result within int.
bool RoundToIndex(double x, int &index)
{
    // NaN and infinity give no index.
    if (!std::isfinite(x))
        return false;
    // Under the default rounding mode, 2.5 becomes 2 and 3.5 becomes 4.
    double r = std::nearbyint(x);
    if (r > std::numeric_limits<int>::max())
        r = std::numeric_limits<int>::max();
    if (r < std::numeric_limits<int>::min())
        r = std::numeric_limits<int>::min();
    index = static_cast<int>(r);
    return true;
}

bool AnyChannelAtOrAbove(const TDevData &d, int index, float temp)
{
    // A channel shorter than index is skipped rather than read out of range.
    for (const TChannelData &c : d.Channels)
        if (index < c.Samples.size() && c.Samples[index] >= temp)
            return true;
    return false;
}

template <class Def> int IndexOfId(const QVector<Def> &defs, int channelNo)
{
    // The first match wins, so a later duplicate ID is never found.
    for (int i = 0; i < defs.size(); ++i)
        if (defs[i].ID == channelNo)
            return i;
    return -1;
}

} // namespace

QString CompanionProjectFile(const QString &dataFile)
{
    // A dot counts only after the last '/'. "a/b.hvsd" becomes "a/b" plus kProjectFileExt, while
    // "dir.v2/curve" keeps its whole path.
    const int slash = dataFile.lastIndexOf(QLatin1Char('/'));
    const int dot = dataFile.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > slash ? dataFile.left(dot) : dataFile;
    return base + QLatin1String(kProjectFileExt);
}

QString NewProcessNameOf(const TAnalysisSet &set)
{
    const QString recorded = set.DevData.ProjectName.trimmed();
    // completeBaseName drops only the last suffix, so "run.1.hvsd" gives "run.1".
    return recorded.isEmpty() ? QFileInfo(set.DataFilePath).completeBaseName() : recorded;
}

bool LoadAnalysisSet(const QString &path, TAnalysisSet &set)
{
    // Resetting first means a failed load leaves nothing from the previous set.
    set = TAnalysisSet();
    set.DataFilePath = path;
    ClearProjectDef(set.ProjectDef);
    // On failure DataLoaded stays false, but DataFilePath keeps the path.
    if (!LoadCurveDataFile(path, set.DevData)) {
        set.DevData = TDevData();
        return false;
    }
    set.ValidFirst = 0;
    // A recording of 0 samples gives ValidLast -1, so ValidPointCount gives 0.
    set.ValidLast = set.DevData.SampleCount - 1;
    set.DataLoaded = true;
    const QString companion = CompanionProjectFile(path);
    if (LoadProjectFile(companion, set.ProjectDef)) {
        set.ProjectLoaded = true;
        set.ProjectFilePath = companion;
    } else {
        // Cleared again so that whatever a failed read wrote, the set is left without a process.
        ClearProjectDef(set.ProjectDef);
    }
    return true;
}

void CalcValidDataRange(TAnalysisSet &set)
{
    const TDevData &d = set.DevData;
    const TProjectDef &p = set.ProjectDef;
    const int count = d.SampleCount;
    set.ValidFirst = 0;
    set.ValidLast = count - 1;
    if (!set.ProjectLoaded)
        return;
    // Rule 1 takes the first index at which any channel reaches StartByTemp; when no channel
    // reaches it, ValidFirst stays 0.
    if (p.ValidDataStartBy == 1 && count > 0 && !d.Channels.isEmpty()) {
        for (int i = 0; i < count; ++i)
            if (AnyChannelAtOrAbove(d, i, p.StartByTemp)) {
                set.ValidFirst = i;
                break;
            }
    } else if (p.ValidDataStartBy == 2 && count > 0 && d.SamplePeriod > 0) {
        // Rule 2 counts whole periods: 30 s at a 0.5 s period gives index 60. A start past the
        // last sample is ignored.
        const double k = std::trunc(static_cast<double>(p.StartByTime) / d.SamplePeriod);
        if (k >= 0 && k <= count - 1)
            set.ValidFirst = static_cast<int>(k);
    }
    // Scans backwards down to ValidFirst for the last index at which any channel is at or above
    // StopByTemp; when there is none, ValidLast stays count - 1.
    if (p.ValidDataStopBy == 1 && count >= 1 && !d.Channels.isEmpty() && set.ValidFirst <= count - 1) {
        for (int i = count - 1; i >= set.ValidFirst; --i)
            if (AnyChannelAtOrAbove(d, i, p.StopByTemp)) {
                set.ValidLast = i;
                break;
            }
    } else if (p.ValidDataStopBy == 2 && count > 0 && d.SamplePeriod > 0) {
        // StopByTime counts back from the end. With 10 s, a 0.5 s period and 1000 samples, last =
        // 999 - 20 = 979, and it is kept only when it does not fall before ValidFirst.
        const double k = std::trunc(static_cast<double>(p.StopByTime) / d.SamplePeriod);
        const double last = count - 1 - k;
        if (last >= set.ValidFirst && last <= count - 1)
            set.ValidLast = static_cast<int>(last);
    }
}

int ValidPointCount(const TAnalysisSet &set)
{
    // Both ends are inclusive, so 0..99 gives 100.
    return set.DataLoaded ? set.ValidLast - set.ValidFirst + 1 : 0;
}

int FindChannelDefIndex(const TProjectDef &def, int channelNo)
{
    // Kind 0 is the reflow list, 1 the wave list and 2 the laminator list; any other kind has no
    // definitions.
    switch (def.OvenType) {
    case 0:
        return IndexOfId(def.ReflowOven.Channels, channelNo);
    case 1:
        return IndexOfId(def.WaveSolder.ChannelDefs, channelNo);
    case 2:
        return IndexOfId(def.Laminator.Channels, channelNo);
    default:
        return -1;
    }
}

namespace {

// f applied to the first definition of the kind with that ID; fallback without one.
template <class R, class F> R WithChannelDef(const TProjectDef &def, int channelNo, R fallback, F f)
{
    const int i = FindChannelDefIndex(def, channelNo);
    if (i < 0)
        return fallback;
    // The default branch serves kind 2 only, because FindChannelDefIndex returns -1 for every
    // other unknown kind.
    switch (def.OvenType) {
    case 0:
        return f(def.ReflowOven.Channels[i].Name, def.ReflowOven.Channels[i].Color);
    case 1:
        return f(def.WaveSolder.ChannelDefs[i].Name, def.WaveSolder.ChannelDefs[i].Color);
    default:
        return f(def.Laminator.Channels[i].Name, def.Laminator.Channels[i].Color);
    }
}

} // namespace

QString ChannelDefName(const TProjectDef &def, int channelNo)
{
    return WithChannelDef(def, channelNo, QString(), [](const QString &name, int32_t) { return name; });
}

int32_t ChannelColor(const TProjectDef &def, int channelNo)
{
    // The ring colour is worked out even when a definition supplies the colour.
    const auto ring = static_cast<int32_t>(DefaultCurveColor(channelNo - 1));
    return WithChannelDef(def, channelNo, ring, [](const QString &, int32_t color) { return color; });
}

QVector<TChannelRow> ChannelRows(const TAnalysisSet &set)
{
    QVector<TChannelRow> rows;
    const TProjectDef &p = set.ProjectDef;
    // An unknown machine kind gives no rows, even when the file has channels.
    if (p.OvenType < 0 || p.OvenType > 2)
        return rows;
    for (const TChannelData &c : set.DevData.Channels) {
        TChannelRow r;
        // Name and colour are looked up by the channel ID recorded in the file.
        r.ChannelNo = c.ChannelId;
        r.Name = ChannelDefName(p, c.ChannelId);
        r.Color = ChannelColor(p, c.ChannelId);
        rows.append(r);
    }
    return rows;
}

int32_t ChannelRowColorOf(const QString &text)
{
    int32_t v = 0;
    // "16777216" and "-1" both give 0, as does text that is not a number.
    if (!qv::TryParseInt(text, v) || v < 0 || v > 0xFFFFFF)
        return 0;
    return v;
}

QVector<float> ValidSamples(const TAnalysisSet &set, int position)
{
    if (position < 0 || position >= set.DevData.Channels.size())
        return {};
    const QVector<float> &samples = set.DevData.Channels[position].Samples;
    // The valid range is clipped to this channel's length. With ValidFirst 10, ValidLast 99 and 50
    // samples, this returns the 40 values at 10..49.
    const int first = std::max(0, set.ValidFirst);
    const int last = std::min(set.ValidLast, static_cast<int>(samples.size()) - 1);
    return last >= first ? samples.mid(first, last - first + 1) : QVector<float>();
}

TCurveData ChannelCurve(const TAnalysisSet &set, int position, float lineWidth)
{
    TCurveData curve;
    if (position < 0 || position >= set.DevData.Channels.size())
        return curve;
    curve.ChannelId = set.DevData.Channels[position].ChannelId;
    curve.Values = ValidSamples(set, position);
    // The colour is looked up by position + 1, the file's channel number, not by ChannelId.
    curve.Color = ChannelColor(set.ProjectDef, position + 1);
    curve.PenStyle = 0;
    curve.LineWidth = lineWidth;
    return curve;
}

float SampleTime(const TAnalysisSet &set, int index)
{
    if (!set.DataLoaded)
        return 0;
    // Multiplied in double before narrowing; the result is 0 until data is loaded.
    return static_cast<float>(static_cast<double>(index) * set.DevData.SamplePeriod);
}

qv::TDateTime ClockTimeAfter(qv::TDateTime start, float period, qint64 index)
{
    // Rounded to whole milliseconds: 3 periods of 0.9f gives 2699.99…, which becomes 2700.
    const double ms = std::nearbyint(static_cast<double>(index) * period * 1000);
    // TDateTime counts in days, so the milliseconds are divided by 86 400 000. A non-finite value
    // adds nothing.
    return start + (std::isfinite(ms) ? ms : 0) / 86400000.0;
}

qv::TDateTime SampleClockTime(const TAnalysisSet &set, int index)
{
    // Before loading, the period is 0, so every index gives RecordStart.
    return ClockTimeAfter(set.DevData.RecordStart, set.DataLoaded ? set.DevData.SamplePeriod : 0.0f, index);
}

bool TimeToSampleIndex(const TAnalysisSet &set, float seconds, int &index)
{
    index = 0;
    // The negated test also rejects a NaN period.
    if (!set.DataLoaded || !(set.DevData.SamplePeriod > 0))
        return false;
    // For example, 7.3 s at a 0.5 s period gives 14.6, which becomes index 15.
    if (!RoundToIndex(static_cast<double>(seconds) / set.DevData.SamplePeriod, index)) {
        index = 0;
        return false;
    }
    return true;
}

float ConveyorSpeedMm(const TAnalysisSet &set)
{
    const TProjectDef &p = set.ProjectDef;
    if (!set.ProjectLoaded)
        return 0;
    // Converted from the process's own length and time units; a laminator or unknown kind gives 0.
    if (p.OvenType == 0)
        return ConvertSpeed({p.ReflowOven.VeloUnitLen, p.ReflowOven.VeloUnitTime}, p.ReflowOven.Velo);
    if (p.OvenType == 1)
        return ConvertSpeed({p.WaveSolder.VeloUnitLen, p.WaveSolder.VeloUnitTime}, p.WaveSolder.Velo);
    return 0;
}

float SampleDistance(const TAnalysisSet &set, int index)
{
    return static_cast<float>(static_cast<double>(ConveyorSpeedMm(set)) * SampleTime(set, index));
}

float SampleDisplayDistance(const TAnalysisSet &set, int index)
{
    return ToDisplayLength(SampleDistance(set, index));
}

int DistanceToSampleIndex(const TAnalysisSet &set, float mm)
{
    const float speed = ConveyorSpeedMm(set);
    int index = 0;
    // A zero speed, or a failed time conversion, leaves index 0.
    if (speed > 0)
        TimeToSampleIndex(set, static_cast<float>(static_cast<double>(mm) / speed), index);
    return index;
}

QString FormatDuration(float seconds, int32_t timeUnit)
{
    const double r = std::nearbyint(static_cast<double>(seconds));
    // Rounded to whole seconds; a non-finite or huge value shows as 0.
    const long long s = std::isfinite(r) && std::fabs(r) < 9e15 ? static_cast<long long>(r) : 0;
    if (timeUnit == 0)
        return qv::Format(QStringLiteral("%.d\""), {s});
    if (timeUnit == 1)
        return qv::Format(QStringLiteral("%.d'%d\""), {s / 60, s % 60});
    return QString();
}

// Uses the display time unit currently selected.
QString FormatDuration(float seconds) { return FormatDuration(seconds, CurrentDisplayUnits().TIMEUNIT); }

QString BuildCurveTitle(const TAnalysisSet &set)
{
    using namespace hv_common_res;
    const TDevData &d = set.DevData;
    const TProjectDef &p = set.ProjectDef;
    QStringList parts;
    // An empty curve name or project name is left out, while the record time and the period always
    // appear.
    if (!d.CurveName.isEmpty())
        parts << qv::Format(fmt_curvetitle_curvename, {d.CurveName});
    if (!d.ProjectName.isEmpty())
        parts << qv::Format(fmt_curvetitle_project, {d.ProjectName});
    parts << qv::Format(fmt_curvetitle_rectime,
                        {qv::FormatDate(d.RecordStart) + QLatin1Char(' ') + qv::FormatTime(d.RecordStart)});
    // The speed is added only for a loaded reflow or wave process, in that process's own unit.
    if (set.ProjectLoaded && p.OvenType == 0)
        parts << qv::Format(fmt_curvetitle_conveyorvelo,
                            {p.ReflowOven.Velo, SpeedUnitText({p.ReflowOven.VeloUnitLen, p.ReflowOven.VeloUnitTime})});
    else if (set.ProjectLoaded && p.OvenType == 1)
        parts << qv::Format(fmt_curvetitle_conveyorvelo,
                            {p.WaveSolder.Velo, SpeedUnitText({p.WaveSolder.VeloUnitLen, p.WaveSolder.VeloUnitTime})});
    parts << qv::Format(fmt_curvetitle_samplefreq, {d.SamplePeriod});
    // The parts are joined by " || " in the order they were added.
    return parts.join(QStringLiteral(" || "));
}
