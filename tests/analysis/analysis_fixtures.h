#pragma once
// Small curve sets and laminator processes whose statistics are worked out
// by hand in the tests.
#include <gtest/gtest.h>

#include <QLocale>
#include <QString>
#include <QVector>

#include "analysis/hv_analysisset.h"
#include "analysis/hv_chartcurves.h"
#include "analysis/hv_statistics.h"
#include "frame/hv_common_rules.h"
#include "frame/hv_common_units.h"
#include "platform/qv_edition.h"

namespace fixtures {

// The display units the conversions read while a test runs.
inline THVDisplayUnits g_units;
inline THVDisplayUnits ReadUnits() { return g_units; }

// Production edition, °C and seconds; restores the default reader after.
class TUnitsScope {
public:
    TUnitsScope()
    {
        g_units = THVDisplayUnits{};
        SetDisplayUnitsReader(ReadUnits);
        qv::Edition().SetProduction();
    }
    ~TUnitsScope()
    {
        SetDisplayUnitsReader(nullptr);
        qv::Edition().SetProduction();
    }
};

// A cell text with the system's decimal separator back to ".".
inline QString Dot(QString s)
{
    const QString sep = QLocale::system().decimalPoint();
    if (sep != QLatin1String("."))
        s.replace(sep, QLatin1String("."));
    return s;
}

inline TDevData CurveSet(const QVector<QVector<float>> &channels, float period = 1)
{
    TDevData d;
    d.ProjectName = QStringLiteral("层压");
    d.CurveName = QStringLiteral("样板");
    d.SamplePeriod = period;
    d.RecordStart = qv::EncodeDateTime(2024, 3, 1, 8, 15, 0);
    d.SampleCount = channels.isEmpty() ? 0 : static_cast<int>(channels[0].size());
    for (int i = 0; i < channels.size(); ++i)
        d.Channels.append({static_cast<int16_t>(i + 1), channels[i]});
    return d;
}

// A phase with durations; every statistic column shown, no records.
inline TLMPhase Phase(float start, float vacuum, float laminat, float air)
{
    TLMPhase p;
    p.StartTimeSetting = start;
    p.VacuumizingTimeSetting = vacuum;
    p.LaminatTimeSetting = laminat;
    p.AirInflationTimeSetting = air;
    p.PeakTemp.ShowCol = true;
    p.AboveTemp.ShowCol = true;
    p.LaminatTime.ShowCol = true;
    return p;
}

inline TProjectDef LaminatorProject(const QVector<TLMPhase> &phases, int channels)
{
    TProjectDef def;
    ClearProjectDef(def);
    def.ProjectName = QStringLiteral("层压");
    def.OvenType = 2;
    def.Laminator.Phases = phases;
    LMPhaseDurationsToTimes(def.Laminator.Phases);
    for (int i = 0; i < channels; ++i) {
        TLMChannelDef c = DefaultLMChannel(i);
        c.Name = QStringLiteral("板%1").arg(i + 1);
        def.Laminator.Channels.append(c);
    }
    return def;
}

inline TAnalysisSet LoadedSet(const TDevData &data, const TProjectDef &def, bool projectLoaded = true)
{
    TAnalysisSet set;
    set.DataLoaded = true;
    set.DevData = data;
    set.ProjectDef = def;
    set.ProjectLoaded = projectLoaded;
    CalcValidDataRange(set);
    return set;
}

// The chart curves of a set as the statistics see them in °C.
inline QVector<TStatCurve> CurvesOf(const TAnalysisSet &set)
{
    return StatCurvesOf(ChannelCurves(set, AxisSpan(set), 0.25f));
}

// Ten pixels per character: widths that are easy to check.
inline int TenPerChar(const QString &s) { return 10 * static_cast<int>(s.size()); }

inline TStatInput Input(TAnalysisSet &set, bool showRef = true)
{
    TStatInput in;
    in.Set = &set;
    in.Curves = CurvesOf(set);
    in.ShowRefValue = showRef;
    in.TextWidth = TenPerChar;
    return in;
}

// The statistics of a set as its chart curves give them.
struct TStatRun {
    TStatResult r;
    QString Cell(int col, int row) const { return Dot(r.Grid.Cell(col, row)); }
    QStringList Column(int col) const
    {
        QStringList texts;
        for (int row = 1; row < r.Grid.RowCount(); ++row)
            texts << Cell(col, row);
        return texts;
    }
    QStringList Titles() const
    {
        QStringList t;
        for (int c = 0; c < r.Grid.ColCount(); ++c)
            t << Dot(r.Grid.TitleText(c));
        return t;
    }
    // The chart memo's new lines, "|"-joined; "none" when it stays.
    QString Memo() const { return r.MemoLines ? Dot(r.MemoLines->join(QLatin1Char('|'))) : QStringLiteral("none"); }
    // The zone table row by row, "|"-joined.
    QStringList ZoneRows() const
    {
        QStringList rows;
        for (const QStringList &row : r.ZoneGrid.Rows) {
            QStringList cells;
            for (const QString &c : row)
                cells << Dot(c);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
};

inline TStatRun RunStats(TStatInput &in)
{
    THVStatistics s(in);
    s.Refresh();
    return {s.Result};
}

inline TStatRun RunStats(TAnalysisSet &set, bool showRef = true, bool showPWI = true)
{
    TStatInput in = Input(set, showRef);
    in.ShowPWIChecked = showPWI;
    return RunStats(in);
}

} // namespace fixtures
