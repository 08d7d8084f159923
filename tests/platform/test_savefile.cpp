#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

#include "platform/qv_inifile.h"
#include "platform/qv_savefile.h"

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes past the limit fail with EFBIG while it lives: a full disk, also for root.
struct FileSizeLimit {
    rlimit old{};
    void (*oldHandler)(int) = nullptr;
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old);
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = old;
        r.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &r);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
};

} // namespace

TEST(SaveFile, FullDiskKeepsTheOldFileAndLeavesNoTemporary)
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("a.ini"));
    ASSERT_TRUE(qv::SaveBytesComplete(path, QByteArray("old\n")));
    {
        FileSizeLimit limit(256);
        EXPECT_FALSE(qv::SaveBytesComplete(path, QByteArray(4096, 'x')));
        // The settings file goes the same way.
        qv::TIniFile ini(path);
        ini.WriteString(QStringLiteral("PARAM"), QStringLiteral("K"), QString(4096, QLatin1Char('y')));
        EXPECT_FALSE(ini.UpdateFile());
    }
    EXPECT_EQ(ReadAll(path), QByteArray("old\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.ini")});

    EXPECT_TRUE(qv::SaveBytesComplete(path, QByteArray("new")));
    EXPECT_EQ(ReadAll(path), QByteArray("new"));
    EXPECT_FALSE(qv::SaveBytesComplete(dir.filePath(QStringLiteral("missing/b")), QByteArray("x")));
}
