/*
 * Builds the PDF documents of the byte fixtures through TPdfDoc and the canvas that GetCanvas
 * gives for the current page. Each builder calls StartDocument, then AddPage, and only then draws.
 * WriteChineseLines saves its page itself; the other two builders leave saving to the caller.
 * Pictures in the compressed document come from FixturePicture, which uses integer arithmetic
 * only, so their samples are the same on every machine.
 */
#include "fixture_doc.h"

#include "report/qv_pdfcanvas.h"
#include "report/qv_pdfimages.h"

#include <QImage>

namespace qv::test {

// Line i's baseline is at top - step * i. For example, with top 800 and step 20 the third line
// sits at 760.
void WriteChineseLines(TPdfDoc &doc, const QString &path, const std::vector<const char *> &lines, double size,
                       double left, double top, double step)
{
    doc.StartDocument();
    doc.AddPage();
    TPdfCanvas *c = doc.GetCanvas();
    c->SelectFont("SimSun", float(size));
    for (size_t i = 0; i < lines.size(); ++i) {
        c->BeginText();
        // Each line gets its own text block with an absolute text point, so no offset carries from
        // one line to the next.
        c->MoveTextPoint(left, top - step * double(i));
        c->ShowText(QString::fromUtf8(lines[i]));
        c->EndText();
    }
    doc.SaveToFile(path);
}

void BuildFixtureDocument(TPdfDoc &doc)
{
    doc.StartDocument();
    doc.GetRoot()->SetPageMode(TPdfPageMode::pmUseNone);
    doc.GetRoot()->SetPageLayout(TPdfPageLayout::plSinglePage);
    TPdfInfo *info = doc.GetInfo();
    info->SetAuthor("QV");
    // The dates and the empty fields are fixed values, so nothing in the info comes from the time
    // of the run.
    info->SetCreationDate(0);
    info->SetCreator("");
    info->SetKeywords("");
    info->SetSubject("");
    info->SetTitle("Fixture");
    info->SetModDate(0);
    doc.AddPage();
    TPdfCanvas &c = *doc.GetCanvas();
    // The page is sized after AddPage: 842 x 596 points, wider than tall.
    c.SetPageWidth(842);
    c.SetPageHeight(596);
    // This box is drawn in whatever font is current before any SelectFont. The later SimSun box
    // uses alignment 2 and clipping.
    c.DrawTextInBox({40, 560, 240, 540}, "Hello (PDF)", 0, false);
    c.SelectFont("SimSun", 12);
    c.DrawTextInBox({40, 530, 240, 510}, QString::fromUtf8("温度"), 2, true);
    c.SetLineWidth(0.5);
    c.MoveTo(40, 500);
    c.LineTo(240, 500);
    c.Stroke();
}

namespace {

// A chart-like picture made from integer arithmetic alone (no drawing
// library), so its samples are the same wherever the test runs: a white
// ground, a grey grid, three curves and a shaded band; with alpha, the
// corners outside an ellipse are transparent.
QImage FixturePicture(int width, int height, bool alpha)
{
    // The alpha format is used only when the ellipse corners are to be transparent.
    QImage image(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const QRgb curves[] = {qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 128, 0)};
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            QRgb c = qRgb(255, 255, 255);
            // Grid lines fall on every 40th column and row.
            if (x % 40 == 0 || y % 40 == 0)
                c = qRgb(200, 200, 200);
            // The band covers rows above height - 40; for a height of 500 that is rows 461 to 499.
            if (y > height - 40)
                c = qRgb(230 - (x * 60) / width, 230, 255 - (y % 40));
            for (int k = 0; k < 3; ++k) {
                const long long top = 30 + 10 * k;
                // Curve k is a parabola that is height - 50 at both edges and 50 + top at the
                // centre. With width 720, height 500 and k 0, the centre is at 80 and the edges at
                // 450. Each curve is three pixels thick, and a later curve overwrites an earlier
                // one. The 64-bit product keeps larger sizes from overflowing int.
                const long long f = height - 50 - (4LL * x * (width - x) * (height - 100 - top)) / (1LL * width * width);
                if (y >= f - 1 && y <= f + 1)
                    c = curves[k];
            }
            if (alpha) {
                // Doubling the offsets from the centre and multiplying through by width² · height²
                // keeps the ellipse test (dx/w)² + (dy/h)² > 1 in integers. Outside the ellipse,
                // alpha alternates between 0 and 96 in a checkerboard.
                const long long dx = 2LL * x - width, dy = 2LL * y - height;
                if (dx * dx * height * height + dy * dy * width * width > 1LL * width * width * height * height)
                    c = qRgba(qRed(c), qGreen(c), qBlue(c), (x + y) % 2 ? 0 : 96);
            }
            line[x] = c;
        }
    }
    return image;
}

} // namespace

void BuildDeflatedFixtureDocument(TPdfDoc &doc)
{
    // Compression and the default page size are set before StartDocument, so pages here get no
    // SetPageWidth or SetPageHeight of their own.
    doc.CompressionMethod = TPdfCompressionMethod::cmFlateDecode;
    doc.DefaultPageWidth = 842;
    doc.DefaultPageHeight = 596;
    doc.StartDocument();
    TPdfInfo *info = doc.GetInfo();
    info->SetTitle("Deflated fixture");
    info->SetModDate(0);
    // Each 8 x 8 square takes the next of the three palette colours along both axes.
    QImage palette(64, 32, QImage::Format_Indexed8);
    palette.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(255, 0, 0)});
    for (int y = 0; y < palette.height(); ++y)
        for (int x = 0; x < palette.width(); ++x)
            palette.setPixel(x, y, uint((x / 8 + y / 8) % 3));
    // 720 x 500 RGB samples: three pieces of the parallel deflate.
    const QImage pictures[] = {FixturePicture(720, 500, false), FixturePicture(300, 200, true), palette};
    for (int page = 0; page < 3; ++page) {
        doc.AddPage();
        TPdfCanvas &c = *doc.GetCanvas();
        c.SelectFont("Arial", 12);
        c.DrawTextInBox({40, 580, 500, 560}, QStringLiteral("Page %1 of 3 (fixture)").arg(page + 1), 0, false);
        c.SelectFont("SimSun", 10);
        c.DrawTextInBox({40, 555, 500, 540}, QString::fromUtf8("温度曲线"), 0, false);
        for (int i = 0; i < 20; ++i) {
            c.MoveTo(40 + i * 10, 100);
            c.LineTo(60 + i * 10, 120 + (i * page) % 7);
        }
        c.Stroke();
        const QString name = QStringLiteral("Pic%1").arg(page);
        // The picture is added under the name Pic0, Pic1 or Pic2 on its own page. Page 2 draws
        // Pic0 again by name, reusing the image added on page 0.
        doc.AddImage(name, CreatePdfImage(pictures[page], "Pdf-Bitmap", doc.ObjectMgr()));
        c.DrawXObject(40, 140, 360, 250, name);
        if (page == 2)
            c.DrawXObject(420, 140, 360, 250, QStringLiteral("Pic0"));
    }
}

} // namespace qv::test
