/*
 * Table-driven fill, enabling and reading of the wave-solder pages. kFields maps each edit index
 * to its value kind, its item, its gating checkboxes and an accessor into the record, and kShows
 * maps each checkbox to its item and flag. FillWSPages turns a record into texts with held values,
 * and FieldsFromFill turns those back into inputs. WSEnabledStates works out which edits and
 * checkboxes are enabled. ReadWSPages walks the items in a fixed order: it clears each item's
 * record, copies its checkboxes in, and reads its shown fields through TPageReader, stopping at
 * the first failure.
 */
#include "process/hv_projecteditor_wsfields.h"

#include "frame/hv_common_edition.h"

namespace pe {

namespace {

using TFloatRef = float &(*)(TWaveSolderProjectDef &);
using TFlagRef = bool &(*)(TWaveSolderProjectDef &);

// An edit is enabled when gate1 is checked, or gate2 when gate2 is not kNone.
struct TFieldDef {
    TWSValue value;
    TWSItem item;
    TWSShow gate1;
    TWSShow gate2;   // kWSShowCount: none
    TFloatRef ref;
};

struct TShowDef {
    TWSItem item;
    TFlagRef ref;
};

// The unary + turns each captureless lambda into a plain function pointer, so it fits TFloatRef or
// TFlagRef in a constant table.
#define HV_FIELD(expr) +[](TWaveSolderProjectDef &w) -> float & { return w.expr; }
#define HV_FLAG(expr) +[](TWaveSolderProjectDef &w) -> bool & { return w.expr; }

constexpr TWSShow kNone = kWSShowCount;
using enum TWSValue;
using I = TWSItem;

// A row's position is its field index, used as kFields[wf...], so the row order must match the
// field constants. ReadWave also relies on each wave's temperature, time and parallel pairs
// following one another.
const TFieldDef kFields[kWSFieldCount] = {
    {kTemp, I::kHeating, wsHeatSlope, wsHeatTime, HV_FIELD(Heating.FromLowTemp)},
    {kTemp, I::kHeating, wsHeatSlope, wsHeatTime, HV_FIELD(Heating.ToHighTemp)},
    {kRisingSlope, I::kHeating, wsHeatSlope, kNone, HV_FIELD(Heating.SlopeLowerLimit)},
    {kRisingSlope, I::kHeating, wsHeatSlope, kNone, HV_FIELD(Heating.SlopeUpperLimit)},
    {kPeriod, I::kHeating, wsHeatSlope, kNone, HV_FIELD(Heating.SlopeCalcPeriod)},
    {kTime, I::kHeating, wsHeatTime, kNone, HV_FIELD(Heating.TimeLowerLimit)},
    {kTime, I::kHeating, wsHeatTime, kNone, HV_FIELD(Heating.TimeUpperLimit)},
    {kTemp, I::kBeforeSolder, wsBeforePeak, kNone, HV_FIELD(BeforeSolder.TopTempLowerLimit)},
    {kTemp, I::kBeforeSolder, wsBeforePeak, kNone, HV_FIELD(BeforeSolder.TopTempUpperLimit)},
    {kTemp, I::kBeforeSolder, wsBeforePeak, kNone, HV_FIELD(BeforeSolder.BottomTempLowerLimit)},
    {kTemp, I::kBeforeSolder, wsBeforePeak, kNone, HV_FIELD(BeforeSolder.BottomTempUpperLimit)},
    {kTemp, I::kSubWave, wsSubPeak, kNone, HV_FIELD(SubWave.TempLowerLimit)},
    {kTemp, I::kSubWave, wsSubPeak, kNone, HV_FIELD(SubWave.TempUpperLimit)},
    {kTime, I::kSubWave, wsSubTotal, kNone, HV_FIELD(SubWave.SolderTimeLowerLimit)},
    {kTime, I::kSubWave, wsSubTotal, kNone, HV_FIELD(SubWave.SolderTimeUpperLimit)},
    {kWidth, I::kSubWave, wsSubParallel, kNone, HV_FIELD(SubWave.ParallelLowerLimit)},
    {kWidth, I::kSubWave, wsSubParallel, kNone, HV_FIELD(SubWave.ParallelUpperLimit)},
    {kTemp, I::kMainWave, wsMainPeak, kNone, HV_FIELD(MainWave.TempLowerLimit)},
    {kTemp, I::kMainWave, wsMainPeak, kNone, HV_FIELD(MainWave.TempUpperLimit)},
    {kTime, I::kMainWave, wsMainTotal, kNone, HV_FIELD(MainWave.SolderTimeLowerLimit)},
    {kTime, I::kMainWave, wsMainTotal, kNone, HV_FIELD(MainWave.SolderTimeUpperLimit)},
    {kWidth, I::kMainWave, wsMainParallel, kNone, HV_FIELD(MainWave.ParallelLowerLimit)},
    {kWidth, I::kMainWave, wsMainParallel, kNone, HV_FIELD(MainWave.ParallelUpperLimit)},
    {kTime, I::kTotal, wsTotal, kNone, HV_FIELD(TotalSolderingTime.SolderTimeLowerLimit)},
    {kTime, I::kTotal, wsTotal, kNone, HV_FIELD(TotalSolderingTime.SolderTimeUpperLimit)},
    {kTemp, I::kTopMax, wsTopMax, kNone, HV_FIELD(TopMaxTemp.TopMaxTempLowerLimit)},
    {kTemp, I::kTopMax, wsTopMax, kNone, HV_FIELD(TopMaxTemp.TopMaxTempUpperLimit)},
    {kTemp, I::kCooling, wsCoolSlope, kNone, HV_FIELD(Cooling.FromHighTemp)},
    {kTemp, I::kCooling, wsCoolSlope, kNone, HV_FIELD(Cooling.ToLowTemp)},
    {kFallingSlope, I::kCooling, wsCoolSlope, kNone, HV_FIELD(Cooling.SlopeLowerLimit)},
    {kFallingSlope, I::kCooling, wsCoolSlope, kNone, HV_FIELD(Cooling.SlopeUpperLimit)},
    {kPeriod, I::kCooling, wsCoolSlope, kNone, HV_FIELD(Cooling.SlopeCalcPeriod)},
    {kTemp, I::kOut, wsOut, kNone, HV_FIELD(OutTemp.OutTempLowerLimit)},
    {kTemp, I::kOut, wsOut, kNone, HV_FIELD(OutTemp.OutTempUpperLimit)},
};

// A row's position is its checkbox index, the one shows[] and the ws... constants use.
const TShowDef kShows[kWSShowCount] = {
    {I::kHeating, HV_FLAG(Heating.ShowCol_Slope)},
    {I::kHeating, HV_FLAG(Heating.ShowCol_Time)},
    {I::kBeforeSolder, HV_FLAG(BeforeSolder.ShowCol_PeakTemp)},
    {I::kBeforeSolder, HV_FLAG(BeforeSolder.ShowCol_TempBeforeSolder)},
    {I::kBeforeSolder, HV_FLAG(BeforeSolder.ShowCol_TempFall)},
    {I::kSubWave, HV_FLAG(SubWave.ShowCol_PeakTemp)},
    {I::kSubWave, HV_FLAG(SubWave.ShowCol_FirstSolder)},
    {I::kSubWave, HV_FLAG(SubWave.ShowCol_TotalSolder)},
    {I::kSubWave, HV_FLAG(SubWave.ShowCol_Parallel)},
    {I::kMainWave, HV_FLAG(MainWave.ShowCol_PeakTemp)},
    {I::kMainWave, HV_FLAG(MainWave.ShowCol_FirstSolder)},
    {I::kMainWave, HV_FLAG(MainWave.ShowCol_TotalSolder)},
    {I::kMainWave, HV_FLAG(MainWave.ShowCol_Parallel)},
    {I::kTotal, HV_FLAG(TotalSolderingTime.ShowCol_TotalSolderingTime)},
    {I::kTopMax, HV_FLAG(TopMaxTemp.ShowCol)},
    {I::kCooling, HV_FLAG(Cooling.ShowCol_Slope)},
    {I::kOut, HV_FLAG(OutTemp.ShowCol)},
};

#undef HV_FIELD
#undef HV_FLAG

// A value kind outside the switch gives a default TReadResult: not ok and with an empty message.
TReadResult ReadValue(const TFieldInput &in, TWSValue value, const TWSUnits &units)
{
    switch (value) {
    case kTemp: return ReadTemp(in, units.temp);
    case kTime: return ReadTime(in, units.time);
    case kRisingSlope: return ReadNonNegativeSlope(in);
    case kFallingSlope: return ReadNonPositiveSlope(in);
    case kPeriod: return ReadSlopePeriod(in);
    case kWidth: return ReadWidth(in, units.length);
    }
    return {};
}

// Every kind is shown with one decimal except the calculation period, which gets two.
THeldValue FillValue(float v, TWSValue value, const TWSUnits &units)
{
    switch (value) {
    case kTemp: return HeldTemp(v, units.temp, 1);
    case kTime: return HeldTime(v, units.time, 1);
    case kRisingSlope:
    case kFallingSlope: return HeldPlain(v, 1);
    case kPeriod: return HeldPlain(v, 2);
    case kWidth: return HeldLength(v, units.length, 1);
    }
    return {};
}

// The range message of two limits of one kind; widths have no range.
QString CheckRange(TWSValue value, float upper, float lower)
{
    switch (value) {
    case kTemp: return CheckTempRange(upper, lower);
    case kTime: return CheckTimeRange(upper, lower);
    case kRisingSlope:
    case kFallingSlope: return CheckSlopeRange(upper, lower);
    case kPeriod:
    case kWidth: break;
    }
    return {};
}

// Reads fields into a working record; the first failure names its field.
class TPageReader {
public:
    TPageReader(const TWSFields &in, const TWSUnits &units, TWaveSolderProjectDef &ws, TWSFailure &failure)
        : in_(in), units_(units), ws_(ws), failure_(failure)
    {
    }

    bool Show(TWSShow s) const { return in_.shows[s]; }
    // Copies each checkbox of this item from the input into the record's flag. This is needed
    // because ClearRecord has just reset those flags.
    void TakeShows(TWSItem item)
    {
        for (int s = 0; s < kWSShowCount; ++s)
            if (kShows[s].item == item)
                kShows[s].ref(ws_) = in_.shows[s];
    }
    bool Field(int f)
    {
        // The record is written only on success, so a failed field keeps its cleared value.
        const TReadResult r = ReadValue(in_.edits[f], kFields[f].value, units_);
        if (!r.ok)
            return Fail(f, r.message);
        kFields[f].ref(ws_) = r.value;
        return true;
    }
    // Two limits read in turn; the range failure is reported at `at`.
    bool Pair(int first, int second, bool firstIsLower, int at)
    {
        if (!Field(first) || !Field(second))
            return false;
        const float a = kFields[first].ref(ws_), b = kFields[second].ref(ws_);
        // CheckRange takes upper then lower. Example: heating from 150 to 180 with firstIsLower
        // true checks CheckTempRange(180, 150), which passes. Cooling from 180 to 150 with
        // firstIsLower false checks CheckTempRange(180, 150), which also passes.
        const QString range = firstIsLower ? CheckRange(kFields[first].value, b, a)
                                           : CheckRange(kFields[first].value, a, b);
        // Fail always returns false, so a range message makes Pair fail.
        return range.isEmpty() || Fail(at, range);
    }
    // Lower is read before upper, and a range failure is reported at the upper field.
    bool Limits(int lower, int upper) { return Pair(lower, upper, true, upper); }

private:
    bool Fail(int field, const QString &message)
    {
        failure_ = {field, message};
        return false;
    }

    const TWSFields &in_;
    TWSUnits units_;
    TWaveSolderProjectDef &ws_;
    TWSFailure &failure_;
};

bool ReadHeating(TPageReader &r)
{
    // The start and end temperatures serve both the slope and the time, so they are read once when
    // either one is shown.
    const bool slope = r.Show(wsHeatSlope), time = r.Show(wsHeatTime);
    if ((slope || time) && !r.Pair(wfHeatFrom, wfHeatTo, true, wfHeatTo))
        return false;
    // The slope range failure is reported at the lower slope field, unlike Limits. The period is
    // read only after both slopes pass.
    if (slope && !(r.Pair(wfHeatSlopeLower, wfHeatSlopeUpper, true, wfHeatSlopeLower) && r.Field(wfHeatPeriod)))
        return false;
    return !time || r.Limits(wfHeatTimeLower, wfHeatTimeUpper);
}

// The board limits serve the peak before soldering, the only item with
// limits here: they are read, like they are enabled and written, with it.
bool ReadBeforeSolder(TPageReader &r)
{
    return !r.Show(wsBeforePeak) ||
           (r.Limits(wfTopTempLower, wfTopTempUpper) && r.Limits(wfBottomTempLower, wfBottomTempUpper));
}

bool ReadWave(TPageReader &r, bool sub)
{
    // Example: for the sub wave, base and base+1 are the temperatures, base+2 and base+3 the
    // times, and base+4 and base+5 the parallel widths.
    const int base = sub ? wfSubTempLower : wfMainTempLower;   // temp, time, parallel pairs follow
    if (r.Show(sub ? wsSubPeak : wsMainPeak) && !r.Limits(base, base + 1))
        return false;
    if (r.Show(sub ? wsSubTotal : wsMainTotal) && !r.Limits(base + 2, base + 3))
        return false;
    return !r.Show(sub ? wsSubParallel : wsMainParallel) || r.Limits(base + 4, base + 5);
}

bool ReadCooling(TPageReader &r)
{
    // In cooling the start temperature is the upper one and the end temperature the lower one.
    return !r.Show(wsCoolSlope) ||
           (r.Pair(wfCoolFrom, wfCoolTo, false, wfCoolTo) &&
            r.Pair(wfCoolSlopeLower, wfCoolSlopeUpper, true, wfCoolSlopeLower) && r.Field(wfCoolPeriod));
}

// The whole item record is reset, its ShowCol flags included, so a disabled item is left with a
// default record.
void ClearRecord(TWaveSolderProjectDef &ws, TWSItem item)
{
    switch (item) {
    case TWSItem::kHeating: ws.Heating = {}; break;
    case TWSItem::kBeforeSolder: ws.BeforeSolder = {}; break;
    case TWSItem::kSubWave: ws.SubWave = {}; break;
    case TWSItem::kMainWave: ws.MainWave = {}; break;
    case TWSItem::kTotal: ws.TotalSolderingTime = {}; break;
    case TWSItem::kTopMax: ws.TopMaxTemp = {}; break;
    case TWSItem::kCooling: ws.Cooling = {}; break;
    case TWSItem::kOut: ws.OutTemp = {}; break;
    }
}

bool ReadItem(TPageReader &r, TWSItem item)
{
    switch (item) {
    case TWSItem::kHeating: return ReadHeating(r);
    case TWSItem::kBeforeSolder: return ReadBeforeSolder(r);
    case TWSItem::kSubWave: return ReadWave(r, true);
    case TWSItem::kMainWave: return ReadWave(r, false);
    case TWSItem::kTotal: return !r.Show(wsTotal) || r.Limits(wfTotalTimeLower, wfTotalTimeUpper);
    case TWSItem::kTopMax: return !r.Show(wsTopMax) || r.Limits(wfTopMaxLower, wfTopMaxUpper);
    case TWSItem::kCooling: return ReadCooling(r);
    case TWSItem::kOut: return !r.Show(wsOut) || r.Limits(wfOutLower, wfOutUpper);
    }
    return true;
}

// Items are read in this order, so the first failure in this order is the one reported.
constexpr TWSItem kItems[] = {TWSItem::kHeating, TWSItem::kBeforeSolder, TWSItem::kSubWave, TWSItem::kMainWave,
                              TWSItem::kTotal,   TWSItem::kTopMax,       TWSItem::kCooling, TWSItem::kOut};

} // namespace

bool WSItemEnabled(TWSItem item)
{
    switch (item) {
    case TWSItem::kHeating: return IsWSHeatingEnabled();
    case TWSItem::kBeforeSolder: return IsWSBeforeSolderEnabled();
    case TWSItem::kSubWave: return IsWSSubWaveEnabled();
    case TWSItem::kMainWave: return IsWSMainWaveEnabled();
    case TWSItem::kTotal: return IsWSTotalSolderingTimeEnabled();
    case TWSItem::kTopMax: return IsWSTopMaxTempEnabled();
    case TWSItem::kCooling: return IsWSCoolingEnabled();
    case TWSItem::kOut: return IsWSOutTempEnabled();
    }
    return false;
}

TWSItem WSFieldItem(int field) { return kFields[field].item; }
TWSItem WSShowItem(int show) { return kShows[show].item; }
TWSValue WSFieldValue(int field) { return kFields[field].value; }

// Sub-wave checkboxes and edits are enabled only with double wave, and every other checkbox is
// always enabled. An edit also needs one of its gating checkboxes to be checked.
TWSEnabled WSEnabledStates(const std::array<bool, kWSShowCount> &shows, bool doubleWave)
{
    TWSEnabled e;
    for (int s = 0; s < kWSShowCount; ++s)
        e.shows[s] = kShows[s].item != TWSItem::kSubWave || doubleWave;
    for (int f = 0; f < kWSFieldCount; ++f) {
        const TFieldDef &d = kFields[f];
        const bool gated = shows[d.gate1] || (d.gate2 != kNone && shows[d.gate2]);
        e.edits[f] = gated && (d.item != TWSItem::kSubWave || doubleWave);
    }
    return e;
}

TWSFill FillWSPages(const TWaveSolderProjectDef &ws, const TWSUnits &units)
{
    TWSFill fill;
    // The accessors take a non-const record, so they read from a copy and ws stays unchanged.
    TWaveSolderProjectDef w = ws;   // the field table's references need a record they may write
    for (int f = 0; f < kWSFieldCount; ++f)
        fill.edits[f] = FillValue(kFields[f].ref(w), kFields[f].value, units);
    for (int s = 0; s < kWSShowCount; ++s)
        fill.shows[s] = kShows[s].ref(w);
    return fill;
}

TWSFields FieldsFromFill(const TWSFill &fill, bool doubleWave)
{
    TWSFields in;
    for (int f = 0; f < kWSFieldCount; ++f)
        in.edits[f] = {fill.edits[f].text, fill.edits[f]};
    in.shows = fill.shows;
    in.doubleWave = doubleWave;
    return in;
}

bool ReadWSPages(const TWSFields &in, const TWSUnits &units, TWaveSolderProjectDef &ws, TWSFailure &failure)
{
    TPageReader reader(in, units, ws, failure);
    for (TWSItem item : kItems) {
        // Without double wave the sub-wave record keeps whatever ws already held.
        if (item == TWSItem::kSubWave && !in.doubleWave)
            continue;   // neither read nor changed
        // Clearing comes before the enabled check, so a disabled item also ends up with a default
        // record.
        ClearRecord(ws, item);
        if (!WSItemEnabled(item))
            continue;
        reader.TakeShows(item);
        // On a failure, the items read before it stay written in ws, and the failing item keeps
        // only the fields read before its failure.
        if (!ReadItem(reader, item))
            return false;
    }
    return true;
}

} // namespace pe
