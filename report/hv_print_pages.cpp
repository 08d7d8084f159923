// Page construction: page, content panel, frame, footer, zone table, chart,
// information box and process picture.
#include "report/hv_print_pages.h"

#include "frame/hv_common_res.h"
#include "frame/hv_common_units.h"
#include "frame/qvul_i18n.h"
#include "platform/qv_numtext.h"
#include "report/hv_print_res.h"
#include "report/qv_pdftypes.h"

#include <QLocale>

#include <cmath>

using namespace qv;
using namespace hv_print_geometry;
using namespace hv_print_res;

namespace {

// Rows are 13 px apart but their frames are 14 px tall, so neighbouring frames share one border
// line.
constexpr int kZoneRowStep = 13;
constexpr int kZoneCaptionWidth = 70;
constexpr int kZoneCellWidth = 62;
constexpr int kZonesPerGroup = 8;
// At most 4 groups of 8 zones are printed; any zone beyond the 32nd is left out.
constexpr int kMaxZoneGroups = 4;
constexpr int kInfoLeft = 557;
constexpr int kInfoWidth = 255;
constexpr int kInfoHeight = 248;
constexpr int kFooterTop = 548;

} // namespace

// Replaces each %s, %d or %f, with optional digits and dots between, by the next value as it
// stands; %% gives %. A missing value inserts nothing. Example: "%.1f %s" with {"3.5","cm/min"}
// gives "3.5 cm/min".
QString FillFormat(const QString &format, const QStringList &values)
{
    QString out;
    int next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] != QLatin1Char('%') || i + 1 >= format.size()) {
            out += format[i];
            continue;
        }
        if (format[i + 1] == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        while (j < format.size() && (format[j] == QLatin1Char('.') || format[j].isDigit()))
            ++j;
        if (j < format.size() && QStringLiteral("sdf").contains(format[j])) {
            out += values.value(next++);
            i = j;
        } else {
            // An unrecognised sequence copies only the '%'; the characters after it are copied as
            // ordinary text.
            out += format[i];
        }
    }
    return out;
}

THVPrintPages::THVPrintPages(const THVPrintHandOver &handOver) : FHandOver(handOver)
{
    // PDF text follows the current interface locale.
    SetPdfTextLocale(CurrentLCID());
}

THVPrintPages::~THVPrintPages() { ClearPages(); }

void THVPrintPages::ClearPages()
{
    // The pages own their panels and items.
    FPageNumLabels.clear();
    FTextLabels.clear();
    FPictureImages.clear();
    FChartImages.clear();
    FFrameRects.clear();
    FPagePanels.clear();
    // Pages are destroyed last first, and with them the panels and items the lists above pointed
    // to.
    while (!FPages.empty())
        FPages.pop_back();
    // The caches go with the pages, so the next build draws the chart and picture afresh.
    FChartCache.clear();
    FPictureLoaded = false;
    FPictureDrawn = QImage();
    FResult = TPrintBuildResult::brNoPages;
}

int THVPrintPages::StatColWidth(int col) const
{
    const TPrintGridSnapshot &g = FHandOver.StatGrid;
    const int ppi = g.PixelsPerInch > 0 ? g.PixelsPerInch : 96;
    // Scales the screen width by 1.1 and converts it to 96 dpi. Example: 80 px at 120 ppi gives
    // 80*1.1*96/120 = 70.4, which rounds to 70.
    return int(std::nearbyint(g.ColWidth(col) * 1.1 * 96 / ppi));
}

int THVPrintPages::ZoneStatColWidth(int col) const
{
    const TPrintGridSnapshot &g = FHandOver.ZoneStatGrid;
    const int ppi = g.PixelsPerInch > 0 ? g.PixelsPerInch : 96;
    return int(std::nearbyint(g.ColWidth(col) * 1.1 * 96 / ppi));
}

bool THVPrintPages::PositionPages(int clientWidth)
{
    // Centres the pages when both borders fit beside them. Returns true when even one border plus
    // the page is wider than the client area.
    const bool centred = 2 * kBoxBorder + kPageWidth < clientWidth;
    const int left = centred ? (clientWidth - kPageWidth) / 2 : kBoxBorder;
    for (auto &page : FPages)
        page->SetBounds(left, page->Top(), page->Width(), page->Height());
    return !centred && clientWidth < kBoxBorder + kPageWidth;
}

int THVPrintPages::PagesHeight() const
{
    const int n = int(FPages.size());
    // n pages stacked with a border above each one and one below the last, matching the tops set
    // in BuildPage.
    return (n + 1) * kBoxBorder + n * kPageHeight;
}

// ---- zone table data ------------------------------------------------------------

THVPrintPages::TZoneTable THVPrintPages::BuildZoneTable(bool reflowOnly) const
{
    struct TZone {
        QString Name;
        float Temp1, Temp2, Len;
    };
    const TProjectDef &p = FHandOver.ProjectDef;
    QVector<TZone> zones;
    bool dual = false;
    int lenUnit = 0;
    // Type 0 reads the reflow zones. Type 1 reads the wave zones unless reflowOnly is set. Any
    // other case leaves the table empty.
    if (p.OvenType == 0) {
        for (const TROTempZoneDef &z : p.ReflowOven.TempZones)
            zones.append({z.Name, z.Temp1, z.Temp2, z.Len});
        // Zone type 0 has separate upper and lower temperatures.
        dual = p.ReflowOven.TempZoneType == 0;
        lenUnit = p.ReflowOven.TempZoneLenUnit;
    } else if (p.OvenType == 1 && !reflowOnly) {
        for (const TWSTempZoneDef &z : p.WaveSolder.TempZones)
            zones.append({z.Name, z.Temp, z.Temp, z.Len});
        lenUnit = p.WaveSolder.TempZoneLenUnit;
    }
    TZoneTable table;
    const int n = int(zones.size());
    if (n == 0)
        return table;
    // Up to 8 zone columns plus the caption column. Example: 11 zones give 9 columns and 2 groups;
    // the second group fills 3 cells and leaves 5 empty.
    const int cols = std::min(n, kZonesPerGroup) + 1;
    const int groups = std::min((n + kZonesPerGroup - 1) / kZonesPerGroup, kMaxZoneGroups);
    const QString temp = TempUnitName(), length = LengthUnitNameOf(lenUnit);
    auto row = [&](int g, const QString &caption, auto cell) {
        QStringList cells{caption};
        for (int c = 1; c < cols; ++c) {
            const int z = g * kZonesPerGroup + c - 1;
            cells << (z < n ? cell(zones[z]) : QString());   // a short last group stays empty
        }
        table.Rows.append(cells);
    };
    auto tempText = [](float celsius) { return FormatFixedLocal(ToDisplayTemp(celsius), 1); };
    for (int g = 0; g < groups; ++g) {
        row(g, cell_zonename.Str(), [](const TZone &z) { return z.Name; });
        // Dual zones print Temp2 as the upper row above Temp1 as the lower, which gives 4 rows per
        // group instead of 3.
        if (dual) {
            row(g, FillFormat(fmt_cell_uppertemp, {temp}), [&](const TZone &z) { return tempText(z.Temp2); });
            row(g, FillFormat(fmt_cell_lowertemp, {temp}), [&](const TZone &z) { return tempText(z.Temp1); });
        } else {
            row(g, FillFormat(fmt_cell_temp, {temp}), [&](const TZone &z) { return tempText(z.Temp1); });
        }
        row(g, FillFormat(fmt_cell_length, {length}),
            [](const TZone &z) { return z.Len > 0 ? FormatFixedLocal(z.Len, 1) : QString(); });
    }
    return table;
}

// ---- page construction ----------------------------------------------------------

// The interface's report font; a text the Latin font cannot print (Chinese
// names under an English interface) takes the Chinese report font instead of
// printing as question marks.
static TPRFontName ReportFontFor(const QString &text)
{
    // Any interface font other than Arial is used as it is.
    const TPRFontName font = UiReportFont();
    if (font != fnArial)
        return font;
    for (QChar c : text) {
        // A character that has no WinAnsi mapping (the converter returns '\0') switches the text
        // to SimSun. The null character itself does not count.
        if (UnicodeToWinAnsi(c.unicode(), '\0') == '\0' && !c.isNull())
            return fnSimSun;
    }
    return font;
}


TPRLabel *THVPrintPages::AddLabel(TPRPanel *panel, const TRect &r, const QString &text, TAlignment alignment,
                                  int32_t color)
{
    auto *label = PRCreate<TPRLabel>(panel);
    label->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    label->Caption = text;
    label->Alignment = alignment;
    label->FontName = ReportFontFor(text);
    label->FontSize = 12;
    label->SetFontColor(color);
    FTextLabels.push_back(label);
    return label;
}

TPRRect *THVPrintPages::AddFrame(TPRPanel *panel, int left, int top, int width, int height)
{
    auto *frame = PRCreate<TPRRect>(panel);
    frame->SetBounds(left, top, width, height);
    FFrameRects.push_back(frame);
    return frame;
}

TPRPage *THVPrintPages::BuildPage(bool homogeneity)
{
    const int n = int(FPages.size());
    auto page = std::make_unique<TPRPage>();
    // Page n's top is (n+1) borders plus n page heights below the origin, consistent with
    // PagesHeight.
    page->SetBounds(kBoxBorder, (n + 1) * kBoxBorder + n * kPageHeight, kPageWidth, kPageHeight);
    page->SetMarginTop(kMargin);
    page->SetMarginLeft(kMargin);
    page->SetMarginRight(kMargin);
    page->SetMarginBottom(kMargin);
    page->ShowMarginBorder = true;
    page->ShowPageBorder = true;
    page->ShowGrid = false;
    auto *panel = PRCreate<TPRLayoutPanel>(page.get());
    panel->SetBounds(kMargin, kMargin, kContentWidth, kContentHeight);
    FPagePanels.push_back(panel);
    FPages.push_back(std::move(page));

    // The homogeneity layout raises the zone table by 38 px and shrinks the picture by the same 38
    // px (177 to 139).
    const int tableTop = homogeneity ? 385 : 423;
    const int zoneRows = int(FZones.Rows.size());
    // The content frame ends at 542; the footer sits below it at kFooterTop.
    AddFrame(panel, 0, 0, kContentWidth, 542);
    BuildFooter(panel);
    BuildZoneRows(panel, tableTop);
    auto *chart = PRCreate<TPRImage>(panel);
    // The chart fills the space above the zone rows. Example: tableTop 423 with 8 rows gives a
    // height of 423-2-104 = 317.
    chart->SetBounds(1, 1, 556, tableTop - 2 - kZoneRowStep * zoneRows);
    chart->SharedImage = false;
    FChartImages.push_back(chart);
    // FZones must be built before this call, since the chart height and the zone rows both read
    // it.
    DrawChartImage(chart, FReportTitle);
    BuildInfoBox(panel);
    BuildPicture(panel, homogeneity ? 139 : 177);
    return FPages.back().get();
}

void THVPrintPages::BuildFooter(TPRPanel *panel)
{
    AddLabel(panel, {10, kFooterTop, 390, kFooterTop + 12}, hint_maker, taLeftJustify);
    AddLabel(panel, {409, kFooterTop, 639, kFooterTop + 12}, hint_signoff, taLeftJustify);
    // The page-number label starts empty; it is kept in FPageNumLabels so the number can be filled
    // in later.
    FPageNumLabels.push_back(AddLabel(panel, {658, kFooterTop, 802, kFooterTop + 12}, {}, taRightJustify));
}

void THVPrintPages::BuildZoneRows(TPRPanel *panel, int tableTop)
{
    const int rows = int(FZones.Rows.size());
    for (int r = 0; r < rows; ++r) {
        // Rows stack upward so that the last row's bottom meets tableTop: with 4 rows, the first
        // sits at tableTop-52.
        const int y = tableTop - kZoneRowStep * (rows - r);
        int x = 0;
        const QStringList &cells = FZones.Rows[r];
        for (int c = 0; c < cells.size(); ++c) {
            const int w = c == 0 ? kZoneCaptionWidth : kZoneCellWidth;
            AddFrame(panel, x, y, w, 14);
            AddLabel(panel, {x, y + 1, x + w, y + 15}, cells[c], taCenter);
            // Each cell moves back 1 px so that neighbouring frames share a border.
            x += w - 1;
        }
    }
}

void THVPrintPages::BuildInfoBox(TPRPanel *panel)
{
    const TDevData &d = FHandOver.DevData;
    const TProjectDef &p = FHandOver.ProjectDef;
    AddFrame(panel, kInfoLeft, 0, kInfoWidth, kInfoHeight);
    QString speed, speedCaption;
    // Only types 0 and 1 have a conveyor speed; otherwise that row's caption and value stay blank.
    if (p.OvenType == 0 || p.OvenType == 1) {
        const bool reflow = p.OvenType == 0;
        const float velo = reflow ? p.ReflowOven.Velo : p.WaveSolder.Velo;
        const TSpeedUnits units = reflow ? TSpeedUnits{p.ReflowOven.VeloUnitLen, p.ReflowOven.VeloUnitTime}
                                         : TSpeedUnits{p.WaveSolder.VeloUnitLen, p.WaveSolder.VeloUnitTime};
        speedCaption = cell_conveyorspeed;
        speed = FillFormat(fmt_conveyorspeed, {FormatFixedLocal(velo, 1), SpeedUnitText(units)});
    }
    const QString rows[][2] = {
        {cell_company, d.Company},
        {cell_line, d.Line},
        {cell_curvename, d.CurveName},
        {cell_sampleperiod, FillFormat(fmt_sampleperiod, {FormatFixedLocal(d.SamplePeriod, 2)})},
        {cell_oven, d.Oven},
        {cell_project, d.ProjectName},
        {speedCaption, speed},
        {cell_testtime, FormatDate(d.RecordStart) + QLatin1Char(' ') + FormatTime(d.RecordStart)},
        {cell_operator, d.Operator},
        {cell_remark, QString()},
    };
    // Ten caption rows, 22 px apart. Row 9, the remark, gets no value label; the multi-line text
    // below starts at its y of 206.
    for (int k = 0; k < 10; ++k) {
        const int y = 8 + 22 * k;
        AddLabel(panel, {565, y, 565 + 88, y + 14}, rows[k][0], taLeftJustify);
        if (k < 9)
            AddLabel(panel, {661, y, 661 + 143, y + 14}, rows[k][1], taLeftJustify);
    }
    auto *remark = PRCreate<TPRText>(panel);
    remark->SetBounds(661, 206, 143, 42);
    remark->FontName = ReportFontFor(d.Remark);
    remark->FontSize = 12;
    // The remark keeps its own line breaks, split at CR LF, CR or LF.
    remark->Lines = SplitCellLines(d.Remark);
}

// The image goes under its frame, so the frame's lines stay visible over the
// picture's white margin.
void THVPrintPages::BuildPicture(TPRPanel *panel, int height)
{
    auto *picture = PRCreate<TPRImage>(panel);
    // The picture starts at 248, where the info box ends, and its frame at 247 overlaps the box's
    // bottom line.
    picture->SetBounds(kInfoLeft, 248, 254, height);
    picture->SharedImage = false;
    FPictureImages.push_back(picture);
    DrawProductPicture(picture);
    AddFrame(panel, kInfoLeft, 247, kInfoWidth, height);
}
