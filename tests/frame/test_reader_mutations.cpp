// Damaged files: the readers answer, never crash or read out of bounds.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <random>

#include "frame/hv_common_datafile.h"
#include "frame/hv_common_settings.h"
#include "frame/hv_xmlstore_preset.h"
#include "test_util.h"

using testutil::ReadFile;
using testutil::WriteFile;

namespace {



// Applies 1 to 4 random edits, each at a random position: overwrite one byte with a pool
// character, remove 1 to 8 bytes, insert a pool character, or cut the rest off. The loop stops
// early once the bytes are empty, so the position is always below the size. The same seed gives
// the same sequence of damaged copies.
QByteArray Mutate(QByteArray bytes, std::mt19937 &rng)
{
    // Separators, quotes, line ends, digits, signs, exponent, space and tag characters, so edits
    // tend to hit the readers' syntax; `sizeof pool - 1` leaves out the terminating zero.
    static const char pool[] = ",\"\r\n.-0123456789e x<>/";
    int edits = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < edits && !bytes.isEmpty(); ++i) {
        qsizetype at = static_cast<qsizetype>(rng() % bytes.size());
        switch (rng() % 4) {
        case 0: bytes[at] = pool[rng() % (sizeof pool - 1)]; break;
        case 1: bytes.remove(at, 1 + static_cast<qsizetype>(rng() % 8)); break;
        case 2: bytes.insert(at, pool[rng() % (sizeof pool - 1)]); break;
        default: bytes.truncate(at); break;
        }
    }
    return bytes;
}

} // namespace

// Three channels of 12 samples are saved once, then 1500 damaged copies are loaded. A refused load
// passes; an accepted one must still have at least 2 samples and exactly SampleCount samples in
// every channel.
TEST(ReaderMutations, CurveDataFile)
{
    QTemporaryDir dir;
    QString path = dir.filePath("m.hvsd");
    TDevData d;
    // The comma here and the line break in Remark give the saved text characters that the pool
    // also injects.
    d.ProjectName = "P, 1";
    d.SampleCount = 12;
    d.SamplePeriod = 0.5f;
    d.RecordStart = qv::EncodeDateTime(2024, 3, 1, 8, 15, 0);
    d.Remark = "a\nb";
    for (int c = 0; c < 3; ++c) {
        TChannelData ch;
        ch.ChannelId = static_cast<int16_t>(c + 1);
        for (int i = 0; i < d.SampleCount; ++i)
            ch.Samples.append(static_cast<float>(c * 100 + i) + 0.5f);
        d.Channels.append(ch);
    }
    ASSERT_TRUE(SaveCurveDataFile(path, d));
    const QByteArray good = ReadFile(path);
    std::mt19937 rng(11);
    for (int round = 0; round < 1500; ++round) {
        WriteFile(path, Mutate(good, rng));
        TDevData back;
        if (LoadCurveDataFile(path, back)) {
            EXPECT_GE(back.SampleCount, 2);
            for (const TChannelData &ch : back.Channels)
                EXPECT_EQ(ch.Samples.size(), back.SampleCount);
        }
    }
}

// For each of 500 rounds, a damaged ini must still load to in-range LENUNIT (0 to 4) and a
// positive SAVENAMECOUNT, and an accepted damaged preset needs a Type from 0 to 2 and a non-blank
// Model.
TEST(ReaderMutations, SettingsAndPresets)
{
    QTemporaryDir dir;
    PresetPath = dir.path() + "/";
    SysCfgFileName = dir.filePath("s.ini");
    const QByteArray ini = "[COMM]\r\nPORT=x\r\n[PARAM]\r\nLENUNIT=3\r\n[MISC]\r\nSAVENAMECOUNT=2\r\n"
                           "[LASTLINENAMES]\r\n0=a\r\n1=b\r\n";
    TOvenPreset p;
    p.ID = "m";
    p.Manufacturer = "M";
    p.Model = "X";
    p.ReflowOven.TempZones = {{1}, {2}};
    ASSERT_TRUE(SaveOvenPreset(p));
    const QByteArray xml = ReadFile(OvenPresetFileName("m"));
    // One generator feeds both the ini and the XML damage in turn, so each sequence depends on the
    // other.
    std::mt19937 rng(5);
    for (int round = 0; round < 500; ++round) {
        WriteFile(SysCfgFileName, Mutate(ini, rng));
        LoadSysCfg();
        EXPECT_TRUE(SysCfg.LENUNIT >= 0 && SysCfg.LENUNIT <= 4);
        EXPECT_GT(SysCfg.SAVENAMECOUNT, 0);
        WriteFile(dir.filePath("t.vmop"), Mutate(xml, rng));
        TOvenPreset back;
        if (LoadOvenPreset(dir.filePath("t.vmop"), back)) {
            EXPECT_TRUE(back.Type >= 0 && back.Type <= 2 && !back.Model.trimmed().isEmpty());
        }
    }
}
