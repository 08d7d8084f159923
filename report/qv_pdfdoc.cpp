#include "report/qv_pdfdoc.h"

#include "platform/qv_datetime.h"
#include "report/qv_pdfcanvas.h"
#include "report/qv_pdfdeflate.h"
#include "report/qv_pdffonts.h"
#include "report/qv_pdfregistry.h"

#include <QSaveFile>


namespace qv {

// ---- trailer, information, catalogue ---------------------------------------

TPdfTrailer::TPdfTrailer(TPdfObjectMgr *mgr) : FAttributes(std::make_unique<TPdfDictionary>(mgr))
{
    FAttributes->AddNumberItem(QStringLiteral("Size"), 0);
}

void TPdfTrailer::WriteToStream(TPdfOutput &out)
{
    out += "trailer\r\n";
    FAttributes->WriteToStream(out);
    out += "\r\nstartxref\r\n";
    AppendPdfInt(out, XrefAddress);
    out += "\r\n%%EOF\r\n";
}

void TPdfInfo::SetText(const char *key, const QString &v)
{
    FData->AddTextItem(QString::fromLatin1(key), v);
}

namespace {

const char *PageModeName(TPdfPageMode mode)
{
    switch (mode) {
    case TPdfPageMode::pmUseOutlines: return "UseOutlines";
    case TPdfPageMode::pmUseThumbs: return "UseThumbs";
    case TPdfPageMode::pmFullScreen: return "FullScreen";
    default: return "UseNone";
    }
}

const char *PageLayoutName(TPdfPageLayout layout)
{
    switch (layout) {
    case TPdfPageLayout::plOneColumn: return "OneColumn";
    case TPdfPageLayout::plTwoColumnLeft: return "TwoColumnLeft";
    case TPdfPageLayout::plTwoColumnRight: return "TwoColumnRight";
    default: return "SinglePage";
    }
}

} // namespace

void TPdfCatalog::SetPageMode(TPdfPageMode mode)
{
    FData->AddNameItem(QStringLiteral("PageMode"), QString::fromLatin1(PageModeName(mode)));
}

void TPdfCatalog::SetPageLayout(TPdfPageLayout layout)
{
    FData->AddNameItem(QStringLiteral("PageLayout"), QString::fromLatin1(PageLayoutName(layout)));
}

TPdfDictionary *TPdfCatalog::ViewerPreferences(bool create)
{
    TPdfDictionary *prefs = FData->PdfDictionaryByName(QStringLiteral("ViewerPreferences"));
    if (!prefs && create)
        prefs = static_cast<TPdfDictionary *>(
            FData->AddItem(QStringLiteral("ViewerPreferences"), new TPdfDictionary(FData->ObjectMgr())));
    return prefs;
}

void TPdfCatalog::SetNonFullScreenPageMode(TPdfPageMode mode)
{
    const QString key = QStringLiteral("NonFullScreenPageMode");
    if (mode == TPdfPageMode::pmUseNone || mode == TPdfPageMode::pmFullScreen) {
        if (TPdfDictionary *prefs = ViewerPreferences(false))
            prefs->RemoveItem(key);
        return;
    }
    ViewerPreferences(true)->AddNameItem(key, QString::fromLatin1(PageModeName(mode)));
}

void TPdfCatalog::SetViewerPreference(TPdfViewerPreferences prefs)
{
    static const std::pair<TPdfViewerPreference, const char *> keys[] = {
        {vpHideToolbar, "HideToolbar"}, {vpHideMenubar, "HideMenubar"},
        {vpHideWindowUI, "HideWindowUI"}, {vpFitWindow, "FitWindow"},
        {vpCenterWindow, "CenterWindow"}};
    TPdfDictionary *dict = ViewerPreferences(prefs != TPdfViewerPreferences());
    for (const auto &[flag, key] : keys) {
        if (!dict)
            break;
        if (prefs.testFlag(flag))
            dict->AddItem(QString::fromLatin1(key), new TPdfBoolean(true));
        else
            dict->RemoveItem(QString::fromLatin1(key));
    }
}

void TPdfCatalog::SetPages(TPdfDictionary *pages)
{
    if (pages && pages->TypeOf() == QLatin1String("Pages"))
        FData->AddItem(QStringLiteral("Pages"), pages);
}

void TPdfCatalog::SaveOpenAction() { FData->RemoveItem(QStringLiteral("OpenAction")); }

// ---- outlines ---------------------------------------------------------------

TPdfOutlineEntry::TPdfOutlineEntry(TPdfOutlineEntry *parent, TPdfObjectMgr *xref)
    : FXref(xref), FParent(parent)
{
    auto *dict = new TPdfDictionary(xref);
    xref->AddObject(dict);
    SetData(dict);
}

TPdfOutlineEntry *TPdfOutlineEntry::CreateEntry(TPdfOutlineEntry *parent,
                                                std::vector<std::unique_ptr<TPdfDictionaryWrapper>> &owner)
{
    if (!parent)
        throw EPdfError("CreateEntry --invalid parent.");
    auto entry = std::make_unique<TPdfOutlineEntry>(parent, parent->FXref);
    TPdfOutlineEntry *e = entry.get();
    owner.push_back(std::move(entry));
    e->FPrev = parent->FLast;
    if (parent->FLast)
        parent->FLast->FNext = e;
    else
        parent->FFirst = e;
    parent->FLast = e;
    ++parent->FCount;
    return e;
}

void TPdfOutlineEntry::SaveLinks()
{
    if (FFirst) {
        FData->AddItem(QStringLiteral("First"), FFirst->Data());
        FFirst->Save();
    }
    if (FLast)
        FData->AddItem(QStringLiteral("Last"), FLast->Data());
}

void TPdfOutlineEntry::Save()
{
    FData->AddNumberItem(QStringLiteral("Count"), Opened ? FCount : -FCount);
    FData->AddTextItem(QStringLiteral("Title"), Title);
    SaveLinks();
    if (FPrev)
        FData->AddItem(QStringLiteral("Prev"), FPrev->Data());
    if (FNext) {
        FData->AddItem(QStringLiteral("Next"), FNext->Data());
        FNext->Save();
    }
    if (FParent)
        FData->AddItem(QStringLiteral("Parent"), FParent->Data());
}

TPdfOutlineRoot::TPdfOutlineRoot(TPdfObjectMgr *xref) : TPdfOutlineEntry(nullptr, xref)
{
    FData->AddNameItem(QStringLiteral("Type"), QStringLiteral("Outlines"));
    Opened = true;
}

void TPdfOutlineRoot::Save()
{
    FData->AddNumberItem(QStringLiteral("Count"), FCount);
    SaveLinks();
}

// ---- document ---------------------------------------------------------------

TPdfDoc::TPdfDoc() : FCanvas(std::make_unique<TPdfCanvas>(this)) {}

TPdfDoc::~TPdfDoc() { DiscardDocument(); }

void TPdfDoc::DiscardDocument()
{
    FCanvas->SetPage(nullptr);
    FDeflater.reset();
    FXObjectList.reset();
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
    FTrailer->Attributes().AddItem(QStringLiteral("Root"), catalogDict);
    FRoot = catalog.get();
    FObjectList.push_back(std::move(catalog));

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
    FCurrentPages->AddNumberItem(QStringLiteral("Count"), kids->ItemCount());

    page->AddNameItem(QStringLiteral("Type"), QStringLiteral("Page"));
    page->AddItem(QStringLiteral("Parent"), FCurrentPages);
    auto *box = new TPdfArray(xref);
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
    if (CompressionMethod == TPdfCompressionMethod::cmFlateDecode)
        contents->Attributes().PdfArrayByName(QStringLiteral("Filter"))->AddItem(
            new TPdfName(QStringLiteral("FlateDecode")));
    page->AddItem(QStringLiteral("Contents"), contents);
    FCanvas->SetPage(page);
}

TPdfFont *TPdfDoc::GetFont(const QString &name)
{
    if (!FHasDoc)
        throw EPdfInvalidOperation("GetFont --document is null.");
    for (auto &f : FFontList)
        if (f->Name() == name)
            return f.get();
    return CreateFont(name);
}

TPdfFont *TPdfDoc::CreateFont(const QString &name)
{
    TPdfClass cls = FindPdfClass(name);
    if (!cls.CreateFont)
        throw EClassNotFound("No class was found");
    std::unique_ptr<TPdfFont> font = cls.CreateFont(FXref.get(), name);
    font->Data()->AddNameItem(QStringLiteral("Name"), QStringLiteral("F%1").arg(FFontList.size()));
    FFontList.push_back(std::move(font));
    return FFontList.back().get();
}

void TPdfDoc::AddImage(const QString &name, std::unique_ptr<TPdfImage> image)
{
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
    if (image->IsDeflated())
        FDeflater->Submit(&image->Stream());
    auto *mask = dynamic_cast<TPdfStream *>(image->Attributes().ValueByName(QStringLiteral("SMask")));
    if (mask && mask->IsDeflated())
        FDeflater->Submit(&mask->Stream());
}

void TPdfDoc::RegisterXObject(TPdfObject *object, const QString &name)
{
    if (!object)
        throw EPdfInvalidValue("RegisterXObject --AObject is null");
    auto *stream = dynamic_cast<TPdfStream *>(object);
    if (!stream || stream->Attributes().TypeOf() != QLatin1String("XObject"))
        throw EPdfInvalidValue("RegisterXObject --not XObject");
    if (stream->ObjectType() != TPdfObjectType::otIndirectObject)
        FXref->AddObject(stream);
    if (stream->Attributes().ValueByName(QStringLiteral("Name")))
        return;
    if (FindXObject(name))
        throw EPdfInvalidValue(QStringLiteral("RegisterXObject --dupulicate name: %1").arg(name).toStdString());
    FXObjectList->AddItem(stream);
    stream->Attributes().AddNameItem(QStringLiteral("Name"), name);
}

TPdfStream *TPdfDoc::FindXObject(const QString &name) const
{
    if (!FXObjectList)
        return nullptr;
    for (int i = 0; i < FXObjectList->ItemCount(); ++i) {
        auto *stream = dynamic_cast<TPdfStream *>(FXObjectList->Items(i));
        TPdfName *n = stream ? stream->Attributes().PdfNameByName(QStringLiteral("Name")) : nullptr;
        if (n && n->Value() == name)
            return stream;
    }
    return nullptr;
}

void TPdfDoc::AddAnotation(TPdfAnnotationSubType kind, double left, double bottom, double right, double top)
{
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
    GetOutlineRoot();
    TPdfOutlineEntry *entry = TPdfOutlineEntry::CreateEntry(parent, FObjectList);
    entry->Title = title;
    return entry;
}

// Deflates every compressed stream, images mostly done already.
void TPdfDoc::PrepareStreams()
{
    std::vector<TPdfStream *> streams;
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
    PrepareStreams();

    out.clear();
    FHeader->WriteToStream(out);
    for (int i = 1; i < FXref->ItemCount(); ++i) {
        TPdfXrefEntry &entry = FXref->Items(i);
        entry.ByteOffset = int32_t(out.size());
        entry.Value->WriteDefinition(out);
    }
    FTrailer->XrefAddress = int32_t(out.size());
    FXref->WriteToStream(out);
    FTrailer->Attributes().PdfNumberByName(QStringLiteral("Size"))->SetValue(FXref->ItemCount());
    FTrailer->WriteToStream(out);
}

void TPdfDoc::SaveToFile(const QString &fileName)
{
    TPdfOutput bytes;
    SaveToStream(bytes);
    QSaveFile file(fileName);
    // Unbuffered: a short write (full disk) shows in write's answer; a failed
    // buffered flush is not reported by commit.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw EPdfWriteError("SaveToFile --cannot create the file.");
    if (file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !file.flush()
        || !file.commit()) {
        file.cancelWriting();
        throw EPdfWriteError("SaveToFile --cannot write the file.");
    }
}

} // namespace qv
