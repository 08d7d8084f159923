#include "analysis/hv_statistics_zonetable.h"

#include <algorithm>

#include "analysis/hv_statistics_judge.h"
#include "analysis/hv_statistics_res.h"
#include "frame/hv_common_units.h"

namespace {

namespace res = hv_dataanalysis_res;

struct TZoneEntry {
    int Curve = 0;
    QString Name;
    int Row = 0;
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
            air.append({i, def.Name, 0});
        else if (def.GROUP == 0)
            product.append({i, def.Name, 0});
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
            const TROTempZoneDef &zone = RO.TempZones[z];
            T.Rows[0][z + 1] = zone.Name;
            const int first = PointAt(position);
            position += zone.Len;
            const int last = std::min(PointAt(position), limit - 1);
            if (first >= 0 && first < limit && last > first)
                Zone(z + 1, zone, first, last);
        }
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

    // Each entry's mean over the points first..last into its cell.
    TDoubles Means(const QVector<TZoneEntry> &entries, int col, int first, int last)
    {
        TDoubles means;
        for (const TZoneEntry &e : entries) {
            const float m = MeanOfSingles(S.CurveValues(e.Curve).mid(first, last - first + 1));
            means << m;
            Set(col, e.Row, ToDisplayTemp(m));
        }
        return means;
    }

    void Zone(int col, const TROTempZoneDef &zone, int first, int last)
    {
        if (!Air.isEmpty()) {
            const TDoubles means = Means(Air, col, first, last);
            const double average = MeanOfDoubles(means);
            Set(col, AirUniformity, ToDisplayTempDiff(static_cast<float>(RangeOfDoubles(means))));
            Set(col, AirAverage, ToDisplayTemp(static_cast<float>(average)));
            const double setTemp = (static_cast<double>(zone.Temp1) + zone.Temp2) / 2;
            Set(col, AirDifference, ToDisplayTempDiff(static_cast<float>(average - setTemp)));
        }
        if (!Product.isEmpty()) {
            const TDoubles means = Means(Product, col, first, last);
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
