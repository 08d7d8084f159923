// The document writer: layout of the file, the fixture bytes, saving and its failures.
#include "fixture_doc.h"

#include "platform/qv_datetime.h"
#include "report/qv_pdfcanvas.h"
#include "report/qv_pdffonts.h"
#include "report/qv_pdfimages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include "test_util.h"

using namespace qv;

using testutil::MessageOf;
using testutil::ReadFile;

namespace {



int RunQpdfCheck(const TPdfOutput &bytes)
{
    // The temporary directory outlives the wait below, so qpdf still finds the file; it is removed
    // only when the function returns.
    QTemporaryDir dir;
    QFile f(dir.filePath("check.pdf"));
    // A failed open or a short write returns -1, which callers can tell apart from a qpdf exit
    // code of 0 for a valid file.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
        return -1;
    // Closing flushes the buffered bytes, so qpdf reads the whole document and not part of it.
    f.close();
    QProcess qpdf;
    qpdf.start("qpdf", {"--check", f.fileName()});
    // If qpdf cannot start or runs longer than 30 seconds, waitForFinished is false and -1 comes
    // back, so a check expecting 0 fails instead of passing.
    return qpdf.waitForFinished(30000) ? qpdf.exitCode() : -1;
}

// Pins the clock to one fixed date and time for as long as the object lives, so any timestamp the
// document writes is the same on every run; the destructor hands back an empty source so later
// tests see the clock unpinned.
struct FixedClock {
    FixedClock() { SetNowSource([] { return EncodeDateTime(2026, 3, 4, 5, 6, 7); }); }
    ~FixedClock() { SetNowSource({}); }
};

// Builds the shared fixture document and compares the saved output, byte by byte, with the stored
// small_doc.pdf.
TEST(PdfDoc, SmallDocumentMatchesTheFixtureByteForByte)
{
    FixedClock clock;
    test::TNoEmbeddedFace unembedded;
    // Clock, face and locale are all fixed before the document is built, because any of them can
    // reach the saved bytes.
    SetPdfTextLocale(2052);
    TPdfDoc doc;
    test::BuildFixtureDocument(doc);
    TPdfOutput out;
    doc.SaveToStream(out);
    // Beside this source file (HV_SOURCE_DIR may not reach every test).
    const QString fixtures = QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + "/fixtures";
    const QByteArray expected = ReadFile(fixtures + "/small_doc.pdf");
    // An empty read, such as a missing fixture, stops here instead of showing up as a long byte
    // mismatch.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(QByteArray(out.data(), qsizetype(out.size())), expected);
}

// Compression runs on several threads; the file must stay what one thread
// wrote before: every byte of a compressed document is checked.
TEST(PdfDoc, CompressedDocumentMatchesTheFixtureByteForByte)
{
    FixedClock clock;
    test::TNoEmbeddedFace unembedded;
    SetPdfTextLocale(2052);
    const QString fixtures = QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + "/fixtures";
    const QByteArray expected = ReadFile(fixtures + "/deflated_doc.pdf");
    ASSERT_FALSE(expected.isEmpty());
    // Three fresh documents are saved in turn; each must equal the same fixture, and the run index
    // in the failure message shows which run differed.
    for (int run = 0; run < 3; ++run) {
        TPdfDoc doc;
        test::BuildDeflatedFixtureDocument(doc);
        TPdfOutput out;
        doc.SaveToStream(out);
        ASSERT_EQ(QByteArray(out.data(), qsizetype(out.size())), expected) << run;
    }
}

// Checks that each cross-reference entry holds the real byte offset of its object. The header
// "xref\r\n0 10\r\n" is 12 bytes, and each entry is 20: a 10-digit offset, a space, a 5-digit
// generation, a space, the flag and CRLF.
TEST(PdfDoc, CrossReferenceOffsetsPointAtTheObjects)
{
    test::TNoEmbeddedFace unembedded;
    TPdfDoc doc;
    test::BuildFixtureDocument(doc);
    TPdfOutput out;
    doc.SaveToStream(out);
    const size_t xref = out.find("xref\r\n0 10\r\n");
    ASSERT_NE(xref, std::string::npos);
    // Entry 0 is the free-list head, with generation 65535 and flag f.
    EXPECT_EQ(out.substr(xref + 12, 20), "0000000000 65535 f\r\n");
    for (int n = 1; n < 10; ++n) {
        // The entry for object n starts at xref + 12 + n*20; for n = 3 that is 72 bytes past the
        // keyword, and its first 10 characters are the offset.
        const size_t offset = std::stoul(out.substr(xref + 12 + size_t(n) * 20, 10));
        // The compared length is the digit count plus the 7 bytes of " 0 obj\r"; for n = 3 the
        // text is "3 0 obj\r", 8 bytes.
        EXPECT_EQ(out.compare(offset, std::to_string(n).size() + 7, std::to_string(n) + " 0 obj\r"), 0) << n;
    }
    // startxref must name the offset of the xref keyword itself, followed by the end-of-file
    // marker.
    EXPECT_NE(out.find("startxref\r\n" + std::to_string(xref) + "\r\n%%EOF\r\n"), std::string::npos);
}

// A page on which nothing is drawn still gets a content stream that selects F0 at size 10, and F0
// is the Helvetica base font.
TEST(PdfDoc, PagesWithoutDrawingStillSelectTheDefaultFont)
{
    TPdfDoc doc;
    doc.StartDocument();
    doc.AddPage();
    TPdfOutput out;
    doc.SaveToStream(out);
    EXPECT_NE(out.find("stream\r\n/F0 10 Tf\n\nendstream"), std::string::npos);
    EXPECT_NE(out.find("/BaseFont /Helvetica"), std::string::npos);
}

// Selecting fonts on the first page must not leave the second page without its own font resource:
// page two lists F0 in its Resources, and its content stream sets F0 before anything else.
TEST(PdfDoc, EveryPageNamesItsOwnFont)
{
    TPdfDoc doc;
    doc.StartDocument();
    doc.AddPage();
    doc.GetCanvas()->SelectFont("SimSun", 12);
    doc.GetCanvas()->SelectFont("Arial", 10);   // the page ends with the default font
    doc.AddPage();
    auto *pages = doc.GetRoot()->Data()->PdfDictionaryByName("Pages");
    TPdfArray *kids = pages->PdfArrayByName("Kids");
    ASSERT_EQ(kids->ItemCount(), 2);
    // Kids holds the page dictionaries in order, so item 1 is the page added second.
    auto *second = static_cast<TPdfDictionary *>(kids->Items(1));
    auto *fonts = second->PdfDictionaryByName("Resources")->PdfDictionaryByName("Font");
    EXPECT_NE(fonts->ValueByName("F0"), nullptr);
    auto *contents = static_cast<TPdfStream *>(second->ValueByName("Contents"));
    EXPECT_EQ(contents->Stream(), "/F0 10 Tf\n");
}

// The first request for SimSun adds three objects to the document; a second request returns the
// same font object.
TEST(PdfDoc, ArialAndSimSunMakeOneType1AndThreeCidObjects)
{
    test::TNoEmbeddedFace unembedded;
    TPdfDoc doc;
    doc.StartDocument();
    doc.AddPage();
    const int before = doc.ObjectMgr()->ItemCount();   // Arial is already there
    TPdfFont *simsun = doc.GetFont("SimSun");
    EXPECT_EQ(doc.ObjectMgr()->ItemCount(), before + 3);
    EXPECT_EQ(doc.GetFont("SimSun"), simsun);
    // Arial already holds F0, so the next font made gets F1.
    EXPECT_EQ(simsun->Data()->PdfNameByName("Name")->Value(), "F1");
    EXPECT_EQ(simsun->Data()->PdfNameByName("Subtype")->Value(), "Type0");
    // A style suffix with no matching font class is refused with EClassNotFound, not given a
    // substitute.
    EXPECT_EQ(MessageOf<EClassNotFound>([&] { doc.GetFont("SimSun,Bold"); }), "No class was found");
}

// With UseOutlines set before StartDocument, the outline root takes object number 2 and the Info
// dictionary moves to 3; an outline with no entries is saved with Count 0.
TEST(PdfDoc, OutlinesTakeNumberTwo)
{
    TPdfDoc doc;
    doc.UseOutlines = true;
    doc.StartDocument();
    doc.AddPage();
    EXPECT_EQ(doc.GetOutlineRoot()->Data()->ObjectNumber(), 2);
    EXPECT_EQ(doc.GetInfo()->Data()->ObjectNumber(), 3);
    TPdfOutput out;
    doc.SaveToStream(out);
    EXPECT_NE(out.find("2 0 obj\r\n<<\r\n/Type /Outlines\r\n/Count 0\r\n>>"), std::string::npos);
    EXPECT_NE(out.find("/Outlines 2 0 R"), std::string::npos);
}

// Two entries under the root: the root counts 2 and points First and Last at them, the second
// entry points Prev back at the first, and qpdf then checks the whole file.
TEST(PdfDoc, OutlineEntriesLinkToTheirNeighbours)
{
    TPdfDoc doc;
    doc.UseOutlines = true;
    doc.StartDocument();
    doc.AddPage();
    TPdfOutlineRoot *root = doc.GetOutlineRoot();
    TPdfOutlineEntry *first = doc.AddOutlineEntry(root, "One");
    TPdfOutlineEntry *second = doc.AddOutlineEntry(root, "Two");
    // A null parent is refused with EPdfError, and no entry is added.
    EXPECT_EQ(MessageOf<EPdfError>([&] { doc.AddOutlineEntry(nullptr, "x"); }), "CreateEntry --invalid parent.");
    TPdfOutput out;
    doc.SaveToStream(out);
    const std::string f = std::to_string(first->Data()->ObjectNumber());
    const std::string s = std::to_string(second->Data()->ObjectNumber());
    EXPECT_NE(out.find("/Type /Outlines\r\n/Count 2\r\n/First " + f + " 0 R\r\n/Last " + s + " 0 R"),
              std::string::npos);
    EXPECT_NE(out.find("/Count 0\r\n/Title (Two)\r\n/Prev " + f + " 0 R"), std::string::npos);
    EXPECT_EQ(RunQpdfCheck(out), 0);
}

// Preferences are stored as keys in a ViewerPreferences dictionary; setting a preference set drops
// keys for flags no longer in it, and the FullScreen mode removes the NonFullScreenPageMode key.
TEST(PdfDoc, CatalogueKeepsViewerPreferences)
{
    TPdfDoc doc;
    doc.StartDocument();
    TPdfCatalog *root = doc.GetRoot();
    root->SetNonFullScreenPageMode(TPdfPageMode::pmUseThumbs);
    root->SetViewerPreference(TPdfViewerPreferences(vpHideToolbar) | vpFitWindow);
    // This pointer is still used after the later calls, so the same dictionary is changed in place
    // and not replaced.
    auto *prefs = root->Data()->PdfDictionaryByName("ViewerPreferences");
    ASSERT_NE(prefs, nullptr);
    EXPECT_EQ(prefs->PdfNameByName("NonFullScreenPageMode")->Value(), "UseThumbs");
    EXPECT_NE(prefs->ValueByName("HideToolbar"), nullptr);
    root->SetViewerPreference(vpFitWindow);
    root->SetNonFullScreenPageMode(TPdfPageMode::pmFullScreen);
    EXPECT_EQ(prefs->ValueByName("HideToolbar"), nullptr);
    EXPECT_EQ(prefs->ValueByName("NonFullScreenPageMode"), nullptr);
    EXPECT_NE(prefs->ValueByName("FitWindow"), nullptr);
}

TEST(PdfDoc, JapaneseFontsAreReachableByName)
{
    TPdfDoc doc;
    doc.StartDocument();
    doc.AddPage();
    struct Case {
        const char *name, *encoding;
        int flags, angle, stemV;
    };
    // Each row gives a font name with its style suffix and the encoding, descriptor flags, italic
    // angle and StemV its font must carry; proportional names take the 90msp encodings.
    const Case cases[] = {{"Gothic", "90ms-RKSJ-H", 5, 0, 78},
                          {"Mincyo,Bold", "90ms-RKSJ-H", 262151, 0, 156},
                          {"PGothic,Italic", "90msp-RKSJ-H", 4, -11, 78},
                          {"PMincyo,BoldItalic", "90msp-RKSJ-H", 262150, -11, 156}};
    for (const Case &c : cases) {
        // The dynamic_cast checks that each name yields a Japanese font class; a null result fails
        // the loop for that name.
        auto *font = dynamic_cast<TPdfJpFont *>(doc.GetFont(c.name));
        ASSERT_NE(font, nullptr) << c.name;
        TPdfDictionary *type0 = font->Data();
        EXPECT_EQ(type0->PdfNameByName("Encoding")->Value(), c.encoding);
        auto *cid = static_cast<TPdfDictionary *>(type0->PdfArrayByName("DescendantFonts")->Items(0));
        TPdfDictionary *descriptor = cid->PdfDictionaryByName("FontDescriptor");
        EXPECT_EQ(descriptor->PdfNumberByName("Flags")->Value(), c.flags) << c.name;
        EXPECT_EQ(descriptor->PdfNumberByName("ItalicAngle")->Value(), c.angle) << c.name;
        EXPECT_EQ(descriptor->PdfNumberByName("StemV")->Value(), c.stemV) << c.name;
        EXPECT_EQ(cid->PdfDictionaryByName("CIDSystemInfo")->PdfTextByName("Ordering")->Value(), "Japan1");
    }
    // Fixed fonts measure half-width roman 500; proportional ones their own widths.
    EXPECT_EQ(doc.GetFont("Gothic")->GetCharWidth("i", 1), 500);
    // Proportional fonts use their own width table, which gives 222 for "i".
    EXPECT_EQ(doc.GetFont("PGothic,Italic")->GetCharWidth("i", 1), 222);
    TPdfOutput out;
    doc.SaveToStream(out);
    EXPECT_EQ(RunQpdfCheck(out), 0);
}

// The W array is read into width entries. A start CID followed by a list gives one entry per list
// item; a start and end CID followed by a number give one range. Malformed arrays throw
// EPdfInvalidValue.
TEST(PdfDoc, CidWidthArraysAreReadOrRefused)
{
    TPdfXref xref;
    // Each call builds a GB font whose W array comes from the given fill function; MakeW keeps a
    // copy of fill.
    auto make = [&](std::function<void(TPdfArray *)> fill) {
        TPdfCIDFontInfo info;
        info.Encoding = "GBK-EUC-H";
        info.Ordering = "GB1";
        info.MakeW = [fill](TPdfObjectMgr *x) {
            auto *w = new TPdfArray(x);
            fill(w);
            return w;
        };
        return std::make_unique<TPdfGBFont>(&xref, "Test", info);
    };
    // [1 [300 400] 10 20 700] gives three entries: CID 1 with width 300, CID 2 with 400, and CIDs
    // 10 to 20 with 700.
    auto font = make([](TPdfArray *w) {
        w->AddItem(new TPdfNumber(1));
        auto *list = new TPdfArray;
        list->AddItem(new TPdfNumber(300));
        list->AddItem(new TPdfNumber(400));
        w->AddItem(list);
        for (int v : {10, 20, 700})
            w->AddItem(new TPdfNumber(v));
    });
    ASSERT_EQ(font->Widths().size(), 3u);
    EXPECT_EQ(font->Widths()[1].FirstCID, 2);
    EXPECT_EQ(font->Widths()[1].Width, 400);
    EXPECT_EQ(font->Widths()[2].LastCID, 20);
    EXPECT_EQ(font->GetCharWidth("ab", 2), 500);   // every byte is CID 0: the missing width
    // A name where a start CID belongs fails at the start position.
    EXPECT_EQ(MessageOf<EPdfInvalidValue>([&] { make([](TPdfArray *w) { w->AddItem(new TPdfName("x")); }); }),
              "invalid W array start pos..");
    // A start and a second number with nothing after them fail at the end position.
    EXPECT_EQ(MessageOf<EPdfInvalidValue>([&] {
                  make([](TPdfArray *w) {
                      w->AddItem(new TPdfNumber(1));
                      w->AddItem(new TPdfNumber(2));
                  });
              }),
              "invalid W array end pos..");
    // A name after the start CID is neither a list nor an end CID and fails as a value.
    EXPECT_EQ(MessageOf<EPdfInvalidValue>([&] {
                  make([](TPdfArray *w) {
                      w->AddItem(new TPdfNumber(1));
                      w->AddItem(new TPdfName("x"));
                  });
              }),
              "invalid W array value..");
}

TEST(PdfDoc, StandardFontWidthsFollowWinAnsi)
{
    TPdfXref xref;
    TPdfArial arial(&xref, "Arial");
    TPdfTimesRoman times(&xref, "Times-Roman");
    TPdfFixedWidthBold courier(&xref, "FixedWidth-Bold");
    struct Case {
        TPdfFont *font;
        int code, width;
    };
    // Each case gives a font, a single byte code and its expected width; for Arial the codes 0x81,
    // 0xA0 and 0x7F give 0, while the fixed-width font gives 600 even for 0x81.
    const Case cases[] = {{&arial, ' ', 278}, {&arial, 'A', 667}, {&arial, 'a', 556},
                          {&arial, 0x80, 556},  // euro
                          {&arial, 0x81, 0},    {&arial, 0xA0, 0},    {&arial, 0x7F, 0},
                          {&times, ' ', 250},   {&times, 'A', 722},   {&times, 'a', 444},
                          {&courier, 'W', 600}, {&courier, 0x81, 600}};
    for (const Case &c : cases)
        EXPECT_EQ(c.font->GetCharWidth(QByteArray(1, char(c.code)), 1), c.width) << c.code;
    // Underline metrics come from the font's own data: -151 for Arial's position and 69 for
    // Arial-Bold's thickness.
    EXPECT_EQ(arial.UnderlinePosition(), -151);
    EXPECT_EQ(TPdfArialBold(&xref, "Arial-Bold").UnderlineThickness(), 69);
}

TEST(PdfDoc, MisuseFailsWithFixedMessages)
{
    TPdfDoc doc;
    struct Case {
        std::function<void()> call;
        const char *message;
    };
    // Before StartDocument, each of these calls throws EPdfInvalidOperation with the fixed message
    // shown beside it.
    const Case closed[] = {
        {[&] { doc.GetCanvas(); }, "GetCanvas --Document is null"},
        {[&] { doc.GetInfo(); }, "GetInfo --this method can not use this state.."},
        {[&] { doc.GetRoot(); }, "GetRoot --this method can not use this state.."},
        {[&] { doc.GetOutlineRoot(); }, "GetOutlineRoot --document is null.."},
        {[&] { doc.GetFont("Arial"); }, "GetFont --document is null."},
        {[&] { doc.AddPage(); }, "AddPage --current pages null."},
        {[&] { TPdfOutput o; doc.SaveToStream(o); }, "SaveToStream --there is no document to save."},
        {[&] { doc.AddAnotation(TPdfAnnotationSubType::asTextNotes, 0, 0, 1, 1); },
         "AddAnotation --document is null."},
        {[&] { doc.CreateFont("Arial"); }, "CreateFont --document is null."},
        {[&] { doc.AddImage("x", CreatePdfImage(QImage(1, 1, QImage::Format_RGB32), "Pdf-Bitmap", nullptr)); },
         "AddImage --document is null."},
        {[&] { doc.RegisterXObject(nullptr, "x"); }, "RegisterXObject --document is null."},
    };
    for (const Case &c : closed)
        EXPECT_EQ(MessageOf<EPdfInvalidOperation>(c.call), c.message);

    doc.StartDocument();
    // Once started without UseOutlines, the outline root is still refused.
    EXPECT_EQ(MessageOf<EPdfInvalidOperation>([&] { doc.GetOutlineRoot(); }),
              "GetOutlineRoot --not use outline mode..");
    // Saving a started document with no page fails in the page lookup, so its message names
    // GetPage.
    EXPECT_EQ(MessageOf<EPdfInvalidOperation>([&] { TPdfOutput o; doc.SaveToStream(o); }),
              "GetPage --the Page is nil");
    doc.AddPage();
    // The annotation goes into the current page's Annots array, with its subtype saved as a name.
    doc.AddAnotation(TPdfAnnotationSubType::asSquare, 1, 2, 3, 4.5);
    TPdfArray *annots = doc.GetCanvas()->GetPage()->PdfArrayByName("Annots");
    ASSERT_NE(annots, nullptr);
    EXPECT_EQ(static_cast<TPdfDictionary *>(annots->Items(0))->PdfNameByName("Subtype")->Value(), "Square");
    // A null image is refused with EPdfError before its name is checked.
    EXPECT_EQ(MessageOf<EPdfError>([&] { doc.AddImage("x", nullptr); }),
              "AddImage --the image is not valid TPdfImage..");
    QImage pixel(1, 1, QImage::Format_RGB32);
    doc.AddImage("x", CreatePdfImage(pixel, "Pdf-Bitmap", doc.ObjectMgr()));
    // A second image under a name already used is refused, even though it is a different image.
    EXPECT_EQ(MessageOf<EPdfError>([&] { doc.AddImage("x", CreatePdfImage(pixel, "Pdf-Bitmap", nullptr)); }),
              "AddImage --the image named x is already exists..");
    EXPECT_EQ(MessageOf<EPdfInvalidValue>([&] { doc.RegisterXObject(nullptr, "y"); }),
              "RegisterXObject --AObject is null");
    TPdfStream notAnXObject;   // refused, so never the document's
    EXPECT_EQ(MessageOf<EPdfInvalidValue>([&] { doc.RegisterXObject(&notAnXObject, "y"); }),
              "RegisterXObject --not XObject");
    auto *other = new TPdfXObject;
    other->Attributes().AddNameItem("Type", "XObject");
    EXPECT_EQ(MessageOf<EPdfInvalidValue>([&] { doc.RegisterXObject(other, "x"); }),
              "RegisterXObject --dupulicate name: x");
    EXPECT_EQ(MessageOf<EPdfInvalidValue>([&] { doc.GetCanvas()->DrawXObject(0, 0, 1, 1, "nope"); }),
              "DrawXObject --XObject not found: nope");
    EXPECT_EQ(MessageOf<EPdfInvalidValue>([&] { doc.GetCanvas()->DrawXObjectEx(0, 0, 1, 1, 0, 0, 1, 1, "nope"); }),
              "DrawXObjectEx --XObject not found: nope");
}

// Each test starts with report.pdf already present and holding "earlier report", so a failed save
// can be checked to leave that file as it was.
class PdfSaveFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("report.pdf");
        // old goes out of scope at the end of SetUp, which closes it and flushes the text before
        // the test body runs.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("earlier report");
    }
    void ExpectOnlyTheEarlierFile()
    {
        EXPECT_EQ(ReadFile(path), QByteArray("earlier report"));
        // Only report.pdf may remain in the directory: a failed save must leave no partial or
        // temporary file behind.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"report.pdf"});
    }
    QTemporaryDir dir;
    QString path;
};

TEST_F(PdfSaveFileTest, DocumentReplacesTheEarlierFile)
{
    TPdfDoc doc;
    test::BuildFixtureDocument(doc);
    doc.SaveToFile(path);
    // A successful save replaces the earlier text completely: the new file starts with the PDF
    // header and ends with the end-of-file marker.
    EXPECT_TRUE(ReadFile(path).startsWith("%PDF-1.2 \r\n"));
    EXPECT_TRUE(ReadFile(path).endsWith("%%EOF\r\n"));
}

TEST_F(PdfSaveFileTest, DocumentWithoutPagesLeavesTheEarlierFile)
{
    TPdfDoc doc;
    doc.StartDocument();
    // A save that fails before writing leaves the earlier file unchanged.
    EXPECT_EQ(MessageOf<EPdfInvalidOperation>([&] { doc.SaveToFile(path); }), "GetPage --the Page is nil");
    ExpectOnlyTheEarlierFile();
    // Saving to a path that does not exist yet fails the same way and creates no file there.
    EXPECT_EQ(MessageOf<EPdfError>([&] { doc.SaveToFile(dir.filePath("new.pdf")); }), "GetPage --the Page is nil");
    EXPECT_FALSE(QFile::exists(dir.filePath("new.pdf")));
}

TEST_F(PdfSaveFileTest, FullDiskLeavesTheEarlierFile)
{
    TPdfDoc doc;
    test::BuildFixtureDocument(doc);
    std::string message;
    {
        // A file size limit stands in for a full disk: writes past it fail.
        testutil::TFileSizeLimit limit(512);
        // The limit ends with this block, so the file read and the directory listing below run
        // without it.
        message = MessageOf<EPdfWriteError>([&] { doc.SaveToFile(path); });
    }
    EXPECT_EQ(message, "SaveToFile --cannot write the file.");
    ExpectOnlyTheEarlierFile();
}

} // namespace
