/*
 * Builds a PDF document in memory as objects in a cross-reference table and writes them out.
 * StartDocument discards any earlier document, then creates the header, trailer, catalog, optional
 * outline root, info dictionary and an empty page tree. AddPage appends page dictionaries, each
 * with resources and a content stream, and binds the shared canvas to the new page. Fonts, images
 * and other external objects are registered by name for the pages to use. SaveToStream finishes
 * outlines and fonts, deflates streams through the pool, then writes every object while recording
 * its offset for the xref table. Most methods throw EPdfInvalidOperation until StartDocument has
 * run.
 */
#include "report/qv_pdfdoc.h"

#include "platform/qv_datetime.h"
#include "report/qv_pdfcanvas.h"
#include "report/qv_pdfdeflate.h"
#include "report/qv_pdffonts.h"
#include "report/qv_pdfregistry.h"

#include "platform/qv_savefile.h"

namespace qv {

// The canvas is made once and reused by every document this object starts.
TPdfDoc::TPdfDoc() : FCanvas(std::make_unique<TPdfCanvas>(this)) {}

TPdfDoc::~TPdfDoc() { DiscardDocument(); }

void TPdfDoc::DiscardDocument()
{
    // The canvas is unbound first so it keeps no pointer into objects released below. The pool
    // goes next: its destructor joins workers that may still read stream buffers owned by those
    // objects.
    FCanvas->SetPage(nullptr);
    FDeflater.reset();
    FXObjectList.reset();
    FXObjectNames.clear();
    FImagePictures.clear();
    FFontList.clear();
    FObjectList.clear();
    FXref.reset();
    FHeader.reset();
    FTrailer.reset();
    FRoot = nullptr;
    FInfo = nullptr;
    FOutlineRoot = nullptr;
    FCurrentPages = nullptr;
    FHasDoc = false;
}

void TPdfDoc::StartDocument()
{
    DiscardDocument();
    // This is reset because StartMeasuringDocument sets it after calling this method.
    FCanvas->MeasuringOnly = false;
    FXref = std::make_unique<TPdfXref>();
    FDeflater = std::make_unique<TPdfDeflatePool>();
    TPdfXref *xref = FXref.get();
    FHeader = std::make_unique<TPdfHeader>();
    FTrailer = std::make_unique<TPdfTrailer>(xref);
    FXObjectList = std::make_unique<TPdfArray>(xref);

    auto catalog = std::make_unique<TPdfCatalog>();
    auto *catalogDict = new TPdfDictionary(xref);
    catalogDict->AddNameItem(QStringLiteral("Type"), QStringLiteral("Catalog"));
    xref->AddObject(catalogDict);
    catalog->SetData(catalogDict);
    // The trailer's Root entry points at the catalog dictionary.
    FTrailer->Attributes().AddItem(QStringLiteral("Root"), catalogDict);
    FRoot = catalog.get();
    FObjectList.push_back(std::move(catalog));

    // The outline root exists only when UseOutlines is on at start. GetOutlineRoot and
    // AddOutlineEntry throw otherwise.
    if (UseOutlines) {
        auto root = std::make_unique<TPdfOutlineRoot>(xref);
        catalogDict->AddItem(QStringLiteral("Outlines"), root->Data());
        FOutlineRoot = root.get();
        FObjectList.push_back(std::move(root));
    }

    auto info = std::make_unique<TPdfInfo>();
    auto *infoDict = new TPdfDictionary(xref);
    xref->AddObject(infoDict);
    FTrailer->Attributes().AddItem(QStringLiteral("Info"), infoDict);
    info->SetData(infoDict);
    infoDict->AddTextItem(QStringLiteral("Producer"), QStringLiteral("QV PDF Writer 0.9"));
    info->SetCreationDate(Now());
    FInfo = info.get();
    FObjectList.push_back(std::move(info));

    // The page tree starts with empty Kids and Count 0, and AddPage keeps both current.
    auto *pages = new TPdfDictionary(xref);
    pages->AddNameItem(QStringLiteral("Type"), QStringLiteral("Pages"));
    pages->AddItem(QStringLiteral("Kids"), new TPdfArray(xref));
    pages->AddNumberItem(QStringLiteral("Count"), 0);
    xref->AddObject(pages);
    FRoot->SetPages(pages);
    FCurrentPages = pages;
    FHasDoc = true;
}

void TPdfDoc::StartMeasuringDocument()
{
    StartDocument();
    // A measuring document has one page, so the canvas has a page and a font to measure with.
    // MeasuringOnly then keeps drawing operators from being written.
    AddPage();
    FCanvas->MeasuringOnly = true;
}

void TPdfDoc::AddPage()
{
    if (!FCurrentPages)
        throw EPdfInvalidOperation("AddPage --current pages null.");
    TPdfXref *xref = FXref.get();
    auto *page = new TPdfDictionary(xref);
    xref->AddObject(page);
    TPdfArray *kids = FCurrentPages->PdfArrayByName(QStringLiteral("Kids"));
    kids->AddItem(page);
    // Count is rewritten from the kids array after each add, so adding a third page sets it to 3.
    FCurrentPages->AddNumberItem(QStringLiteral("Count"), kids->ItemCount());

    page->AddNameItem(QStringLiteral("Type"), QStringLiteral("Page"));
    page->AddItem(QStringLiteral("Parent"), FCurrentPages);
    auto *box = new TPdfArray(xref);
    // The MediaBox takes the default size truncated to whole points.
    for (int v : {0, 0, int(DefaultPageWidth), int(DefaultPageHeight)})
        box->AddItem(new TPdfNumber(v));
    page->AddItem(QStringLiteral("MediaBox"), box);

    auto *resources = new TPdfDictionary(xref);
    resources->AddItem(QStringLiteral("Font"), new TPdfDictionary(xref));
    resources->AddItem(QStringLiteral("XObject"), new TPdfDictionary(xref));
    auto *procSet = new TPdfArray(xref);
    for (const char *n : {"PDF", "Text", "ImageC"})
        procSet->AddItem(new TPdfName(QString::fromLatin1(n)));
    resources->AddItem(QStringLiteral("ProcSet"), procSet);
    page->AddItem(QStringLiteral("Resources"), resources);

    auto *contents = new TPdfStream(xref);
    xref->AddObject(contents);
    // A Filter entry is added only for FlateDecode, which PrepareStreams later deflates when
    // IsDeflated reports it.
    if (CompressionMethod == TPdfCompressionMethod::cmFlateDecode)
        contents->Attributes().PdfArrayByName(QStringLiteral("Filter"))->AddItem(
            new TPdfName(QStringLiteral("FlateDecode")));
    page->AddItem(QStringLiteral("Contents"), contents);
    // Binding also selects the canvas's default font, which creates it here on each document's
    // first page.
    FCanvas->SetPage(page);
}

TPdfFont *TPdfDoc::GetFont(const QString &name)
{
    if (!FHasDoc)
        throw EPdfInvalidOperation("GetFont --document is null.");
    // This is a linear search by name; the first request for a name creates the font.
    for (auto &f : FFontList)
        if (f->Name() == name)
            return f.get();
    return CreateFont(name);
}

TPdfFont *TPdfDoc::CreateFont(const QString &name)
{
    if (!FHasDoc)
        throw EPdfInvalidOperation("CreateFont --document is null.");
    // A name with no registered factory throws EClassNotFound.
    TPdfClass cls = FindPdfClass(name);
    if (!cls.CreateFont)
        throw EClassNotFound("No class was found");
    std::unique_ptr<TPdfFont> font = cls.CreateFont(FXref.get(), name);
    // Resource names follow list order. The first font is F0 and the second is F1.
    font->Data()->AddNameItem(QStringLiteral("Name"), QStringLiteral("F%1").arg(FFontList.size()));
    FFontList.push_back(std::move(font));
    return FFontList.back().get();
}

void TPdfDoc::AddImage(const QString &name, std::unique_ptr<TPdfImage> image)
{
    if (!FHasDoc)
        throw EPdfInvalidOperation("AddImage --document is null.");
    // Every check runs before release, so on a throw the unique_ptr still frees the image.
    if (FindXObject(name))
        throw EPdfError(QStringLiteral("AddImage --the image named %1 is already exists..").arg(name).toStdString());
    if (!image || image->Attributes().TypeOf() != QLatin1String("XObject")) {
        throw EPdfError("AddImage --the image is not valid TPdfImage..");
    }
    TPdfName *subtype = image->Attributes().PdfNameByName(QStringLiteral("Subtype"));
    if (!subtype || subtype->Value() != QLatin1String("Image"))
        throw EPdfError("AddImage --the image is not valid TPdfImage..");
    TPdfImage *added = image.release();
    FXref->AddObject(added);
    RegisterXObject(added, name);
    DeflateEarly(added);
}

// An image is complete once added: its samples (and its soft mask's) are
// compressed in the background while the document goes on.
void TPdfDoc::DeflateEarly(TPdfStream *image)
{
    // Submitted buffers must not change afterwards, so this runs only once the image is complete.
    // Streams that are not deflated are skipped.
    if (image->IsDeflated())
        FDeflater->Submit(&image->Stream());
    auto *mask = dynamic_cast<TPdfStream *>(image->Attributes().ValueByName(QStringLiteral("SMask")));
    if (mask && mask->IsDeflated())
        FDeflater->Submit(&mask->Stream());
}

void TPdfDoc::RegisterXObject(TPdfObject *object, const QString &name)
{
    if (!FHasDoc)
        throw EPdfInvalidOperation("RegisterXObject --document is null.");
    if (!object)
        throw EPdfInvalidValue("RegisterXObject --AObject is null");
    auto *stream = dynamic_cast<TPdfStream *>(object);
    if (!stream || stream->Attributes().TypeOf() != QLatin1String("XObject"))
        throw EPdfInvalidValue("RegisterXObject --not XObject");
    // An object that is already indirect is not added to the xref twice.
    if (stream->ObjectType() != TPdfObjectType::otIndirectObject)
        FXref->AddObject(stream);
    // A stream that already carries a Name returns silently, even if it was asked for under
    // another name.
    if (stream->Attributes().ValueByName(QStringLiteral("Name")))
        return;
    if (FindXObject(name))
        throw EPdfInvalidValue(QStringLiteral("RegisterXObject --dupulicate name: %1").arg(name).toStdString());
    FXObjectList->AddItem(stream);
    stream->Attributes().AddNameItem(QStringLiteral("Name"), name);
}

// Adds only an alias entry: the stream gets no Name and does not join FXObjectList. FindXObject
// checks the list first, then these aliases.
void TPdfDoc::AddXObjectName(const QString &name, TPdfStream *object)
{
    if (!FHasDoc)
        throw EPdfInvalidOperation("RegisterXObject --document is null.");
    if (!object)
        throw EPdfInvalidValue("RegisterXObject --AObject is null");
    if (FindXObject(name))
        throw EPdfInvalidValue(QStringLiteral("RegisterXObject --dupulicate name: %1").arg(name).toStdString());
    FXObjectNames[name] = object;
}

TPdfImage *TPdfDoc::ImageOfPicture(const QImage &picture) const
{
    // The same picture handed in again is found by its key alone; another
    // with the same pixels by comparing them.
    for (const auto &[known, image] : FImagePictures)
        if (known.cacheKey() == picture.cacheKey())
            return image;
    // Comparing pixels walks every stored picture and runs only when no key matched.
    for (const auto &[known, image] : FImagePictures)
        if (known == picture)
            return image;
    return nullptr;
}

void TPdfDoc::SetImagePicture(const QImage &picture, TPdfImage *image)
{
    // Pictures are remembered only while a document exists; otherwise the call does nothing.
    if (FHasDoc)
        FImagePictures.emplace_back(picture, image);
}

TPdfStream *TPdfDoc::FindXObject(const QString &name) const
{
    // No list exists before StartDocument, so lookups find nothing.
    if (!FXObjectList)
        return nullptr;
    for (int i = 0; i < FXObjectList->ItemCount(); ++i) {
        auto *stream = dynamic_cast<TPdfStream *>(FXObjectList->Items(i));
        TPdfName *n = stream ? stream->Attributes().PdfNameByName(QStringLiteral("Name")) : nullptr;
        if (n && n->Value() == name)
            return stream;
    }
    auto other = FXObjectNames.find(name);
    return other == FXObjectNames.end() ? nullptr : other->second;
}

void TPdfDoc::AddAnotation(TPdfAnnotationSubType kind, double left, double bottom, double right, double top)
{
    // kind indexes this table, so the enumerators' order must match it.
    static const char *names[] = {"Text", "Link", "Sound", "FreeText", "Stamp", "Square", "Circle",
                                  "StrikeOut", "Highlight", "Underline", "Ink", "FileAttachment", "Popup"};
    if (!FHasDoc)
        throw EPdfInvalidOperation("AddAnotation --document is null.");
    TPdfDictionary *page = FCanvas->GetPage();
    auto *annot = new TPdfDictionary(FXref.get());
    FXref->AddObject(annot);
    annot->AddNameItem(QStringLiteral("Type"), QStringLiteral("Annot"));
    annot->AddNameItem(QStringLiteral("Subtype"), QString::fromLatin1(names[int(kind)]));
    auto *rect = new TPdfArray(FXref.get());
    for (double v : {left, bottom, right, top})
        rect->AddItem(new TPdfReal(v));
    annot->AddItem(QStringLiteral("Rect"), rect);
    // A page gets its Annots array with its first annotation.
    TPdfArray *annots = page->PdfArrayByName(QStringLiteral("Annots"));
    if (!annots)
        annots = static_cast<TPdfArray *>(page->AddItem(QStringLiteral("Annots"), new TPdfArray(FXref.get())));
    annots->AddItem(annot);
}

TPdfCanvas *TPdfDoc::GetCanvas() const
{
    if (!FHasDoc)
        throw EPdfInvalidOperation("GetCanvas --Document is null");
    return FCanvas.get();
}

TPdfInfo *TPdfDoc::GetInfo() const
{
    if (!FHasDoc)
        throw EPdfInvalidOperation("GetInfo --this method can not use this state..");
    return FInfo;
}

TPdfCatalog *TPdfDoc::GetRoot() const
{
    if (!FHasDoc)
        throw EPdfInvalidOperation("GetRoot --this method can not use this state..");
    return FRoot;
}

TPdfOutlineRoot *TPdfDoc::GetOutlineRoot() const
{
    if (!FHasDoc)
        throw EPdfInvalidOperation("GetOutlineRoot --document is null..");
    if (!UseOutlines || !FOutlineRoot)
        throw EPdfInvalidOperation("GetOutlineRoot --not use outline mode..");
    return FOutlineRoot;
}

TPdfOutlineEntry *TPdfDoc::AddOutlineEntry(TPdfOutlineEntry *parent, const QString &title)
{
    // This is called only for its checks: it throws without a document or when outlines are off.
    GetOutlineRoot();
    TPdfOutlineEntry *entry = TPdfOutlineEntry::CreateEntry(parent, FObjectList);
    entry->Title = title;
    return entry;
}

// Deflates every compressed stream at once, images mostly done already.
void TPdfDoc::PrepareStreams()
{
    std::vector<TPdfStream *> streams;
    // Entry 0 is skipped, as in SaveToStream. All streams are queued before any is taken, so they
    // compress together, and images submitted in AddImage are not queued twice.
    for (int i = 1; i < FXref->ItemCount(); ++i) {
        auto *s = dynamic_cast<TPdfStream *>(FXref->Items(i).Value.get());
        if (s && s->IsDeflated()) {
            streams.push_back(s);
            FDeflater->Submit(&s->Stream());
        }
    }
    for (TPdfStream *s : streams)
        s->SetPreparedOutput(FDeflater->Take(&s->Stream()));
}

void TPdfDoc::SaveToStream(TPdfOutput &out)
{
    if (!FHasDoc)
        throw EPdfInvalidOperation("SaveToStream --there is no document to save.");
    FCanvas->GetPage();
    FInfo->SetModDate(Now());
    FRoot->SaveOpenAction();
    if (UseOutlines && FOutlineRoot)
        FOutlineRoot->Save();
    // Fonts finish embedding before PrepareStreams, so their streams are complete when deflated.
    for (auto &font : FFontList)
        font->FinishEmbedding();
    PrepareStreams();

    out.clear();
    FHeader->WriteToStream(out);
    for (int i = 1; i < FXref->ItemCount(); ++i) {
        TPdfXrefEntry &entry = FXref->Items(i);
        // Each offset is recorded just before its object is written, so the xref table written
        // next points at every definition.
        entry.ByteOffset = int32_t(out.size());
        entry.Value->WriteDefinition(out);
    }
    FTrailer->XrefAddress = int32_t(out.size());
    FXref->WriteToStream(out);
    // Size is set to the entry count before the trailer is written.
    FTrailer->Attributes().PdfNumberByName(QStringLiteral("Size"))->SetValue(FXref->ItemCount());
    FTrailer->WriteToStream(out);
}

void TPdfDoc::SaveToFile(const QString &fileName)
{
    TPdfOutput bytes;
    SaveToStream(bytes);
    // The whole document is built in memory first; a failed write throws EPdfWriteError.
    if (!SaveBytesComplete(fileName, bytes.data(), qint64(bytes.size())))
        throw EPdfWriteError("SaveToFile --cannot write the file.");
}

} // namespace qv
