/*
 * Reads and writes values stored as the text of child elements, and loads and saves whole XML
 * documents. Each ReadXml routine first resets its output to zero, false or empty, then finds the
 * child either by a case-insensitive scan or by the DOM's exact-name lookup, and parses the text,
 * so a failed read always leaves a defined value. WriteXmlText appends an element whose text has
 * the non-XML characters removed; the Int, Float and Bool writers only format their value before
 * calling it. LoadXmlDocument reads the file under a size cap and hands the bytes to
 * ParseXmlDocument. That function first counts attributes in one pass over the bytes, then builds
 * the DOM itself from a stream reader, enforcing the depth limit and dropping blank text between
 * child elements.
 */
#include "frame/hv_xmlstore.h"

#include <QStringDecoder>
#include <QXmlStreamReader>

#include <algorithm>
#include <optional>
#include <vector>

#include <cmath>
#include <limits>

#include "platform/qv_numtext.h"
#include "platform/qv_readfile.h"
#include "platform/qv_savefile.h"

namespace {

// A finite double beyond the largest float, such as 1e39, is refused rather than cast to infinity;
// value stays 0 on every failure.
bool ParseSingleValue(const QString &text, float &value)
{
    value = 0;
    double d = 0;
    if (!qv::TryParseDouble(text, d))
        return false;
    if (std::fabs(d) > std::numeric_limits<float>::max())
        return false;
    value = static_cast<float>(d);
    return true;
}

// This is the XML 1.0 character range. Controls below 0x20 other than tab, LF and CR are excluded,
// as are the surrogate block D800–DFFF and FFFE/FFFF.
bool IsXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
           || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

} // namespace

// Only direct children are scanned and the first match wins, so a later duplicate with a different
// case is ignored.
QDomElement FindChildElement(const QDomNode &node, const QString &name)
{
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.nodeName().compare(name, Qt::CaseInsensitive) == 0)
            return e;
    return {};
}

// byName selects the case-insensitive scan; otherwise QDomNode::firstChildElement matches the name
// exactly. text() joins all descendant text. When the text is blank and allowEmpty is false, the
// function returns false but value keeps the blank text it found.
bool ReadXmlText(const QDomNode &node, const QString &name, bool byName, bool allowEmpty,
                 QString &value)
{
    value.clear();
    if (!node.hasChildNodes())
        return false;
    QDomElement child = byName ? FindChildElement(node, name) : node.firstChildElement(name);
    if (child.isNull())
        return false;
    value = child.text();
    return allowEmpty || !value.trimmed().isEmpty();
}

// Blank text fails because allowEmpty is passed as false. Value is reset after a failed parse so
// it ends at 0 whatever TryParseInt left in it.
bool ReadXmlInt(const QDomNode &node, const QString &name, bool byName, int32_t &value)
{
    value = 0;
    QString text;
    if (!ReadXmlText(node, name, byName, false, text))
        return false;
    if (qv::TryParseInt(text, value))
        return true;
    value = 0;
    return false;
}

bool ReadXmlFloat(const QDomNode &node, const QString &name, bool byName, float &value)
{
    value = 0;
    QString text;
    if (!ReadXmlText(node, name, byName, false, text))
        return false;
    return ParseSingleValue(text, value);
}

// Any text other than exactly "1" reads as false but still succeeds: "true" and " 1" both give
// false with a true result.
bool ReadXmlBool(const QDomNode &node, const QString &name, bool byName, bool &value)
{
    value = false;
    QString text;
    if (!ReadXmlText(node, name, byName, false, text))
        return false;
    value = text == QLatin1String("1");
    return true;
}

// The default applies only when the element is missing or blank. A present "0" or "yes" returns
// true with value false.
bool ReadXmlBoolDef(const QDomNode &node, const QString &name, bool byName, bool def,
                    bool &value)
{
    if (ReadXmlBool(node, name, byName, value))
        return true;
    value = def;
    return false;
}

// Both bounds are inclusive. With [0, 4], a 4 is kept, while a 5 gives value 0 and false.
bool ReadXmlIntInRange(const QDomNode &node, const QString &name, bool byName, int32_t min,
                       int32_t max, int32_t &value)
{
    int32_t v = 0;
    value = 0;
    if (!ReadXmlInt(node, name, byName, v) || v < min || v > max)
        return false;
    value = v;
    return true;
}

// Unlike the other readers, this one always uses the exact-name lookup and accepts empty text,
// leaving the decision about blank text to ParseSingleValue.
bool ReadXmlFloatInRange(const QDomNode &node, const QString &name, float min, float max,
                         float &value)
{
    value = 0;
    QString text;
    float v = 0;
    if (!ReadXmlText(node, name, false, true, text) || !ParseSingleValue(text, v))
        return false;
    if (v < min || v > max)
        return false;
    value = v;
    return true;
}

// toUcs4 turns each surrogate pair into one code point, so characters above FFFF are tested and
// kept whole.
QString XmlSafeText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (char32_t c : text.toUcs4())
        if (IsXmlChar(c))
            out.append(QString::fromUcs4(&c, 1));
    return out;
}

// node may be the document itself, whose ownerDocument is null, so the document is taken directly
// in that case.
QDomElement WriteXmlText(QDomNode &node, const QString &name, const QString &text)
{
    QDomDocument doc = node.isDocument() ? node.toDocument() : node.ownerDocument();
    QDomElement e = doc.createElement(name);
    e.appendChild(doc.createTextNode(XmlSafeText(text)));
    node.appendChild(e);
    return e;
}

QDomElement WriteXmlInt(QDomNode &node, const QString &name, int64_t n)
{
    return WriteXmlText(node, name, QString::number(n));
}

// Starting at two decimals, each candidate text is parsed back and compared as a float with x cast
// to float. For example, x = 1.005f is about 1.00499999523: "1.00" reads back as 1.0f and is
// rejected, while "1.005" rounds to the same float and is returned. Only float precision is kept,
// never the extra digits of the double.
QString XmlFloatText(double x)
{
    if (!std::isfinite(x))
        return qv::FormatFixed(x, 2);
    const float stored = static_cast<float>(x);
    // Up to the decimals of the smallest single, so every value survives.
    for (int decimals = 2; decimals < 60; ++decimals) {
        QString text = qv::FormatFixed(x, decimals);
        double back = 0;
        if (qv::TryParseDouble(text, back) && static_cast<float>(back) == stored)
            return text;
    }
    return qv::FormatFixed(x, 60);
}

QDomElement WriteXmlFloat(QDomNode &node, const QString &name, double x)
{
    return WriteXmlText(node, name, XmlFloatText(x));
}

QDomElement WriteXmlBool(QDomNode &node, const QString &name, bool b)
{
    return WriteXmlText(node, name, b ? QStringLiteral("1") : QStringLiteral("0"));
}

// The processing instruction named "xml" serves as the XML declaration, and it must come before
// the root element.
QDomDocument NewXmlDocument(const QString &root)
{
    QDomDocument doc;
    doc.appendChild(doc.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"utf-8\"")));
    doc.appendChild(doc.createElement(root));
    return doc;
}

namespace {

// A text node with no characters counts as blank too, since all_of over an empty range is true.
bool IsBlankText(const QDomNode &n)
{
    if (!n.isText())
        return false;
    const QString t = n.nodeValue();
    return std::all_of(t.begin(), t.end(), [](QChar c) {
        return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
    });
}

// Blanks between child elements are layout, not content.
void DropLayoutBlanks(QDomNode &element)
{
    // The next sibling is taken before the removal because a removed node no longer links to its
    // siblings.
    for (QDomNode n = element.firstChild(); !n.isNull();) {
        QDomNode next = n.nextSibling();
        if (IsBlankText(n))
            element.removeChild(n);
        n = next;
    }
}

// Past the next Marker from P; the end when there is none.
qsizetype PastMarker(QByteArrayView b, qsizetype p, QByteArrayView marker)
{
    // When the marker is missing, the result is the end of the buffer, which ends the caller's
    // scan.
    const qsizetype at = b.indexOf(marker, p);
    return at < 0 ? b.size() : at + marker.size();
}

// Past the declaration "<!..." whose text starts at P: quoted literals,
// comments and processing instructions may hold ">", and so may the
// internal subset between "[" and "]".
qsizetype PastDeclaration(QByteArrayView b, qsizetype p)
{
    // Subsets do not nest: "[" turns subset mode on and "]" turns it off. An unterminated quote or
    // marker runs to the end of the buffer.
    bool subset = false;
    while (p < b.size()) {
        const char c = b[p];
        if (c == '"' || c == '\'') {
            const qsizetype close = b.indexOf(c, p + 1);
            p = close < 0 ? b.size() : close + 1;
        } else if (c == '<' && b.sliced(p).startsWith("<!--")) {
            p = PastMarker(b, p + 4, "-->");
        } else if (c == '<' && b.sliced(p).startsWith("<?")) {
            p = PastMarker(b, p + 2, "?>");
        } else {
            if (c == '[')
                subset = true;
            else if (c == ']')
                subset = false;
            else if (c == '>' && !subset)
                return p + 1;
            ++p;
        }
    }
    return p;
}

// The stream reader checks each attribute of a tag against every one before
// it: a tag of tens of thousands takes seconds. Our files use none, so a tag
// with more than a few is refused by a first pass over the bytes: each
// attribute has one "=" outside its quoted value.
bool AttributeCountsWithinLimit(QByteArrayView b)
{
    // Comments, CDATA, processing instructions and declarations are skipped, so any "=" inside
    // them is not counted. For <a x="1" y='p=q'>, the quoted "=" is ignored and the count is 2.
    // The 65th "=" in one tag fails the check.
    for (qsizetype p = 0; (p = b.indexOf('<', p)) >= 0;) {
        const QByteArrayView at = b.sliced(p);
        if (at.startsWith("<!--")) {
            p = PastMarker(b, p + 4, "-->");
        } else if (at.startsWith("<![CDATA[")) {
            p = PastMarker(b, p + 9, "]]>");
        } else if (at.startsWith("<?")) {
            p = PastMarker(b, p + 2, "?>");
        } else if (at.startsWith("<!")) {
            p = PastDeclaration(b, p + 2);
        } else {
            int attributes = 0;
            char quote = 0;
            for (++p; p < b.size(); ++p) {
                const char c = b[p];
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '=' && ++attributes > kMaxXmlAttributes) {
                    return false;
                } else if (c == '>') {
                    break;
                }
            }
        }
    }
    return true;
}

// The bytes as UTF-8 for the first pass: in UTF-16 or UTF-32 the markup
// characters are not single bytes.
QByteArray AsUtf8ForScan(const QByteArray &bytes)
{
    // encodingForData uses a byte-order mark, or otherwise the byte pattern of a leading "<".
    // Single-byte encodings and unknown data are scanned as they are.
    const std::optional<QStringConverter::Encoding> e = QStringConverter::encodingForData(bytes, u'<');
    if (!e || *e == QStringConverter::Utf8 || *e == QStringConverter::Latin1 || *e == QStringConverter::System)
        return bytes;
    QStringDecoder decode(*e);
    return QString(decode(bytes)).toUtf8();
}

} // namespace

bool XmlAttributesWithinLimit(const QByteArray &bytes) { return AttributeCountsWithinLimit(AsUtf8ForScan(bytes)); }

// doc is cleared first, and the tree is built in a local document that is handed over only on
// success, so every failure leaves doc empty. hasElements is a stack with one flag per open
// element, and its size is the current depth.
bool ParseXmlDocument(const QByteArray &bytes, QDomDocument &doc)
{
    doc.clear();
    if (!XmlAttributesWithinLimit(bytes))
        return false;
    QDomDocument built;
    QXmlStreamReader r(bytes);
    r.setNamespaceProcessing(false);
    QDomNode parent;
    std::vector<bool> hasElements;   // per open element
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement: {
            // With 32 elements open, one more start tag fails the whole parse.
            if (hasElements.size() >= static_cast<size_t>(kMaxXmlDepth))
                return false;
            if (!hasElements.empty())
                hasElements.back() = true;
            // The first element brings the document to life: only then may
            // a handle to it be taken.
            QDomElement e = built.createElement(r.qualifiedName().toString());
            for (const QXmlStreamAttribute &a : r.attributes())
                e.setAttribute(a.qualifiedName().toString(), a.value().toString());
            // parent now refers to the new element. The first element is appended to the document
            // node itself.
            parent = (hasElements.empty() ? QDomNode(built) : parent).appendChild(e);
            hasElements.push_back(false);
            break;
        }
        case QXmlStreamReader::EndElement:
            // Blanks are dropped only from an element that received a child element, so <a>  </a>
            // keeps its blanks while the layout between <b> children is removed.
            if (hasElements.back())
                DropLayoutBlanks(parent);
            hasElements.pop_back();
            parent = parent.parentNode();
            break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference: {
            if (hasElements.empty())
                break;   // blanks around the root
            // Pieces of one text (entities, CDATA) make one text node.
            QDomNode last = parent.lastChild();
            if (last.isText())
                last.toText().appendData(r.text().toString());
            else
                parent.appendChild(built.createTextNode(r.text().toString()));
            break;
        }
        default:
            break;   // declaration, comments, processing instructions, DTD
        }
    }
    // A malformed or truncated document is reported only here, after the loop, and doc stays
    // cleared.
    if (r.hasError())
        return false;
    doc = built;
    return true;
}

// doc is cleared before the read so a missing or oversized file also leaves it empty.
bool LoadXmlDocument(const QString &fileName, QDomDocument &doc)
{
    doc.clear();
    QByteArray bytes;
    if (!qv::ReadRegularFile(fileName, kMaxXmlFileSize, bytes))
        return false;
    return ParseXmlDocument(bytes, doc);
}

// An element with no children, or with blank text only, gives false; any child element gives true.
bool HasXmlContent(const QDomNode &node)
{
    for (QDomNode n = node.firstChild(); !n.isNull(); n = n.nextSibling())
        if (!IsBlankText(n))
            return true;
    return false;
}

// The document is serialised with an indent of two spaces.
bool SaveXmlDocument(const QDomDocument &doc, const QString &fileName)
{
    return qv::SaveBytesComplete(fileName, doc.toByteArray(2));
}
