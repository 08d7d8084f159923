/*
 * Writes PDF value objects in their text form and keeps the containers that hold them. A direct
 * object writes its value where it is used, while an indirect object, once the table has numbered
 * it, writes "n g R" there and its value only through WriteDefinition. Arrays and dictionaries own
 * what they are given, except that an indirect object is stored as a reference object, and
 * references are resolved back through the table when read. Streams set "Length" from the bytes
 * they actually write, and the table numbers objects by their position after the free entry 0.
 */
#include "report/qv_pdftypes.h"

#include "report/qv_pdfdeflate.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace qv {

// ---- objects --------------------------------------------------------------

void TPdfObject::SetObjectNumber(int32_t n)
{
    FObjectNumber = n;
    // SetObjectNumber is the only switch between direct and indirect: 0 or a negative number makes
    // an object direct again, and WriteDefinition then throws.
    FObjectType = n > 0 ? TPdfObjectType::otIndirectObject : TPdfObjectType::otDirectObject;
}

void TPdfObject::WriteToStream(TPdfOutput &out)
{
    if (FObjectType == TPdfObjectType::otDirectObject) {
        WriteValue(out);
        return;
    }
    // Indirect objects and references both end here: object 7 with generation 0 writes "7 0 R".
    AppendPdfInt(out, FObjectNumber);
    out += ' ';
    AppendPdfInt(out, FGenerationNumber);
    out += " R";
}

void TPdfObject::WriteDefinition(TPdfOutput &out)
{
    // Only objects numbered by the table have a definition; a direct or virtual object would give
    // an "obj" block for a number the table does not hold.
    if (FObjectType != TPdfObjectType::otIndirectObject)
        throw EPdfInvalidOperation("internal error wrong object type");
    AppendPdfInt(out, FObjectNumber);
    out += ' ';
    AppendPdfInt(out, FGenerationNumber);
    out += " obj\r\n";
    WriteValue(out);
    out += "\r\nendobj\r\n";
}

void TPdfNull::WriteValue(TPdfOutput &out) { out += "null"; }

void TPdfBoolean::WriteValue(TPdfOutput &out) { out += FValue ? "true" : "false"; }

void TPdfNumber::WriteValue(TPdfOutput &out) { AppendPdfInt(out, FValue); }

void TPdfReal::WriteValue(TPdfOutput &out) { AppendPdfReal(out, FValue); }

void TPdfText::WriteValue(TPdfOutput &out)
{
    out += '(';
    Append(out, EscapePdfText(FValue));
    out += ')';
}

void TPdfName::WriteValue(TPdfOutput &out)
{
    out += '/';
    Append(out, EscapePdfName(FValue));
}

TPdfVirtualObject::TPdfVirtualObject()
{
    // The public default constructor exists only to fail, so every reference is made through
    // CreateVirtual, which sets its type and number.
    throw EPdfError("virtualObject must be create by CreateVirtual method.");
}

TPdfVirtualObject::TPdfVirtualObject(Tag, int32_t objectNumber)
{
    FObjectType = TPdfObjectType::otVirtualObject;
    FObjectNumber = objectNumber;
}

std::unique_ptr<TPdfVirtualObject> TPdfVirtualObject::CreateVirtual(int32_t objectNumber)
{
    // make_unique cannot reach the private Tag constructor, hence the plain new.
    return std::unique_ptr<TPdfVirtualObject>(new TPdfVirtualObject(Tag{}, objectNumber));
}

void TPdfVirtualObject::WriteValue(TPdfOutput &out)
{
    AppendPdfInt(out, FObjectNumber);
    out += ' ';
    AppendPdfInt(out, FGenerationNumber);
    out += " R";
}

namespace {

// What a container stores for a value handed to it: indirect objects become
// references, everything else is taken over.
std::unique_ptr<TPdfObject> StoredForm(TPdfObject *value)
{
    // An indirect object stays with the table that owns it, and a new reference of its number is
    // stored instead; any other value, references included, is owned by the container from here
    // on.
    if (value->ObjectType() == TPdfObjectType::otIndirectObject)
        return TPdfVirtualObject::CreateVirtual(value->ObjectNumber());
    return std::unique_ptr<TPdfObject>(value);
}

TPdfObject *Resolve(TPdfObject *value, TPdfObjectMgr *mgr)
{
    // With no manager a reference yields null rather than itself; other values, and null, come
    // back unchanged.
    if (value && value->ObjectType() == TPdfObjectType::otVirtualObject)
        return mgr ? mgr->GetObject(value->ObjectNumber()) : nullptr;
    return value;
}

} // namespace

// ---- arrays and dictionaries ----------------------------------------------

TPdfObject *TPdfArray::AddItem(TPdfObject *item)
{
    if (!item)
        throw EPdfInvalidValue("internal error. wrong object.");
    // The same pointer again, or a reference or indirect object whose number is already held as a
    // reference, adds nothing and answers the held item. A surplus reference is deleted because
    // the array owned it; an indirect one is left to the table.
    for (auto &held : FItems) {
        if (held.get() == item)
            return item;
        if (item->ObjectType() != TPdfObjectType::otDirectObject
            && held->ObjectType() == TPdfObjectType::otVirtualObject
            && held->ObjectNumber() == item->ObjectNumber()) {
            if (item->ObjectType() == TPdfObjectType::otVirtualObject)
                delete item;
            return held.get();
        }
    }
    FItems.push_back(StoredForm(item));
    return FItems.back().get();
}

TPdfObject *TPdfArray::Items(int index) const
{
    // There is no bounds check: index must lie in 0..ItemCount()-1.
    return Resolve(FItems[size_t(index)].get(), FObjectMgr);
}

TPdfName *TPdfArray::FindName(const QString &name) const
{
    for (int i = 0; i < ItemCount(); ++i) {
        auto *n = dynamic_cast<TPdfName *>(Items(i));
        // Items resolves references first, so a reference to a name object also matches.
        if (n && n->Value() == name)
            return n;
    }
    return nullptr;
}

void TPdfArray::WriteValue(TPdfOutput &out)
{
    out += '[';
    for (auto &item : FItems) {
        item->WriteToStream(out);
        // Each item is followed by a space, so two numbers write "[1 2 ]" and an empty array
        // writes "[]".
        out += ' ';
    }
    out += ']';
}

TPdfDictionaryElement::TPdfDictionaryElement(const QString &key, TPdfObject *value, bool isInternal)
    : FKey(std::make_unique<TPdfName>(key)), FIsInternal(isInternal)
{
    // Checked before StoredForm, which would dereference the pointer.
    if (!value)
        throw EPdfInvalidValue("internal error. wrong object.");
    FValue = StoredForm(value);
}

int TPdfDictionary::IndexOf(const QString &key) const
{
    // Append keeps keys unique, so the first match is the only one.
    for (size_t i = 0; i < FElements.size(); ++i)
        if (FElements[i]->Key() == key)
            return int(i);
    return -1;
}

TPdfObject *TPdfDictionary::Append(const QString &key, TPdfObject *value, bool isInternal)
{
    const int held = IndexOf(key);
    // The stored pointer equals value only for a direct value handed in again, because an indirect
    // value is stored as a new reference.
    if (held >= 0 && value && FElements[size_t(held)]->Value() == value) {
        // The same object again: it only moves to the end.
        auto element = std::move(FElements[size_t(held)]);
        FElements.erase(FElements.begin() + held);
        FElements.push_back(std::move(element));
        return value;
    }
    // The element is built before the old one is removed, so a null value throws with the
    // dictionary unchanged. A replaced key moves to the end, which sets the writing order.
    auto element = std::make_unique<TPdfDictionaryElement>(key, value, isInternal);
    RemoveItem(key);
    FElements.push_back(std::move(element));
    // Answers the stored form, which for an indirect value is the new reference rather than value.
    return FElements.back()->Value();
}

TPdfObject *TPdfDictionary::AddItem(const QString &key, TPdfObject *value)
{
    return Append(key, value, false);
}

TPdfObject *TPdfDictionary::AddInternalItem(const QString &key, TPdfObject *value)
{
    return Append(key, value, true);
}

void TPdfDictionary::AddNameItem(const QString &key, const QString &name)
{
    AddItem(key, new TPdfName(name));
}

void TPdfDictionary::AddNumberItem(const QString &key, int32_t value)
{
    AddItem(key, new TPdfNumber(value));
}

void TPdfDictionary::AddRealItem(const QString &key, double value)
{
    AddItem(key, new TPdfReal(value));
}

void TPdfDictionary::AddTextItem(const QString &key, const QString &text)
{
    AddItem(key, new TPdfText(text));
}

void TPdfDictionary::RemoveItem(const QString &key)
{
    int i = IndexOf(key);
    if (i >= 0)
        FElements.erase(FElements.begin() + i);
}

TPdfObject *TPdfDictionary::ValueByName(const QString &key) const
{
    int i = IndexOf(key);
    // Null for an absent key, and also for a reference when the dictionary has no manager.
    return i < 0 ? nullptr : Resolve(FElements[size_t(i)]->Value(), FObjectMgr);
}

TPdfNumber *TPdfDictionary::PdfNumberByName(const QString &key) const
{
    // Each typed lookup is null when the key is absent or holds another type, so a TPdfReal stored
    // under a key is not found as a number.
    return dynamic_cast<TPdfNumber *>(ValueByName(key));
}

TPdfReal *TPdfDictionary::PdfRealByName(const QString &key) const
{
    return dynamic_cast<TPdfReal *>(ValueByName(key));
}

TPdfText *TPdfDictionary::PdfTextByName(const QString &key) const
{
    return dynamic_cast<TPdfText *>(ValueByName(key));
}

TPdfName *TPdfDictionary::PdfNameByName(const QString &key) const
{
    return dynamic_cast<TPdfName *>(ValueByName(key));
}

TPdfArray *TPdfDictionary::PdfArrayByName(const QString &key) const
{
    return dynamic_cast<TPdfArray *>(ValueByName(key));
}

TPdfDictionary *TPdfDictionary::PdfDictionaryByName(const QString &key) const
{
    return dynamic_cast<TPdfDictionary *>(ValueByName(key));
}

QString TPdfDictionary::TypeOf() const
{
    TPdfName *n = PdfNameByName(QStringLiteral("Type"));
    return n ? n->Value() : QString();
}

void TPdfDictionary::WriteValue(TPdfOutput &out)
{
    out += "<<\r\n";
    for (auto &e : FElements) {
        // Internal elements stay readable through ValueByName but never reach the file.
        if (e->IsInternal())
            continue;
        // The key is written by its value as a name, never as a reference.
        e->KeyName()->WriteValueToStream(out);
        out += ' ';
        e->Value()->WriteToStream(out);
        out += "\r\n";
    }
    out += ">>";
}

void TPdfBinary::WriteValue(TPdfOutput &out) { out += FStream; }

// ---- streams --------------------------------------------------------------


TPdfStream::TPdfStream(TPdfObjectMgr *mgr) : FAttributes(std::make_unique<TPdfDictionary>(mgr))
{
    // Added first so that "Length" is the first key, which WriteValue keeps by changing it in
    // place. The empty "Filter" array means a stream is written raw until a FlateDecode name is
    // added to it.
    FAttributes->AddItem(QStringLiteral("Length"), new TPdfNumber(0));
    FAttributes->AddItem(QStringLiteral("Filter"), new TPdfArray(mgr));
}

bool TPdfStream::IsDeflated() const
{
    TPdfArray *filter = FAttributes->PdfArrayByName(QStringLiteral("Filter"));
    return filter && filter->FindName(QStringLiteral("FlateDecode"));
}

void TPdfStream::SetPreparedOutput(TPdfOutput &&deflated)
{
    FPrepared = std::move(deflated);
    FHasPrepared = true;
}

void TPdfStream::WriteValue(TPdfOutput &out)
{
    TPdfOutput deflated;
    const TPdfOutput *bytes = &FStream;
    // A prepared buffer wins over the filter check, so it is written even if "Filter" changed
    // after it was made.
    if (FHasPrepared) {
        bytes = &FPrepared;
    } else if (IsDeflated()) {
        deflated = PdfDeflate(FStream);
        bytes = &deflated;
    }
    // Changed in place: "Length" stays the first key.
    if (TPdfNumber *length = FAttributes->PdfNumberByName(QStringLiteral("Length")))
        length->SetValue(int32_t(bytes->size()));
    else
        FAttributes->AddItem(QStringLiteral("Length"), new TPdfNumber(int32_t(bytes->size())));
    // Written after "Length" is updated, so the dictionary matches the bytes: a 1200-byte stream
    // deflated to 400 bytes writes Length 400.
    FAttributes->WriteToStream(out);
    out += "\r\nstream\r\n";
    out += *bytes;
    out += "\nendstream";
    // Prepared bytes are used for one write only; a second write deflates FStream again or writes
    // it raw.
    FPrepared = TPdfOutput();
    FHasPrepared = false;
}

// ---- object table ---------------------------------------------------------

std::string TPdfXrefEntry::AsString() const
{
    // Pads with leading zeros up to width and keeps wider numbers whole: 123 at width 10 gives
    // "0000000123".
    auto padded = [](long long value, size_t width) {
        char digits[24];
        auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        std::string text(digits, end);
        return std::string(width > text.size() ? width - text.size() : 0, '0') + text;
    };
    // An offset not yet set (-1) writes as zero.
    return padded(ByteOffset < 0 ? 0 : ByteOffset, 10) + ' ' + padded(GenerationNumber, 5) + ' '
           + EntryType;
}

TPdfXref::TPdfXref()
{
    TPdfXrefEntry root;
    root.EntryType = 'f';
    // Entry 0 is the free head with generation 65535, so added objects are numbered from 1.
    root.GenerationNumber = 65535;
    FEntries.push_back(std::move(root));
}

void TPdfXref::AddObject(TPdfObject *object)
{
    // Only direct objects are taken; an indirect object or a reference already has a number of its
    // own.
    if (!object || object->ObjectType() != TPdfObjectType::otDirectObject)
        throw EPdfInvalidOperation("AddObject --wrong object type.");
    TPdfXrefEntry entry;
    entry.Value.reset(object);
    FEntries.push_back(std::move(entry));
    // The number is the entry's index after push_back, so the first object added gets 1.
    object->SetObjectNumber(int32_t(FEntries.size() - 1));
}

TPdfObject *TPdfXref::GetObject(int32_t objectNumber) const
{
    // Numbers outside the table answer null, and so does 0, whose free entry holds no value.
    if (objectNumber < 0 || size_t(objectNumber) >= FEntries.size())
        return nullptr;
    return FEntries[size_t(objectNumber)].Value.get();
}

void TPdfXref::WriteToStream(TPdfOutput &out) const
{
    out += "xref\r\n0 ";
    // One subsection from 0 that covers every entry, the free head included.
    AppendPdfInt(out, (long long)FEntries.size());
    out += "\r\n";
    for (const auto &e : FEntries) {
        out += e.AsString();
        out += "\r\n";
    }
}

} // namespace qv
