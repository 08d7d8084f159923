#pragma once
// The monitor's chart and value grid as a run sees them: set up for N
// channels, one point more per sample, the live values and the read-out of
// a clicked sample. The window holds one over its own controls; the
// benchmark drives the same one.
#include <QString>
#include <QStringList>

#include "link/hv_realtimemon_run.h"
#include "platform/ui/qv_stringgrid.h"

class QPainter;
class TQVStaticCurve;

class THVMonitorChartView : public IHVMonitorView {
public:
    THVMonitorChartView(TQVStaticCurve &chart, qv::TQVStringGrid &grid);

    // The chart's fonts, grids, axes and mouse trace, once at creation.
    void SetupChartStyle();
    // N + 2 rows: titles, the time row, one row per channel (2 rows for none).
    void SetupGrid(int channels);
    // N empty curves of 5 points in the default colours, drawn up to point 1.
    void SetupChart(int channels);
    // Column 2: the clicked sample's time and the chart's values at index.
    void ShowSample(const QString &time, int index);
    // The grid's look: raised fixed cells with centred texts, a colour
    // swatch beside each channel number, no highlighted value cell.
    void DrawCell(QPainter &painter, int col, int row, const QRect &rect, qv::TQVGridDrawState state);

    void SuspendRedraw() override;
    void AppendPoint(int index, const QVector<float> &display) override;
    void ShowLiveValues(const QString &time, const QStringList &values) override;
    void ResumeRedraw() override;

private:
    TQVStaticCurve &Chart_;
    qv::TQVStringGrid &Grid_;
};
