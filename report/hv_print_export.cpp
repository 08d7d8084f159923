// The images of the pages (chart and process picture) and the PDF and PNG export.
#include "report/hv_print_pages.h"

#include "frame/hv_common_marker.h"
#include "platform/qv_canvas_qpainter.h"
#include "platform/qv_savefile.h"
#include "platform/qv_shell.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>

using namespace qv;
using namespace hv_print_geometry;

namespace {
// Chart drawing resolution at scale 1; the canvas resolution is this value times the scale.
constexpr int kScreenDpi = 96;
constexpr int kPdfScale = 4;   // 288 dpi in the PDF
constexpr int kPictureMargin = 8;
} // namespace

void THVPrintPages::DrawChart(TPRImage *image, int scale, const QString &title)
{
    // The bitmap is scale times the image's layout size, and ScaleX/ScaleY shrink it back when
    // drawn. Example: a 556×300 image at scale 4 becomes a 2224×1200 bitmap shown at 0.25.
    const QSize size(image->Width() * scale, image->Height() * scale);
    image->ScaleX = image->ScaleY = 1.0f / scale;
    FReportTitle = title;
    // The cache is keyed by pixel size and title. The screen and PDF renderings are both kept, so
    // restoring the screen charts after a PDF export finds them again without redrawing.
    for (const TChartPicture &c : FChartCache) {
        if (c.Size == size && c.Title == title) {
            image->Picture = c.Picture;
            return;
        }
    }
    // expandedTo avoids a null QImage when the layout size is empty.
    QImage bitmap(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    // With no drawer or an empty size, the cached bitmap stays white.
    if (FHandOver.DrawChart && !size.isEmpty()) {
        QPainter painter(&bitmap);
        TQPainterCanvas canvas(painter, kScreenDpi * scale, kScreenDpi * scale);
        FHandOver.DrawChart(canvas, kScreenDpi * scale, size.width(), size.height(), title);
    }
    FChartCache.push_back({size, title, bitmap});
    image->Picture = bitmap;
}

void THVPrintPages::DrawChartImage(TPRImage *image, const QString &title) { DrawChart(image, 1, title); }

void THVPrintPages::DrawChartImageForPdf(TPRImage *image) { DrawChart(image, kPdfScale, FReportTitle); }

void THVPrintPages::DrawProductPicture(TPRImage *image)
{
    image->ScaleX = image->ScaleY = 1;
    // Every page shows the same picture.
    const QSize size(std::max(1, image->Width()), std::max(1, image->Height()));
    // Reused only when the size matches. ClearPages resets FPictureDrawn, so a rebuilt report
    // draws the picture again.
    if (FPictureDrawn.size() == size) {
        image->Picture = FPictureDrawn;
        return;
    }
    QImage bitmap(size, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    const TProjectDef &p = FHandOver.ProjectDef;
    // A failed load leaves FPictureLoaded false, so the next call tries to load again.
    if (!FPictureLoaded)
        FPictureLoaded = LoadPictureToBitmap(p.GraphFileName, FPictureBitmap);
    if (FPictureLoaded) {
        QPainter painter(&bitmap);
        TRect fitted{0, 0, bitmap.width(), bitmap.height()};
        DrawPictureFit(painter, FPictureBitmap, {0, 0, FPictureBitmap.width(), FPictureBitmap.height()},
                       kPictureMargin, fitted);
        // Records where the picture landed inside the image.
        FPictureRect = fitted;
        // The first channel's marker ends up on top.
        if (p.OvenType == 0)
            for (qsizetype i = p.ReflowOven.Channels.size() - 1; i >= 0; --i)
                DrawSensorMarker(painter, fitted, ROChannelToSensorParam(p.ReflowOven.Channels[i]));
        else if (p.OvenType == 1)
            for (qsizetype i = p.WaveSolder.ChannelDefs.size() - 1; i >= 0; --i)
                DrawSensorMarker(painter, fitted, WSChannelToSensorParam(p.WaveSolder.ChannelDefs[i]));
        else if (p.OvenType == 2)
            for (qsizetype i = p.Laminator.Channels.size() - 1; i >= 0; --i)
                DrawSensorMarker(painter, fitted, LMChannelToSensorParam(p.Laminator.Channels[i]));
    }
    FPictureDrawn = bitmap;
    image->Picture = bitmap;
}

void THVPrintPages::RestoreChartImages()
{
    for (TPRImage *image : FChartImages)
        DrawChartImage(image, FReportTitle);
}

bool THVPrintPages::ExportPdf(TPReport &report, const QString &fileName)
{
    report.FileName = fileName;
    try {
        report.OpenDocument();
        // Charts are redrawn at kPdfScale just for printing and returned to screen scale before
        // the document is finished.
        for (TPRImage *image : FChartImages)
            DrawChartImageForPdf(image);
        for (auto &page : FPages)
            report.PrintPage(page.get());
        RestoreChartImages();
        report.FinishDocument();
    } catch (const std::exception &) {
        // Any std::exception abandons the document and still tries to put the screen charts back.
        report.AbandonDocument();
        try {
            RestoreChartImages();
        } catch (const std::exception &) {
            // The chart stays as it is; the failure is reported already.
        }
        return false;
    }
    ShellOpen(fileName);   // a viewer that does not open is no failure of the export
    return true;
}

QImage THVPrintPages::RenderPicture() const
{
    // One strip for each page, stacked; the height is at least 1 px, so a report with no pages
    // still renders.
    QImage picture(kPictureWidth, std::max<int>(1, kPictureStrip * int(FPages.size())), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    for (size_t i = 0; i < FPages.size(); ++i)
        FPages[i]->DrawOnBitmap(painter, 10, 10 + kPictureStrip * int(i));
    return picture;
}

bool THVPrintPages::ExportPicture(const QString &fileName) const
{
    // The format follows the file suffix. An unknown suffix writes PNG data under the given name.
    QByteArray format = QFileInfo(fileName).suffix().toLower().toLatin1();
    if (!QImageWriter::supportedImageFormats().contains(format))
        format = "png";
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The image is encoded in memory first, so the file is written only once encoding has
    // succeeded.
    if (!buffer.open(QIODevice::WriteOnly) || !RenderPicture().save(&buffer, format.constData()))
        return false;
    if (!SaveBytesComplete(fileName, bytes))
        return false;
    ShellOpen(fileName);
    return true;
}
