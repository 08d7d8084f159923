// Wave-soldering statistics: the solder contacts of the board-bottom
// sensors, the parallelism of each wave and the total contact time.
#include <algorithm>

#include "analysis/hv_statistics_judge.h"
#include "analysis/hv_statistics_wave.h"
#include "frame/hv_common_edition.h"
#include "frame/hv_common_res.h"
#include "frame/hv_common_units.h"
#include "platform/qv_format.h"

namespace {

namespace common = hv_common_res;

// Rows whose POSZ equals this value are the only ones that take part in the wave contacts and the
// total contact time.
constexpr int32_t kBoardBottom = 1;

// The column titles of a wave.
struct TWaveTitles {
    // These are references to the resource strings that Waves passes in.
    const qv::TResString &first, &time, &peak, &parallel;
};

} // namespace

// Neither FindContact nor the next-wave search from Next look at the last point as a possible
// start. Trace with threshold 200 and v = 150,210,230,220,190: First = 1, Count = 2, Peak = 230
// (220 is never compared) and Next = 4. With 0.5 s points this is a 1.0 s contact.
bool TWaveCalc::FindContact(const TSingles &v, int from, TContact &c) const
{
    const float threshold = WS.SolderTempThreshold;
    const int last = static_cast<int>(v.size()) - 1;
    int i = std::max(from, 0);
    while (i <= last - 1 && !(v[i] >= threshold))
        ++i;
    if (i > last - 1)
        return false;
    // c may hold the previous wave, because WaveRow passes the same object back for the second
    // search.
    c = TContact();
    c.First = i;
    c.Peak = v[i];
    int j = i;
    for (; j <= last - 1; ++j) {
        if (v[j + 1] < threshold)
            break;
        ++c.Count;
        c.Peak = std::max(c.Peak, v[j]);
    }
    // Next is the first point below the threshold, or last + 1 when the contact runs to the end.
    c.Next = j + 1;
    return true;
}

void TWaveCalc::Waves()
{
    const bool sub = IsWSSubWaveEnabled() && WS.DoubleWave;
    const bool main = IsWSMainWaveEnabled();
    const auto columns = [&](bool on, const TWSWave &w, const TWaveTitles &t, int &first, int &time, int &peak,
                             int &parallel) {
        first = Column(on && w.ShowCol_FirstSolder, StatTitle(t.first, TimeUnitName()), {});
        time = Column(on && w.ShowCol_TotalSolder, StatTitle(t.time, TimeUnitName()),
                      TimeRangeText(w.SolderTimeLowerLimit, w.SolderTimeUpperLimit));
        peak = Column(on && w.ShowCol_PeakTemp, StatTitle(t.peak, TempUnitName()),
                      TempRangeText(w.TempLowerLimit, w.TempUpperLimit));
        parallel = Column(on && w.ShowCol_Parallel, StatTitle(t.parallel, LengthUnitName()),
                          LengthRangeText(w.ParallelLowerLimit, w.ParallelUpperLimit));
    };
    // The sub-wave columns come before the main-wave columns.
    columns(sub, WS.SubWave,
            {common::project_wave_subwavefirstsolder, common::project_wave_subwavetotalsolder,
             common::project_wave_subwavepeaktemp, common::project_wave_subwaveparallel},
            C.SubFirst, C.SubTime, C.SubPeak, C.SubParallel);
    columns(main, WS.MainWave,
            {common::project_wave_mainwavefirstsolder, common::project_wave_mainwavetotalsolder,
             common::project_wave_mainwavepeaktemp, common::project_wave_mainwaveparallel},
            C.MainFirst, C.MainTime, C.MainPeak, C.MainParallel);

    TStatResult &r = S.Result;
    // These results are rebuilt on each run; -1 means no bottom sensor was met.
    r.FirstBottomSensorRow = -1;
    r.SubWaveContactTimes.clear();
    r.MainWaveContactTimes.clear();
    // Rows are scanned when either wave item is enabled, whether or not any of its columns exist.
    if (!IsWSSubWaveEnabled() && !main)
        return;
    ForRows([&](int curve, int row, const TWSChannelDef &def, const TSingles &) {
        if (def.POSZ == kBoardBottom)
            WaveRow(curve, row, def);
    });
    // Without a bottom sensor there are no parallelism cells.
    if (r.FirstBottomSensorRow < 0)
        return;
    // A column index of -1 writes nothing, since cells outside the grid are skipped.
    if (WS.DoubleWave)
        SetParallelCell(C.SubParallel, r.SubWaveContactTimes, WS.SubWave);
    SetParallelCell(C.MainParallel, r.MainWaveContactTimes, WS.MainWave);
}

void TWaveCalc::WaveRow(int curve, int row, const TWSChannelDef &def)
{
    TStatResult &r = S.Result;
    // The row is recorded even when its curve never reaches the threshold.
    if (r.FirstBottomSensorRow < 0)
        r.FirstBottomSensorRow = row;
    const TSingles &v = S.CurveValues(curve);
    TContact c;
    // The search starts at the preheat end, so any heat before N0 is not a contact.
    if (!FindContact(v, N0, c))
        return;
    // One wave's first contact, peak and contact time.
    const auto cells = [&](const TContact &k, const TWSWave &w, TSingles &times, bool showFirst, int firstCol,
                           bool showPeak, int peakCol, bool showTime, int timeCol) {
        // The time is counted from point 0: First 240 with a 0.5 s period gives 120 s.
        const float t = static_cast<float>(k.First) * Period;
        // The first-contact time is appended whatever the show flags are, because the parallelism
        // uses it.
        times.append(t);
        if (showFirst)
            SetWaveText(firstCol, row, Cell1(ToDisplayTime(t)));
        if (showPeak)
            SetWaveCell(peakCol, row, curve, Cell1(ToDisplayTemp(k.Peak)),
                        Judge(k.Peak, w.TempLowerLimit, w.TempUpperLimit));
        const float contact = static_cast<float>(k.Count) * Period;
        if (showTime)
            SetWaveCell(timeCol, row, curve, Cell1(ToDisplayTime(contact)),
                        Judge(contact, w.SolderTimeLowerLimit, w.SolderTimeUpperLimit));
    };
    // With two waves the first one met is the sub wave.
    if (WS.DoubleWave) {
        cells(c, WS.SubWave, r.SubWaveContactTimes, def.ShowSubWaveFirstSoldering, C.SubFirst,
              def.ShowSubWavePeakTemp, C.SubPeak, def.ShowSubWaveTotalSoldering, C.SubTime);
        // A row with only one contact fills the sub wave only and adds no main-wave time.
        if (!FindContact(v, c.Next, c))
            return;
    }
    cells(c, WS.MainWave, r.MainWaveContactTimes, def.ShowMainWaveFirstSoldering, C.MainFirst,
          def.ShowMainWavePeakTemp, C.MainPeak, def.ShowMainWaveTotalSoldering, C.MainTime);
}

// How far apart along the conveyor the bottom sensors met the wave, in the
// column's row of the first bottom sensor.
void TWaveCalc::SetParallelCell(int col, const TSingles &times, const TWSWave &wave)
{
    if (times.size() < 2)
        return;
    // The spread between the earliest and latest first contact becomes a length. For example,
    // 120.0 s and 120.5 s at 20 mm/s give 10 mm.
    const float spread = MaxOfSingles(times) - MinOfSingles(times);
    const float mm = Speed * spread;
    const int row = S.Result.FirstBottomSensorRow;
    const TStatRowMapEntry *entry = nullptr;
    // The matching entry supplies the curve index for the cell's judgement.
    for (const TStatRowMapEntry &e : std::as_const(S.Result.StatRowMap))
        if (e.Row == row)
            entry = &e;
    if (entry)
        SetWaveCell(col, row, entry->CurveIndex, Cell1(ToDisplayLength(mm)),
                    Judge(mm, wave.ParallelLowerLimit, wave.ParallelUpperLimit));
}

void TWaveCalc::TotalContactTime()
{
    const TWSTotalSolderingTime &t = WS.TotalSolderingTime;
    C.Total = Column(IsWSTotalSolderingTimeEnabled() && t.ShowCol_TotalSolderingTime,
                     StatTitle(common::project_wave_totalsolderintwowave, TimeUnitName()),
                     TimeRangeText(t.SolderTimeLowerLimit, t.SolderTimeUpperLimit));
    if (C.Total < 0)
        return;
    // Every bottom sensor, whatever its own show flag: both waves and any
    // later contact count.
    ForRows([&](int curve, int row, const TWSChannelDef &def, const TSingles &v) {
        if (def.POSZ != kBoardBottom)
            return;
        const float threshold = WS.SolderTempThreshold;
        // Every point from N0 on at or above the threshold counts, which includes each contact's
        // first point. The trace 210,230,220 counts 3 points (1.5 s at 0.5 s), where FindContact
        // gives 1.0 s. A curve shorter than N0 counts 0 and is still judged.
        const auto count = std::count_if(v.cbegin() + std::min<qsizetype>(N0, v.size()), v.cend(),
                                         [threshold](float x) { return x >= threshold; });
        const float time = static_cast<float>(count) * Period;
        SetWaveCell(C.Total, row, curve, Cell1(ToDisplayTime(time)),
                    Judge(time, t.SolderTimeLowerLimit, t.SolderTimeUpperLimit));
    });
}
