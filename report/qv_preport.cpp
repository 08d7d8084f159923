#include "report/qv_preport.h"

#include "platform/qv_datetime.h"
#include "report/qv_pdfcanvas.h"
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
    return kFonts[i >= 0 && i <= int(fnSimHei) ? i : int(fnArial)];
}

} // namespace

QString PRPdfFontName(TPRFontName font, bool bold, bool italic)
{
    return QString::fromLatin1(FontInfo(font).pdf[(bold ? 1 : 0) + (italic ? 2 : 0)]);
}

QString PRScreenFontName(TPRFontName font) { return QString::fromUtf8(FontInfo(font).screen); }

int PRScreenCharset(TPRFontName font) { return FontInfo(font).charset; }

// ---- canvas -------------------------------------------------------------------

double TPRCanvas::PageHeight() const { return PdfCanvas->PageHeight(); }

void TPRCanvas::DrawTextBox(const TRect &rect, const QString &text, TAlignment alignment, bool clipping)
{
    const double h = PageHeight();
    PdfCanvas->DrawTextInBox({double(rect.Left), h - rect.Top, double(rect.Right), h - rect.Bottom}, text,
                             int(alignment), clipping);
}

// ---- report -------------------------------------------------------------------

TPReport::TPReport() : FCreationDate(Now()) {}

TPReport::~TPReport() { AbandonDocument(); }

void TPReport::CheckClosed(const char *message) const
{
    if (FDoc)
        throw EPdfInvalidOperation(message);
}

void TPReport::OpenDocument()
{
    AbandonDocument();
    auto doc = std::make_unique<TPdfDoc>();
    doc->UseOutlines = FUseOutlines;
    doc->CompressionMethod = CompressionMethod;
    doc->StartDocument();
    TPdfCatalog *root = doc->GetRoot();
    root->SetPageMode(FPageMode);
    root->SetPageLayout(FPageLayout);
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
    FDoc = std::move(doc);
    FPageCount = 0;
}

void TPReport::PrintPage(TPRPage *page)
{
    if (!FDoc)
        throw EInvalidOperation("document is null..");
    FDoc->AddPage();
    ++FPageCount;
    FCanvas.PdfCanvas = FDoc->GetCanvas();
    page->PrintTo(FCanvas);
}

void TPReport::FinishDocument()
{
    if (!FDoc)
        throw EInvalidOperation("document is null..");
    FDoc->SaveToFile(FileName);
    AbandonDocument();
}

void TPReport::AbandonDocument()
{
    FCanvas.PdfCanvas = nullptr;
    FDoc.reset();
}

void TPReport::SetAuthor(const QString &v)
{
    CheckClosed("SetAuthor --invalid operation.");
    FAuthor = v;
}

void TPReport::SetCreationDate(TDateTime v)
{
    CheckClosed("SetCreationDate --invalid operation.");
    FCreationDate = v;
}

void TPReport::SetCreator(const QString &v)
{
    CheckClosed("SetCreator --invalid operation.");
    FCreator = v;
}

void TPReport::SetKeywords(const QString &v)
{
    CheckClosed("SetKeyWords --invalid operation.");
    FKeywords = v;
}

void TPReport::SetModDate(TDateTime v)
{
    CheckClosed("SetModDate --invalid operation.");
    FModDate = v;
}

void TPReport::SetSubject(const QString &v)
{
    CheckClosed("SetSubject --invalid operation.");
    FSubject = v;
}

void TPReport::SetTitle(const QString &v)
{
    CheckClosed("SetTitle --invalid operation.");
    FTitle = v;
}

void TPReport::SetPageLayout(TPdfPageLayout v)
{
    CheckClosed("SetPageLayout --invalid operation.");
    FPageLayout = v;
}

void TPReport::SetPageMode(TPdfPageMode v)
{
    CheckClosed("SetPageMode --invalid operation.");
    FPageMode = v;
}

void TPReport::SetNonFullScreenPageMode(TPdfPageMode v)
{
    CheckClosed("SetNonFullScreenPageMode --invalid operation.");
    FNonFullScreenPageMode = v == TPdfPageMode::pmFullScreen ? TPdfPageMode::pmUseNone : v;
}

void TPReport::SetUseOutlines(bool v)
{
    CheckClosed("SetUseOutlines --invalid operation.");
    FUseOutlines = v;
}

void TPReport::SetViewerPreference(TPdfViewerPreferences v)
{
    CheckClosed("SetViewerPreference --invalid operation.");
    FViewerPreference = v;
}

} // namespace qv
