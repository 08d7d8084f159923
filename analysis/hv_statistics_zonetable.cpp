#include "analysis/hv_statistics_zonetable.h"

#include <algorithm>
#include <vector>

#include "analysis/hv_statistics_judge.h"
#include "analysis/hv_statistics_parallel.h"
#include "analysis/hv_statistics_res.h"
#include "analysis/hv_statistics_scan.h"
#include "frame/hv_common_units.h"

namespace {

namespace res = hv_dataanalysis_res;

struct TZoneEntry {
    int Curve = 0;
    QString Name;
    int Row = 0;
    TSingles Means;   // per zone
};

// The points of a zone, both ends included.
struct TZoneSpan {
    int First = 0;
    int Last = 0;
    bool Valid = false;
};

// Visible, measured curves with a channel definition: air (GROUP 1) and
// product (GROUP 0) sensors, in curve order.
void CollectEntries(const THVStatistics &s, QVector<TZoneEntry> &air, QVector<TZoneEntry> &product)
{
    for (int i = 0; i < s.In.Curves.size(); ++i) {
        TROChannelDef def;
        if (!s.In.Curves[i].Visible || s.IsPredictedCurve(i) || !s.FindROChannelDef(i, def))
            continue;
        if (def.GROUP == 1)
            air.append({i, def.Name, 0, {}});
        else if (def.GROUP == 0)
            product.append({i, def.Name, 0, {}});
    }
}

class TZoneTableBuilder {
public:
    TZoneTableBuilder(const THVStatistics &s, TZoneStatTable &t) : S(s), T(t), RO(s.Project().ReflowOven) {}

    void Build()
    {
        CollectEntries(S, Air, Product);
        if ((Air.isEmpty() && Product.isEmpty()) || RO.TempZones.isEmpty())
            return;
        Layout();
        // Every curve here is measured and they share their length; the
        // table ends where the chart stops drawing or the curves end.
        int limit = S.In.DrawCurveTo;
        for (const QVector<TZoneEntry> *list : {&Air, &Product})
            for (const TZoneEntry &e : *list)
                limit = std::min(limit, S.LastRealPoint(e.Curve) + 1);
        double position = 0;   // in the zone length unit
        for (int z = 0; z < RO.TempZones.size(); ++z) {
            T.Rows[0][z + 1] = RO.TempZones[z].Name;
            TZoneSpan span;
            span.First = PointAt(position);
            position += RO.TempZones[z].Len;
            span.Last = std::min(PointAt(position), limit - 1);
            span.Valid = span.First >= 0 && span.First < limit && span.Last > span.First;
            Spans.append(span);
        }
        ComputeMeans();
        for (int z = 0; z < Spans.size(); ++z)
            if (Spans[z].Valid)
                Zone(z, RO.TempZones[z], Spans[z].First, Spans[z].Last);
    }

private:
    int PointAt(double position) const
    {
        return DistanceToSampleIndex(*S.In.Set, LengthToMm(RO.TempZoneLenUnit, static_cast<float>(position)));
    }

    int AddRow(const QString &label)
    {
        QStringList row;
        for (int c = 0; c < T.ColCount; ++c)
            row << QString();
        row[0] = label;
        T.Rows.append(row);
        return T.RowCount() - 1;
    }

    void Layout()
    {
        T.ColCount = static_cast<int>(RO.TempZones.size()) + 1;
        AddRow(res::celltitle_zone);
        for (TZoneEntry &e : Air)
            e.Row = AddRow(e.Name);
        if (!Air.isEmpty())
            AirUniformity = AddRow(res::celltitle_uniformity);
        for (TZoneEntry &e : Product)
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

    // Every entry's mean over every zone's points: blocks of entries, each
    // block and zone on its own thread.
    void ComputeMeans()
    {
        // Each entry's values and means, taken here, read in the threads.
        std::vector<const float *> values;
        std::vector<float *> means;
        for (QVector<TZoneEntry> *list : {&Air, &Product})
            for (TZoneEntry &e : *list) {
                e.Means = TSingles(Spans.size());
                values.push_back(S.CurveValues(e.Curve).constData());
                means.push_back(e.Means.data());
            }
        constexpr int kBlock = 8;
        const int entries = static_cast<int>(values.size());
        const int zones = static_cast<int>(Spans.size());
        const int blocks = (entries + kBlock - 1) / kBlock;
        const QVector<TZoneSpan> &spans = Spans;
        ParallelFor(blocks * zones, [&](int task) {
            const int first = task / zones * kBlock, z = task % zones;
            if (!spans[z].Valid)
                return;
            const int count = std::min(kBlock, entries - first);
            float block[kBlock];
            statscan::RunningMeans(values.data() + first, count, spans[z].First, spans[z].Last, block);
            for (int j = 0; j < count; ++j)
                means[first + j][z] = block[j];
        });
    }

    // The entries' means of zone z into their cells.
    TDoubles Means(const QVector<TZoneEntry> &entries, int z)
    {
        TDoubles means;
        for (const TZoneEntry &e : entries) {
            means << e.Means[z];
            Set(z + 1, e.Row, ToDisplayTemp(e.Means[z]));
        }
        return means;
    }

    void Zone(int z, const TROTempZoneDef &zone, int first, int last)
    {
        const int col = z + 1;
        if (!Air.isEmpty()) {
            const TDoubles means = Means(Air, z);
            const double average = MeanOfDoubles(means);
            Set(col, AirUniformity, ToDisplayTempDiff(static_cast<float>(RangeOfDoubles(means))));
            Set(col, AirAverage, ToDisplayTemp(static_cast<float>(average)));
            const double setTemp = (static_cast<double>(zone.Temp1) + zone.Temp2) / 2;
            Set(col, AirDifference, ToDisplayTempDiff(static_cast<float>(average - setTemp)));
        }
        if (!Product.isEmpty()) {
            const TDoubles means = Means(Product, z);
            TDoubles firsts, lasts;
            for (const TZoneEntry &e : Product) {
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

    void Set(int col, int row, float value) { T.Rows[row][col] = FixedText(value, 1); }

    const THVStatistics &S;
    TZoneStatTable &T;
    const TReflowOvenProjectDef &RO;
    QVector<TZoneEntry> Air, Product;
    QVector<TZoneSpan> Spans;
    int AirUniformity = -1, ProductUniformity = -1, AirAverage = -1, AirDifference = -1, HeatTransfer = -1;
};

} // namespace

TZoneStatTable BuildZoneStatTable(const THVStatistics &s)
{
    TZoneStatTable t;
    if (s.In.Set && s.ProjectLoaded() && !s.In.Curves.isEmpty())
        TZoneTableBuilder(s, t).Build();
    return t;
}
