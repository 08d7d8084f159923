#include "report/ui/hv_print_chart.h"

#include "controls/ui/qv_compext_chart.h"

namespace {

// The title swapped for one drawing; the chart's own redraw is held off
// meanwhile, so the screen never shows the report's title.
class TTitleSwap {
public:
    TTitleSwap(TQVStaticCurve &chart, const QString &title)
        : FChart(chart), FTitle(chart.Title()), FRedraw(chart.RedrawEnabled())
    {
        FChart.DisableRedraw();
        FChart.SetTitle(title);
    }
    ~TTitleSwap()
    {
        FChart.SetTitle(FTitle);
        if (FRedraw)
            FChart.EnableRedraw();
    }
    TTitleSwap(const TTitleSwap &) = delete;
    TTitleSwap &operator=(const TTitleSwap &) = delete;

private:
    TQVStaticCurve &FChart;
    QString FTitle;
    bool FRedraw;
};

} // namespace

TPrintChartDrawer PrintChartDrawer(TQVStaticCurve *chart)
{
    return [chart](qv::ICanvas &canvas, int dpi, int width, int height, const QString &title) {
        if (!chart)
            return;
        TTitleSwap swap(*chart, title);
        chart->DrawChart(canvas, dpi, dpi, 0, 0, width, height, 0, false, false);
    };
}
