#pragma once
// Fixture hand-overs for the report pages and window: statistics grids,
// processes of the three kinds, a curve set and a real chart of fixture curves.
#include "report/hv_print_pages.h"

#include <QString>

#include <memory>

class TQVStaticCurve;

namespace printfixture {

// A statistics grid as the analysis window leaves it: "通道", "名称",
// "当前值" and itemCols item columns of itemWidth pixels, dataRows curve
// rows and, with refRow, the reference row. Item k's title has two lines;
// data cells read "r.k" (row r, item k); guideCols more columns of tag 3
// follow the items.
TPrintGridSnapshot StatGrid(int dataRows, int itemCols, bool refRow, int itemWidth = 64, int guideCols = 0);
// The reflow zone table: "温区" and one column per zone.
TPrintGridSnapshot ZoneGrid(int zones, int dataRows);

TProjectDef LaminatorProject();
// Zones named "Z1".. with upper 200 + z, lower 190 + z degrees, 300 mm long.
TProjectDef ReflowProject(int zones, int zoneType = 0);
TProjectDef WaveProject(int zones);
TDevData CurveSet(int channels = 4, int samples = 600);

// A chart of the curve set's channels (not shown on screen).
std::unique_ptr<TQVStaticCurve> Chart(const TDevData &data, const QString &title = QStringLiteral("分析曲线"));

// A complete hand-over: the grid's rows flagged in CellMarks where
// flagged(col, row) says so, column 0 in curve colours.
THVPrintHandOver HandOver(const TProjectDef &project, const TDevData &data, TPrintGridSnapshot stat,
                          TQVStaticCurve *chart, bool refRow);

// Folder for pictures a person looks at after the build.
QString ArtifactDir();

} // namespace printfixture
