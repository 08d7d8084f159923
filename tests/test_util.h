#pragma once
// Small helpers the test suites share.
#include <gtest/gtest.h>

#include "platform/qv_msgsink.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include <atomic>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace testutil {

inline QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The bytes of a small picture file (a solid colour) in the given format.
inline QByteArray PictureBytes(int width = 4, int height = 4, const char *format = "PNG", QRgb colour = 0xff2080c0)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Writes past the limit fail (EFBIG) while it lives: a full disk, also for root.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = old_;
        r.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &r);
    }
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    TFileSizeLimit(const TFileSizeLimit &) = delete;
    TFileSizeLimit &operator=(const TFileSizeLimit &) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

// The message of the exception of type E that f throws.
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

// Runs `read` on another thread. A reader still waiting after a few seconds
// (for a writer on the FIFO `fifo`) is released by a writer that opens and
// closes it, so the test goes on; the answer is then false.
template <class F>
bool ReturnsWithoutWaiting(const QString &fifo, F &&read)
{
    std::atomic<bool> done{false};
    std::thread reader([&] {
        read();
        done = true;
    });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const bool returned = done;
    while (!done) {
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    reader.join();
    return returned;
}

// Saves through a save action into the folder gone (answering its dialog),
// deletes that folder, runs the action again with its dialog cancelled and
// gives the folder that dialog started in.
template <typename Action>
QString DialogStartOnceTheFolderIsGone(qv::TRecordingSink &sink, Action &action, const QString &gone,
                                       const QString &name)
{
    EXPECT_TRUE(QDir().mkpath(gone));
    sink.fileAnswers = {gone + "/" + name};
    EXPECT_TRUE(action.Execute());
    EXPECT_TRUE(QFileInfo::exists(gone + "/" + name)) << name.toStdString();
    EXPECT_TRUE(QDir(gone).removeRecursively());
    sink.Clear();
    EXPECT_TRUE(action.Execute());   // cancelled
    return sink.entries.size() == 1 ? sink.entries[0].start : QStringLiteral("(%1 entries)").arg(sink.entries.size());
}

} // namespace testutil
