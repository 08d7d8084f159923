#pragma once
// Wave-soldering statistics: the input checks, the preheat end n, then the
// item groups in their order (preheat, before soldering, board-top maximum,
// cooling slope, exit temperature, the waves with their parallelism, the
// total contact time). THVStatistics::CalcWaveStatistics runs it.
#include <QString>

#include <utility>

#include "analysis/hv_statistics.h"
#include "analysis/hv_statistics_judge.h"

// The point at which the board leaves the preheat zones; false with the
// message to show when the zones, conveyor, sample period or curve length
// do not allow one. realPoints: the curves' own point count.
bool WavePreheatEnd(const TWaveSolderProjectDef &ws, float samplePeriod, int realPoints, int &n, QString &message);

class TWaveCalc {
public:
    TWaveCalc(THVStatistics &s, int preheatEnd);
    void Run();

private:
    // Grid columns of the items; -1 for a column that does not exist.
    struct TColumns {
        int PreheatSlope = -1, PreheatTime = -1;
        int PeakBefore = -1, TempBefore = -1, TempFall = -1;
        int TopMax = -1, CoolingSlope = -1, ExitTemp = -1;
        int SubFirst = -1, SubTime = -1, SubPeak = -1, SubParallel = -1;
        int MainFirst = -1, MainTime = -1, MainPeak = -1, MainParallel = -1;
        int Total = -1;
    };
    // One wave met by a board-bottom sensor.
    struct TContact {
        int First = 0;        // first point at or above the threshold
        int Count = 0;        // following points that stay at or above it
        float Peak = 0;       // largest contact point before the last
        int Next = 0;         // where the search for the next wave starts
    };

    void Preheat();
    void BeforeSoldering();
    void TopMaxTemp();
    void CoolingSlope();
    void ExitTemp();
    void Waves();
    void TotalContactTime();

    // Adds a column when on; its index or -1.
    int Column(bool on, const QString &title, const QString &refText);
    bool FindContact(const TSingles &v, int from, TContact &c) const;
    void WaveRow(int curve, int row, const TWSChannelDef &def);
    // A judged cell (text and index) and a cell of text alone; nothing
    // outside the grid.
    void SetWaveCell(int col, int row, int curve, const QString &text, const TJudgement &j)
    {
        SetJudgedCell(S, col, row, curve, text, j);
    }
    void SetWaveText(int col, int row, const QString &text) { SetPlainCell(S, col, row, text); }
    void SetParallelCell(int col, const TSingles &times, const TWSWave &wave);
    // Data rows whose channel has a definition: f(curve, row, def, values).
    template <class F> void ForRows(F f)
    {
        for (const TStatRowMapEntry &e : std::as_const(S.Result.StatRowMap)) {
            TWSChannelDef def;
            const TSingles &v = S.CurveValues(e.CurveIndex);
            if (!v.isEmpty() && S.FindWSChannelDef(e.CurveIndex, def))
                f(e.CurveIndex, e.Row, def, v);
        }
    }

    QString Cell1(float value) const;

    THVStatistics &S;
    const TWaveSolderProjectDef &WS;
    const int N0;             // the preheat end n
    const float Period;
    const float Speed;        // mm/s
    TColumns C;
};
