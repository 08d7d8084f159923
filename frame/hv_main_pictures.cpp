#include "frame/hv_main_pictures.h"

#include <QImageReader>

#include <system_error>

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

// Pictures with alpha are premultiplied here, once, as painting wants them:
// drawn as read, each paint would convert the whole picture again. Done by
// hand, since Qt's conversion spreads big pictures over a thread pool of its own.
QImage ReadForPainting(const QString &file)
{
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
    return QImageReader(file).size();
}

bool TLazyPictures::IsDecoded(int index) const
{
    std::lock_guard<std::mutex> guard(FLock);
    return index >= 0 && index < Count() && FEntries[size_t(index)].state == TState::Done;
}
