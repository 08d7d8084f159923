/*
 * Checks that SaveBytesComplete and TIniFile::UpdateFile fail under a 256-byte file size limit,
 * keeping the existing file and leaving no other file in its folder. It also checks that saving
 * works again once the limit's scope ends.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

#include "platform/qv_inifile.h"
#include "platform/qv_savefile.h"
#include "test_util.h"

namespace {



} // namespace

TEST(SaveFile, FullDiskKeepsTheOldFileAndLeavesNoTemporary)
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("a.ini"));
    ASSERT_TRUE(qv::SaveBytesComplete(path, QByteArray("old\n")));
    {
        // The size limit lasts only for this block.
        testutil::TFileSizeLimit limit(256);
        EXPECT_FALSE(qv::SaveBytesComplete(path, QByteArray(4096, 'x')));
        // The settings file goes the same way.
        qv::TIniFile ini(path);
        ini.WriteString(QStringLiteral("PARAM"), QStringLiteral("K"), QString(4096, QLatin1Char('y')));
        EXPECT_FALSE(ini.UpdateFile());
    }
    EXPECT_EQ(testutil::ReadFile(path), QByteArray("old\n"));
    // Only the original file remains, so no temporary copy was left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.ini")});

    EXPECT_TRUE(qv::SaveBytesComplete(path, QByteArray("new")));
    EXPECT_EQ(testutil::ReadFile(path), QByteArray("new"));
    // A path in a folder that does not exist fails.
    EXPECT_FALSE(qv::SaveBytesComplete(dir.filePath(QStringLiteral("missing/b")), QByteArray("x")));
}
