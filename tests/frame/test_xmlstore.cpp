/*
 * Tests the XML settings store. It covers finding child elements by name, the parse rules for
 * text, bool, int and float values and their ranged forms, and the float text written so that a
 * float reads back exactly. It also covers saving and loading files, and the parser's handling of
 * blank text, nesting depth and attribute counts. Failed int and float reads set their output to
 * 0; the Def form stores its default instead.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "frame/hv_xmlstore.h"

namespace {

// Returns the document even when parsing fails, recording the failure as a test error rather than
// stopping the test.
QDomDocument Parse(const char *xml)
{
    QDomDocument doc;
    EXPECT_TRUE(doc.setContent(QByteArray(xml)));
    return doc;
}

} // namespace

TEST(XmlValues, LookupIgnoresCaseOnlyByName)
{
    QDomDocument doc = Parse("<R><ConveyorLen>12.50</ConveyorLen><N>7</N></R>");
    QDomElement root = doc.documentElement();
    float f = -1;
    // The third argument chooses case-insensitive lookup. With it, "conveyorlen" finds
    // ConveyorLen; without it, the read fails and sets f to 0.
    EXPECT_TRUE(ReadXmlFloat(root, "conveyorlen", true, f));
    EXPECT_FLOAT_EQ(f, 12.5f);
    EXPECT_FALSE(ReadXmlFloat(root, "conveyorlen", false, f));
    EXPECT_EQ(f, 0.0f);
    int32_t n = -1;
    EXPECT_TRUE(ReadXmlInt(root, "N", false, n));
    EXPECT_EQ(n, 7);
    EXPECT_TRUE(FindChildElement(root, "missing").isNull());
}

TEST(XmlValues, ReadRules)
{
    QDomDocument doc = Parse("<R><T>  </T><B1>1</B1><BT>true</BT><BE></BE>"
                             "<I>1e3</I><F>1,5</F><Big>1e300</Big><R5>5</R5></R>");
    QDomElement root = doc.documentElement();
    QString s;
    // The fourth argument allows a blank value; without it, a text of spaces counts as missing.
    EXPECT_FALSE(ReadXmlText(root, "T", true, false, s));
    EXPECT_TRUE(ReadXmlText(root, "T", true, true, s));
    EXPECT_TRUE(s.trimmed().isEmpty());
    bool b = false;
    EXPECT_TRUE(ReadXmlBool(root, "B1", true, b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(ReadXmlBool(root, "BT", true, b));
    EXPECT_FALSE(b);   // only "1" is true
    // An empty element makes the Def form return false and store its default, true here, in b.
    EXPECT_FALSE(ReadXmlBoolDef(root, "BE", true, true, b));
    EXPECT_TRUE(b);
    int32_t n = -1;
    // Exponent notation is not an integer, a comma is not a decimal point, and 1e300 overflows a
    // float. Each of these failed reads leaves 0.
    EXPECT_FALSE(ReadXmlInt(root, "I", true, n));
    EXPECT_EQ(n, 0);
    float f = -1;
    EXPECT_FALSE(ReadXmlFloat(root, "F", true, f));
    EXPECT_FALSE(ReadXmlFloat(root, "Big", true, f));
    EXPECT_EQ(f, 0.0f);
    // Range bounds are inclusive: 5 lies in 1..5 but not in 1..4.
    EXPECT_TRUE(ReadXmlIntInRange(root, "R5", true, 1, 5, n));
    EXPECT_FALSE(ReadXmlIntInRange(root, "R5", true, 1, 4, n));
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(ReadXmlFloatInRange(root, "R5", 0, 5, f));
    EXPECT_FALSE(ReadXmlFloatInRange(root, "r5", 0, 5, f));   // exact name only
}

TEST(XmlValues, FloatTextKeepsTheStoredValue)
{
    struct Case { double x; const char *text; };
    // The text has at least two decimals, and more only when the float needs them. So 0.1f becomes
    // "0.10" although its double holds more digits, while 0.004f needs "0.004".
    const Case cases[] = {{12.5, "12.50"}, {0, "0.00"}, {0.004f, "0.004"}, {0.1f, "0.10"},
                          {-3.14159f, "-3.14159"}, {1370, "1370.00"}, {0.125f, "0.125"}};
    for (const Case &c : cases) {
        QString text = XmlFloatText(c.x);
        EXPECT_EQ(text, c.text) << c.x;
        QDomDocument doc = NewXmlDocument("R");
        QDomElement root = doc.documentElement();
        WriteXmlFloat(root, "V", c.x);
        float back = -1;
        ASSERT_TRUE(ReadXmlFloat(root, "V", true, back));
        // Reading back must give exactly the float that was written, not merely a close one.
        EXPECT_EQ(back, static_cast<float>(c.x));
    }
}

TEST(XmlValues, WriteAndSaveRoundTrip)
{
    QTemporaryDir dir;
    QDomDocument doc = NewXmlDocument("Root");
    QDomElement root = doc.documentElement();
    // The name mixes non-ASCII text, a control character and an ampersand, which must be escaped
    // on save and restored on load.
    WriteXmlText(root, "Name", QString::fromUtf8("炉子\x01 A&B"));
    WriteXmlInt(root, "N", -42);
    WriteXmlBool(root, "On", true);
    QString path = dir.filePath("a.xml");
    ASSERT_TRUE(SaveXmlDocument(doc, path));
    QDomDocument back;
    ASSERT_TRUE(LoadXmlDocument(path, back));
    QDomElement r = back.documentElement();
    QString s;
    // Names are read case-insensitively here, so "name" and "ON" find Name and On.
    ASSERT_TRUE(ReadXmlText(r, "name", true, false, s));
    EXPECT_EQ(s, QString::fromUtf8("炉子 A&B"));   // the control character is dropped
    int32_t n = 0;
    EXPECT_TRUE(ReadXmlInt(r, "N", true, n));
    EXPECT_EQ(n, -42);
    bool b = false;
    EXPECT_TRUE(ReadXmlBool(r, "ON", true, b));
    EXPECT_TRUE(b);
    // Loading a file that does not exist returns false.
    EXPECT_FALSE(LoadXmlDocument(dir.filePath("missing.xml"), back));
}

// The tree keeps a text of blanks where it is an element's whole content and
// drops the blanks that only lay out child elements; a group holding only
// blanks has no content.
TEST(XmlDocument, BlankTextsKeptWhereTheyAreTheValue)
{
    QDomDocument doc;
    ASSERT_TRUE(ParseXmlDocument("<?xml version=\"1.0\"?>\n<R>\n  <Name>  </Name>\n  <Tab>\t</Tab>\n"
                                 "  <Mixed>a &amp; <![CDATA[b]]> </Mixed>\n  <Group>\n  </Group>\n"
                                 "  <Empty/>\n</R>\n",
                                 doc));
    const QDomElement root = doc.documentElement();
    // The newline and indent before Name are dropped, so the root's first child is that element
    // itself.
    EXPECT_TRUE(root.firstChild().isElement());
    QString s;
    EXPECT_TRUE(ReadXmlText(root, "name", true, true, s));
    EXPECT_EQ(s, "  ");
    EXPECT_FALSE(ReadXmlText(root, "name", true, false, s));   // blank is still empty for values
    EXPECT_TRUE(ReadXmlText(root, "Tab", false, true, s));
    EXPECT_EQ(s, "\t");
    EXPECT_TRUE(ReadXmlText(root, "Mixed", false, true, s));
    // The entity and the CDATA section join the surrounding text into one value.
    EXPECT_EQ(s, "a & b ");
    // Group holds only layout blanks and Empty has no children, so of these four only Mixed has
    // content.
    EXPECT_FALSE(HasXmlContent(FindChildElement(root, "Group")));
    EXPECT_FALSE(HasXmlContent(FindChildElement(root, "Name")));
    EXPECT_TRUE(HasXmlContent(FindChildElement(root, "Mixed")));
    EXPECT_FALSE(HasXmlContent(FindChildElement(root, "Empty")));
}

// Nesting beyond the limit is refused before the tree is built; at the limit
// it reads. So is anything not well-formed.
TEST(XmlDocument, DepthLimitAndMalformedInput)
{
    // Builds depth nested a elements around a single text character.
    auto nested = [](int depth) {
        QByteArray xml;
        for (int i = 0; i < depth; ++i)
            xml += "<a>";
        xml += "x";
        for (int i = 0; i < depth; ++i)
            xml += "</a>";
        return xml;
    };
    QDomDocument doc;
    EXPECT_TRUE(ParseXmlDocument(nested(kMaxXmlDepth), doc));
    EXPECT_FALSE(ParseXmlDocument(nested(kMaxXmlDepth + 1), doc));
    // A refused parse leaves the output document null rather than holding the previous result.
    EXPECT_TRUE(doc.isNull());
    EXPECT_FALSE(ParseXmlDocument(nested(30000), doc));
    // Empty input, an unclosed tag, mismatched tags, two roots, bare text and an undefined entity
    // must all fail.
    for (const char *bad : {"", "<a>", "<a></b>", "<a/><b/>", "text", "<a>&undefined;</a>"})
        EXPECT_FALSE(ParseXmlDocument(bad, doc)) << bad;
}

// A tag with too many attributes is refused before the XML reader spends
// time on it; "=" and ">" in comments, CDATA, quoted values, the document
// type and text are no attributes, and UTF-16 is counted by its characters.
TEST(XmlDocument, AttributeLimit)
{
    // Builds one empty tag carrying the given number of attributes, each set to value.
    auto tag = [](int attributes, const QByteArray &value = "1") {
        QByteArray xml = "<a";
        for (int i = 0; i < attributes; ++i)
            xml += " k" + QByteArray::number(i) + "=\"" + value + '"';
        return xml + "/>";
    };
    // Twice the limit in '=' characters, enough to go over the limit if a count took each one for
    // an attribute.
    const QByteArray manyEquals = QByteArray(2 * kMaxXmlAttributes, '=');
    QDomDocument doc;
    EXPECT_TRUE(ParseXmlDocument(tag(kMaxXmlAttributes), doc));
    EXPECT_EQ(doc.documentElement().attributes().size(), kMaxXmlAttributes);
    EXPECT_FALSE(ParseXmlDocument(tag(kMaxXmlAttributes + 1), doc));
    EXPECT_TRUE(doc.isNull());
    EXPECT_FALSE(ParseXmlDocument(tag(50000), doc));
    // Each input hides '=' and '>' in places that are not attributes. These are attribute values,
    // a comment, a processing instruction, CDATA, text, and an entity value and a comment inside
    // the document type. So each input must still read.
    const QByteArray quietly[] = {
        tag(kMaxXmlAttributes, "a=b>c" + manyEquals.left(8)),
        "<!-- <b " + manyEquals + "> ' --><r>" + manyEquals + "<![CDATA[<c " + manyEquals + ">]]></r>",
        "<?xml version=\"1.0\"?><?pi " + manyEquals + "?><!DOCTYPE r [<!ENTITY e \"> " + manyEquals +
            "\"><!-- ] > --><?p > ?>]><r>&e;</r>",
    };
    for (const QByteArray &xml : quietly)
        EXPECT_TRUE(ParseXmlDocument(xml, doc)) << xml.toStdString();
    // After a declaration the tags count again.
    EXPECT_FALSE(ParseXmlDocument("<!DOCTYPE a [<!ENTITY e \">\">]>" + tag(kMaxXmlAttributes + 1), doc));
    const QString wide = QString::fromUtf8(tag(kMaxXmlAttributes + 1));
    // "\xFF\xFE" is the UTF-16 little-endian byte-order mark, and the tag's UTF-16 code units
    // follow in the host's byte order. Over the limit, the tag must still be refused.
    QByteArray utf16("\xFF\xFE", 2);
    utf16 += QByteArray(reinterpret_cast<const char *>(wide.utf16()), wide.size() * 2);
    EXPECT_FALSE(ParseXmlDocument(utf16, doc));
    // With only the mark kept, a three-attribute tag must read.
    utf16.truncate(2);
    const QString fits = QString::fromUtf8(tag(3));
    utf16 += QByteArray(reinterpret_cast<const char *>(fits.utf16()), fits.size() * 2);
    EXPECT_TRUE(ParseXmlDocument(utf16, doc));
}
