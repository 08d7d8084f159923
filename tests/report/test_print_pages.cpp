// The report pages: zone table, information box, statistics table in column
// blocks and pages, chart and picture images, with the numbers of the layout.
#include "print_fixture.h"

#include "controls/ui/qv_compext.h"
#include "frame/hv_common_units.h"
#include "frame/qvul_i18n.h"
#include "platform/qv_canvas_qpainter.h"
#include "platform/qv_edition.h"
#include "report/hv_print_res.h"

#include <gtest/gtest.h>

#include <QPainter>

using namespace qv;
using namespace printfixture;

namespace {

// Every item of a page hangs under the page's first child, so the helpers below look only at that
// panel's children.
TPRPanel *PanelOf(const TPRPage &page) { return static_cast<TPRPanel *>(page.Children().front()); }

// Keeps the panel's children of dynamic type T in their child order, and skips the others, so
// callers that compare ordered lists depend on the order the pages create their items.
template <class T>
std::vector<T *> ItemsOf(const TPRPage &page)
{
    std::vector<T *> items;
    for (TPRControl *c : PanelOf(page)->Children())
        if (auto *item = dynamic_cast<T *>(c))
            items.push_back(item);
    return items;
}

// Only labels whose top matches exactly and whose caption is not empty are kept. Cells printed
// without text therefore drop out, and a row's captions come back in creation order.
std::vector<TPRLabel *> LabelsAt(const TPRPage &page, int top)
{
    std::vector<TPRLabel *> found;
    for (TPRLabel *l : ItemsOf<TPRLabel>(page))
        if (l->Top() == top && !l->Caption.isEmpty())
            found.push_back(l);
    return found;
}

// Returns the first label whose caption matches exactly, or nullptr when none does. If a caption
// repeats, only its first occurrence is seen.
TPRLabel *FindLabel(const TPRPage &page, const QString &caption)
{
    for (TPRLabel *l : ItemsOf<TPRLabel>(page))
        if (l->Caption == caption)
            return l;
    return nullptr;
}

// Counts the frames with the given top and height; each match adds the bool as 1.
int FramesAt(const TPRPage &page, int top, int height)
{
    int n = 0;
    for (TPRRect *r : ItemsOf<TPRRect>(page))
        n += r->Top() == top && r->Height() == height;
    return n;
}

class PrintPagesTest : public ::testing::Test {
protected:
    // The edition is global state, so it is saved before EnableAll changes it, and TearDown puts
    // it back.
    void SetUp() override
    {
        SetCurrentLCID(2052);
        edition = Edition();
        Edition().EnableAll();   // the reflow and wave processes
        data = CurveSet();
        chart = Chart(data);
    }
    void TearDown() override { Edition() = edition; }
    // Builds a hand-over from the test's project and grid together with the fixture's own data set
    // and chart. The chart stays owned by the fixture.
    THVPrintHandOver Make(const TProjectDef &project, TPrintGridSnapshot stat, bool refRow)
    {
        return HandOver(project, data, std::move(stat), chart.get(), refRow);
    }
    TEdition edition;
    TDevData data;
    std::unique_ptr<TQVStaticCurve> chart;
};

TEST_F(PrintPagesTest, ZoneTableRowsColumnsAndChartHeight)
{
    struct Case {
        TProjectDef project;
        bool homogeneity;
        int rows, cols, chartHeight;
        const char *lastZone;
    };
    // The chart height shrinks by 13 for each zone row: 421 with no table, 421 - 13 × 8 = 317 for
    // eight rows. Forty zones stop at 32, four groups of eight, so 16 rows end on Z32. The
    // homogeneity table starts at 385 instead of 423, so its base height is 383.
    const Case cases[] = {
        {ReflowProject(10), false, 8, 9, 317, "Z10"},
        {ReflowProject(40), false, 16, 9, 421 - 13 * 16, "Z32"},
        {ReflowProject(3, 1), false, 3, 4, 421 - 39, "Z3"},
        {WaveProject(2), false, 3, 3, 421 - 39, "P2"},
        {WaveProject(2), true, 0, 0, 383, nullptr},
        {LaminatorProject(), false, 0, 0, 421, nullptr},
        {ReflowProject(10), true, 8, 9, 383 - 104, "Z10"},
    };
    for (const Case &c : cases) {
        THVPrintHandOver h = Make(c.project, StatGrid(2, 3, false), false);
        h.ZoneStatGrid = ZoneGrid(3, 2);
        THVPrintPages pages(h);
        ASSERT_EQ(c.homogeneity ? pages.GenTempHomoReportPages() : pages.GenProjectReportPages(true),
                  TPrintBuildResult::brPages);
        const TPRPage &page = *pages.Pages().front();
        EXPECT_EQ(pages.ChartImages().front()->Height(), c.chartHeight) << c.project.ProjectName.toStdString();
        EXPECT_EQ(pages.ChartImages().front()->Picture.size(), QSize(556, c.chartHeight));
        // Row r sits at tableTop - 13 × (rows - r) and is 14 high. The last row's frame therefore
        // ends one pixel below tableTop, on the table's top line.
        const int tableTop = c.homogeneity ? 385 : 423;
        for (int r = 0; r < c.rows; ++r)
            EXPECT_EQ(FramesAt(page, tableTop - 13 * (c.rows - r), 14), c.cols) << "row " << r;
        // No frame stands one row above the first row, so the table has exactly the expected
        // number of rows.
        EXPECT_EQ(FramesAt(page, tableTop - 13 * (c.rows + 1), 14), 0);
        if (c.lastZone) {
            EXPECT_NE(FindLabel(page, c.lastZone), nullptr);
            EXPECT_EQ(FindLabel(page, "Z33"), nullptr);
        }
    }
}

TEST_F(PrintPagesTest, ZoneTableTextsByKindAndAShortLastGroupStaysEmpty)
{
    THVPrintHandOver h = Make(ReflowProject(10), StatGrid(2, 3, false), false);
    THVPrintPages pages(h);
    ASSERT_EQ(pages.GenProjectReportPages(true), TPrintBuildResult::brPages);
    const TPRPage &page = *pages.Pages().front();
    // A row's labels start one pixel below its frame: 423 - 13 × (8 - r) + 1. Row 0 is the first
    // group's names, and row 4 starts the second group.
    auto texts = [&](int r) {
        QStringList t;
        for (TPRLabel *l : LabelsAt(page, 423 - 13 * (8 - r) + 1))
            t << l->Caption;
        return t;
    };
    // The expected numbers are built with the system's decimal point, so the test holds under any
    // locale.
    const QString dp = QLocale::system().decimalPoint();
    EXPECT_EQ(texts(0), (QStringList{"温区名称", "Z1", "Z2", "Z3", "Z4", "Z5", "Z6", "Z7", "Z8"}));
    EXPECT_EQ(texts(1).mid(0, 2), (QStringList{"上温度(°C)", "200" + dp + "0"}));
    EXPECT_EQ(texts(2).mid(0, 2), (QStringList{"下温度(°C)", "190" + dp + "0"}));
    EXPECT_EQ(texts(3).mid(0, 2), (QStringList{"长度(毫米)", "300" + dp + "0"}));
    // The second group holds only Z9 and Z10. Its remaining cells print no text, so LabelsAt
    // returns three captions.
    EXPECT_EQ(texts(4), (QStringList{"温区名称", "Z9", "Z10"}));
    EXPECT_EQ(texts(6), (QStringList{"下温度(°C)", "198" + dp + "0", "199" + dp + "0"}));

    THVPrintHandOver wave = Make(WaveProject(2), StatGrid(2, 3, false), false);
    THVPrintPages wavePages(wave);
    ASSERT_EQ(wavePages.GenProjectReportPages(true), TPrintBuildResult::brPages);
    const TPRPage &wp = *wavePages.Pages().front();
    QStringList length;
    // For the wave project the length row is the table's last row, one step above 423.
    for (TPRLabel *l : LabelsAt(wp, 423 - 13 + 1))
        length << l->Caption;
    EXPECT_EQ(length, (QStringList{"长度(毫米)", "450" + dp + "0"}));   // the first zone has no length
    EXPECT_NE(FindLabel(wp, "温度(°C)"), nullptr);
}

// Frames, images and footer of both reports, and the cells of the zone table,
// at the places of the layout.
TEST_F(PrintPagesTest, PageGeometryOfBothReports)
{
    // Matches a frame only by its exact bounds rectangle.
    auto hasFrame = [](const TPRPage &page, const TRect &r) {
        for (TPRRect *f : ItemsOf<TPRRect>(page))
            if (f->BoundsRect() == r)
                return true;
        return false;
    };
    for (bool homogeneity : {false, true}) {
        THVPrintHandOver h = Make(ReflowProject(3, 1), StatGrid(2, 3, false), false);
        h.ZoneStatGrid = ZoneGrid(3, 2);
        THVPrintPages pages(h);
        ASSERT_EQ(homogeneity ? pages.GenTempHomoReportPages() : pages.GenProjectReportPages(true),
                  TPrintBuildResult::brPages);
        const TPRPage &page = *pages.Pages().front();
        // The picture frame starts at 247 and ends at tableTop + 1: 247 + 177 = 424 for the
        // process report, 247 + 139 = 386 for homogeneity. Both frames end on the table's top
        // line.
        const int pictureHeight = homogeneity ? 139 : 177, tableTop = homogeneity ? 385 : 423;
        SCOPED_TRACE(homogeneity ? "homogeneity" : "process");
        EXPECT_TRUE(hasFrame(page, {557, 0, 812, 248}));                      // information box
        EXPECT_TRUE(hasFrame(page, {557, 247, 812, 247 + pictureHeight}));    // picture frame
        EXPECT_EQ(pages.PictureImages().front()->BoundsRect(), (TRect{557, 248, 811, 248 + pictureHeight}));
        // With three zone rows the chart ends at 423 - 2 - 39 + 1 = 383, one pixel above the zone
        // table's first row at 384.
        EXPECT_EQ(pages.ChartImages().front()->BoundsRect(), (TRect{1, 1, 557, tableTop - 2 - 39 + 1}));
        EXPECT_FALSE(pages.ChartImages().front()->SharedImage);
        EXPECT_FALSE(pages.PictureImages().front()->SharedImage);
        EXPECT_EQ(FindLabel(page, QString(hv_print_res::hint_maker))->BoundsRect(), (TRect{10, 548, 390, 560}));
        EXPECT_EQ(FindLabel(page, "审核：                   确认：")->BoundsRect(), (TRect{409, 548, 639, 560}));
        const TRect caption = FindLabel(page, "公司名称")->BoundsRect();
        EXPECT_EQ(caption, (TRect{565, 8, 653, 22}));
        EXPECT_EQ(FindLabel(page, "备注")->BoundsRect(), (TRect{565, 206, 653, 220}));
        // Zone rows 14 high, 13 apart, ending on the table's top line; cells
        // 70 and 62 wide, each sharing its left line with the one before.
        for (int r = 0; r < 3; ++r) {
            // The columns start at 0, 69, 130 and 191. Each one begins one pixel left of the
            // previous right edge, so the third zone cell is 191 to 253.
            const int y = tableTop - 13 * (3 - r);
            EXPECT_TRUE(hasFrame(page, {0, y, 70, y + 14})) << r;
            EXPECT_TRUE(hasFrame(page, {69, y, 131, y + 14})) << r;
            EXPECT_TRUE(hasFrame(page, {191, y, 253, y + 14})) << r;
        }
        TPRLabel *z3 = FindLabel(page, "Z3");
        ASSERT_NE(z3, nullptr);
        EXPECT_EQ(z3->BoundsRect(), (TRect{191, tableTop - 39 + 1, 253, tableTop - 39 + 15}));
        EXPECT_EQ(z3->Alignment, taCenter);
        // Every row of the statistics table is closed up to the right edge.
        int rightEdges = 0;
        for (TPRRect *f : ItemsOf<TPRRect>(page))
            rightEdges += f->Top() >= tableTop && f->BoundsRect().Right == 812;
        // Process report: a 28-high title row, then rows 13 apart up to 528, giving (528 - 423 -
        // 28) / 13 + 2 = 5 + 2 = 7 right edges. Homogeneity uses a 14-high title and a bottom of
        // 541, giving 142 / 13 + 2 = 10 + 2 = 12.
        EXPECT_EQ(rightEdges, homogeneity ? (541 - 385 - 14) / 13 + 2 : (528 - 423 - 28) / 13 + 2);
    }
}

TEST_F(PrintPagesTest, InformationBoxAndFooter)
{
    TProjectDef reflow = ReflowProject(2);
    const QString dp = QLocale::system().decimalPoint();
    struct Case {
        TProjectDef project;
        QString speed;
    };
    // Only the reflow project prints a belt speed; for the laminator an empty string means no
    // speed row at all.
    const Case cases[] = {{reflow, "80" + dp + "0 厘米/分"}, {LaminatorProject(), QString()}};
    for (const Case &c : cases) {
        // Eight data rows at six per page make two pages. The checks read the second page, which
        // shows the information box is repeated on every page.
        THVPrintHandOver h = Make(c.project, StatGrid(8, 3, false), false);
        THVPrintPages pages(h);
        ASSERT_EQ(pages.GenProjectReportPages(true), TPrintBuildResult::brPages);
        ASSERT_EQ(pages.Pages().size(), 2u);
        const TPRPage &page = *pages.Pages()[1];
        const std::pair<const char *, QString> rows[] = {
            {"公司名称", data.Company},       {"生产线别", data.Line},
            {"曲线名称", data.CurveName},     {"采样周期", "0" + dp + "50 秒"},
            {"炉　　子", data.Oven},          {"工　　艺", data.ProjectName},
            {"测试时间", "2024-03-15 09:30:05"}, {"测试人员", data.Operator},
        };
        // Each information row has its caption at left 565 on a 22-pixel grid from 8, and exactly
        // one value label beside it at 661 to 804.
        for (const auto &[caption, value] : rows) {
            TPRLabel *cap = FindLabel(page, caption);
            ASSERT_NE(cap, nullptr) << caption;
            EXPECT_EQ(cap->Left(), 565 + 0);
            EXPECT_EQ((cap->Top() - 8) % 22, 0);
            const std::vector<TPRLabel *> row = LabelsAt(page, cap->Top());
            ASSERT_EQ(row.size(), 2u) << caption;
            EXPECT_EQ(row[1]->Caption, value);
            EXPECT_EQ(row[1]->BoundsRect(), (TRect{661, cap->Top(), 804, cap->Top() + 14}));
        }
        TPRLabel *speed = FindLabel(page, "传送带速度");
        EXPECT_EQ(speed != nullptr, !c.speed.isEmpty());
        if (speed) {
            // The speed value sits on the seventh grid row, 8 + 22 × 6 = 140.
            EXPECT_EQ(LabelsAt(page, 8 + 22 * 6)[1]->Caption, c.speed);
        }
        // The remark is the page's first TPRText. Its two lines fill the space from 206 down to
        // the box's bottom at 248.
        TPRText *remark = ItemsOf<TPRText>(page).front();
        EXPECT_EQ(remark->BoundsRect(), (TRect{661, 206, 804, 248}));
        EXPECT_EQ(remark->Lines, (QStringList{"首件确认", "第二行备注"}));
        EXPECT_EQ(pages.PageNumLabels()[1]->Caption, "第2页 共2页");
        EXPECT_EQ(pages.PageNumLabels()[1]->BoundsRect(), (TRect{658, 548, 802, 560}));
        EXPECT_EQ(pages.PageNumLabels()[1]->Alignment, taRightJustify);
        EXPECT_NE(FindLabel(page, "审核：                   确认："), nullptr);
        // All labels on the page, including the footer and the table, use the report font at size
        // 12 and are not bold.
        for (TPRLabel *l : ItemsOf<TPRLabel>(page)) {
            EXPECT_EQ(l->FontName, UiReportFont());
            EXPECT_EQ(l->FontSize, 12);
            EXPECT_FALSE(l->FontBold);
        }
    }
}

// Under an English interface the Latin report font serves; a text it cannot
// print (the Chinese names of the set) takes the Chinese font.
TEST_F(PrintPagesTest, ChineseTextsUnderAnEnglishInterfaceTakeTheChineseFont)
{
    // Switching the interface here only affects this test; SetUp sets the locale again before
    // every test.
    SetCurrentLCID(1033);
    data.Company = "ACME";
    data.Line = "一号线";
    THVPrintHandOver h = Make(LaminatorProject(), StatGrid(8, 3, false), false);
    THVPrintPages pages(h);
    ASSERT_EQ(pages.GenProjectReportPages(true), TPrintBuildResult::brPages);
    const TPRPage &page = *pages.Pages()[0];
    const TPRLabel *company = nullptr;
    const TPRLabel *line = nullptr;
    // The later match wins for each caption, and both captions are expected to occur once.
    for (TPRLabel *l : ItemsOf<TPRLabel>(page)) {
        company = l->Caption == "ACME" ? l : company;
        line = l->Caption == "一号线" ? l : line;
    }
    ASSERT_TRUE(company && line);
    EXPECT_EQ(company->FontName, fnArial);
    EXPECT_EQ(line->FontName, fnSimSun);
    EXPECT_EQ(ItemsOf<TPRText>(page).front()->FontName, fnSimSun);   // the Chinese remark
    SetCurrentLCID(2052);
}

TEST_F(PrintPagesTest, PagesSitBelowEachOtherWithTheirFrames)
{
    // Thirteen data rows at six per page give three pages.
    THVPrintHandOver h = Make(LaminatorProject(), StatGrid(13, 3, false), false);
    THVPrintPages pages(h);
    ASSERT_EQ(pages.GenProjectReportPages(true), TPrintBuildResult::brPages);
    ASSERT_EQ(pages.Pages().size(), 3u);
    for (int n = 0; n < 3; ++n) {
        const TPRPage &page = *pages.Pages()[size_t(n)];
        // Pages are 842 wide and 596 high with a 5-pixel gap above each one. Page n starts at (n +
        // 1) × 5 + n × 596, so the second page starts at 606.
        EXPECT_EQ(page.BoundsRect(), (TRect{5, (n + 1) * 5 + n * 596, 847, (n + 1) * 5 + (n + 1) * 596}));
        EXPECT_EQ(page.MarginLeft(), 15);
        EXPECT_EQ(page.MarginBottom(), 15);
        EXPECT_TRUE(page.ShowMarginBorder);
        EXPECT_TRUE(page.ShowPageBorder);
        EXPECT_FALSE(page.ShowGrid);
        EXPECT_EQ(PanelOf(page)->BoundsRect(), (TRect{15, 15, 827, 581}));
        // The page's first frame is the outer border of the printable panel.
        EXPECT_EQ(ItemsOf<TPRRect>(page).front()->BoundsRect(), (TRect{0, 0, 812, 542}));
    }
    // Four gaps, one above each page and one below the last, plus three pages: 20 + 1788 = 1808.
    EXPECT_EQ(pages.PagesHeight(), 4 * 5 + 3 * 596);
    // Centred in a wide box; at the border (and scrolled) in a narrow one.
    EXPECT_FALSE(pages.PositionPages(1000));
    // Pages are centred when the width leaves room: (1000 - 842) / 2 = 79.
    EXPECT_EQ(pages.Pages()[2]->Left(), 79);
    // At 850 the page plus two 5-pixel gaps (852) no longer fits, so pages sit at 5. The call
    // still returns false, and only 800, narrower than the page itself, returns true.
    EXPECT_FALSE(pages.PositionPages(850));
    EXPECT_EQ(pages.Pages()[0]->Left(), 5);
    EXPECT_TRUE(pages.PositionPages(800));
}

TEST_F(PrintPagesTest, StatisticsRowsContinueOnFurtherPagesWithTitleAndReferenceRow)
{
    struct Case {
        int dataRows;
        bool refRow;
        int pages;
    };
    // Six data rows fill one page, and a seventh starts a second. Sixty-four rows need ceil(64 /
    // 6) = 11 pages. The reference row never changes the page count.
    const Case cases[] = {{1, false, 1}, {1, true, 1}, {6, false, 1}, {6, true, 1}, {7, false, 2},
                          {7, true, 2},  {64, false, 11}, {64, true, 11}};
    for (const Case &c : cases) {
        THVPrintHandOver h = Make(LaminatorProject(), StatGrid(c.dataRows, 3, c.refRow), c.refRow);
        THVPrintPages pages(h);
        ASSERT_EQ(pages.GenProjectReportPages(true), TPrintBuildResult::brPages);
        ASSERT_EQ(int(pages.Pages().size()), c.pages) << c.dataRows << " " << c.refRow;
        // The row counter carries on across pages, so each data row has to appear exactly once, in
        // order.
        int row = 1;
        for (const auto &page : pages.Pages()) {
            // Title row at 423, 28 high: one line centred, two lines 14 apart.
            EXPECT_EQ(FindLabel(*page, "通道")->Top(), 423 + 8);
            // A two-line title puts its first line at 424 and its second 14 lower at 438. A
            // one-line title is centred at 431.
            EXPECT_EQ(FindLabel(*page, "1段以上温度")->Top(), 424);
            EXPECT_EQ(FindLabel(*page, "100.0°C")->Top(), 438);
            EXPECT_EQ(FramesAt(*page, 423, 28), 5 + 1);   // five cells and the closing frame
            EXPECT_EQ(FindLabel(*page, "参考值") != nullptr, c.refRow);
            if (c.refRow) {
                // The reference row's frame starts at 528, just under the sixth data row, and its
                // label one pixel lower.
                EXPECT_EQ(FindLabel(*page, "参考值")->Top(), 529);
            }
            // Data rows 13 apart from 450, at most six on a page.
            for (int k = 0; k < 6 && row <= c.dataRows; ++k, ++row) {
                TPRLabel *name = FindLabel(*page, QStringLiteral("通道%1").arg(row));
                ASSERT_NE(name, nullptr) << row;
                EXPECT_EQ(name->Top(), 450 + 13 * k + 1);
            }
            // Rows never reach below 528.
            for (TPRRect *r : ItemsOf<TPRRect>(*page)) {
                if (r->Top() >= 423 && r->Top() < 528) {
                    EXPECT_LE(r->Top() + 13, 528);
                }
            }
        }
        EXPECT_EQ(row, c.dataRows + 1);
        // The last page is closed with empty framed rows down to 528.
        const TPRPage &last = *pages.Pages().back();
        // The sixth data slot's frame at 515 exists on the last page even when fewer rows are
        // left. With a reference row, its frames at 528 follow as well.
        EXPECT_EQ(FramesAt(last, 515, 14), 6);
        EXPECT_EQ(FramesAt(last, 528, 14), c.refRow ? 6 : 0);
    }
}

TEST_F(PrintPagesTest, WideGridsContinueInColumnBlocksWithTheFixedColumns)
{
    // Report widths: 44 + 66 fixed, 88 per item: eight items fit in 812.
    THVPrintHandOver h = Make(LaminatorProject(), StatGrid(7, 20, true, 80), true);
    THVPrintPages pages(h);
    ASSERT_EQ(pages.GenProjectReportPages(true), TPrintBuildResult::brPages);
    ASSERT_EQ(pages.Pages().size(), 6u);
    const int firstItem[] = {0, 0, 8, 8, 16, 16};
    for (int p = 0; p < 6; ++p) {
        const TPRPage &page = *pages.Pages()[size_t(p)];
        EXPECT_NE(FindLabel(page, "通道"), nullptr);
        EXPECT_NE(FindLabel(page, "名称"), nullptr);
        const int count = p < 4 ? 8 : 4;
        for (int k = 0; k < 20; ++k) {
            const bool inBlock = k >= firstItem[p] && k < firstItem[p] + count;
            TPRLabel *title = FindLabel(page, QStringLiteral("%1.0°C").arg(100 + k));
            EXPECT_EQ(title != nullptr, inBlock) << p << " " << k;
            if (title && k == firstItem[p]) {
                // The first item of every block starts right after the fixed columns. Each of the
                // two fixed columns gives up one pixel to its neighbour, so it starts at 44 + 66 -
                // 2 = 108.
                EXPECT_EQ(title->Left(), 44 + 66 - 2);
            }
        }
        // Rows 1-6 on the first page of a block, row 7 on the second.
        EXPECT_EQ(FindLabel(page, "通道6") != nullptr, p % 2 == 0);
        EXPECT_EQ(FindLabel(page, "通道7") != nullptr, p % 2 == 1);
    }
    EXPECT_EQ(pages.StatColWidth(3), 88);
    // The pages read the hand-over's grid when the width is asked for, so this change after
    // construction shows. At 120 pixels per inch the same column prints 70 wide instead of 88.
    h.StatGrid.PixelsPerInch = 120;
    EXPECT_EQ(pages.StatColWidth(3), 70);
}

TEST_F(PrintPagesTest, SectionDataOffStopsBeforeTheGuideLineColumns)
{
    // Two items followed by two guide-line columns.
    THVPrintHandOver h = Make(LaminatorProject(), StatGrid(2, 2, false, 64, 2), false);
    THVPrintPages pages(h);
    ASSERT_EQ(pages.GenProjectReportPages(true), TPrintBuildResult::brPages);
    EXPECT_NE(FindLabel(*pages.Pages().front(), "+00:02"), nullptr);
    // Without section data the guide-line columns are left out, and the page still shows the
    // items.
    ASSERT_EQ(pages.GenProjectReportPages(false), TPrintBuildResult::brPages);
    EXPECT_EQ(pages.Pages().size(), 1u);
    EXPECT_EQ(FindLabel(*pages.Pages().front(), "+00:01"), nullptr);
    EXPECT_NE(FindLabel(*pages.Pages().front(), "101.0°C"), nullptr);

    // Nothing but guide-line columns after the fixed ones: nothing to print.
    THVPrintHandOver guides = Make(LaminatorProject(), StatGrid(2, 0, false, 64, 2), false);
    THVPrintPages guidePages(guides);
    EXPECT_EQ(guidePages.GenProjectReportPages(false), TPrintBuildResult::brFailed);
    EXPECT_FALSE(guidePages.CanExport());
    // The same grid can be built again on the same pages object with section data on, because the
    // guide-line columns then count as printable.
    EXPECT_EQ(guidePages.GenProjectReportPages(true), TPrintBuildResult::brPages);
}

TEST_F(PrintPagesTest, CellsWithoutTextKeepTheirFrameAndColoursFollowTheMarks)
{
    // One data cell loses its text and one column loses its title, to show which frames and labels
    // remain.
    TPrintGridSnapshot stat = StatGrid(3, 2, false);
    stat.SetCell(3, 2, QString());
    stat.SetColumn(4, QString(), 64);
    THVPrintHandOver h = Make(LaminatorProject(), stat, false);
    h.CellMarks[3][1] = 255;
    h.CellMarks[4].clear();   // missing entries: black
    THVPrintPages pages(h);
    ASSERT_EQ(pages.GenProjectReportPages(true), TPrintBuildResult::brPages);
    const TPRPage &page = *pages.Pages().front();
    const int rowTop = 450 + 13;
    // The second data row still has all four cell frames plus the closing frame, although one of
    // its cells prints no text.
    EXPECT_EQ(FramesAt(page, rowTop, 14), 4 + 1);
    QStringList texts;
    for (TPRLabel *l : LabelsAt(page, rowTop + 1))
        texts << l->Caption;
    // The empty cell adds no label, so only three captions are found on that row.
    EXPECT_EQ(texts, (QStringList{"2", "通道2", "2.1"}));
    // A mark of 255 colours that cell's text. A hand-over row without entries falls back to colour
    // 0.
    EXPECT_EQ(FindLabel(page, "1.0")->FontColor(), 255);
    EXPECT_EQ(FindLabel(page, "1.1")->FontColor(), 0);
    // The row number takes the curve colour that belongs to its channel.
    EXPECT_EQ(FindLabel(page, "2")->FontColor(), int32_t(DefaultCurveColor(1)));
    EXPECT_EQ(FindLabel(page, "当前值"), nullptr);   // column 2 is never printed
    int titleLabels = 0;
    // Counts the non-empty labels in the title band between 423 and 450.
    for (TPRLabel *l : ItemsOf<TPRLabel>(page))
        titleLabels += l->Top() >= 423 && l->Top() < 450 && !l->Caption.isEmpty();
    EXPECT_EQ(titleLabels, 1 + 1 + 2);   // "通道", "名称", the first item's two lines
}

TEST_F(PrintPagesTest, GridsThatCannotBePrinted)
{
    struct Case {
        TPrintGridSnapshot stat;
        bool homogeneity;
        TPrintBuildResult result;
    };
    // An item 800 wide cannot fit beside the fixed columns in 812.
    TPrintGridSnapshot wide = StatGrid(2, 1, false, 800);
    const Case cases[] = {
        {StatGrid(0, 3, false), false, TPrintBuildResult::brNoPages},   // the title row only
        {StatGrid(2, 0, false), false, TPrintBuildResult::brFailed},    // no item column
        {wide, false, TPrintBuildResult::brFailed},                     // the first item does not fit
        {StatGrid(2, 3, false), true, TPrintBuildResult::brFailed},     // zone table without zones
    };
    for (const Case &c : cases) {
        THVPrintHandOver h = Make(ReflowProject(2), c.stat, false);
        // A zone grid with no zone rows makes the homogeneity report fail even though its
        // statistics grid is valid.
        h.ZoneStatGrid = ZoneGrid(0, 3);
        THVPrintPages pages(h);
        EXPECT_EQ(c.homogeneity ? pages.GenTempHomoReportPages() : pages.GenProjectReportPages(true), c.result);
        // No failed or empty build may leave anything to export.
        EXPECT_FALSE(pages.CanExport());
    }
    // A grid with only its size set has no data rows to print.
    TPrintGridSnapshot twoCols;
    twoCols.SetSize(2, 5);
    THVPrintHandOver h = Make(LaminatorProject(), twoCols, false);
    THVPrintPages pages(h);
    EXPECT_EQ(pages.GenProjectReportPages(true), TPrintBuildResult::brNoPages);
    EXPECT_TRUE(pages.Pages().empty());
}

TEST_F(PrintPagesTest, HomogeneityReportPrintsTheZoneTableInBlackFrom385To541)
{
    THVPrintHandOver h = Make(ReflowProject(10), StatGrid(2, 3, false), false);
    h.ZoneStatGrid = ZoneGrid(10, 13);
    // This mark would colour the first zone cell, but the homogeneity table prints black, as the
    // first zone's colour check shows.
    h.CellMarks[0][1] = 255;
    THVPrintPages pages(h);
    ASSERT_EQ(pages.GenTempHomoReportPages(), TPrintBuildResult::brPages);
    EXPECT_EQ(pages.ReportTitle(), "温度均匀性分析报表");
    // Rows 398 + 13k with k up to 10 (top + 26 <= 541): 11 rows on the first page.
    ASSERT_EQ(pages.Pages().size(), 2u);
    const TPRPage &first = *pages.Pages().front();
    // The title label sits one pixel below 385, and the first data label one below 398.
    EXPECT_EQ(FindLabel(first, "温区")->Top(), 386);
    EXPECT_EQ(FindLabel(first, "空气1")->Top(), 399);
    EXPECT_EQ(FindLabel(first, "空气1")->FontColor(), 0);
    EXPECT_NE(FindLabel(first, "空气11"), nullptr);
    EXPECT_EQ(FindLabel(first, "空气12"), nullptr);
    EXPECT_NE(FindLabel(*pages.Pages().back(), "均衡性"), nullptr);
    EXPECT_EQ(pages.PictureImages().front()->Height(), 139);
    // The closing rows on the last page continue to 528: eleven cells and the closing frame.
    EXPECT_EQ(FramesAt(*pages.Pages().back(), 528, 14), 11 + 1);   // closing rows reach 541
}

TEST_F(PrintPagesTest, ChartIsDrawnWithTheReportTitleAndTheChartKeepsItsOwn)
{
    THVPrintHandOver h = Make(LaminatorProject(), StatGrid(2, 3, false), false);
    THVPrintPages pages(h);
    ASSERT_EQ(pages.GenProjectReportPages(true), TPrintBuildResult::brPages);
    EXPECT_EQ(chart->Title(), "分析曲线");
    // Building the report must leave the chart's title and redraw state as they were.
    EXPECT_TRUE(chart->RedrawEnabled() == false);   // the fixture's chart stays as it was
    TPRImage *image = pages.ChartImages().front();
    QImage expected(556, 421, QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        chart->SetTitle("工艺分析报表");
        QPainter p(&expected);
        TQPainterCanvas canvas(p, 96, 96);
        chart->DrawChart(canvas, 96, 96, 0, 0, 556, 421, 0, false, false);
        chart->SetTitle("分析曲线");
    }
    EXPECT_EQ(image->Picture, expected);
    pages.DrawChartImageForPdf(image);
    // The PDF image is four times as large in each direction, and a scale of 0.25 makes it print
    // at the same size.
    EXPECT_EQ(image->Picture.size(), QSize(2224, 1684));
    EXPECT_FLOAT_EQ(image->ScaleX, 0.25f);
    // Drawing again for the screen brings the image back to exactly the reference pixels.
    pages.DrawChartImage(image, pages.ReportTitle());
    EXPECT_EQ(image->Picture, expected);
}

TEST_F(PrintPagesTest, ProcessPictureWithMarkersOrWhite)
{
    TProjectDef project = LaminatorProject();
    THVPrintHandOver h = Make(project, StatGrid(2, 3, false), false);
    THVPrintPages pages(h);
    ASSERT_EQ(pages.GenProjectReportPages(true), TPrintBuildResult::brPages);
    const QImage picture = pages.PictureImages().front()->Picture;
    ASSERT_EQ(picture.size(), QSize(254, 177));
    const TRect fitted = pages.PictureRect();
    // The fitted board keeps at least 8 pixels away from the left and right sides of the 254-wide
    // picture.
    EXPECT_GE(fitted.Left, 8);
    EXPECT_LE(fitted.Right, 254 - 8);
    // The board's green inside the fitted rectangle; the first channel's marker in its colour.
    EXPECT_EQ(picture.pixelColor(fitted.Left + 2, fitted.Top + 2), QColor(20, 110, 60));
    // The first channel's marker is placed at 20 % of the fitted width and 30 % of its height,
    // both rounded to the nearest pixel.
    const int mx = fitted.Left + int(std::nearbyint(0.2 * fitted.Width()));
    const int my = fitted.Top + int(std::nearbyint(0.3 * fitted.Height()));
    EXPECT_EQ(picture.pixel(mx - 6, my - 5) & 0xFFFFFF, QColor(DefaultCurveColor(0) & 0xFF, 0, 0).rgb() & 0xFFFFFF);

    // The pages read the project from the hand-over again. With a picture file that cannot be
    // loaded, the picture becomes all white at the same size.
    h.ProjectDef.GraphFileName = QStringLiteral("/nonexistent/board.png");
    ASSERT_EQ(pages.GenProjectReportPages(true), TPrintBuildResult::brPages);
    QImage white(254, 177, QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_EQ(pages.PictureImages().front()->Picture, white);
}

TEST(PrintHandOver, CellLinesAndMissingMarks)
{
    // CR, LF and CRLF each end a line. A break at the end adds no empty line. An empty text gives
    // no lines, while a lone CR gives one empty line.
    const std::pair<const char *, QStringList> cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\n", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"\r", {""}},
    };
    for (const auto &[text, lines] : cases)
        EXPECT_EQ(SplitCellLines(QString::fromUtf8(text)), lines) << text;
    THVPrintHandOver h;
    h.CellMarks = {{1, 2}, {3}};
    // Marks outside the stored rows or columns read as 0.
    EXPECT_EQ(h.CellMark(0, 1), 2);
    EXPECT_EQ(h.CellMark(1, 1), 0);
    EXPECT_EQ(h.CellMark(5, 0), 0);
    TPrintGridSnapshot g;
    g.SetSize(2, 2);
    // Cells out of range read as an empty string, and column widths out of range read as 0.
    EXPECT_EQ(g.Cell(5, 5), QString());
    EXPECT_EQ(g.ColWidth(9), 0);
}

} // namespace
