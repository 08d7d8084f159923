// Readers of outside files against large and hostile input: a settings file
// and a home-page skin of 1 MB each (every key read once), and a process and
// an oven preset file nested 30,000 deep, which must be refused quickly.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "frame/hv_common_layout.h"
#include "frame/hv_common_settings.h"
#include "frame/hv_projectfile.h"
#include "frame/hv_xmlstore_preset.h"

namespace {

// True only when the file opens and every byte is written.
bool Write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A settings file of about 1 MB: the four recent-name lists with a large
// SAVENAMECOUNT, so every key is read.
QByteArray LargeSettings()
{
    // SAVENAMECOUNT is set high so that no list is cut short by it and every key is read.
    QByteArray text = "[COMM]\r\nPORT=/dev/ttyUSB0\r\n[PARAM]\r\nLENUNIT=1\r\n[MISC]\r\nLANG=English\r\n"
                      "SAVENAMECOUNT=1000000\r\n";
    for (const char *list : {"LASTCOMPANYNAMES", "LASTLINENAMES", "LASTOVENNAMES", "LASTOPERNAMES"}) {
        text += "[" + QByteArray(list) + "]\r\n";
        // Each list stops at 15,000 entries or once the whole text reaches 1,000,000 bytes, so the
        // later lists, LASTOPERNAMES last, can come out shorter.
        for (int i = 0; text.size() < 1000000 && i < 15000; ++i)
            text += QByteArray::number(i) + "=name " + QByteArray::number(i * 7) + "\r\n";
    }
    return text;
}

// A skin of about 1 MB: some 14,000 buttons.
QByteArray LargeSkin(int &buttons)
{
    // COUNT holds a placeholder until the loop below knows how many buttons fit.
    QByteArray text = "[FRAME]\r\nBG=p.png\r\nFRAME=p.png\r\n[BUTTONS]\r\nIMGNORMAL=p.png\r\nIMGHOT=p.png\r\n"
                      "IMGDOWN=p.png\r\nCOUNT=@@@@@@\r\n";
    QByteArray sections;
    // Buttons are added until header and sections together reach 1,000,000 bytes; sections are
    // numbered from 1, CMDCODE cycles 0 to 5 and LEFT 0 to 49.
    for (buttons = 0; text.size() + sections.size() < 1000000; ++buttons)
        sections += "[BTN" + QByteArray::number(buttons + 1) + "]\r\nCMDCODE=" + QByteArray::number(buttons % 6)
                    + "\r\nLEFT=" + QByteArray::number(buttons % 50) + "\r\nTOP=7\r\nWIDTH=9\r\nHEIGHT=9\r\n";
    // The real count goes into the header, and the caller receives it through buttons to compare
    // with what was loaded.
    text.replace("@@@@@@", QByteArray::number(buttons));
    return text + sections;
}

// Wraps depth opened and then depth closed Zone elements inside the root after a FileVer of 3; at
// depth 30,000 the Zone tags alone take 13 bytes a level, about 390,000 bytes.
QByteArray Nested(const QByteArray &root, int depth)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<" + root + "><FileVer>3</FileVer>";
    for (int i = 0; i < depth; ++i)
        xml += "<Zone>";
    for (int i = 0; i < depth; ++i)
        xml += "</Zone>";
    return xml + "</" + root + ">\n";
}

void BM_LoadSettings1MB(benchmark::State &state)
{
    QTemporaryDir dir;
    // The global SysCfgFileName is pointed at the temporary file before LoadSysCfg reads it.
    SysCfgFileName = dir.filePath(QStringLiteral("hvprofiler.ini"));
    const QByteArray text = LargeSettings();
    if (!Write(SysCfgFileName, text)) {
        state.SkipWithError("cannot write the settings file");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadSysCfg());
    // LASTOPERNAMES is checked because it is the list most likely to be shortened by the size cap.
    if (SysCfg.LASTOPERNAMES.size() < 10000)
        state.SkipWithError("the lists were not read");
    state.counters["file_kb"] = text.size() / 1024.0;
    // Total names read across all four lists.
    state.counters["names"] = SysCfg.LASTCOMPANYNAMES.size() + SysCfg.LASTLINENAMES.size()
                              + SysCfg.LASTOVENNAMES.size() + SysCfg.LASTOPERNAMES.size();
}

void BM_LoadSkin1MB(benchmark::State &state)
{
    QTemporaryDir dir;
    // The skin names p.png for every picture, so a 60 x 60 grey image is saved under that name in
    // ResPath next to layout.ini.
    ResPath = dir.path() + u'/';
    QImage picture(60, 60, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    int buttons = 0;
    const QByteArray text = LargeSkin(buttons);
    if (!picture.save(ResPath + QStringLiteral("p.png")) || !Write(ResPath + QStringLiteral("layout.ini"), text)) {
        state.SkipWithError("cannot write the skin");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadHomePageLayout());
    // Every button counted in the header must have been loaded.
    if (HomePage.Buttons.size() != buttons)
        state.SkipWithError("the skin did not load");
    state.counters["file_kb"] = text.size() / 1024.0;
    state.counters["buttons"] = buttons;
}

// Load must refuse a file nested 30,000 deep under Root.
template <class TRecord>
void RefuseDeepFile(benchmark::State &state, const QByteArray &root, const char *name,
                    bool (*load)(const QString &, TRecord &))
{
    // The same record is reused across iterations; any load that returns true marks the run
    // failed.
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(name));
    const QByteArray xml = Nested(root, 30000);
    if (!Write(path, xml)) {
        state.SkipWithError("cannot write the file");
        return;
    }
    TRecord record;
    for (auto _ : state)
        if (load(path, record))
            state.SkipWithError("a 30,000-deep file loaded");
    state.counters["file_kb"] = xml.size() / 1024.0;
}

void BM_RefuseDeepProcessFile(benchmark::State &state)
{
    // The root element matches the record kind the loader expects.
    RefuseDeepFile<TProjectDef>(state, "ProjectDef", "deep.hvsp", LoadProjectFile);
}

void BM_RefuseDeepPresetFile(benchmark::State &state)
{
    // Same check for oven presets, with OvenPreset as the root.
    RefuseDeepFile<TOvenPreset>(state, "OvenPreset", "deep.vmop", LoadOvenPreset);
}

} // namespace

BENCHMARK(BM_LoadSettings1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSkin1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefuseDeepProcessFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefuseDeepPresetFile)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
