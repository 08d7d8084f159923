// Bitmap images: RGB samples, soft masks, palettes, wide and empty pictures.
#include "report/qv_pdfcanvas.h"
#include "report/qv_pdfdoc.h"
#include "report/qv_pdfimages.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {

// Turns each int into one char, so expected stream bytes can be written as numbers from 0 to 255
// and compared with the std::string a stream holds.
std::string Bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s += char(v);
    return s;
}

class PdfImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc.StartDocument();
        doc.AddPage();
    }
    std::unique_ptr<TPdfImage> Make(const QImage &image)
    {
        // Images are converted through the document's object manager, so a test can count its
        // items before and after and see whether a mask object was added.
        return CreatePdfImage(image, "Pdf-Bitmap", doc.ObjectMgr());
    }
    TPdfDoc doc;
};

TEST_F(PdfImageTest, OpaqueImageGivesRgbSamplesWithoutMask)
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 255, 0));
    image.setPixel(0, 1, qRgb(0, 0, 255));
    image.setPixel(1, 1, qRgb(1, 2, 3));
    // Counted before the conversion: an image with no transparency must leave the object table as
    // it was.
    const int objects = doc.ObjectMgr()->ItemCount();
    auto pdf = Make(image);
    ASSERT_TRUE(pdf);
    // Samples run row by row, left to right, three bytes a pixel in red, green, blue order: 2 × 2
    // pixels give 12 bytes.
    EXPECT_EQ(pdf->Stream(), Bytes({255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 2, 3}));
    TPdfDictionary &a = pdf->Attributes();
    EXPECT_EQ(a.PdfNameByName("ColorSpace")->Value(), "DeviceRGB");
    EXPECT_EQ(a.PdfNumberByName("Width")->Value(), 2);
    EXPECT_EQ(a.PdfNumberByName("BitsPerComponent")->Value(), 8);
    EXPECT_TRUE(pdf->IsDeflated());
    EXPECT_EQ(a.ValueByName("SMask"), nullptr);
    EXPECT_EQ(doc.ObjectMgr()->ItemCount(), objects);

    // ARGB32 with every alpha at 255 still gets no mask, so the mask follows the pixels' alpha and
    // not the format.
    QImage opaqueAlpha(1, 1, QImage::Format_ARGB32);
    opaqueAlpha.fill(qRgba(9, 8, 7, 255));
    EXPECT_EQ(Make(opaqueAlpha)->Attributes().ValueByName("SMask"), nullptr);
}

TEST_F(PdfImageTest, TransparentPixelsGiveASoftMaskReference)
{
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(10, 20, 30, 255));
    image.setPixel(1, 0, qRgba(40, 50, 60, 128));
    auto pdf = Make(image);
    // The half-transparent pixel keeps 40, 50, 60 in the colour samples; its alpha goes to the
    // mask's gray stream, one byte a pixel.
    EXPECT_EQ(pdf->Stream(), Bytes({10, 20, 30, 40, 50, 60}));
    auto *mask = dynamic_cast<TPdfImage *>(pdf->Attributes().ValueByName("SMask"));
    ASSERT_NE(mask, nullptr);
    // A positive object number means the mask was registered as an indirect object, which the
    // saved file refers to by that number.
    EXPECT_GT(mask->ObjectNumber(), 0);
    EXPECT_EQ(mask->Stream(), Bytes({255, 128}));
    EXPECT_EQ(mask->Attributes().PdfNameByName("ColorSpace")->Value(), "DeviceGray");
    doc.AddImage("Img", std::move(pdf));
    TPdfOutput out;
    doc.SaveToStream(out);
    EXPECT_NE(out.find("/SMask " + std::to_string(mask->ObjectNumber()) + " 0 R"), std::string::npos);
}

TEST_F(PdfImageTest, PaletteImagesKeepTheirIndicesAndRealColours)
{
    QImage image(3, 1, QImage::Format_Indexed8);
    image.setColorTable({qRgb(255, 0, 0), qRgb(0, 128, 255)});
    image.setPixel(0, 0, 1);
    image.setPixel(1, 0, 0);
    image.setPixel(2, 0, 1);
    auto pdf = Make(image);
    // A palette image keeps one index byte a pixel instead of being expanded to RGB; the colours
    // go to the Indexed colour space.
    EXPECT_EQ(pdf->Stream(), Bytes({1, 0, 1}));
    TPdfArray *space = pdf->Attributes().PdfArrayByName("ColorSpace");
    ASSERT_NE(space, nullptr);
    TPdfOutput written;
    space->WriteToStream(written);
    // The palette is written with 256 entries of 9 characters each, whatever the table holds, so
    // entries past the two given come out as zeros.
    EXPECT_EQ(written.substr(0, 56), "[/Indexed /DeviceRGB 255 <FF 00 00 00 80 FF 00 00 00 00 ");
    EXPECT_EQ(written.size(), size_t(25 + 2 + 256 * 9 + 2));

    // A one-bit image is widened to one byte a pixel; nine pixels put the last one in the second
    // byte of the packed row.
    QImage mono(9, 1, QImage::Format_Mono);
    mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    mono.fill(0);
    mono.setPixel(8, 0, 1);
    EXPECT_EQ(Make(mono)->Stream(), Bytes({0, 0, 0, 0, 0, 0, 0, 0, 1}));

    QImage seeThrough(1, 1, QImage::Format_Indexed8);
    seeThrough.setColorTable({qRgba(1, 2, 3, 0)});
    seeThrough.fill(0);
    // A palette colour with alpha 0 also calls for a soft mask.
    EXPECT_NE(Make(seeThrough)->Attributes().ValueByName("SMask"), nullptr);
}

TEST_F(PdfImageTest, RowsAreSizedFromTheWidth)
{
    // 12,000 pixels wide gives 36,000 bytes a row; the last six bytes are the final two pixels of
    // the last row, so a short or shifted row shows there.
    QImage wide(12000, 2, QImage::Format_RGB32);
    wide.fill(qRgb(1, 2, 3));
    wide.setPixel(11999, 1, qRgb(7, 8, 9));
    auto pdf = Make(wide);
    ASSERT_EQ(pdf->Stream().size(), size_t(12000 * 2 * 3));
    EXPECT_EQ(pdf->Stream().substr(pdf->Stream().size() - 6), Bytes({1, 2, 3, 7, 8, 9}));
}

TEST_F(PdfImageTest, EmptyPicturesAreNeitherEmbeddedNorDrawn)
{
    const int objects = doc.ObjectMgr()->ItemCount();
    // Zero width, zero height and a null image all give no image object and add nothing to the
    // table.
    for (QSize size : {QSize(0, 5), QSize(5, 0), QSize(0, 0)})
        EXPECT_EQ(Make(QImage(size, QImage::Format_ARGB32)), nullptr);
    EXPECT_EQ(Make(QImage()), nullptr);
    EXPECT_EQ(doc.ObjectMgr()->ItemCount(), objects);

    QImage pixel(1, 1, QImage::Format_RGB32);
    doc.AddImage("P", Make(pixel));
    TPdfCanvas *c = doc.GetCanvas();
    auto &content = static_cast<TPdfStream *>(c->GetPage()->ValueByName("Contents"))->Stream();
    // Cleared so that only the draw calls below are seen in the content.
    content.clear();
    // A zero width or a zero height draws nothing, through either drawing call.
    c->DrawXObject(10, 10, 0, 20, "P");
    c->DrawXObjectEx(10, 10, 20, 0, 0, 0, 5, 5, "P");
    EXPECT_EQ(content, "");
    c->DrawXObject(10, 20, 30, 40, "P");
    // One draw saves the state, sets a matrix that scales to 30 × 40 and moves to (10, 20), paints
    // the image by name and restores.
    EXPECT_EQ(content, "q\n30 0 0 40 10 20 cm\n/P Do\nQ\n");
    // Drawing also lists the image under the page's Resources/XObject.
    auto *xobjects = c->GetPage()->PdfDictionaryByName("Resources")->PdfDictionaryByName("XObject");
    EXPECT_NE(xobjects->ValueByName("P"), nullptr);
}

} // namespace
