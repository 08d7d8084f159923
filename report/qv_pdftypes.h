#pragma once
// The value objects of a PDF file and their text form: numbers, names,
// strings, arrays, dictionaries, streams, references, and the object table
// that gives indirect objects their numbers. Objects write themselves into a
// byte buffer; the document (qv_pdfdoc.h) decides where.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv {

// Every failure of the PDF engine is one of these, with a fixed English text.
class EPdfError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
class EPdfInvalidOperation : public EPdfError {
public:
    using EPdfError::EPdfError;
};
class EPdfInvalidValue : public EPdfError {
public:
    using EPdfError::EPdfError;
};
class EPdfInvalidImageFormat : public EPdfError {
public:
    using EPdfError::EPdfError;
};
class EClassNotFound : public EPdfError {
public:
    using EPdfError::EPdfError;
};
class EPdfWriteError : public EPdfError {
public:
    using EPdfError::EPdfError;
};

// The bytes of a file or of a stream while it is built.
using TPdfOutput = std::string;

enum class TPdfObjectType { otDirectObject, otIndirectObject, otVirtualObject };

class TPdfObjectMgr;

class TPdfObject {
public:
    virtual ~TPdfObject() = default;
    TPdfObjectType ObjectType() const { return FObjectType; }
    int32_t ObjectNumber() const { return FObjectNumber; }
    int32_t GenerationNumber() const { return FGenerationNumber; }
    // n > 0 makes the object indirect, anything else direct.
    void SetObjectNumber(int32_t n);
    // Where the object is used: its value, or "n 0 R" when it is indirect.
    void WriteToStream(TPdfOutput &out);
    void WriteValueToStream(TPdfOutput &out) { WriteValue(out); }
    // "n 0 obj" ... "endobj": only for indirect objects, through the table.
    void WriteDefinition(TPdfOutput &out);

protected:
    virtual void WriteValue(TPdfOutput &) {}
    TPdfObjectType FObjectType = TPdfObjectType::otDirectObject;
    int32_t FObjectNumber = -1;
    int32_t FGenerationNumber = 0;
};

class TPdfNull : public TPdfObject {
protected:
    void WriteValue(TPdfOutput &out) override;
};

class TPdfBoolean : public TPdfObject {
public:
    explicit TPdfBoolean(bool value = false) : FValue(value) {}
    bool Value() const { return FValue; }
    void SetValue(bool v) { FValue = v; }

protected:
    void WriteValue(TPdfOutput &out) override;

private:
    bool FValue;
};

class TPdfNumber : public TPdfObject {
public:
    explicit TPdfNumber(int32_t value = 0) : FValue(value) {}
    int32_t Value() const { return FValue; }
    void SetValue(int32_t v) { FValue = v; }

protected:
    void WriteValue(TPdfOutput &out) override;

private:
    int32_t FValue;
};

class TPdfReal : public TPdfObject {
public:
    explicit TPdfReal(double value = 0) : FValue(value) {}
    double Value() const { return FValue; }
    void SetValue(double v) { FValue = v; }

protected:
    void WriteValue(TPdfOutput &out) override;

private:
    double FValue;
};

class TPdfText : public TPdfObject {
public:
    explicit TPdfText(const QString &value = {}) : FValue(value) {}
    const QString &Value() const { return FValue; }
    void SetValue(const QString &v) { FValue = v; }

protected:
    void WriteValue(TPdfOutput &out) override;

private:
    QString FValue;
};

class TPdfName : public TPdfObject {
public:
    explicit TPdfName(const QString &value = {}) : FValue(value) {}
    const QString &Value() const { return FValue; }
    void SetValue(const QString &v) { FValue = v; }

protected:
    void WriteValue(TPdfOutput &out) override;

private:
    QString FValue;
};

// A reference to an indirect object of the table.
class TPdfVirtualObject : public TPdfObject {
public:
    // Fails: a reference must be made with CreateVirtual.
    TPdfVirtualObject();
    static std::unique_ptr<TPdfVirtualObject> CreateVirtual(int32_t objectNumber);

protected:
    void WriteValue(TPdfOutput &out) override;

private:
    struct Tag {};
    TPdfVirtualObject(Tag, int32_t objectNumber);
};

class TPdfDictionary;

class TPdfArray : public TPdfObject {
public:
    explicit TPdfArray(TPdfObjectMgr *mgr = nullptr) : FObjectMgr(mgr) {}
    // Takes a direct object (or a reference) over; an indirect object is
    // stored as a reference and stays owned by the table. Answers the stored item.
    TPdfObject *AddItem(TPdfObject *item);
    TPdfObject *AddItem(std::unique_ptr<TPdfObject> item) { return AddItem(item.release()); }
    int ItemCount() const { return int(FItems.size()); }
    // Items resolved through the table when they are references.
    TPdfObject *Items(int index) const;
    TPdfName *FindName(const QString &name) const;
    TPdfObjectMgr *ObjectMgr() const { return FObjectMgr; }

protected:
    void WriteValue(TPdfOutput &out) override;

private:
    TPdfObjectMgr *FObjectMgr;
    std::vector<std::unique_ptr<TPdfObject>> FItems;
};

class TPdfDictionaryElement {
public:
    // Fails when no value is given.
    TPdfDictionaryElement(const QString &key, TPdfObject *value, bool isInternal = false);
    const QString &Key() const { return FKey->Value(); }
    TPdfName *KeyName() const { return FKey.get(); }
    TPdfObject *Value() const { return FValue.get(); }
    bool IsInternal() const { return FIsInternal; }

private:
    std::unique_ptr<TPdfName> FKey;
    std::unique_ptr<TPdfObject> FValue;
    bool FIsInternal;
};

class TPdfDictionary : public TPdfObject {
public:
    explicit TPdfDictionary(TPdfObjectMgr *mgr = nullptr) : FObjectMgr(mgr) {}
    // Replaces an element of the same key; the key moves to the end.
    // Ownership as for TPdfArray::AddItem. Answers the stored value.
    TPdfObject *AddItem(const QString &key, TPdfObject *value);
    TPdfObject *AddItem(const QString &key, std::unique_ptr<TPdfObject> value)
    {
        return AddItem(key, value.release());
    }
    // Kept but never written (the fonts' width tables).
    TPdfObject *AddInternalItem(const QString &key, TPdfObject *value);
    void AddNameItem(const QString &key, const QString &name);
    void AddNumberItem(const QString &key, int32_t value);
    void AddRealItem(const QString &key, double value);
    void AddTextItem(const QString &key, const QString &text);
    void RemoveItem(const QString &key);

    TPdfObject *ValueByName(const QString &key) const;
    TPdfNumber *PdfNumberByName(const QString &key) const;
    TPdfReal *PdfRealByName(const QString &key) const;
    TPdfText *PdfTextByName(const QString &key) const;
    TPdfName *PdfNameByName(const QString &key) const;
    TPdfArray *PdfArrayByName(const QString &key) const;
    TPdfDictionary *PdfDictionaryByName(const QString &key) const;
    // The value of "Type" ("" when absent).
    QString TypeOf() const;

    int ItemCount() const { return int(FElements.size()); }
    const TPdfDictionaryElement &Items(int index) const { return *FElements[size_t(index)]; }
    TPdfObjectMgr *ObjectMgr() const { return FObjectMgr; }

protected:
    void WriteValue(TPdfOutput &out) override;

private:
    TPdfObject *Append(const QString &key, TPdfObject *value, bool isInternal);
    int IndexOf(const QString &key) const;
    TPdfObjectMgr *FObjectMgr;
    std::vector<std::unique_ptr<TPdfDictionaryElement>> FElements;
};

// Bytes written as they are (the lookup string of a palette).
class TPdfBinary : public TPdfObject {
public:
    TPdfOutput &Stream() { return FStream; }

protected:
    void WriteValue(TPdfOutput &out) override;

private:
    TPdfOutput FStream;
};

class TPdfStream : public TPdfObject {
public:
    explicit TPdfStream(TPdfObjectMgr *mgr = nullptr);
    TPdfDictionary &Attributes() { return *FAttributes; }
    TPdfOutput &Stream() { return FStream; }
    bool IsDeflated() const;
    // The deflated bytes, made ahead of writing (the document compresses all
    // streams at once); writing then uses them.
    void SetPreparedOutput(TPdfOutput &&deflated);
    const TPdfOutput *PreparedOutput() const { return FHasPrepared ? &FPrepared : nullptr; }

protected:
    void WriteValue(TPdfOutput &out) override;

private:
    std::unique_ptr<TPdfDictionary> FAttributes;
    TPdfOutput FStream;
    TPdfOutput FPrepared;
    bool FHasPrepared = false;
};

class TPdfXObject : public TPdfStream {
public:
    using TPdfStream::TPdfStream;
};

class TPdfImage : public TPdfXObject {
public:
    using TPdfXObject::TPdfXObject;
};

// Adds objects to a table and finds them by number.
class TPdfObjectMgr {
public:
    virtual ~TPdfObjectMgr() = default;
    virtual void AddObject(TPdfObject *object) = 0;
    virtual TPdfObject *GetObject(int32_t objectNumber) const = 0;
};

struct TPdfXrefEntry {
    char EntryType = 'n';          // 'n' in use, 'f' free
    int32_t ByteOffset = -1;
    int32_t GenerationNumber = 0;
    std::unique_ptr<TPdfObject> Value;
    // "0000000123 00000 n": 18 characters.
    std::string AsString() const;
};

class TPdfXref : public TPdfObjectMgr {
public:
    TPdfXref();
    // Takes a direct object over and numbers it 1, 2, 3 ... in the order of adding.
    void AddObject(TPdfObject *object) override;
    TPdfObject *GetObject(int32_t objectNumber) const override;
    int ItemCount() const { return int(FEntries.size()); }
    TPdfXrefEntry &Items(int index) { return FEntries[size_t(index)]; }
    void WriteToStream(TPdfOutput &out) const;

private:
    std::vector<TPdfXrefEntry> FEntries;
};

// Base of the classes that own one dictionary (catalogue, information, fonts, outlines).
class TPdfDictionaryWrapper {
public:
    virtual ~TPdfDictionaryWrapper() = default;
    virtual void SetData(TPdfDictionary *data) { FData = data; }
    TPdfDictionary *Data() const { return FData; }

protected:
    TPdfDictionary *FData = nullptr;   // owned by the object table
};

// Text and numbers as they go into a file.
int32_t PdfTextLocale();
void SetPdfTextLocale(int32_t lcid);   // 2052 until set
// Code page of a locale: 936, 950, 1252, or 0 for the engine's own mapping.
int PdfCodePageOf(int32_t lcid);
char UnicodeToWinAnsi(char16_t unit, char replacement);
// UTF-8 program text to the 8-bit text of the conversion locale.
QByteArray ConvertPdfText(const QString &text, char replacement = '?');
QByteArray ConvertPdfText(const QString &text, int codePage, char replacement);
// Backslash escapes of an already converted text (without the parentheses).
QByteArray EscapePdfBytes(const QByteArray &bytes);
QByteArray EscapePdfText(const QString &text);
QByteArray EscapePdfName(const QString &name);
QByteArray FormatPdfReal(double value);
void AppendPdfReal(TPdfOutput &out, double value);
void AppendPdfInt(TPdfOutput &out, long long value);
inline void Append(TPdfOutput &out, const QByteArray &bytes) { out.append(bytes.constData(), size_t(bytes.size())); }
// "D:yyyymmddhhnnss", the local time now (the replaceable clock).
QString PdfDateNow();
int CountBlanks(const QString &text);

} // namespace qv
