/*
 * Builds the inputs the report tests share: statistics and zone grids, projects of three oven
 * kinds, a synthetic curve set, a chart filled from that set, and a hand-over that bundles them
 * for the print window. The usual order is CurveSet, then Chart on its result, then HandOver with
 * a StatGrid, a project and the chart's raw pointer, while the caller's unique_ptr keeps owning
 * the chart. HandOver colours column 0 of row r as Chart colours curve r-1, so grid rows and
 * curves match. Laminator and reflow projects point at one board picture written once per run.
 */
#include "print_fixture.h"

#include "controls/ui/qv_compext.h"
#include "frame/hv_common_units.h"
#include "report/ui/hv_print_chart.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>

namespace printfixture {

namespace {

// A process picture: a board with a few parts, saved once per test run.
QString PictureFile()
{
    // Both statics last for the whole run, so the file stays on disk for every test; an empty path
    // means the picture is not written yet, and later calls return the same file.
    static QTemporaryDir dir;
    static QString path;
    if (path.isEmpty()) {
        QImage board(400, 260, QImage::Format_RGB32);
        board.fill(QColor(20, 110, 60));
        QPainter p(&board);
        p.setBrush(QColor(40, 40, 40));
        p.drawRect(60, 50, 90, 60);
        p.drawRect(230, 140, 110, 70);
        p.setBrush(QColor(200, 170, 60));
        p.drawEllipse(QPoint(300, 70), 25, 25);
        p.end();
        path = dir.filePath(QStringLiteral("board.png"));
        board.save(path);
    }
    return path;
}

} // namespace

TPrintGridSnapshot StatGrid(int dataRows, int itemCols, bool refRow, int itemWidth, int guideCols)
{
    TPrintGridSnapshot g;
    // Three fixed columns, then the items, then the guides; StatGrid(6, 6, true, 80, 2) gives 11
    // columns and 1 + 6 + 1 = 8 rows.
    const int cols = 3 + itemCols + guideCols;
    const int rows = 1 + dataRows + (refRow ? 1 : 0);
    g.SetSize(cols, rows);
    g.SetCell(0, 0, QStringLiteral("通道"));
    g.SetColumn(0, QString(), 40);
    g.SetColumn(1, QStringLiteral("名称"), 60);
    g.SetColumn(2, QStringLiteral("当前值"), 50);
    for (int k = 0; k < itemCols; ++k)
        g.SetColumn(3 + k, QStringLiteral("1段以上温度\r%1.0°C").arg(100 + k), itemWidth);
    for (int k = 0; k < guideCols; ++k)
        g.SetColumn(3 + itemCols + k, QStringLiteral("+00:0%1").arg(k + 1), 50, 3);
    for (int r = 1; r <= dataRows; ++r) {
        g.SetCell(0, r, QString::number(r));
        g.SetCell(1, r, QStringLiteral("通道%1").arg(r));
        g.SetCell(2, r, QStringLiteral("25.0"));
        // Guide columns get values too; row 2, column 5 reads "2.2".
        for (int c = 3; c < cols; ++c)
            g.SetCell(c, r, QStringLiteral("%1.%2").arg(r).arg(c - 3));
    }
    if (refRow) {
        // The reference row is the last row; only item columns get a range, so guide cells stay
        // empty.
        g.SetCell(0, rows - 1, QStringLiteral("参考值"));
        for (int c = 3; c < 3 + itemCols; ++c)
            g.SetCell(c, rows - 1, QStringLiteral("10.0-60.0s"));
    }
    return g;
}

TPrintGridSnapshot ZoneGrid(int zones, int dataRows)
{
    TPrintGridSnapshot g;
    // One label column plus one per zone, one header row plus the data rows.
    g.SetSize(zones + 1, dataRows + 1);
    g.SetCell(0, 0, QStringLiteral("温区"));
    g.SetColumn(0, QString(), 90);
    for (int z = 1; z <= zones; ++z) {
        g.SetCell(z, 0, QStringLiteral("Z%1").arg(z));
        g.SetColumn(z, QString(), 48);
        for (int r = 1; r <= dataRows; ++r)
            g.SetCell(z, r, QStringLiteral("%1.5").arg(150 + z + r));
    }
    for (int r = 1; r <= dataRows; ++r)
        g.SetCell(0, r, r < dataRows ? QStringLiteral("空气%1").arg(r) : QStringLiteral("均衡性"));
    return g;
}

TProjectDef LaminatorProject()
{
    TProjectDef p;
    p.ProjectName = QStringLiteral("层压工艺A");
    p.OvenType = 2;
    p.GraphFileName = PictureFile();
    p.Laminator.Phases.resize(1);
    SetLMChannelCount(p.Laminator.Channels, 4);
    for (int i = 0; i < 4; ++i) {
        p.Laminator.Channels[i].Name = QStringLiteral("测点%1").arg(i + 1);
        // Four points spread from 0.2 to 0.8 across and 0.3 to 0.6 down.
        p.Laminator.Channels[i].POSX = 0.2f + 0.2f * i;
        p.Laminator.Channels[i].POSY = 0.3f + 0.1f * i;
    }
    return p;
}

TProjectDef ReflowProject(int zones, int zoneType)
{
    TProjectDef p;
    p.ProjectName = QStringLiteral("回流焊工艺");
    p.OvenType = 0;
    p.GraphFileName = PictureFile();
    p.ReflowOven.Velo = 80;
    p.ReflowOven.VeloUnitLen = 1;    // cm/min
    p.ReflowOven.VeloUnitTime = 1;
    p.ReflowOven.TempZoneType = zoneType;
    for (int z = 0; z < zones; ++z) {
        TROTempZoneDef def;
        def.Name = QStringLiteral("Z%1").arg(z + 1);
        def.Temp1 = 190 + z;
        // Only zone type 0 gets a second temperature 10 degrees above the first; other types
        // repeat the first.
        def.Temp2 = zoneType == 0 ? 200 + z : def.Temp1;
        def.Len = 300;
        p.ReflowOven.TempZones.append(def);
    }
    SetROChannelCount(p.ReflowOven.Channels, 4);
    for (int i = 0; i < 4; ++i) {
        // Points run from 0.15 to 0.81 across at one height.
        p.ReflowOven.Channels[i].POSX = 0.15f + 0.22f * i;
        p.ReflowOven.Channels[i].POSY = 0.5f;
    }
    return p;
}

TProjectDef WaveProject(int zones)
{
    TProjectDef p;
    p.ProjectName = QStringLiteral("波峰焊工艺");
    p.OvenType = 1;
    p.WaveSolder.Velo = 1.2f;
    for (int z = 0; z < zones; ++z) {
        TWSTempZoneDef def;
        def.Name = QStringLiteral("P%1").arg(z + 1);
        def.Temp = 110 + 10 * z;
        // The first zone has length 0; later zones are 450 each, at 110, 120, 130… degrees.
        def.Len = z == 0 ? 0 : 450;
        p.WaveSolder.TempZones.append(def);
    }
    return p;
}

TDevData CurveSet(int channels, int samples)
{
    TDevData d;
    d.Company = QStringLiteral("华南电子有限公司");
    d.Line = QStringLiteral("SMT-3");
    d.CurveName = QStringLiteral("样板A");
    d.Oven = QStringLiteral("LM-200");
    d.Operator = QStringLiteral("张工");
    d.Remark = QStringLiteral("首件确认\r\n第二行备注");
    d.ProjectName = QStringLiteral("层压工艺A");
    d.SamplePeriod = 0.5f;
    d.SampleCount = samples;
    d.RecordStart = qv::EncodeDateTime(2024, 3, 15, 9, 30, 5);
    for (int c = 0; c < channels; ++c) {
        TChannelData ch;
        ch.ChannelId = int16_t(c + 1);
        for (int i = 0; i < samples; ++i) {
            // t stays below 1, so the last sample sits just above 25 rather than back at it;
            // samples of 0 leaves every channel empty.
            const double t = double(i) / samples;
            // A half-sine rising from 25 by 150 + 3c plus a ripple of ±2: channel 0 peaks near
            // 175, well inside the chart's 0 to 250.
            ch.Samples.append(float(25 + (150 + 3 * c) * std::sin(t * M_PI) + 2 * std::sin(i * 0.1 + c)));
        }
        d.Channels.append(ch);
    }
    return d;
}

std::unique_ptr<TQVStaticCurve> Chart(const TDevData &data, const QString &title)
{
    auto chart = std::make_unique<TQVStaticCurve>();
    chart->DisableRedraw();
    chart->SetTitle(title);
    // At least 2 points even for a set of 0 or 1 samples.
    chart->SetCurvePoints(std::max(2, data.SampleCount));
    chart->SetCoordYMin(0);
    chart->SetCoordYMax(250);
    chart->CoordStyle().HorGridStyle().SetGridRes(25);
    // A vertical grid line every tenth of the samples, 60 for 600, never below 1.
    chart->CoordStyle().VerGridStyle().SetGridRes(std::max(1, data.SampleCount / 10));
    for (int c = 0; c < data.Channels.size(); ++c) {
        TQVCurve *curve = chart->Curves().Add();
        // The tag ties the curve to its channel id, not to its index.
        curve->SetTag(data.Channels[c].ChannelId);
        curve->LineStyle().SetColor(DefaultCurveColor(c));
        for (int i = 0; i < data.Channels[c].Samples.size(); ++i)
            curve->SetValues(i, data.Channels[c].Samples[i]);
    }
    return chart;
}

THVPrintHandOver HandOver(const TProjectDef &project, const TDevData &data, TPrintGridSnapshot stat,
                          TQVStaticCurve *chart, bool refRow)
{
    THVPrintHandOver h;
    h.DrawChart = PrintChartDrawer(chart);
    h.StatGrid = std::move(stat);
    h.ShowRefValue = refRow;
    h.DevData = data;
    h.ProjectDef = project;
    // Marks are indexed [column][row] and sized to the whole grid.
    h.CellMarks.resize(h.StatGrid.ColCount);
    for (auto &column : h.CellMarks)
        column.resize(h.StatGrid.RowCount);
    // Row 0, the header, and with refRow the last row get no mark; row 1 gets the colour of curve
    // 0.
    for (int r = 1; r < h.StatGrid.RowCount - (refRow ? 1 : 0); ++r)
        h.CellMarks[0][r] = int32_t(DefaultCurveColor(r - 1));
    return h;
}

QString ArtifactDir()
{
    const QString bin = qEnvironmentVariable("HV_BIN_DIR");
    // With HV_BIN_DIR set the folder sits beside the binary folder; otherwise under the system
    // temp folder.
    const QString dir = bin.isEmpty() ? QDir::tempPath() + "/hv_artifacts" : bin + "/../artifacts";
    QDir().mkpath(dir);
    // absolutePath resolves the ".." so file names built from the result are plain.
    return QDir(dir).absolutePath();
}

} // namespace printfixture
