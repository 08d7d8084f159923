#pragma once
// The report component that writes report pages into a PDF file, the canvas
// the pages print through, and the report font table.
#include "frame/qvu_common.h"
#include "platform/qv_datetime.h"
#include "platform/qv_prfontname.h"
#include "report/qv_pdfdoc.h"

#include <memory>

namespace qv {

class TPdfCanvas;
class TPRPage;

// "document is null.." and the like: an operation in the wrong state.
class EInvalidOperation : public EPdfError {
public:
    using EPdfError::EPdfError;
};

enum TAlignment { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

// The report font table: the PDF font by bold and italic, and the screen font.
QString PRPdfFontName(TPRFontName font, bool bold, bool italic);
QString PRScreenFontName(TPRFontName font);
int PRScreenCharset(TPRFontName font);   // 0 ANSI, 134 GB2312
// The screen font, then a stand-in for a Chinese font the machine lacks: one
// whose Latin characters are half as wide as the Chinese ones, as the PDF
// metrics place them (a proportional stand-in runs "LM-200" into "LM 200").
QStringList PRScreenFontFamilies(TPRFontName font);

// Pages print through it; coordinates have their origin at the page's top-left.
class TPRCanvas {
public:
    TPdfCanvas *PdfCanvas = nullptr;   // the open document's canvas
    // One line of text in rect (page coordinates, y down).
    void DrawTextBox(const TRect &rect, const QString &text, TAlignment alignment, bool clipping);
    double PageHeight() const;
};

class TPReport {
public:
    TPReport();
    ~TPReport();
    TPReport(const TPReport &) = delete;
    TPReport &operator=(const TPReport &) = delete;

    // Abandons an open document and starts a new one with the properties.
    void OpenDocument();
    void PrintPage(TPRPage *page);
    // Writes FileName whole (or leaves it as it was and throws), then frees
    // the document.
    void FinishDocument();
    void AbandonDocument();
    bool HasDocument() const { return bool(FDoc); }
    int PageCount() const { return FPageCount; }
    TPRCanvas &Canvas() { return FCanvas; }

    QString FileName = QStringLiteral("default.pdf");
    TPdfCompressionMethod CompressionMethod = TPdfCompressionMethod::cmNone;

    // Refused (EPdfInvalidOperation) while a document is open.
    const QString &Author() const { return FAuthor; }
    void SetAuthor(const QString &v);
    TDateTime CreationDate() const { return FCreationDate; }
    void SetCreationDate(TDateTime v);
    const QString &Creator() const { return FCreator; }
    void SetCreator(const QString &v);
    const QString &Keywords() const { return FKeywords; }
    void SetKeywords(const QString &v);
    TDateTime ModDate() const { return FModDate; }
    void SetModDate(TDateTime v);
    const QString &Subject() const { return FSubject; }
    void SetSubject(const QString &v);
    const QString &Title() const { return FTitle; }
    void SetTitle(const QString &v);
    TPdfPageLayout PageLayout() const { return FPageLayout; }
    void SetPageLayout(TPdfPageLayout v);
    TPdfPageMode PageMode() const { return FPageMode; }
    void SetPageMode(TPdfPageMode v);
    // pmFullScreen is kept as pmUseNone.
    TPdfPageMode NonFullScreenPageMode() const { return FNonFullScreenPageMode; }
    void SetNonFullScreenPageMode(TPdfPageMode v);
    bool UseOutlines() const { return FUseOutlines; }
    void SetUseOutlines(bool v);
    TPdfViewerPreferences ViewerPreference() const { return FViewerPreference; }
    void SetViewerPreference(TPdfViewerPreferences v);

private:
    // A document property: refused with message while a document is open.
    template <class T>
    void Set(T &field, const T &value, const char *message)
    {
        if (FDoc)
            throw EPdfInvalidOperation(message);
        field = value;
    }

    int FPageCount = 0;
    QString FAuthor;
    TDateTime FCreationDate;
    QString FCreator;
    QString FKeywords;
    TDateTime FModDate = 0;
    QString FSubject;
    QString FTitle;
    TPRCanvas FCanvas;
    std::unique_ptr<TPdfDoc> FDoc;
    TPdfPageMode FPageMode = TPdfPageMode::pmUseNone;
    TPdfPageMode FNonFullScreenPageMode = TPdfPageMode::pmUseNone;
    TPdfPageLayout FPageLayout = TPdfPageLayout::plSinglePage;
    bool FUseOutlines = false;
    TPdfViewerPreferences FViewerPreference;
};

} // namespace qv
