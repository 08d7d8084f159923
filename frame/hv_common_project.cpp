/*
 * Builds and resizes process definitions: clearing whole records or the parts of unused machine
 * kinds, default channel records per kind, channel-count changes with automatic numbering, wave
 * channel sorting and the edition filter over process lists. Each kind's Set...ChannelCount
 * instantiates the shared SetChannelCount with its own default maker, and SetChannelCount asks
 * NextFreeChannelNo for a number before each append. NewProjectDef combines the kind choice, the
 * reflow channel count and the default picture lookup.
 */
#include "frame/hv_common_project.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>

#include "frame/hv_common_edition.h"
#include "frame/hv_common_rules.h"
#include "frame/hv_common_units.h"

void ClearProjectDef(TProjectDef &def) { def = TProjectDef{}; }

void ClearInactiveKindParts(TProjectDef &def)
{
    // OvenType 0 keeps ReflowOven, 1 WaveSolder, 2 Laminator; any other value clears all three
    // parts.
    if (def.OvenType != 0)
        def.ReflowOven = TReflowOvenProjectDef{};
    if (def.OvenType != 1)
        def.WaveSolder = TWaveSolderProjectDef{};
    if (def.OvenType != 2)
        def.Laminator = TLaminatorProjectDef{};
}

TROChannelDef DefaultROChannel(int i)
{
    TROChannelDef c;
    // Only a fallback: SetChannelCount replaces this ID whenever a free channel number exists.
    c.ID = static_cast<uint16_t>(i + 1);
    c.Color = static_cast<int32_t>(DefaultCurveColor(i));
    c.ShowHeatingTime = c.ShowAboveTemp = c.ShowCoolingTime = c.ShowTopTemp = true;
    c.ShowHeatingSlope = c.ShowCoolingSlope = c.ShowCurveValidTime = true;
    return c;
}

TWSChannelDef DefaultWSChannel(int i)
{
    TWSChannelDef c;
    c.ID = static_cast<uint16_t>(i + 1);
    c.Color = static_cast<int32_t>(DefaultCurveColor(i));
    c.ShowHeatingSlope = c.ShowHeatingTime = c.ShowPeakTempBeforeSoldering = c.ShowTempBeforeSoldering = true;
    c.ShowSubWaveFirstSoldering = c.ShowSubWaveTotalSoldering = c.ShowSubWavePeakTemp = true;
    c.ShowMainWaveFirstSoldering = c.ShowMainWaveTotalSoldering = c.ShowMainWavePeakTemp = true;
    c.ShowTopMaxTemp = c.ShowCoolingSlope = c.ShowOutTemp = true;
    c.ShowTotalSolderingTime = false;
    return c;
}

TLMChannelDef DefaultLMChannel(int i)
{
    TLMChannelDef c;
    c.ID = static_cast<uint16_t>(i + 1);
    c.Color = static_cast<int32_t>(DefaultCurveColor(i));
    c.ShowP1PeakTemp = c.ShowP1AboveTemp = c.ShowP1LaminatTime = true;
    c.ShowP2PeakTemp = c.ShowP2AboveTemp = c.ShowP2LaminatTime = true;
    c.ShowP3PeakTemp = c.ShowP3AboveTemp = c.ShowP3LaminatTime = true;
    return c;
}

namespace {

// The channel number an added definition takes: the next one above the
// highest in use, else the lowest one free; 0 when all are taken.
template <class TDef> uint16_t NextFreeChannelNo(const QVector<TDef> &channels)
{
    // Indexed directly by channel number, so slot 0 is unused; IDs outside 1..kMaxChannelCount are
    // neither marked nor counted as the highest.
    std::array<bool, kMaxChannelCount + 1> used{};
    int highest = 0;
    for (const TDef &c : channels)
        if (c.ID >= 1 && c.ID <= kMaxChannelCount) {
            used[c.ID] = true;
            highest = std::max(highest, static_cast<int>(c.ID));
        }
    // IDs {1, 2, 5} give 6; with IDs {3, kMaxChannelCount} this loop finds nothing and the next
    // one returns 1.
    for (int no = highest + 1; no <= kMaxChannelCount; ++no)
        if (!used[no])
            return static_cast<uint16_t>(no);
    // Stops below highest because highest itself is in use.
    for (int no = 1; no < highest; ++no)
        if (!used[no])
            return static_cast<uint16_t>(no);
    return 0;
}

template <class TDef, class TMake>
void SetChannelCount(QVector<TDef> &channels, int n, TMake make)
{
    // A negative count is treated as 0 and empties the list.
    n = std::max(n, 0);
    // Shrinking drops channels from the end, keeping the first n.
    if (channels.size() > n)
        channels.resize(n);
    for (int i = channels.size(); i < n; ++i) {
        // make receives the list position. Because each new channel is appended before the next
        // lookup, the added channels never share a number.
        TDef c = make(i);
        if (const uint16_t no = NextFreeChannelNo(channels))
            c.ID = no;
        channels.append(c);
    }
}

} // namespace

void SetROChannelCount(QVector<TROChannelDef> &channels, int n) { SetChannelCount(channels, n, DefaultROChannel); }
void SetWSChannelCount(QVector<TWSChannelDef> &channels, int n) { SetChannelCount(channels, n, DefaultWSChannel); }
void SetLMChannelCount(QVector<TLMChannelDef> &channels, int n) { SetChannelCount(channels, n, DefaultLMChannel); }

void SortWSChannelDefs(QVector<TWSChannelDef> &channels)
{
    // Stable, so definitions with equal IDs keep their relative order.
    std::stable_sort(channels.begin(), channels.end(),
                     [](const TWSChannelDef &a, const TWSChannelDef &b) { return a.ID < b.ID; });
}

int32_t FirstEnabledMachineKind()
{
    for (int32_t kind = 0; kind <= 2; ++kind)
        if (IsMachineKindEnabled(kind))
            return kind;
    // Also 0 when no kind is enabled, so the result is not guaranteed to be an enabled kind.
    return 0;
}

bool IsProjectOffered(const TProjectDef &def)
{
    return IsMachineKindEnabled(def.OvenType);
}

QVector<int> OfferedProjects(const TProjectDefs &list)
{
    QVector<int> offered;
    // Collects indices rather than copies, so callers can map offered rows back to the full list.
    for (int i = 0; i < list.size(); ++i)
        if (IsProjectOffered(list[i]))
            offered << i;
    return offered;
}

TProjectDef NewProjectDef(const QString &programFolder)
{
    TProjectDef def;
    def.OvenType = FirstEnabledMachineKind();
    // Only reflow channels are created, whichever kind OvenType names.
    SetROChannelCount(def.ReflowOven.Channels, kNewProjectChannelCount);
    QString picture = QDir(programFolder).filePath(QLatin1String(kDefaultProjectGraphName));
    // The empty check is needed because a QDir built from an empty path refers to the current
    // directory; cleanPath normalises separators and dot segments.
    if (!programFolder.isEmpty() && QFileInfo(picture).isFile())
        def.GraphFileName = QDir::cleanPath(picture);
    return def;
}
