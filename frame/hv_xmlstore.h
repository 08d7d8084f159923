#pragma once
// XML value routines shared by the process and oven-preset files: every value
// is a child element whose text is the value. Element names are matched
// without regard to letter case (ByName) or exactly (the DOM's own lookup).
#include <QDomDocument>
#include <QDomElement>
#include <QByteArray>
#include <QString>

#include <cstdint>

// The first child element of Node whose name equals Name, letter case ignored;
// a null element when there is none.
QDomElement FindChildElement(const QDomNode &node, const QString &name);

// Value := the child's text (untrimmed). True when the child was found and
// either AllowEmpty is set or the trimmed text is not empty.
bool ReadXmlText(const QDomNode &node, const QString &name, bool byName, bool allowEmpty,
                 QString &value);
// Value := 0 unless the child holds a whole integer.
bool ReadXmlInt(const QDomNode &node, const QString &name, bool byName, int32_t &value);
// Value := 0 unless the child holds a real that a single can hold.
bool ReadXmlFloat(const QDomNode &node, const QString &name, bool byName, float &value);
// True when the element exists with non-empty text; Value := (text is "1").
bool ReadXmlBool(const QDomNode &node, const QString &name, bool byName, bool &value);
// ReadXmlBool; when that fails (answering false), Value := Def.
bool ReadXmlBoolDef(const QDomNode &node, const QString &name, bool byName, bool def,
                    bool &value);
// Value := 0 unless the integer lies in [Min, Max].
bool ReadXmlIntInRange(const QDomNode &node, const QString &name, bool byName, int32_t min,
                       int32_t max, int32_t &value);
// Exact-name lookup; Value := 0 unless the real lies in [Min, Max].
bool ReadXmlFloatInRange(const QDomNode &node, const QString &name, float min, float max,
                         float &value);

// Append an element Name holding Text to Node (characters XML 1.0 cannot
// hold are dropped). Returns the new element.
QDomElement WriteXmlText(QDomNode &node, const QString &name, const QString &text);
QDomElement WriteXmlInt(QDomNode &node, const QString &name, int64_t n);
// Two decimals, or more where two would change the stored single value.
QDomElement WriteXmlFloat(QDomNode &node, const QString &name, double x);
QDomElement WriteXmlBool(QDomNode &node, const QString &name, bool b);

// The text WriteXmlFloat writes.
QString XmlFloatText(double x);
// Text without the characters XML 1.0 does not allow.
QString XmlSafeText(const QString &text);

// A new document with the XML declaration and the root element Root.
QDomDocument NewXmlDocument(const QString &root);
// Our files nest fewer than ten levels; a deeper document is refused before
// any of it is built.
constexpr int kMaxXmlDepth = 32;
// Our files hold no attributes; a tag with more than this is refused before
// parsing (the XML reader's cost grows with their square).
constexpr int kMaxXmlAttributes = 64;
// False when a tag of Bytes has more than kMaxXmlAttributes attributes; one
// linear pass, for readers that stream a file themselves.
bool XmlAttributesWithinLimit(const QByteArray &bytes);
// Builds the tree of well-formed XML no deeper than kMaxXmlDepth and with
// no tag of more than kMaxXmlAttributes attributes. A text of
// blanks only is kept where it is an element's whole content; blanks between
// elements are dropped. False (DOC empty) for anything else.
bool ParseXmlDocument(const QByteArray &bytes, QDomDocument &doc);
// A value file larger than this is not one of ours.
inline constexpr qint64 kMaxXmlFileSize = 64 * 1024 * 1024;
// Parse a whole file; false when it is missing, not a regular file, too
// large or refused above.
bool LoadXmlDocument(const QString &fileName, QDomDocument &doc);
// True when Node has a child other than a text of blanks only.
bool HasXmlContent(const QDomNode &node);
// Write through a temporary file renamed over the old one when complete.
bool SaveXmlDocument(const QDomDocument &doc, const QString &fileName);
