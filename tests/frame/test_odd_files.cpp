// Outside files that are not regular files: every reader answers "cannot
// read" at once, without waiting for a writer or reading without end.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>

#include "frame/hv_common_datafile.h"
#include "frame/hv_common_marker.h"
#include "frame/hv_common_settings.h"
#include "frame/hv_projectfile.h"
#include "frame/hv_xmlstore_preset.h"
#include "platform/qv_pofile.h"
#include "platform/qv_readfile.h"
#include "test_util.h"

namespace {

struct TReader {
    const char *name;
    std::function<bool(const QString &path)> read;   // true when it read the file
};

const TReader kReaders[] = {
    {"settings file",
     [](const QString &path) {
         SysCfgFileName = path;
         const bool read = LoadSysCfg();
         SysCfgFileName.clear();
         return read;
     }},
    {"curve data file",
     [](const QString &path) {
         TDevData d;
         return LoadCurveDataFile(path, d);
     }},
    {"process file",
     [](const QString &path) {
         TProjectDef d;
         return LoadProjectFile(path, d);
     }},
    {"oven preset",
     [](const QString &path) {
         TOvenPreset p;
         return LoadOvenPreset(path, p);
     }},
    {"translation catalogue",
     [](const QString &path) {
         QHash<QString, QString> table;
         return qv::LoadPoCatalogue(path, table);
     }},
    {"picture",
     [](const QString &path) {
         QImage image;
         return LoadPictureToBitmap(path, image);
     }},
};

class OddFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        fifo = dir.filePath("fifo");
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    }
    void TearDown() override { SysCfg = THVSysCfg(); }

    // The names a reader is handed: the FIFO, a link to it, a folder and,
    // where /dev/null is the device it should be, a link to it.
    QStringList OddNames()
    {
        const QString toFifo = dir.filePath("to-fifo"), toNull = dir.filePath("to-null");
        EXPECT_TRUE(QFile::exists(toFifo) || QFile::link(fifo, toFifo));
        QStringList names{fifo, toFifo, dir.path()};
        struct stat null {};
        if (::stat("/dev/null", &null) == 0 && S_ISCHR(null.st_mode)) {
            EXPECT_TRUE(QFileInfo::exists(toNull) || QFile::link("/dev/null", toNull));
            names << toNull;
        }
        return names;
    }

    QTemporaryDir dir;
    QString fifo;
};

} // namespace

TEST_F(OddFiles, EveryReaderRefusesWithoutWaiting)
{
    for (const TReader &reader : kReaders)
        for (const QString &name : OddNames()) {
            bool read = true;
            EXPECT_TRUE(testutil::ReturnsWithoutWaiting(fifo, [&] { read = reader.read(name); }))
                << reader.name << " waited on " << name.toStdString();
            EXPECT_FALSE(read) << reader.name << " read " << name.toStdString();
        }
}

TEST_F(OddFiles, SettingsFromAnOddFileKeepTheDefaults)
{
    // The settings file linked to a FIFO: start-up goes on with the
    // defaults, and a save does not replace the link.
    const QString ini = dir.filePath("hvprofiler.ini");
    ASSERT_TRUE(QFile::link(fifo, ini));
    SysCfgFileName = ini;
    SysCfg.LENUNIT = 3;
    bool loaded = true, saved = true;
    EXPECT_TRUE(testutil::ReturnsWithoutWaiting(fifo, [&] {
        loaded = LoadSysCfg();
        saved = SaveSysCfg();
    }));
    EXPECT_FALSE(loaded);
    EXPECT_EQ(SysCfg.LENUNIT, 0);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(QFileInfo(ini).isSymLink());
    SysCfgFileName.clear();
}

TEST(ReadRegularFile, ReadsAtMostTheCap)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("five");
    testutil::WriteFile(path, "12345");
    QByteArray bytes;
    EXPECT_TRUE(qv::ReadRegularFile(path, 5, bytes));
    EXPECT_EQ(bytes, "12345");
    EXPECT_FALSE(qv::ReadRegularFile(path, 4, bytes));
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_TRUE(qv::ReadRegularFileStart(path, 2, bytes));
    EXPECT_EQ(bytes, "12");
    EXPECT_FALSE(qv::ReadRegularFile(dir.filePath("missing"), 5, bytes));
    // A regular file that claims no size but holds text (as /proc's do) is
    // still read up to the cap only.
    if (QFile::exists("/proc/self/status")) {
        EXPECT_TRUE(qv::ReadRegularFileStart("/proc/self/status", 4, bytes));
        EXPECT_EQ(bytes.size(), 4);
    }
}
