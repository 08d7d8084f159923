// Pictures read on demand or ahead of need on background threads.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <zlib.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "frame/hv_main_pictures.h"
#include "frame/hv_main_homepage.h"

namespace {

// A picture as Qt reads it, in the form painting wants.
QImage AsQtReadsIt(const QString &file)
{
    // Images with alpha are compared premultiplied, the form TLazyPictures is expected to return;
    // opaque images keep the format Qt chose.
    QImage image(file);
    return image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32_Premultiplied) : image;
}

// Builds a PNG chunk: a big-endian data length, the four-byte type, the data, then a CRC-32 over
// type and data but not the length.
QByteArray Chunk(const char *type, const QByteArray &data)
{
    QByteArray c(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), c.data());
    const QByteArray body = QByteArray(type, 4) + data;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef *>(body.constData()), uInt(body.size()))),
                          crc.data());
    return c + body + crc;
}

// An 8-bit RGB or RGBA PNG whose row y uses filter filterOf(y) (0 none,
// 1 sub, 2 up, 3 average, 4 Paeth), with an extra chunk before the data.
QByteArray EncodePng(const QImage &picture, int (*filterOf)(int), const QByteArray &extra = {})
{
    const bool alpha = picture.hasAlphaChannel();
    const QImage rows = picture.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    // bpp is the left-neighbour distance used by the filters; stride is the row length without its
    // filter byte, so 97 RGBA pixels give 388 bytes.
    const int bpp = alpha ? 4 : 3, stride = rows.width() * bpp;
    QByteArray raw;
    std::vector<int> zero(size_t(stride), 0);
    for (int y = 0; y < rows.height(); ++y) {
        const uchar *cur = rows.constScanLine(y), *up = y > 0 ? rows.constScanLine(y - 1) : nullptr;
        const int f = filterOf(y);
        raw += char(f);
        for (int i = 0; i < stride; ++i) {
            // a, b and c are the left, upper and upper-left bytes of the same channel, counted as
            // 0 off the left edge and on the first row.
            const int a = i >= bpp ? cur[i - bpp] : 0, b = up ? up[i] : 0, c = up && i >= bpp ? up[i - bpp] : 0;
            const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
            // Predictors in filter-type order; the last is Paeth, which picks whichever of a, b or
            // c is nearest to a + b - c, with ties going to a, then b.
            const int predictor[] = {0, a, b, (a + b) / 2, pa <= pb && pa <= pc ? a : pb <= pc ? b : c};
            // Filter values of 5 and above have no predictor, so the bytes are stored raw behind
            // an invalid filter byte; the char cast wraps each difference modulo 256.
            raw += char(cur[i] - (f < 5 ? predictor[f] : 0));
        }
    }
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(rows.width()), header.data());
    qToBigEndian<quint32>(quint32(rows.height()), header.data() + 4);
    // Bit depth 8, with colour type 6 for RGBA or 2 for RGB; the compression, filter and interlace
    // bytes stay 0.
    header[8] = 8;
    header[9] = char(alpha ? 6 : 2);
    // qCompress puts a four-byte length before its zlib stream, and mid(4) drops it so IDAT holds
    // only the zlib stream.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + extra
           + Chunk("IDAT", qCompress(raw).mid(4)) + Chunk("IEND", {});
}

// The same as an Adam7-interlaced 8-bit RGB PNG, every row unfiltered.
QByteArray EncodeInterlacedPng(const QImage &picture)
{
    const QImage rows = picture.convertToFormat(QImage::Format_RGB888);
    struct TPass {
        int x0, y0, dx, dy;
    };
    // The seven Adam7 passes, each given as start column, start row, column step and row step.
    const TPass passes[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                            {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    QByteArray raw;
    for (const TPass &p : passes) {
        if (p.x0 >= rows.width())
            continue;   // a pass without columns has no rows either
        // For the 1x7 column only the passes starting at column 0 run, giving rows 0, 4, 2, 6, 1,
        // 3, 5. That is seven rows of 1 + 3 bytes, 28 bytes, the same as plain data.
        for (int y = p.y0; y < rows.height(); y += p.dy) {
            raw += '\0';
            for (int x = p.x0; x < rows.width(); x += p.dx)
                raw += QByteArray(reinterpret_cast<const char *>(rows.constScanLine(y)) + 3 * x, 3);
        }
    }
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(rows.width()), header.data());
    qToBigEndian<quint32>(quint32(rows.height()), header.data() + 4);
    header[8] = 8;
    header[9] = 2;
    // Interlace method 1 marks the data as Adam7.
    header[12] = 1;
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", qCompress(raw).mid(4))
           + Chunk("IEND", {});
}

class LazyPicturesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Alpha varies with x*y, so this picture keeps an alpha channel and tests
        // premultiplication; the opaque one is a single flat colour.
        QImage translucent(300, 200, QImage::Format_ARGB32);
        for (int y = 0; y < translucent.height(); ++y)
            for (int x = 0; x < translucent.width(); ++x)
                translucent.setPixel(x, y, qRgba(x % 256, y, 200, (x * y) % 256));
        QImage opaque(120, 80, QImage::Format_RGB32);
        opaque.fill(qRgb(10, 120, 230));
        ASSERT_TRUE(translucent.save(Path("translucent.png")));
        ASSERT_TRUE(opaque.save(Path("opaque.png")));
    }
    QString Path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

TEST_F(LazyPicturesTest, ReadsOnDemandAsPaintingWantsThem)
{
    TLazyPictures pictures({Path("translucent.png"), Path("opaque.png"), Path("missing.png")});
    // The header alone gives the size; nothing is decoded for it.
    EXPECT_EQ(pictures.HeaderSize(0), QSize(300, 200));
    EXPECT_FALSE(pictures.IsDecoded(0));
    EXPECT_FALSE(pictures.HeaderSize(2).isValid());

    // Picture decodes only the index asked for, so index 1 stays undecoded afterwards.
    const QImage translucent = pictures.Picture(0);
    EXPECT_TRUE(pictures.IsDecoded(0));
    EXPECT_FALSE(pictures.IsDecoded(1));
    EXPECT_EQ(translucent.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(translucent, QImage(Path("translucent.png")).convertToFormat(QImage::Format_ARGB32_Premultiplied));
    EXPECT_EQ(pictures.Picture(1), QImage(Path("opaque.png")));
    // A missing file gives a null image and still no header size; index 7 lies past the three
    // files and also gives null.
    EXPECT_TRUE(pictures.Picture(2).isNull());
    EXPECT_FALSE(pictures.HeaderSize(2).isValid());
    EXPECT_TRUE(pictures.Picture(7).isNull());
}

TEST_F(LazyPicturesTest, ThreadsAheadAndCallersAgreeAndAnEarlyEndWaitsForNothingLeft)
{
    QStringList files;
    // Even indices hold the translucent picture, so indices 0 to 10 all expect its premultiplied
    // image.
    for (int i = 0; i < 24; ++i)
        files << Path(i % 2 ? "opaque.png" : "translucent.png");
    const QImage expected = QImage(Path("translucent.png")).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        TLazyPictures pictures(files);
        // The same six pictures are queued twice, in opposite orders, and six threads then ask for
        // them at once. Every caller must get the same image, whether a background thread or the
        // caller itself decoded it.
        pictures.DecodeAhead({0, 2, 4, 6, 8, 10});
        pictures.DecodeAhead({10, 8, 6, 4, 2, 0});
        std::vector<std::thread> callers;
        std::vector<QImage> seen(6);
        for (int k = 0; k < 6; ++k)
            callers.emplace_back([&, k] { seen[size_t(k)] = pictures.Picture(2 * k); });
        for (std::thread &t : callers)
            t.join();
        for (const QImage &image : seen)
            EXPECT_EQ(image, expected);
    }
    // Ended while threads still have pictures ahead of them: the waiting ones are dropped.
    TLazyPictures early(files);
    // All 24 pictures are queued and the object is destroyed straight after, so destruction has to
    // return while most of the queue is still waiting.
    std::vector<int> all;
    for (int i = 0; i < int(files.size()); ++i)
        all.push_back(i);
    early.DecodeAhead(all);
}

TEST_F(LazyPicturesTest, EveryRowFilterAndTheBuiltInPicturesReadAsQtReadsThem)
{
    QImage noisy(97, 61, QImage::Format_ARGB32);
    uint seed = 7;
    for (int y = 0; y < noisy.height(); ++y)
        for (int x = 0; x < noisy.width(); ++x) {
            // A linear congruential sequence from a fixed seed, so the noise is the same on every
            // run.
            seed = seed * 1103515245u + 12345u;
            // Alpha is 255 except in every third column, so the image keeps an alpha channel while
            // mixing opaque and translucent pixels.
            noisy.setPixel(x, y, qRgba(int(seed >> 8) & 255, (x * 5) & 255, (y * 9 + x) & 255,
                                       x % 3 ? 255 : int(seed >> 20) & 255));
        }
    struct Case {
        const char *name;
        QByteArray bytes;
        bool quick;   // read without Qt
    };
    const QImage opaque = noisy.convertToFormat(QImage::Format_RGB32);
    // One pixel wide, its interlaced data is as long as plain data would be,
    // with the rows in another order.
    QImage column(1, 7, QImage::Format_RGB32);
    for (int y = 0; y < column.height(); ++y)
        column.setPixel(0, y, qRgb(30 * y, 255 - 30 * y, 7 * y));
    // Plain 8-bit files with any filter and a harmless text chunk are expected to take the quick
    // path. A gamma chunk, an invalid filter on row 30, 900 bytes cut from the end and either
    // interlaced file must be refused by ReadQuickPng.
    const Case cases[] = {
        {"none.png", EncodePng(noisy, [](int) { return 0; }), true},
        {"sub.png", EncodePng(noisy, [](int) { return 1; }), true},
        {"up.png", EncodePng(opaque, [](int) { return 2; }), true},
        {"average.png", EncodePng(noisy, [](int) { return 3; }), true},
        {"paeth.png", EncodePng(opaque, [](int) { return 4; }), true},
        {"mixed.png", EncodePng(noisy, [](int y) { return y % 5; }, Chunk("tEXt", "Title\0x")), true},
        // Colour-changing chunks and damage are left to Qt.
        {"gamma.png", EncodePng(noisy, [](int) { return 0; }, Chunk("gAMA", QByteArray("\0\0\xAF\xC8", 4))), false},
        {"badfilter.png", EncodePng(noisy, [](int y) { return y == 30 ? 9 : 0; }), false},
        {"truncated.png", EncodePng(noisy, [](int) { return 4; }).chopped(900), false},
        {"interlaced.png", EncodeInterlacedPng(opaque), false},
        {"interlacedcolumn.png", EncodeInterlacedPng(column), false},
    };
    QStringList files;
    for (const Case &c : cases) {
        EXPECT_EQ(!ReadQuickPng(c.bytes).isNull(), c.quick) << c.name;
        QFile f(Path(c.name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        files << f.fileName();
    }
    ASSERT_FALSE(AsQtReadsIt(files[0]).isNull());
    // The hand-made interlaced files are checked against Qt first, so a later mismatch points at
    // the reader rather than at the encoder.
    EXPECT_EQ(AsQtReadsIt(Path("interlaced.png")), opaque);   // the encoding is sound
    EXPECT_EQ(AsQtReadsIt(Path("interlacedcolumn.png")), column);
    for (const QString &name : QDir(QString::fromLatin1(kBuiltinPicturePrefix)).entryList()) {
        QFile f(QString::fromLatin1(kBuiltinPicturePrefix) + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Every built-in picture must be readable by ReadQuickPng.
        EXPECT_FALSE(ReadQuickPng(f.readAll()).isNull()) << name.toStdString();
        files << f.fileName();
    }
    // There are eleven written cases, so at least two built-in pictures must have been found.
    ASSERT_GT(files.size(), 12);
    TLazyPictures pictures(files);
    for (int i = 0; i < int(files.size()); ++i) {
        const QImage expected = AsQtReadsIt(files[i]);
        // TLazyPictures must return exactly what Qt gives for every file, quick or not, including
        // a null image where Qt cannot read it.
        EXPECT_EQ(pictures.Picture(i), expected) << files[i].toStdString();
        // Header sizes are compared only where Qt produced a picture.
        if (!expected.isNull()) {
            EXPECT_EQ(pictures.HeaderSize(i), expected.size()) << files[i].toStdString();
        }
    }
}

} // namespace
