#pragma once
// The reflow zone table: zone by zone, the mean temperature each air and
// each product sensor saw while it travelled through the zone, how uniform
// those means are, how far the air was from the zone's set temperature and
// how fast the product heated up (the heat transfer index).
#include <QString>
#include <QVector>

#include <vector>

#include "analysis/hv_statistics.h"

// Built for every reflow process, whatever the edition's statistic items
// say; empty without a process, curves, zones or air and product channels.
// Row 0 holds "温区" and the zone names, column 0 the row labels. Three
// steps, so that the means can be computed on several threads together with
// other work: the entries and zone spans, the tasks (each safe on its own
// thread), then the texts.
class TZoneStatJob {
public:
    explicit TZoneStatJob(const THVStatistics &s);
    int TaskCount() const { return FTaskCount; }
    void RunTask(int task);
    TZoneStatTable Finish();

private:
    struct TEntry {
        int Curve = 0;
        QString Name;
        int Row = 0;
        TSingles Means;   // per zone
    };
    // The points of a zone, both ends included.
    struct TSpan {
        int First = 0;
        int Last = 0;
        bool Valid = false;
    };

    void Layout();
    int AddRow(const QString &label);
    TDoubles Means(const QVector<TEntry> &entries, int z);
    void Zone(int z);
    void Set(int col, int row, float value);

    const THVStatistics &S;
    const TReflowOvenProjectDef &RO;
    TZoneStatTable T;
    QVector<TEntry> Air, Product;
    QVector<TSpan> Spans;
    // Each entry's values and means, taken before the tasks run.
    std::vector<const float *> FValues;
    std::vector<float *> FMeans;
    int FTaskCount = 0;
    int AirUniformity = -1, ProductUniformity = -1, AirAverage = -1, AirDifference = -1, HeatTransfer = -1;
};
