#pragma once
// A PDF document built in memory and written in one pass: header, every
// indirect object in number order, the cross-reference table and the trailer.
#include "report/qv_pdftypes.h"

#include <QFlags>
#include <QImage>

#include <map>

namespace qv {

class TPdfCanvas;
class TPdfDeflatePool;
class TPdfFont;
class TPdfImage;

enum class TPdfPageMode { pmUseNone, pmUseOutlines, pmUseThumbs, pmFullScreen };
enum class TPdfPageLayout { plSinglePage, plOneColumn, plTwoColumnLeft, plTwoColumnRight };
enum class TPdfCompressionMethod { cmNone, cmFlateDecode };
enum TPdfViewerPreference {
    vpHideToolbar = 1,
    vpHideMenubar = 2,
    vpHideWindowUI = 4,
    vpFitWindow = 8,
    vpCenterWindow = 16,
};
using TPdfViewerPreferences = QFlags<TPdfViewerPreference>;
enum class TPdfAnnotationSubType {
    asTextNotes, asLink, asSound, asFreeText, asStamp, asSquare, asCircle, asStrikeOut,
    asHighlight, asUnderline, asInk, asFileAttachment, asPopup
};

class TPdfHeader {
public:
    void WriteToStream(TPdfOutput &out) const { out += "%PDF-1.2 \r\n"; }
};

class TPdfTrailer {
public:
    explicit TPdfTrailer(TPdfObjectMgr *mgr);
    TPdfDictionary &Attributes() { return *FAttributes; }
    int32_t XrefAddress = 0;
    void WriteToStream(TPdfOutput &out);

private:
    std::unique_ptr<TPdfDictionary> FAttributes;
};

class TPdfInfo : public TPdfDictionaryWrapper {
public:
    void SetAuthor(const QString &v) { SetText("Author", v); }
    void SetCreator(const QString &v) { SetText("Creator", v); }
    void SetTitle(const QString &v) { SetText("Title", v); }
    void SetSubject(const QString &v) { SetText("Subject", v); }
    void SetKeywords(const QString &v) { SetText("Keywords", v); }
    // Both dates are written as the time of setting; the value handed in is not used.
    void SetCreationDate(double) { SetText("CreationDate", PdfDateNow()); }
    void SetModDate(double) { SetText("ModDate", PdfDateNow()); }

private:
    void SetText(const char *key, const QString &v);
};

class TPdfCatalog : public TPdfDictionaryWrapper {
public:
    void SetPageMode(TPdfPageMode mode);
    void SetPageLayout(TPdfPageLayout layout);
    void SetNonFullScreenPageMode(TPdfPageMode mode);
    void SetViewerPreference(TPdfViewerPreferences prefs);
    void SetPages(TPdfDictionary *pages);
    // No destination exists in this program: the key goes when the file is written.
    void SaveOpenAction();

private:
    TPdfDictionary *ViewerPreferences(bool create);
};

class TPdfOutlineEntry : public TPdfDictionaryWrapper {
public:
    TPdfOutlineEntry(TPdfOutlineEntry *parent, TPdfObjectMgr *xref);
    // A new last child of parent, owned by owner; fails without a parent.
    static TPdfOutlineEntry *CreateEntry(TPdfOutlineEntry *parent,
                                         std::vector<std::unique_ptr<TPdfDictionaryWrapper>> &owner);
    QString Title;
    bool Opened = false;
    virtual void Save();
    TPdfOutlineEntry *Parent() const { return FParent; }
    int Count() const { return FCount; }

protected:
    TPdfObjectMgr *FXref;
    TPdfOutlineEntry *FParent = nullptr;
    TPdfOutlineEntry *FNext = nullptr, *FPrev = nullptr, *FFirst = nullptr, *FLast = nullptr;
    int FCount = 0;
    void SaveLinks();
};

class TPdfOutlineRoot : public TPdfOutlineEntry {
public:
    explicit TPdfOutlineRoot(TPdfObjectMgr *xref);
    void Save() override;
};

class TPdfDoc {
public:
    TPdfDoc();
    ~TPdfDoc();
    TPdfDoc(const TPdfDoc &) = delete;
    TPdfDoc &operator=(const TPdfDoc &) = delete;

    void StartDocument();
    void StartMeasuringDocument();
    void DiscardDocument();
    bool HasDoc() const { return FHasDoc; }

    void AddPage();
    TPdfFont *GetFont(const QString &name);
    TPdfFont *CreateFont(const QString &name);
    // Takes the image over and registers it under the name.
    void AddImage(const QString &name, std::unique_ptr<TPdfImage> image);
    void RegisterXObject(TPdfObject *object, const QString &name);
    // The registered external object of that name (its own or another one).
    TPdfStream *FindXObject(const QString &name) const;
    // Another name for a registered external object: drawing either name
    // draws the same object. Fails like RegisterXObject on a taken name.
    void AddXObjectName(const QString &name, TPdfStream *object);
    // The image made in this document from a picture of the same size and
    // pixels, or none; images are remembered by SetImagePicture.
    TPdfImage *ImageOfPicture(const QImage &picture) const;
    void SetImagePicture(const QImage &picture, TPdfImage *image);
    void AddAnotation(TPdfAnnotationSubType kind, double left, double bottom, double right, double top);

    TPdfCanvas *GetCanvas() const;
    TPdfInfo *GetInfo() const;
    TPdfCatalog *GetRoot() const;
    TPdfOutlineRoot *GetOutlineRoot() const;
    TPdfOutlineEntry *AddOutlineEntry(TPdfOutlineEntry *parent, const QString &title);
    TPdfXref *ObjectMgr() const { return FXref.get(); }

    // The whole file from position 0 of out (which is cleared first).
    void SaveToStream(TPdfOutput &out);
    // Serialised in memory, then written to a temporary file renamed over the
    // target: a failure leaves no file and never replaces an earlier one.
    void SaveToFile(const QString &fileName);

    // Set before StartDocument.
    uint16_t DefaultPageWidth = 596;
    uint16_t DefaultPageHeight = 842;
    TPdfCompressionMethod CompressionMethod = TPdfCompressionMethod::cmNone;
    bool UseOutlines = false;

private:
    void PrepareStreams();
    std::unique_ptr<TPdfCanvas> FCanvas;
    std::unique_ptr<TPdfDeflatePool> FDeflater;   // goes before the objects it reads
    std::unique_ptr<TPdfHeader> FHeader;
    std::unique_ptr<TPdfTrailer> FTrailer;
    std::unique_ptr<TPdfXref> FXref;
    TPdfCatalog *FRoot = nullptr;
    TPdfInfo *FInfo = nullptr;
    TPdfOutlineRoot *FOutlineRoot = nullptr;
    TPdfDictionary *FCurrentPages = nullptr;
    bool FHasDoc = false;
    std::vector<std::unique_ptr<TPdfFont>> FFontList;
    std::vector<std::unique_ptr<TPdfDictionaryWrapper>> FObjectList;
    std::unique_ptr<TPdfArray> FXObjectList;
    std::map<QString, TPdfStream *> FXObjectNames;   // further names of registered objects
    std::vector<std::pair<QImage, TPdfImage *>> FImagePictures;
    void DeflateEarly(TPdfStream *image);
};

} // namespace qv
