/*
 * Builds the reflow zone table: for each temperature zone, the mean temperature of each air and
 * product curve over the zone's points, with the uniformity, average air temperature, difference
 * from the set temperature and heat-transfer index. The constructor picks the curves, lays out the
 * rows, maps the cumulative zone lengths to point spans and splits the work into tasks of up to
 * eight entries by one zone. Each RunTask writes only its own entries' means for its own zone.
 * Finish, called after every task, writes the zone names and fills the cells.
 */
#include "analysis/hv_statistics_zonetable.h"

#include <algorithm>
#include <limits>

#include "analysis/hv_statistics_judge.h"
#include "analysis/hv_statistics_res.h"
#include "analysis/hv_statistics_scan.h"
#include "frame/hv_common_units.h"

namespace {

namespace res = hv_dataanalysis_res;

// Entries whose means one task computes over one zone.
constexpr int kEntryBlock = statscan::kBlock;

} // namespace

TZoneStatJob::TZoneStatJob(const THVStatistics &s) : S(s), RO(s.Project().ReflowOven)
{
    // Any of these conditions returns before rows, spans or tasks are built.
    if (!S.In.Set || !S.ProjectLoaded() || S.In.Curves.isEmpty() || RO.TempZones.isEmpty())
        return;
    // Visible, measured curves with a channel definition: air (GROUP 1) and
    // product (GROUP 0) sensors, in curve order.
    for (int i = 0; i < S.In.Curves.size(); ++i) {
        TROChannelDef def;
        if (!S.In.Curves.at(i).Visible || S.IsPredictedCurve(i) || !S.FindROChannelDef(i, def))
            continue;
        // Channel groups other than 0 and 1 are left out.
        if (def.GROUP == 1)
            Air.append({i, def.Name, 0, {}});
        else if (def.GROUP == 0)
            Product.append({i, def.Name, 0, {}});
    }
    if (Air.isEmpty() && Product.isEmpty())
        return;
    Layout();
    // Every curve here is measured and they share their length; the table
    // ends where the curves end, whatever part of them the chart shows.
    int limit = std::numeric_limits<int>::max();
    // Air entries come first, then product entries, so a block of FValues can hold both kinds.
    for (QVector<TEntry> *list : {&Air, &Product})
        for (TEntry &e : *list) {
            limit = std::min(limit, S.LastRealPoint(e.Curve) + 1);
            // FMeans keeps raw pointers into these buffers, so they must keep their size until the
            // tasks have run.
            e.Means = TSingles(RO.TempZones.size());
            FValues.push_back(S.CurveValues(e.Curve).constData());
            FMeans.push_back(e.Means.data());
        }
    const auto pointAt = [this](double position) {
        return DistanceToSampleIndex(*S.In.Set, LengthToMm(RO.TempZoneLenUnit, static_cast<float>(position)));
    };
    // Zone edges are cumulative, so a zone's last point is the next zone's first point.
    double position = 0;   // in the zone length unit
    for (const TROTempZoneDef &zone : RO.TempZones) {
        TSpan span;
        span.First = pointAt(position);
        position += zone.Len;
        span.Last = std::min(pointAt(position), limit - 1);
        // A valid span needs at least two points inside the curves. With limit 500, a zone from
        // 480 to 520 becomes 480..499, while a zone starting at 500 is invalid.
        span.Valid = span.First >= 0 && span.First < limit && span.Last > span.First;
        Spans.append(span);
    }
    // The block count rounds up: 10 entries make 2 blocks, and 5 zones then make 10 tasks.
    const int blocks = (static_cast<int>(FValues.size()) + kEntryBlock - 1) / kEntryBlock;
    FTaskCount = blocks * static_cast<int>(Spans.size());
}

// The means of one block of entries over one zone.
void TZoneStatJob::RunTask(int task)
{
    const int zones = static_cast<int>(Spans.size());
    // Task number = block * zones + zone. With 5 zones, task 7 is block 1 (entry 8), zone 2.
    const int first = task / zones * kEntryBlock, z = task % zones;
    const TSpan &span = std::as_const(Spans)[z];
    if (!span.Valid)
        return;
    // The last block may be partial: 10 entries starting at 8 give 2.
    const int count = std::min(kEntryBlock, static_cast<int>(FValues.size()) - first);
    float block[kEntryBlock];
    statscan::RunningMeans(FValues.data() + first, count, span.First, span.Last, block);
    for (int j = 0; j < count; ++j)
        FMeans[first + j][z] = block[j];
}

TZoneStatTable TZoneStatJob::Finish()
{
    // A ColCount of 0 means Layout never ran.
    if (T.ColCount > 0)
        for (int z = 0; z < Spans.size(); ++z) {
            T.Rows[0][z + 1] = RO.TempZones[z].Name;
            if (Spans[z].Valid)
                Zone(z);
        }
    return T;
}

int TZoneStatJob::AddRow(const QString &label)
{
    QStringList row;
    for (int c = 0; c < T.ColCount; ++c)
        row << QString();
    row[0] = label;
    T.Rows.append(row);
    return T.RowCount() - 1;
}

// Row order: zone names, air entries, air uniformity, product entries, product uniformity, average
// air, set-temperature difference, heat transfer. Rows of an empty group are not added.
void TZoneStatJob::Layout()
{
    T.ColCount = static_cast<int>(RO.TempZones.size()) + 1;
    AddRow(res::celltitle_zone);
    for (TEntry &e : Air)
        e.Row = AddRow(e.Name);
    if (!Air.isEmpty())
        AirUniformity = AddRow(res::celltitle_uniformity);
    for (TEntry &e : Product)
        e.Row = AddRow(e.Name);
    if (!Product.isEmpty())
        ProductUniformity = AddRow(res::celltitle_uniformity);
    if (!Air.isEmpty()) {
        AirAverage = AddRow(res::celltitle_avgairtemp);
        AirDifference = AddRow(res::celltitle_settempdiff);
    }
    if (!Product.isEmpty())
        HeatTransfer = AddRow(res::celltitle_heattransfer);
}

// The entries' means of zone z into their cells.
TDoubles TZoneStatJob::Means(const QVector<TEntry> &entries, int z)
{
    TDoubles means;
    for (const TEntry &e : entries) {
        means << e.Means[z];
        Set(z + 1, e.Row, ToDisplayTemp(e.Means[z]));
    }
    return means;
}

void TZoneStatJob::Zone(int z)
{
    const TROTempZoneDef &zone = RO.TempZones[z];
    const int col = z + 1, first = Spans[z].First, last = Spans[z].Last;
    if (!Air.isEmpty()) {
        const TDoubles means = Means(Air, z);
        const double average = MeanOfDoubles(means);
        Set(col, AirUniformity, ToDisplayTempDiff(static_cast<float>(RangeOfDoubles(means))));
        Set(col, AirAverage, ToDisplayTemp(static_cast<float>(average)));
        // For example, set temperatures 240 and 250 give 245, so an average of 241.3 shows -3.7.
        const double setTemp = (static_cast<double>(zone.Temp1) + zone.Temp2) / 2;
        Set(col, AirDifference, ToDisplayTempDiff(static_cast<float>(average - setTemp)));
    }
    if (!Product.isEmpty()) {
        const TDoubles means = Means(Product, z);
        TDoubles firsts, lasts;
        for (const TEntry &e : Product) {
            // The index compares each product curve at the zone's first and last point only.
            firsts << S.CurveValue(e.Curve, first);
            lasts << S.CurveValue(e.Curve, last);
        }
        Set(col, ProductUniformity, ToDisplayTempDiff(static_cast<float>(RangeOfDoubles(means))));
        // Degrees per second over the zone's points, not its intervals.
        const double seconds = (last - first + 1) * static_cast<double>(S.Data().SamplePeriod);
        const double index = (MeanOfDoubles(lasts) - MeanOfDoubles(firsts)) / seconds;
        Set(col, HeatTransfer, ToDisplayTempDiff(static_cast<float>(index)));
    }
}

// The value is already in the display unit and is shown with one decimal.
void TZoneStatJob::Set(int col, int row, float value) { T.Rows[row][col] = FixedText(value, 1); }
