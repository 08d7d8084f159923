// The oven preset reader: any bytes; a preset that loads comes back the same
// through a save and a load.
#include "frame/hv_common_settings.h"
#include "frame/hv_xmlstore_preset.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::WriteInput(QStringLiteral("in.xml"), data, size);
    PresetPath = fuzz::ScratchPath(QStringLiteral("preset/"));
    QDir().mkpath(PresetPath);
    TOvenPreset preset;
    if (!LoadOvenPreset(path, preset))
        return 0;
    const QString again = OvenPresetFileName(preset.ID);
    if (again.isEmpty() || !SaveOvenPreset(preset))
        return 0;   // an ID that names no file, or a preset the writer refuses
    TOvenPreset back;
    if (!LoadOvenPreset(again, back))
        fuzz::Fail("a saved preset does not load");
    if (!(back == preset))
        fuzz::Fail("a preset changes through a save and a load");
    QFile::remove(again);
    return 0;
}
