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
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

using namespace qv;

namespace {

template <class E, class F>
std::string MessageOf(F &&f)
{
    try {
        f();
    } catch (const E &e) {
        return e.what();
    }
    return "(no failure)";
}

QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct FixedClock {
    FixedClock() { SetNowSource([] { return EncodeDateTime(2026, 3, 4, 5, 6, 7); }); }
    ~FixedClock() { SetNowSource({}); }
};

TEST(PdfDoc, SmallDocumentMatchesTheFixtureByteForByte)
{
    FixedClock clock;
    SetPdfTextLocale(2052);
    TPdfDoc doc;
    test::BuildFixtureDocument(doc);
    TPdfOutput out;
    doc.SaveToStream(out);
    // Beside this source file (HV_SOURCE_DIR may not reach every test).
    const QString fixtures = QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + "/fixtures";
    const QByteArray expected = ReadFile(fixtures + "/small_doc.pdf");
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(QByteArray(out.data(), qsizetype(out.size())), expected);
}

TEST(PdfDoc, CrossReferenceOffsetsPointAtTheObjects)
{
    TPdfDoc doc;
    test::BuildFixtureDocument(doc);
    TPdfOutput out;
    doc.SaveToStream(out);
    const size_t xref = out.find("xref\r\n0 10\r\n");
    ASSERT_NE(xref, std::string::npos);
    EXPECT_EQ(out.substr(xref + 12, 20), "0000000000 65535 f\r\n");
    for (int n = 1; n < 10; ++n) {
        const size_t offset = std::stoul(out.substr(xref + 12 + size_t(n) * 20, 10));
        EXPECT_EQ(out.compare(offset, std::to_string(n).size() + 7, std::to_string(n) + " 0 obj\r"), 0) << n;
    }
    EXPECT_NE(out.find("startxref\r\n" + std::to_string(xref) + "\r\n%%EOF\r\n"), std::string::npos);
}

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
    auto *second = static_cast<TPdfDictionary *>(kids->Items(1));
    auto *fonts = second->PdfDictionaryByName("Resources")->PdfDictionaryByName("Font");
    EXPECT_NE(fonts->ValueByName("F0"), nullptr);
    auto *contents = static_cast<TPdfStream *>(second->ValueByName("Contents"));
    EXPECT_EQ(contents->Stream(), "/F0 10 Tf\n");
}

TEST(PdfDoc, ArialAndSimSunMakeOneType1AndThreeCidObjects)
{
    TPdfDoc doc;
    doc.StartDocument();
    doc.AddPage();
    const int before = doc.ObjectMgr()->ItemCount();   // Arial is already there
    TPdfFont *simsun = doc.GetFont("SimSun");
    EXPECT_EQ(doc.ObjectMgr()->ItemCount(), before + 3);
    EXPECT_EQ(doc.GetFont("SimSun"), simsun);
    EXPECT_EQ(simsun->Data()->PdfNameByName("Name")->Value(), "F1");
    EXPECT_EQ(simsun->Data()->PdfNameByName("Subtype")->Value(), "Type0");
    EXPECT_EQ(MessageOf<EClassNotFound>([&] { doc.GetFont("SimSun,Bold"); }), "No class was found");
}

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

TEST(PdfDoc, CatalogueKeepsViewerPreferences)
{
    TPdfDoc doc;
    doc.StartDocument();
    TPdfCatalog *root = doc.GetRoot();
    root->SetNonFullScreenPageMode(TPdfPageMode::pmUseThumbs);
    root->SetViewerPreference(TPdfViewerPreferences(vpHideToolbar) | vpFitWindow);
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

TEST(PdfDoc, MisuseFailsWithFixedMessages)
{
    TPdfDoc doc;
    struct Case {
        std::function<void()> call;
        const char *message;
    };
    const Case closed[] = {
        {[&] { doc.GetCanvas(); }, "GetCanvas --Document is null"},
        {[&] { doc.GetInfo(); }, "GetInfo --this method can not use this state.."},
        {[&] { doc.GetRoot(); }, "GetRoot --this method can not use this state.."},
        {[&] { doc.GetOutlineRoot(); }, "GetOutlineRoot --document is null.."},
        {[&] { doc.GetFont("Arial"); }, "GetFont --document is null."},
        {[&] { doc.AddPage(); }, "AddPage --current pages null."},
        {[&] { TPdfOutput o; doc.SaveToStream(o); }, "SaveToStream --there is no document to save."},
    };
    for (const Case &c : closed)
        EXPECT_EQ(MessageOf<EPdfInvalidOperation>(c.call), c.message);

    doc.StartDocument();
    EXPECT_EQ(MessageOf<EPdfInvalidOperation>([&] { doc.GetOutlineRoot(); }),
              "GetOutlineRoot --not use outline mode..");
    EXPECT_EQ(MessageOf<EPdfInvalidOperation>([&] { TPdfOutput o; doc.SaveToStream(o); }),
              "GetPage --the Page is nil");
    doc.AddPage();
    EXPECT_EQ(MessageOf<EPdfError>([&] { doc.AddImage("x", nullptr); }),
              "AddImage --the image is not valid TPdfImage..");
    QImage pixel(1, 1, QImage::Format_RGB32);
    doc.AddImage("x", CreatePdfImage(pixel, "Pdf-Bitmap", doc.ObjectMgr()));
    EXPECT_EQ(MessageOf<EPdfError>([&] { doc.AddImage("x", CreatePdfImage(pixel, "Pdf-Bitmap", nullptr)); }),
              "AddImage --the image named x is already exists..");
    EXPECT_EQ(MessageOf<EPdfInvalidValue>([&] { doc.RegisterXObject(nullptr, "y"); }),
              "RegisterXObject --AObject is null");
    EXPECT_EQ(MessageOf<EPdfInvalidValue>([&] { doc.RegisterXObject(new TPdfStream, "y"); }),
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

class PdfSaveFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("report.pdf");
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("earlier report");
    }
    void ExpectOnlyTheEarlierFile()
    {
        EXPECT_EQ(ReadFile(path), QByteArray("earlier report"));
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
    EXPECT_TRUE(ReadFile(path).startsWith("%PDF-1.2 \r\n"));
    EXPECT_TRUE(ReadFile(path).endsWith("%%EOF\r\n"));
}

TEST_F(PdfSaveFileTest, DocumentWithoutPagesLeavesTheEarlierFile)
{
    TPdfDoc doc;
    doc.StartDocument();
    EXPECT_EQ(MessageOf<EPdfInvalidOperation>([&] { doc.SaveToFile(path); }), "GetPage --the Page is nil");
    ExpectOnlyTheEarlierFile();
    EXPECT_EQ(MessageOf<EPdfError>([&] { doc.SaveToFile(dir.filePath("new.pdf")); }), "GetPage --the Page is nil");
    EXPECT_FALSE(QFile::exists(dir.filePath("new.pdf")));
}

TEST_F(PdfSaveFileTest, FullDiskLeavesTheEarlierFile)
{
    TPdfDoc doc;
    test::BuildFixtureDocument(doc);
    // A file size limit stands in for a full disk: writes past it fail.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 512;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string message = MessageOf<EPdfWriteError>([&] { doc.SaveToFile(path); });
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(message, "SaveToFile --cannot write the file.");
    ExpectOnlyTheEarlierFile();
}

} // namespace
