/*
 * Maps report font names to PDF and screen fonts, turns page-relative text boxes into PDF
 * coordinates, and drives a report document. OpenDocument builds a new PDF document from the
 * stored properties, PrintPage adds one page per call and lets the page print itself through the
 * shared canvas, and FinishDocument saves and frees it. The property setters refuse changes while
 * a document is open, since the properties are copied into the document only when it opens.
 */
#include "report/qv_preport.h"

#include "platform/qv_datetime.h"
#include "report/qv_pdfcanvas.h"
#include "report/qv_pdfembedface.h"
#include "report/qv_prcontrols.h"

namespace qv {

namespace {

struct TPRFontInfo {
    const char *pdf[4];   // regular, bold, italic, bold italic
    const char *screen;
    int charset;
};

const TPRFontInfo kFonts[] = {
    {{"FixedWidth", "FixedWidth-Bold", "FixedWidth-Italic", "FixedWidth-BoldItalic"}, "Courier New", 0},
    {{"Arial", "Arial-Bold", "Arial-Italic", "Arial-BoldItalic"}, "Arial", 0},
    {{"Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic"}, "TimesNewRoman", 0},
    {{"SimSun", "SimSun,Bold", "SimSun,Italic", "SimSun,BoldItalic"}, "宋体", 134},
    {{"SimHei", "SimHei,Bold", "SimHei,Italic", "SimHei,BoldItalic"}, "黑体", 134},
};

const TPRFontInfo &FontInfo(TPRFontName font)
{
    int i = int(font);
    // Any value outside the table falls back to the Arial entry.
    return kFonts[i >= 0 && i <= int(fnSimHei) ? i : int(fnArial)];
}

} // namespace

QString PRPdfFontName(TPRFontName font, bool bold, bool italic)
{
    // The index is 0 regular, 1 bold, 2 italic and 3 bold italic.
    return QString::fromLatin1(FontInfo(font).pdf[(bold ? 1 : 0) + (italic ? 2 : 0)]);
}

QString PRScreenFontName(TPRFontName font) { return QString::fromUtf8(FontInfo(font).screen); }

int PRScreenCharset(TPRFontName font) { return FontInfo(font).charset; }

QStringList PRScreenFontFamilies(TPRFontName font)
{
    QStringList families{PRScreenFontName(font)};
    if (PRScreenCharset(font) != 134)
        return families;
    // The faces the PDF embeds, so that preview, picture and PDF agree.
    const QStringList embedded = PdfScreenFamilies();
    if (embedded.isEmpty())
        families << QStringLiteral("WenQuanYi Micro Hei Mono");
    return embedded + families;
}

// ---- canvas -------------------------------------------------------------------

double TPRCanvas::PageHeight() const { return PdfCanvas->PageHeight(); }

void TPRCanvas::DrawTextBox(const TRect &rect, const QString &text, TAlignment alignment, bool clipping)
{
    const double h = PageHeight();
    // PDF y runs upwards from the bottom, so each y is subtracted from the page height: on a page
    // 842 high, top 100 and bottom 120 become 742 and 722.
    PdfCanvas->DrawTextInBox({double(rect.Left), h - rect.Top, double(rect.Right), h - rect.Bottom}, text,
                             int(alignment), clipping);
}

// ---- report -------------------------------------------------------------------

TPReport::TPReport() : FCreationDate(Now()) {}

TPReport::~TPReport() { AbandonDocument(); }

void TPReport::OpenDocument()
{
    // Any open document is discarded unsaved.
    AbandonDocument();
    auto doc = std::make_unique<TPdfDoc>();
    doc->UseOutlines = FUseOutlines;
    doc->CompressionMethod = CompressionMethod;
    doc->StartDocument();
    TPdfCatalog *root = doc->GetRoot();
    root->SetPageMode(FPageMode);
    root->SetPageLayout(FPageLayout);
    // These two are written only when set, leaving the document's defaults otherwise.
    if (FNonFullScreenPageMode != TPdfPageMode::pmUseNone)
        root->SetNonFullScreenPageMode(FNonFullScreenPageMode);
    if (FViewerPreference)
        root->SetViewerPreference(FViewerPreference);
    TPdfInfo *info = doc->GetInfo();
    info->SetAuthor(FAuthor);
    info->SetCreationDate(FCreationDate);
    info->SetCreator(FCreator);
    info->SetKeywords(FKeywords);
    info->SetModDate(FModDate);
    info->SetSubject(FSubject);
    info->SetTitle(FTitle);
    // The document is kept only once fully set up, so a throw above leaves no open document.
    FDoc = std::move(doc);
    FPageCount = 0;
}

void TPReport::PrintPage(TPRPage *page)
{
    if (!FDoc)
        throw EInvalidOperation("document is null..");
    FDoc->AddPage();
    ++FPageCount;
    // The canvas is fetched again after AddPage so the page prints on the new page.
    FCanvas.PdfCanvas = FDoc->GetCanvas();
    page->PrintTo(FCanvas);
}

void TPReport::FinishDocument()
{
    if (!FDoc)
        throw EInvalidOperation("document is null..");
    // If saving throws, AbandonDocument is not reached and the document stays open.
    FDoc->SaveToFile(FileName);
    AbandonDocument();
}

void TPReport::AbandonDocument()
{
    // The canvas pointer is cleared before the document it points into is freed.
    FCanvas.PdfCanvas = nullptr;
    FDoc.reset();
}

void TPReport::SetAuthor(const QString &v) { Set(FAuthor, v, "SetAuthor --invalid operation."); }
void TPReport::SetCreationDate(TDateTime v) { Set(FCreationDate, v, "SetCreationDate --invalid operation."); }
void TPReport::SetCreator(const QString &v) { Set(FCreator, v, "SetCreator --invalid operation."); }
void TPReport::SetKeywords(const QString &v) { Set(FKeywords, v, "SetKeyWords --invalid operation."); }
void TPReport::SetModDate(TDateTime v) { Set(FModDate, v, "SetModDate --invalid operation."); }
void TPReport::SetSubject(const QString &v) { Set(FSubject, v, "SetSubject --invalid operation."); }
void TPReport::SetTitle(const QString &v) { Set(FTitle, v, "SetTitle --invalid operation."); }
void TPReport::SetPageLayout(TPdfPageLayout v) { Set(FPageLayout, v, "SetPageLayout --invalid operation."); }
void TPReport::SetPageMode(TPdfPageMode v) { Set(FPageMode, v, "SetPageMode --invalid operation."); }
void TPReport::SetUseOutlines(bool v) { Set(FUseOutlines, v, "SetUseOutlines --invalid operation."); }

void TPReport::SetNonFullScreenPageMode(TPdfPageMode v)
{
    Set(FNonFullScreenPageMode, v == TPdfPageMode::pmFullScreen ? TPdfPageMode::pmUseNone : v,
        "SetNonFullScreenPageMode --invalid operation.");
}

void TPReport::SetViewerPreference(TPdfViewerPreferences v)
{
    Set(FViewerPreference, v, "SetViewerPreference --invalid operation.");
}

} // namespace qv
