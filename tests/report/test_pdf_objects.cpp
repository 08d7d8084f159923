// Value objects, their text form, the object table and the text routines.
#include "report/qv_pdfdeflate.h"
#include "report/qv_pdfregistry.h"
#include "report/qv_pdftypes.h"

#include <gtest/gtest.h>

#include <zlib.h>
#include "test_util.h"

using namespace qv;

using testutil::MessageOf;

namespace {

// Writes one object's text form into a fresh buffer and returns it.
std::string Written(TPdfObject &o)
{
    TPdfOutput out;
    o.WriteToStream(out);
    return out;
}


TEST(PdfObjects, ValuesWriteTheirTextForm)
{
    TPdfNull null;
    TPdfBoolean yes(true), no(false);
    TPdfNumber negative(-42);
    TPdfReal real(1.236);
    TPdfName name("A b/c");
    // Parentheses and the backslash get a backslash before them; CR and LF become \r and \n.
    TPdfText text("a(b)\\c\r\n");
    EXPECT_EQ(Written(null), "null");
    EXPECT_EQ(Written(yes), "true");
    EXPECT_EQ(Written(no), "false");
    EXPECT_EQ(Written(negative), "-42");
    EXPECT_EQ(Written(real), "1.24");
    // In a name the blank and the slash become # and two hex digits.
    EXPECT_EQ(Written(name), "/A#20b#2Fc");
    EXPECT_EQ(Written(text), "(a\\(b\\)\\\\c\\r\\n)");
}

TEST(PdfObjects, RealsRoundToHundredths)
{
    // The cases fit adding half a hundredth and cutting toward zero: -1.236 × 100 = -123.6, plus
    // 0.5 is -123.1, giving -1.23; -0.006 gives -0.1, so 0 with no sign. Trailing zeros and a bare
    // point are dropped, as 100 and 0.5 show.
    const std::pair<double, const char *> cases[] = {
        {1.236, "1.24"}, {-1.236, "-1.23"}, {100, "100"}, {0.5, "0.5"}, {-0.004, "0"},
        {-0.006, "0"},   {3.14159, "3.14"}, {12, "12"},   {841.995, "842"}, {0.1 + 0.2, "0.3"}};
    for (auto [value, text] : cases)
        EXPECT_EQ(FormatPdfReal(value).toStdString(), text) << value;
}

TEST(PdfObjects, ArraysWriteABlankAfterEveryItem)
{
    TPdfArray empty;
    // An empty array has no blank; every item, the last too, is followed by one.
    EXPECT_EQ(Written(empty), "[]");
    TPdfArray filter;
    filter.AddItem(new TPdfName("FlateDecode"));
    EXPECT_EQ(Written(filter), "[/FlateDecode ]");
    TPdfArray box;
    for (int v : {0, 0, 842, 596})
        box.AddItem(new TPdfNumber(v));
    EXPECT_EQ(Written(box), "[0 0 842 596 ]");
}

TEST(PdfObjects, DictionaryKeepsTheOrderOfLastSettingAndHidesInternals)
{
    TPdfDictionary d;
    d.AddNameItem("Type", "Font");
    d.AddNumberItem("Count", 1);
    // Internal items can be looked up but are not written.
    d.AddInternalItem("Widths", new TPdfArray);
    // Setting a key again moves it to the end: Type now follows Count.
    d.AddNameItem("Type", "Page");
    EXPECT_EQ(Written(d), "<<\r\n/Count 1\r\n/Type /Page\r\n>>");
    EXPECT_EQ(d.TypeOf(), "Page");
    d.AddItem("Count", d.ValueByName("Count"));   // the same object again
    EXPECT_EQ(Written(d), "<<\r\n/Type /Page\r\n/Count 1\r\n>>");
    // A removed key is gone, while the internal item is still found.
    d.RemoveItem("Count");
    EXPECT_EQ(d.ValueByName("Count"), nullptr);
    EXPECT_NE(d.ValueByName("Widths"), nullptr);
}

TEST(PdfObjects, IndirectObjectsAreReferencedAndDefinedThroughTheTable)
{
    TPdfXref xref;
    // The dictionary is given the table so that registered objects it holds are written as
    // references.
    auto *page = new TPdfDictionary(&xref);
    xref.AddObject(page);
    auto *other = new TPdfNumber(7);
    xref.AddObject(other);
    // Numbers are given in the order objects are added, starting from 1; entry 0 of the table is
    // the free head entry.
    EXPECT_EQ(page->ObjectNumber(), 1);
    EXPECT_EQ(other->ObjectNumber(), 2);

    TPdfDictionary holder(&xref);
    holder.AddItem("P", page);
    EXPECT_EQ(Written(holder), "<<\r\n/P 1 0 R\r\n>>");
    EXPECT_EQ(holder.ValueByName("P"), page);   // resolved through the table

    TPdfArray kids(&xref);
    kids.AddItem(page);
    kids.AddItem(page);
    // The same object added twice to an array is written once.
    EXPECT_EQ(Written(kids), "[1 0 R ]");

    TPdfOutput def;
    other->WriteDefinition(def);
    // A definition wraps the value in "N 0 obj" and "endobj", each line ending in CR LF.
    EXPECT_EQ(def, "2 0 obj\r\n7\r\nendobj\r\n");
    EXPECT_EQ(xref.Items(0).AsString(), "0000000000 65535 f");
    xref.Items(1).ByteOffset = 1234;
    // An entry holds a ten-digit offset, a five-digit generation and n for used or f for free.
    EXPECT_EQ(xref.Items(1).AsString(), "0000001234 00000 n");
}

TEST(PdfObjects, StreamsDeflateOnlyWithTheFilter)
{
    TPdfStream plain;
    plain.Stream() = "BT\nET\n";
    TPdfOutput out;
    plain.WriteValueToStream(out);
    // Without a filter, Length counts the raw bytes, 6 here, Filter is an empty array, and a line
    // feed parts the data from endstream.
    EXPECT_EQ(out, "<<\r\n/Length 6\r\n/Filter []\r\n>>\r\nstream\r\nBT\nET\n\nendstream");

    TPdfStream packed;
    packed.Stream() = std::string(1000, 'a');
    packed.Attributes().PdfArrayByName("Filter")->AddItem(new TPdfName("FlateDecode"));
    out.clear();
    packed.WriteValueToStream(out);
    // Length is reset to the compressed size: 1000 repeated bytes fall under 50.
    const int length = packed.Attributes().PdfNumberByName("Length")->Value();
    EXPECT_LT(length, 50);
    EXPECT_NE(out.find("stream\r\n\x78\xda"), std::string::npos);   // zlib header, best compression
}

TEST(PdfObjects, DeflateInPiecesGivesOneZlibStream)
{
    TPdfOutput big;
    uint32_t seed = 1;
    // 1.5 million letters drawn from eight by a fixed-seed linear congruential sequence: the same
    // every run, and not so regular that deflate shrinks it to almost nothing.
    for (int i = 0; i < 1500000; ++i) {
        seed = seed * 1103515245u + 12345u;
        big += char('a' + (seed >> 16) % 8);
    }
    const TPdfOutput empty;
    std::vector<TPdfOutput> out;
    // One output per input, in order; the empty input must also give a zlib stream with its
    // header.
    PdfDeflateAll({&big, &empty}, out);
    ASSERT_EQ(out.size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
        const TPdfOutput &original = k == 0 ? big : empty;
        EXPECT_EQ(out[k].substr(0, 2), "\x78\xda");
        // With one byte more room than the original, an output one byte too long reaches the
        // comparison instead of stopping uncompress.
        std::string back(original.size() + 1, '\0');
        uLongf size = uLongf(back.size());
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef *>(back.data()), &size,
                             reinterpret_cast<const Bytef *>(out[k].data()), uLong(out[k].size())),
                  Z_OK);
        back.resize(size);
        EXPECT_TRUE(back == original) << k;
    }
}

// Reads a zlib stream the way qpdf does: the input in chunks, inflate called
// until a chunk is used up, and its output buffer handed on after every call.
// Inflating again with nothing to do is an error there ("input stream is
// complete but output may still be valid"). The chunks end at the cuts.
bool ReadsCleanly(const TPdfOutput &z, const std::vector<size_t> &cuts, size_t bufferSize, size_t &outSize)
{
    z_stream s{};
    if (inflateInit(&s) != Z_OK)
        return false;
    std::string buffer(bufferSize, '\0');
    bool clean = true;
    outSize = 0;
    size_t from = 0;
    // The loop runs once more than there are cuts; the last chunk runs to the end of the data.
    for (size_t k = 0; k <= cuts.size() && clean; ++k) {
        const size_t to = k < cuts.size() ? cuts[k] : z.size();
        s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(z.data() + from));
        s.avail_in = uInt(to - from);
        from = to;
        for (bool done = false; !done && clean;) {
            // Each call gets the whole buffer again, as if the previous output had been handed on.
            s.next_out = reinterpret_cast<Bytef *>(buffer.data());
            s.avail_out = uInt(bufferSize);
            const int rc = inflate(&s, Z_SYNC_FLUSH);
            // Any other code, Z_BUF_ERROR included, counts as a stumble and ends both loops.
            clean = rc == Z_OK || rc == Z_STREAM_END;
            // A chunk is done when the stream has ended, or its input is used up and the buffer
            // was not filled; a full buffer means output may be waiting, so inflate is called
            // again.
            done = rc == Z_STREAM_END || (s.avail_in == 0 && s.avail_out > 0);
            // Sums what each call produced, to be compared with the picture's size.
            outSize += bufferSize - s.avail_out;
        }
    }
    inflateEnd(&s);
    return clean;
}

TEST(PdfObjects, PiecesJoinWhereNoReaderStumbles)
{
    // A mostly white picture, several pieces long.
    TPdfOutput picture;
    uint32_t seed = 7;
    for (int row = 0; row < 1200; ++row) {
        // Rows of 2224 three-byte pixels, white except every 120th row, which is gray; six bytes a
        // row are then overwritten with pseudo-random values.
        std::string line(2224 * 3, row % 120 == 0 ? '\xc0' : '\xff');
        for (int k = 0; k < 6; ++k) {
            seed = seed * 1103515245u + 12345u;
            line[(seed >> 8) % line.size()] = char(seed >> 24);
        }
        picture += line;
    }
    const TPdfOutput z = PdfDeflate(picture);
    // The worst places for a chunk to end: right after the empty stored block
    // that ends a piece, where inflate goes on without giving output. A
    // reader's calls then start with a piece, and where pieces were a round
    // size, a later piece ended with a call's buffer exactly full.
    std::vector<size_t> cuts;
    const std::string stored("\0\0\xff\xff", 4);
    // A cut falls just after each occurrence; the pattern may also turn up inside compressed data,
    // which only adds cuts.
    for (size_t at = z.find(stored); at != std::string::npos; at = z.find(stored, at + 1))
        cuts.push_back(at + 4);
    // At least five cuts, so several joins between pieces are crossed.
    ASSERT_GE(cuts.size(), 5u);
    for (size_t bufferSize : {4096, 16384, 32768, 65536, 131072}) {
        size_t size = 0;
        EXPECT_TRUE(ReadsCleanly(z, cuts, bufferSize, size)) << bufferSize;
        EXPECT_EQ(size, picture.size()) << bufferSize;
    }
}

TEST(PdfObjects, MisuseFailsWithFixedMessages)
{
    // Each lambda commits one misuse; the message must match exactly, so rewording one breaks
    // these tests.
    EXPECT_EQ(MessageOf<EPdfError>([] { TPdfVirtualObject v; }),
              "virtualObject must be create by CreateVirtual method.");
    EXPECT_EQ(MessageOf<EPdfInvalidValue>([] { TPdfDictionaryElement e("K", nullptr); }),
              "internal error. wrong object.");
    EXPECT_EQ(MessageOf<EPdfInvalidOperation>([] {
                  TPdfNumber n(1);
                  TPdfOutput out;
                  n.WriteDefinition(out);
              }),
              "internal error wrong object type");
    EXPECT_EQ(MessageOf<EPdfInvalidOperation>([] {
                  TPdfXref xref;
                  auto *n = new TPdfNumber(1);
                  xref.AddObject(n);
                  // Adding the same object to the table twice throws.
                  xref.AddObject(n);
              }),
              "AddObject --wrong object type.");
    // A class name the registry does not know throws EClassNotFound.
    EXPECT_EQ(MessageOf<EClassNotFound>([] { FindPdfClass("SimSun,Bold"); }), "No class was found");
}

TEST(PdfText, ConversionFollowsTheLocale)
{
    // An ASCII letter, the euro sign and a CJK character.
    const QString text = QString::fromUtf8("A€中");
    struct Case {
        int32_t lcid;
        QByteArray bytes;
    };
    // Under 1033 and 1031 the CJK character has no byte and becomes '?'; the euro sign is 0x80
    // under all three.
    const Case cases[] = {
        {2052, QByteArray("A\x80\xD6\xD0")},   // GBK: the euro sign is 0x80 in code page 936
        {1033, QByteArray("A\x80?")},
        {1031, QByteArray("A\x80?")},          // engine's own mapping
    };
    for (const Case &c : cases) {
        SetPdfTextLocale(c.lcid);
        EXPECT_EQ(ConvertPdfText(text), c.bytes) << c.lcid;
    }
    SetPdfTextLocale(1031);
    // The second argument takes the place of '?' for a character with no byte: char(31) gives
    // 0x1F.
    EXPECT_EQ(ConvertPdfText(text, char(31)), QByteArray("A\x80\x1F"));
    SetPdfTextLocale(2052);
    // A tab is written as \t and parentheses get a backslash.
    EXPECT_EQ(EscapePdfText(QString::fromUtf8("(\t)")), QByteArray("\\(\\t\\)"));
    // The three blanks of "a b 中 c" are counted.
    EXPECT_EQ(CountBlanks(QString::fromUtf8("a b 中 c")), 3);
}

} // namespace
