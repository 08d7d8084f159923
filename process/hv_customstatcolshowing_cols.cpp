/*
 * Converts the Show* flags of three kinds of channel definition into a string table and back
 * again. Each kind has a column list pairing a title resource with a pointer to one bool member.
 * Build writes the ID and name, then "1" or "0" for each flag in list order. Apply reads the flags
 * back by position through the same list, so a table must be applied with the list it was built
 * from (the same doubleWave). InvertStatColumn and SetAllStatCells change only the flag columns.
 */
#include "process/hv_customstatcolshowing_cols.h"

#include "frame/hv_common_res.h"

namespace pe {

namespace {

namespace cres = hv_common_res;
namespace sres = hv_customstatcolshowing_res;

// Pairs a column title with a pointer to the bool member of Def that the column shows.
template <class Def>
struct TFlagCol {
    const qv::TResString *name;
    bool Def::*flag;
};

const QVector<TFlagCol<TROChannelDef>> &ROCols()
{
    static const QVector<TFlagCol<TROChannelDef>> cols = {
        {&cres::project_heatingtime, &TROChannelDef::ShowHeatingTime},
        {&cres::project_abovetemp, &TROChannelDef::ShowAboveTemp},
        {&cres::project_coolingtime, &TROChannelDef::ShowCoolingTime},
        {&cres::project_toptemp, &TROChannelDef::ShowTopTemp},
        {&cres::project_heatingslope, &TROChannelDef::ShowHeatingSlope},
        {&cres::project_coolingslope, &TROChannelDef::ShowCoolingSlope},
        {&cres::project_validtime, &TROChannelDef::ShowCurveValidTime},
    };
    return cols;
}

// Built on each call because the three sub-wave columns exist only with doubleWave. They go
// between the four leading columns and the main-wave ones, so every later column shifts by three.
QVector<TFlagCol<TWSChannelDef>> WSCols(bool doubleWave)
{
    QVector<TFlagCol<TWSChannelDef>> cols = {
        {&cres::project_wave_heatingslope, &TWSChannelDef::ShowHeatingSlope},
        {&cres::project_wave_heatingtime, &TWSChannelDef::ShowHeatingTime},
        {&cres::project_wave_peakbeforesolder, &TWSChannelDef::ShowPeakTempBeforeSoldering},
        {&cres::project_wave_tempbeforesolder, &TWSChannelDef::ShowTempBeforeSoldering},
    };
    if (doubleWave)
        cols << TFlagCol<TWSChannelDef>{&cres::project_wave_subwavefirstsolder,
                                        &TWSChannelDef::ShowSubWaveFirstSoldering}
             << TFlagCol<TWSChannelDef>{&cres::project_wave_subwavetotalsolder,
                                        &TWSChannelDef::ShowSubWaveTotalSoldering}
             << TFlagCol<TWSChannelDef>{&cres::project_wave_subwavepeaktemp, &TWSChannelDef::ShowSubWavePeakTemp};
    cols << TFlagCol<TWSChannelDef>{&cres::project_wave_mainwavefirstsolder, &TWSChannelDef::ShowMainWaveFirstSoldering}
         << TFlagCol<TWSChannelDef>{&cres::project_wave_mainwavetotalsolder, &TWSChannelDef::ShowMainWaveTotalSoldering}
         << TFlagCol<TWSChannelDef>{&cres::project_wave_mainwavepeaktemp, &TWSChannelDef::ShowMainWavePeakTemp}
         << TFlagCol<TWSChannelDef>{&cres::project_wave_totalsolderintwowave, &TWSChannelDef::ShowTotalSolderingTime}
         << TFlagCol<TWSChannelDef>{&cres::project_wave_topmaxtemp, &TWSChannelDef::ShowTopMaxTemp}
         << TFlagCol<TWSChannelDef>{&cres::project_wave_coolingslope, &TWSChannelDef::ShowCoolingSlope}
         << TFlagCol<TWSChannelDef>{&cres::project_wave_outtemp, &TWSChannelDef::ShowOutTemp};
    return cols;
}

const QVector<TFlagCol<TLMChannelDef>> &LMCols()
{
    static const QVector<TFlagCol<TLMChannelDef>> cols = {
        {&cres::prj_lm_p1_peaktemp, &TLMChannelDef::ShowP1PeakTemp},
        {&cres::prj_lm_p1_abovetemp, &TLMChannelDef::ShowP1AboveTemp},
        {&cres::prj_lm_p1_laminattime, &TLMChannelDef::ShowP1LaminatTime},
        {&cres::prj_lm_p2_peaktemp, &TLMChannelDef::ShowP2PeakTemp},
        {&cres::prj_lm_p2_abovetemp, &TLMChannelDef::ShowP2AboveTemp},
        {&cres::prj_lm_p2_laminattime, &TLMChannelDef::ShowP2LaminatTime},
        {&cres::prj_lm_p3_peaktemp, &TLMChannelDef::ShowP3PeakTemp},
        {&cres::prj_lm_p3_abovetemp, &TLMChannelDef::ShowP3AboveTemp},
        {&cres::prj_lm_p3_laminattime, &TLMChannelDef::ShowP3LaminatTime},
    };
    return cols;
}

// "显示" and "升温时间" join directly; words of alphabetic scripts ("Show",
// "Phase 1 peak temp.") keep a blank between them.
QString ShowTitle(const QString &show, const QString &name)
{
    // A blank is added only when both touching characters are letters or digits outside the Han
    // script. "Show" and "Top temp." give "Show Top temp.".
    const auto word = [](QChar c) { return c.isLetterOrNumber() && c.script() != QChar::Script_Han; };
    if (!show.isEmpty() && !name.isEmpty() && word(show.back()) && word(name.front()))
        return show + QLatin1Char(' ') + name;
    return show + name;
}

template <class Def>
TStatColTable Build(const QVector<Def> &channels, const QVector<TFlagCol<Def>> &cols)
{
    TStatColTable t;
    // Channel and name come first as the fixed columns; Apply reads flags from kStatColFixedCols
    // on, so the two counts must agree.
    t.titles << sres::coltitle_channel.Str() << sres::coltitle_name.Str();
    for (const TFlagCol<Def> &c : cols)
        t.titles << ShowTitle(sres::coltitle_show.Str(), c.name->Str());
    for (const Def &d : channels) {
        // ID and name become the row's fixed cells, then one "1" or "0" per flag column.
        QStringList row{QString::number(d.ID), d.Name};
        for (const TFlagCol<Def> &c : cols)
            row << QString::fromLatin1(d.*c.flag ? "1" : "0");
        t.rows << row;
    }
    return t;
}

template <class Def>
void Apply(const TStatColTable &t, const QVector<TFlagCol<Def>> &cols, QVector<Def> &channels)
{
    // Rows are matched to channels by position, not by ID, and only as far as the shorter of the
    // two lists reaches.
    for (int i = 0; i < channels.size() && i < t.rows.size(); ++i)
        for (int k = 0; k < cols.size(); ++k) {
            const int col = kStatColFixedCols + k;
            // Flag k is read from column kStatColFixedCols + k. A missing cell, or any value other
            // than "1", clears the flag.
            channels[i].*cols[k].flag = col < t.rows[i].size() && t.rows[i][col] == QLatin1String("1");
        }
}

} // namespace

TStatColTable BuildROStatCols(const QVector<TROChannelDef> &channels) { return Build(channels, ROCols()); }

TStatColTable BuildWSStatCols(const QVector<TWSChannelDef> &channels, bool doubleWave)
{
    return Build(channels, WSCols(doubleWave));
}

TStatColTable BuildLMStatCols(const QVector<TLMChannelDef> &channels) { return Build(channels, LMCols()); }

void ApplyROStatCols(const TStatColTable &table, QVector<TROChannelDef> &channels)
{
    Apply(table, ROCols(), channels);
}

void ApplyWSStatCols(const TStatColTable &table, bool doubleWave, QVector<TWSChannelDef> &channels)
{
    Apply(table, WSCols(doubleWave), channels);
    // With a single wave the table has no sub-wave columns, so those flags are set to true rather
    // than left as they were.
    if (!doubleWave)
        for (TWSChannelDef &c : channels) {
            c.ShowSubWaveFirstSoldering = true;
            c.ShowSubWaveTotalSoldering = true;
            c.ShowSubWavePeakTemp = true;
        }
}

void ApplyLMStatCols(const TStatColTable &table, QVector<TLMChannelDef> &channels)
{
    Apply(table, LMCols(), channels);
}

void InvertStatColumn(TStatColTable &table, int col)
{
    // Fixed or out-of-range columns are ignored; rows too short for the column are skipped below.
    if (col < kStatColFixedCols || col >= table.titles.size())
        return;
    for (QStringList &row : table.rows)
        if (col < row.size())
            row[col] = row[col] == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
}

void SetAllStatCells(TStatColTable &table, bool checked)
{
    // Every flag cell of every row is set, whatever its row length.
    for (QStringList &row : table.rows)
        for (int c = kStatColFixedCols; c < row.size(); ++c)
            row[c] = QString::fromLatin1(checked ? "1" : "0");
}

} // namespace pe
