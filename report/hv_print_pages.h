#pragma once
// The report pages of the report window, without the window: the process
// report and the temperature-homogeneity report laid out as landscape A4
// pages of report components, their chart and picture images, and the PDF
// and PNG export.
#include "report/hv_print_handover.h"
#include "report/qv_prcontrols.h"
#include "report/qv_pritems.h"
#include "report/qv_prshapes.h"

#include <memory>
#include <vector>

// The page geometry, in points (one point is one preview pixel).
namespace hv_print_geometry {
inline constexpr int kPageWidth = 842;
inline constexpr int kPageHeight = 596;
inline constexpr int kMargin = 15;
inline constexpr int kBoxBorder = 5;           // the preview's inner border
inline constexpr int kContentWidth = 812;
inline constexpr int kContentHeight = 566;
inline constexpr int kPictureStrip = 606;      // PNG height per page
inline constexpr int kPictureWidth = 862;
} // namespace hv_print_geometry

enum class TPrintBuildResult { brPages, brNoPages, brFailed };

class THVPrintPages {
public:
    // The hand-over must outlive this; the PDF conversion locale is set to
    // the interface language.
    explicit THVPrintPages(const THVPrintHandOver &handOver);
    ~THVPrintPages();

    // Build all pages of a report (after ClearPages).
    TPrintBuildResult GenProjectReportPages(bool showSectionData);
    TPrintBuildResult GenTempHomoReportPages();
    void ClearPages();
    TPrintBuildResult LastResult() const { return FResult; }
    // Pages were built and nothing failed: the exports are offered.
    bool CanExport() const { return FResult == TPrintBuildResult::brPages && !FPages.empty(); }

    const std::vector<std::unique_ptr<qv::TPRPage>> &Pages() const { return FPages; }
    const std::vector<qv::TPRImage *> &ChartImages() const { return FChartImages; }
    const std::vector<qv::TPRImage *> &PictureImages() const { return FPictureImages; }
    const std::vector<qv::TPRLabel *> &PageNumLabels() const { return FPageNumLabels; }
    const QString &ReportTitle() const { return FReportTitle; }
    const TRect &PictureRect() const { return FPictureRect; }

    void DrawChartImage(qv::TPRImage *image, const QString &title);
    void DrawChartImageForPdf(qv::TPRImage *image);
    void DrawProductPicture(qv::TPRImage *image);
    // The report width of a grid column: round(pixels x 1.1 x 96 / pixels per inch).
    int StatColWidth(int col) const;
    int ZoneStatColWidth(int col) const;

    // Preview: pages centred in a box of the client width, or at the border
    // when they do not fit; true when the box needs a horizontal scroll bar.
    bool PositionPages(int clientWidth);
    int PagesHeight() const;

    // Every page printed into fileName; any failure abandons the document,
    // returns the chart images to screen resolution and answers false (an
    // earlier file stays as it was). On success the file opens in the viewer.
    bool ExportPdf(qv::TPReport &report, const QString &fileName);
    // All pages below each other, 862 x 606 pixels per page.
    QImage RenderPicture() const;
    // Written whole or not at all, in the format its extension names (PNG
    // for an unknown one); on success the file opens in the viewer.
    bool ExportPicture(const QString &fileName) const;

private:
    struct TTable;
    struct TZoneTable {
        QVector<QStringList> Rows;   // every row min(zones, 8) + 1 cells
    };
    TZoneTable BuildZoneTable(bool reflowOnly) const;
    TPrintBuildResult Generate(bool homogeneity, bool showSectionData);
    bool LayOutTable(TTable &t);
    void NewTablePage(TTable &t);
    std::vector<int> FitBlock(const TTable &t, int blockStart, bool &lastBlock) const;
    int DrawBlockPage(TTable &t, int rowStart);
    void DrawTableRow(TTable &t, int row, int top, int height, bool withText);
    void DrawStatCell(TTable &t, int col, int row, int left, int top, int width, int height, bool withText);
    qv::TPRPage *BuildPage(bool homogeneity);
    void BuildFooter(qv::TPRPanel *panel);
    void BuildZoneRows(qv::TPRPanel *panel, int tableTop);
    void BuildInfoBox(qv::TPRPanel *panel);
    void BuildPicture(qv::TPRPanel *panel, int height);
    qv::TPRLabel *AddLabel(qv::TPRPanel *panel, const TRect &r, const QString &text, qv::TAlignment alignment,
                           int32_t color = 0);
    qv::TPRRect *AddFrame(qv::TPRPanel *panel, int left, int top, int width, int height);
    void RestoreChartImages();
    void DrawChart(qv::TPRImage *image, int scale, const QString &title);

    const THVPrintHandOver &FHandOver;
    TPrintBuildResult FResult = TPrintBuildResult::brNoPages;
    QString FReportTitle;
    QImage FPictureBitmap;
    bool FPictureLoaded = false;
    QImage FPictureDrawn;
    TRect FPictureRect;
    TZoneTable FZones;
    // Every page shows the same chart: it is drawn once per size and title.
    struct TChartPicture {
        QSize Size;
        QString Title;
        QImage Picture;
    };
    std::vector<TChartPicture> FChartCache;
    // The objects of the shown report; the pages own their panels and items.
    std::vector<std::unique_ptr<qv::TPRPage>> FPages;
    std::vector<qv::TPRLayoutPanel *> FPagePanels;
    std::vector<qv::TPRImage *> FChartImages;
    std::vector<qv::TPRImage *> FPictureImages;
    std::vector<qv::TPRRect *> FFrameRects;
    std::vector<qv::TPRLabel *> FTextLabels;
    std::vector<qv::TPRLabel *> FPageNumLabels;
};

// A Pascal format with its placeholders (%s, %d, %.Nf) filled in order by
// texts already formatted; "%%" is a percent sign.
QString FillFormat(const QString &format, const QStringList &values);
