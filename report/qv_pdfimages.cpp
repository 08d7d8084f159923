/*
 * Turns a QImage into a PDF image XObject. TPdfBitmapImage::CreateImage rejects empty images,
 * starts the dictionary with NewImage, then picks one of three sample writers. A fully opaque
 * palette gives indices with an Indexed colour space, an image without alpha gives plain RGB, and
 * any other image gives RGB plus a DeviceGray soft mask. SetSizeAndFilter runs after the writer.
 * CreatePdfImage looks up a creator by class name in the registry, which RegisterPdfImages fills
 * under "Pdf-Bitmap".
 */
#include "report/qv_pdfimages.h"

#include "report/qv_pdfregistry.h"

#include <cstring>

namespace qv {

// The base makes no image for any input, so a class registered with this creator always yields
// nullptr.
std::unique_ptr<TPdfImage> TPdfImageCreator::CreateImage(const QImage &, TPdfObjectMgr *)
{
    return nullptr;
}

namespace {

bool IsPaletteImage(const QImage &image)
{
    // Only the three palette formats qualify; every other format, including RGB32 and ARGB32,
    // takes an RGB path.
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8:
        break;
    default:
        return false;
    }
    // A palette with transparent entries goes the RGB way, which keeps its mask.
    for (QRgb c : image.colorTable())
        if (qAlpha(c) != 255)
            return false;
    return true;
}

std::unique_ptr<TPdfImage> NewImage(TPdfObjectMgr *xref)
{
    auto image = std::make_unique<TPdfImage>(xref);
    image->Attributes().AddNameItem(QStringLiteral("Type"), QStringLiteral("XObject"));
    image->Attributes().AddNameItem(QStringLiteral("Subtype"), QStringLiteral("Image"));
    return image;
}

void SetSizeAndFilter(TPdfImage &image, int width, int height)
{
    TPdfDictionary &a = image.Attributes();
    a.AddNumberItem(QStringLiteral("Width"), width);
    a.AddNumberItem(QStringLiteral("Height"), height);
    // Eight bits suits every path: one byte per index from Indexed8, three per RGB pixel, one per
    // mask sample.
    a.AddNumberItem(QStringLiteral("BitsPerComponent"), 8);
    a.PdfArrayByName(QStringLiteral("Filter"))->AddItem(new TPdfName(QStringLiteral("FlateDecode")));
}

// Palette entries as "<RR GG BB ...>", padded to 256 entries.
TPdfBinary *PaletteLookup(const QList<QRgb> &colors)
{
    // Each component becomes two hex digits and a space, so red 200 gives "C8 ".
    static const char hex[] = "0123456789ABCDEF";
    auto *lookup = new TPdfBinary;
    TPdfOutput &s = lookup->Stream();
    s += '<';
    // The loop always runs 256 times to match the hival of 255 set in WritePalette. A two-colour
    // mono palette thus gets entries 2 to 255 filled with black.
    for (int i = 0; i < 256; ++i) {
        QRgb c = i < colors.size() ? colors[i] : qRgb(0, 0, 0);
        for (int v : {qRed(c), qGreen(c), qBlue(c)}) {
            s += hex[v >> 4];
            s += hex[v & 15];
            s += ' ';
        }
    }
    s += '>';
    return lookup;
}

// Palette images keep their indices; the palette is the lookup of an
// indexed colour space, so each pixel shows its real colour.
void WritePalette(TPdfImage &image, const QImage &source, TPdfObjectMgr *xref)
{
    // Mono and MonoLSB are widened to one byte per pixel, so each sample is a palette index.
    QImage indexed = source.format() == QImage::Format_Indexed8
                         ? source
                         : source.convertToFormat(QImage::Format_Indexed8);
    auto *space = new TPdfArray(xref);
    space->AddItem(new TPdfName(QStringLiteral("Indexed")));
    space->AddItem(new TPdfName(QStringLiteral("DeviceRGB")));
    space->AddItem(new TPdfNumber(255));
    space->AddItem(PaletteLookup(indexed.colorTable()));
    image.Attributes().AddItem(QStringLiteral("ColorSpace"), space);
    const int w = indexed.width();
    TPdfOutput &s = image.Stream();
    s.reserve(size_t(w) * size_t(indexed.height()));
    for (int y = 0; y < indexed.height(); ++y)
        s.append(reinterpret_cast<const char *>(indexed.constScanLine(y)), size_t(w));
}

void WriteOpaqueRgb(TPdfImage &image, const QImage &source)
{
    TPdfOutput &s = image.Stream();
    // RGB32 pixels are read in place; the alpha byte of each pixel is skipped.
    if (source.format() == QImage::Format_RGB32) {
        // The charts: samples taken straight from the pixels, without a
        // converted copy of a picture that may be tens of megabytes.
        const int w = source.width(), h = source.height();
        // The stream is sized first and then written through a raw pointer: w*h*3 bytes, so 100x50
        // pixels give 15000.
        s.resize(size_t(w) * size_t(h) * 3);
        auto *out = reinterpret_cast<uchar *>(s.data());
        for (int y = 0; y < h; ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(source.constScanLine(y));
            for (int x = 0; x < w; ++x, out += 3) {
                out[0] = uchar(qRed(line[x]));
                out[1] = uchar(qGreen(line[x]));
                out[2] = uchar(qBlue(line[x]));
            }
        }
    } else {
        // RGB888 rows may also be padded, so exactly width*3 bytes are appended per row.
        QImage rgb = source.convertToFormat(QImage::Format_RGB888);
        const size_t row = size_t(rgb.width()) * 3;
        s.reserve(row * size_t(rgb.height()));
        for (int y = 0; y < rgb.height(); ++y)
            s.append(reinterpret_cast<const char *>(rgb.constScanLine(y)), row);
    }
    image.Attributes().AddNameItem(QStringLiteral("ColorSpace"), QStringLiteral("DeviceRGB"));
}

std::unique_ptr<TPdfImage> MakeSoftMask(const TPdfOutput &alpha, int width, int height)
{
    // The mask is built with no object manager; WriteRgbWithAlpha decides whether to register it.
    auto mask = NewImage(nullptr);
    SetSizeAndFilter(*mask, width, height);
    mask->Attributes().AddNameItem(QStringLiteral("ColorSpace"), QStringLiteral("DeviceGray"));
    mask->Stream() = alpha;
    return mask;
}

// RGB samples; the alpha of each pixel goes into a grey soft mask, which is
// made only when some pixel is not fully opaque.
void WriteRgbWithAlpha(TPdfImage &image, const QImage &source, TPdfObjectMgr *xref)
{
    QImage argb = source.convertToFormat(QImage::Format_ARGB32);
    const int w = argb.width(), h = argb.height();
    TPdfOutput &s = image.Stream();
    s.resize(size_t(w) * size_t(h) * 3);
    // One zero-initialised grey sample per pixel, filled in step with the RGB samples.
    TPdfOutput alpha(size_t(w) * size_t(h), '\0');
    char *out = s.data();
    char *mask = alpha.data();
    bool transparent = false;
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            QRgb c = line[x];
            *out++ = char(qRed(c));
            *out++ = char(qGreen(c));
            *out++ = char(qBlue(c));
            *mask++ = char(qAlpha(c));
            transparent |= qAlpha(c) != 255;
        }
    }
    image.Attributes().AddNameItem(QStringLiteral("ColorSpace"), QStringLiteral("DeviceRGB"));
    // An alpha-format image whose pixels are all opaque gets no SMask, and its alpha buffer is
    // discarded.
    if (!transparent)
        return;
    std::unique_ptr<TPdfImage> softMask = MakeSoftMask(alpha, w, h);
    // Ownership leaves the unique_ptr; when xref is present the mask goes to it through AddObject,
    // and the pointer is also stored under "SMask".
    TPdfImage *m = softMask.release();
    if (xref)
        xref->AddObject(m);
    image.Attributes().AddItem(QStringLiteral("SMask"), m);
}

} // namespace

std::unique_ptr<TPdfImage> TPdfBitmapImage::CreateImage(const QImage &source, TPdfObjectMgr *xref)
{
    // Null or zero-sized images give nullptr rather than an XObject with an empty stream.
    if (source.isNull() || source.width() <= 0 || source.height() <= 0)
        return nullptr;
    auto image = NewImage(xref);
    if (IsPaletteImage(source))
        WritePalette(*image, source, xref);
    else if (!source.hasAlphaChannel())
        WriteOpaqueRgb(*image, source);
    else
        WriteRgbWithAlpha(*image, source, xref);
    // Width and Height come from the source, which conversion to another format does not change.
    SetSizeAndFilter(*image, source.width(), source.height());
    return image;
}

std::unique_ptr<TPdfImage> CreatePdfImage(const QImage &image, const QString &className,
                                          TPdfObjectMgr *xref)
{
    TPdfClass cls = FindPdfClass(className);
    // Throws when the name is unknown or its class carries no image creator factory.
    if (!cls.CreateImageCreator)
        throw EClassNotFound("No class was found");
    std::unique_ptr<TPdfImageCreator> creator = cls.CreateImageCreator();
    return creator->CreateImage(image, xref);
}

void RegisterPdfImages()
{
    RegisterPdfClass(TPdfClass{QStringLiteral("Pdf-Bitmap"), {}, [] {
                                   return std::unique_ptr<TPdfImageCreator>(new TPdfBitmapImage);
                               }});
}

} // namespace qv
