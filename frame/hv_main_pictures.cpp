#include "frame/hv_main_pictures.h"

#include <QFile>
#include <QImageReader>

#include <zlib.h>

#include <cstdlib>
#include <memory>
#include <system_error>
#include <vector>

TLazyPictures::TLazyPictures(const QStringList &files)
{
    for (const QString &f : files)
        FEntries.push_back({f, {}, TState::Waiting});
}

TLazyPictures::~TLazyPictures()
{
    {
        std::lock_guard<std::mutex> guard(FLock);
        FStopping = true;
    }
    for (std::thread &t : FThreads)
        t.join();
}

namespace {

// Pictures the size of a screen at most take the quick way below.
constexpr quint32 kMaxQuickPixels = 16u << 20;

quint32 BigEndian32(const uchar *p)
{
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
}

struct TPngHeader {
    int width = 0;
    int height = 0;
    int channels = 0;   // 3 RGB, 4 RGBA
};

// The header of an 8-bit RGB or RGBA PNG without interlacing, the form the
// built-in pictures are stored in; false for anything else.
bool ReadPngHeader(const QByteArray &bytes, TPngHeader &h)
{
    if (bytes.size() < 33 || !bytes.startsWith("\x89PNG\r\n\x1a\n") || bytes.mid(12, 4) != "IHDR"
        || BigEndian32(reinterpret_cast<const uchar *>(bytes.constData()) + 8) != 13)
        return false;
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    const quint32 w = BigEndian32(p + 16), h32 = BigEndian32(p + 20);
    if (w == 0 || h32 == 0 || w > kMaxQuickPixels || h32 > kMaxQuickPixels / w)
        return false;
    if (p[24] != 8 || (p[25] != 2 && p[25] != 6) || p[26] != 0 || p[27] != 0 || p[28] != 0)
        return false;
    h.width = int(w);
    h.height = int(h32);
    h.channels = p[25] == 6 ? 4 : 3;
    return true;
}

// The zlib stream of the picture data into exactly size bytes. Its checksum
// is left unchecked: these are the program's own pictures, and checking
// costs the first paint as much as inflating.
bool Inflate(const QByteArray &data, uchar *out, size_t size)
{
    if (data.size() < 2)
        return false;
    const auto cmf = uchar(data[0]), flags = uchar(data[1]);
    if ((cmf & 0x0F) != Z_DEFLATED || (cmf << 8 | flags) % 31 != 0 || (flags & 0x20))   // preset dictionary
        return false;
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return false;
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData() + 2));
    z.avail_in = uInt(data.size() - 2);
    z.next_out = out;
    z.avail_out = uInt(size);
    const int rc = inflate(&z, Z_FINISH);
    const bool complete = rc == Z_STREAM_END && z.total_out == size;
    inflateEnd(&z);
    return complete;
}

// Undoes a PNG row filter in place; prior is the row above (zeros for the first).
bool Unfilter(uchar filter, uchar *row, const uchar *prior, size_t length, size_t bpp)
{
    switch (filter) {
    case 0:
        return true;
    case 1:
        for (size_t i = bpp; i < length; ++i)
            row[i] = uchar(row[i] + row[i - bpp]);
        return true;
    case 2:
        for (size_t i = 0; i < length; ++i)
            row[i] = uchar(row[i] + prior[i]);
        return true;
    case 3:
        for (size_t i = 0; i < length; ++i)
            row[i] = uchar(row[i] + ((i >= bpp ? row[i - bpp] : 0) + prior[i]) / 2);
        return true;
    case 4:
        for (size_t i = 0; i < length; ++i) {
            const int a = i >= bpp ? row[i - bpp] : 0, b = prior[i], c = i >= bpp ? prior[i - bpp] : 0;
            const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
            row[i] = uchar(row[i] + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c));
        }
        return true;
    default:
        return false;
    }
}

} // namespace

QImage ReadQuickPng(const QByteArray &bytes)
{
    TPngHeader h;
    if (!ReadPngHeader(bytes, h))
        return {};
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    QByteArray data;
    bool ended = false;
    for (qsizetype pos = 8; !ended;) {
        if (bytes.size() - pos < 12)
            return {};
        const quint32 length = BigEndian32(p + pos);
        if (length > quint32(bytes.size() - pos - 12))
            return {};
        const QByteArray type = bytes.mid(pos + 4, 4);
        if (type == "IDAT")
            data.append(bytes.constData() + pos + 8, qsizetype(length));
        else if (type == "IEND")
            ended = true;
        else if (type != "IHDR" && type != "pHYs" && type != "tEXt" && type != "zTXt" && type != "iTXt"
                 && type != "tIME")
            return {};
        pos += 12 + qsizetype(length);
    }
    const size_t bpp = size_t(h.channels), stride = size_t(h.width) * bpp;
    const size_t rawSize = (stride + 1) * size_t(h.height);
    std::unique_ptr<uchar[]> raw(new uchar[rawSize]);
    if (!Inflate(data, raw.get(), rawSize))
        return {};
    QImage image(h.width, h.height, bpp == 4 ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (image.isNull())
        return {};
    const std::vector<uchar> zeros(stride, 0);
    const uchar *prior = zeros.data();
    for (int y = 0; y < h.height; ++y) {
        uchar *row = raw.get() + size_t(y) * (stride + 1);
        if (!Unfilter(row[0], row + 1, prior, stride, bpp))
            return {};
        const uchar *in = row + 1;
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        if (bpp == 4) {
            for (int x = 0; x < h.width; ++x, in += 4) {
                const QRgb c = qRgba(in[0], in[1], in[2], in[3]);
                out[x] = in[3] == 255 ? c : qPremultiply(c);
            }
        } else {
            for (int x = 0; x < h.width; ++x, in += 3)
                out[x] = qRgb(in[0], in[1], in[2]);
        }
        prior = row + 1;
    }
    return image;
}

namespace {

// Pictures with alpha come premultiplied, once, as painting wants them:
// drawn as read, each paint would convert the whole picture again. Done by
// hand, since Qt's conversion spreads big pictures over a thread pool of its own.
QImage ReadForPainting(const QString &file)
{
    QFile f(file);
    if (f.open(QIODevice::ReadOnly)) {
        QImage quick = ReadQuickPng(f.readAll());
        if (!quick.isNull())
            return quick;
    }
    QImage image(file);
    if (image.format() != QImage::Format_ARGB32)
        return image;
    const int width = image.width(), height = image.height();
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            if (qAlpha(line[x]) != 255)   // most pixels are opaque and stay as they are
                line[x] = qPremultiply(line[x]);
    }
    image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    return image;
}

} // namespace

// Called with the lock held on a waiting picture; returns with it held.
void TLazyPictures::Decode(int index, std::unique_lock<std::mutex> &lock)
{
    TEntry &e = FEntries[size_t(index)];
    e.state = TState::Decoding;
    const QString file = e.file;
    lock.unlock();
    QImage image = ReadForPainting(file);
    lock.lock();
    e.image = image;
    e.state = TState::Done;
    FDone.notify_all();
}

void TLazyPictures::DecodeAhead(const std::vector<int> &indices)
{
    try {
        FThreads.emplace_back([this, indices] {
            std::unique_lock<std::mutex> lock(FLock);
            for (int i : indices) {
                if (FStopping)
                    return;
                if (i >= 0 && i < Count() && FEntries[size_t(i)].state == TState::Waiting)
                    Decode(i, lock);
            }
        });
    } catch (const std::system_error &) {
        // No thread to spare: each picture is decoded when it is asked for.
    }
}

QImage TLazyPictures::Picture(int index)
{
    if (index < 0 || index >= Count())
        return {};
    std::unique_lock<std::mutex> lock(FLock);
    TEntry &e = FEntries[size_t(index)];
    if (e.state == TState::Waiting)
        Decode(index, lock);
    FDone.wait(lock, [&e] { return e.state == TState::Done; });
    return e.image;
}

QSize TLazyPictures::HeaderSize(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    std::unique_lock<std::mutex> lock(FLock);
    const TEntry &e = FEntries[size_t(index)];
    if (e.state == TState::Done)
        return e.image.isNull() ? QSize() : e.image.size();
    const QString file = e.file;
    lock.unlock();
    QFile f(file);
    TPngHeader header;
    if (f.open(QIODevice::ReadOnly) && ReadPngHeader(f.read(33), header))
        return QSize(header.width, header.height);
    return QImageReader(file).size();
}

bool TLazyPictures::IsDecoded(int index) const
{
    std::lock_guard<std::mutex> guard(FLock);
    return index >= 0 && index < Count() && FEntries[size_t(index)].state == TState::Done;
}
