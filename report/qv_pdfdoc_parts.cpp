// The parts a document is made of: trailer, information, catalogue, outlines.
#include "report/qv_pdfdoc.h"

namespace qv {

// ---- trailer, information, catalogue ---------------------------------------

TPdfTrailer::TPdfTrailer(TPdfObjectMgr *mgr) : FAttributes(std::make_unique<TPdfDictionary>(mgr))
{
    // Size starts at 0 and is written as whatever value it holds when the trailer is written.
    FAttributes->AddNumberItem(QStringLiteral("Size"), 0);
}

// XrefAddress must already hold the byte offset of the cross-reference table, because it follows
// startxref before the end-of-file marker.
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

// pmUseNone, and any value not listed, falls to the default and gives "UseNone".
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

// Finds the catalogue's ViewerPreferences dictionary, and adds an empty one only when create is
// true; otherwise the result is null if none exists yet.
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
    // UseNone and FullScreen are not written here: the key is removed, and no preferences
    // dictionary is created just to remove it.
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
    // An empty flag set creates no dictionary. If none exists, the loop stops at once and nothing
    // changes. If one exists, all five keys are removed. For vpHideToolbar|vpFitWindow,
    // HideToolbar and FitWindow are set true and the other three are removed.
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
    // A null pointer, or a dictionary whose type is not Pages, is ignored without an error.
    if (pages && pages->TypeOf() == QLatin1String("Pages"))
        FData->AddItem(QStringLiteral("Pages"), pages);
}

void TPdfCatalog::SaveOpenAction() { FData->RemoveItem(QStringLiteral("OpenAction")); }

// ---- outlines ---------------------------------------------------------------

TPdfOutlineEntry::TPdfOutlineEntry(TPdfOutlineEntry *parent, TPdfObjectMgr *xref)
    : FXref(xref), FParent(parent)
{
    // Each entry's dictionary is added to the object manager, so First, Last, Next, Prev and
    // Parent can refer to it as an indirect object.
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
    // Links the entry in as the parent's new last child. The first child also becomes FFirst.
    // Adding A and then B gives FFirst=A, FLast=B, A.FNext=B, B.FPrev=A and FCount=2.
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
    // Saving the first child saves its siblings too, through each one's Next. In this way a whole
    // subtree is written from its first child, and the recursion goes as deep as the longest
    // sibling chain.
    if (FFirst) {
        FData->AddItem(QStringLiteral("First"), FFirst->Data());
        FFirst->Save();
    }
    if (FLast)
        FData->AddItem(QStringLiteral("Last"), FLast->Data());
}

void TPdfOutlineEntry::Save()
{
    // FCount holds direct children only. An entry with three children gives Count 3 when Opened
    // and -3 when not.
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

// The root writes Count unsigned and has no Title, Prev, Next or Parent; Opened is set in its
// constructor but not read here.
void TPdfOutlineRoot::Save()
{
    FData->AddNumberItem(QStringLiteral("Count"), FCount);
    SaveLinks();
}

} // namespace qv
