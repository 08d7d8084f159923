// The settings file: any bytes load; saving what was read and saving again
// what that file reads gives the same bytes.
#include "frame/hv_common_settings.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    SysCfgFileName = fuzz::WriteInput(QStringLiteral("hvprofiler.ini"), data, size);
    DefaultDataRootPath = fuzz::ScratchPath(QString());
    DataPath = DefaultDataRootPath + QStringLiteral("data/");
    if (!LoadSysCfg())
        return 0;
    if (!SaveSysCfg())
        fuzz::Fail("settings that loaded do not save");
    const QByteArray first = fuzz::ReadBack(SysCfgFileName);
    if (!LoadSysCfg() || !SaveSysCfg())
        fuzz::Fail("saved settings do not load and save again");
    if (fuzz::ReadBack(SysCfgFileName) != first)
        fuzz::Fail("saving the settings again changes the file");
    return 0;
}
