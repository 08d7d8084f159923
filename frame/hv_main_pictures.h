#pragma once
// Pictures decoded when first needed or ahead of need on background
// threads, so that the launcher shows before all its pictures are read.
#include <QImage>
#include <QSize>
#include <QStringList>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// An 8-bit RGB or RGBA PNG without interlacing (the form the built-in
// pictures are stored in) read with zlib alone, straight into the format
// painting wants (alpha premultiplied): Qt's reader would first load every
// image format plugin there is, which costs the launcher's first paint more
// than the picture itself. Null for any other PNG, for chunks that change
// colours (gamma, colour profile, transparency key) and for damage; the
// pictures below are then read by Qt.
QImage ReadQuickPng(const QByteArray &bytes);

class TLazyPictures {
public:
    explicit TLazyPictures(const QStringList &files);
    // Drops the pictures no thread has started on and waits for the others.
    ~TLazyPictures();
    TLazyPictures(const TLazyPictures &) = delete;
    TLazyPictures &operator=(const TLazyPictures &) = delete;

    int Count() const { return int(FEntries.size()); }
    // Decodes the pictures, in this order, on a thread of their own; without
    // a thread they are decoded when asked for.
    void DecodeAhead(const std::vector<int> &indices);
    // The picture (null when unreadable): decoded now on the calling thread
    // when no thread has started on it, else once that thread is done.
    QImage Picture(int index);
    // The size its header gives, without decoding it (invalid when unreadable).
    QSize HeaderSize(int index) const;
    bool IsDecoded(int index) const;

private:
    enum class TState { Waiting, Decoding, Done };
    struct TEntry {
        QString file;
        QImage image;
        TState state = TState::Waiting;
    };
    void Decode(int index, std::unique_lock<std::mutex> &lock);

    mutable std::mutex FLock;
    std::condition_variable FDone;
    std::vector<TEntry> FEntries;
    std::vector<std::thread> FThreads;
    bool FStopping = false;
};
