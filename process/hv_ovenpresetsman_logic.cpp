/*
 * The oven-preset library behind the presets manager. LoadPresetEntries reads every readable
 * ".vmop" file of a folder into entries, each remembering its file. The filter functions then
 * narrow these entries by type, catalogue and text, first to a list of manufacturers and then to
 * the entry indexes of one manufacturer's models. Those indexes are what SaveEditedPreset takes
 * back. New presets get a braced upper-case GUID, and saving one adds it to the entries only after
 * its file is written.
 */
#include "process/hv_ovenpresetsman_logic.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>

#include "frame/hv_common_edition.h"
#include "frame/qvu_common.h"
#include "process/hv_ovenpresets_res.h"

namespace op {

namespace res = hv_ovenpresetsman_res;

TPresetEntries LoadPresetEntries(const QString &folder)
{
    TPresetEntries entries;
    if (folder.isEmpty())
        return entries;
    // All files are listed and the extension is checked here, so ".VMOP" or ".Vmop" count as well.
    const QFileInfoList files = ListFolderFiles(folder, QStringLiteral("*"));
    for (const QFileInfo &fi : files) {
        if (fi.suffix().compare(QLatin1String("vmop"), Qt::CaseInsensitive) != 0)
            continue;
        TPresetEntry entry{fi.absoluteFilePath(), {}};
        // A file that fails to load is dropped without any message.
        if (LoadOvenPreset(entry.FileName, entry.Preset))
            entries.append(entry);
    }
    return entries;
}

bool PresetShown(const TOvenPreset &preset, const TPresetFilter &filter)
{
    // A kind the edition hides is offered nowhere.
    if (preset.Type != filter.Type || !IsMachineKindEnabled(preset.Type))
        return false;
    // Only catalogue 0 (system) and 1 (user) can be shown; any other catalogue value is always
    // hidden.
    return (preset.Catalog == 0 && filter.ShowSystem) || (preset.Catalog == 1 && filter.ShowCustom);
}

namespace {

// An empty filter passes everything.
bool Passes(const QString &text, const QString &filter)
{
    // The trim decides only whether the filter is empty; a non-blank filter is passed on
    // untrimmed.
    return filter.trimmed().isEmpty() || TextContains(text, filter, true);
}

} // namespace

QStringList PresetManufacturers(const TPresetEntries &entries, const TPresetFilter &filter)
{
    QStringList names;
    for (const TPresetEntry &e : entries) {
        const TOvenPreset &p = e.Preset;
        if (!PresetShown(p, filter) || !Passes(p.Manufacturer, filter.Manufacturer))
            continue;
        // A linear search keeps the first spelling met; a later "ACME" after "Acme" adds nothing.
        const bool known = std::any_of(names.cbegin(), names.cend(),
                                       [&](const QString &n) { return SameText(n, p.Manufacturer); });
        if (!known)
            names.append(p.Manufacturer);
    }
    return names;
}

QVector<int> PresetModels(const TPresetEntries &entries, const TPresetFilter &filter, const QString &manufacturer)
{
    QVector<int> models;
    // Indexes into entries, not copies, so the caller can pass one straight to SaveEditedPreset.
    for (int i = 0; i < entries.size(); ++i) {
        const TOvenPreset &p = entries[i].Preset;
        if (PresetShown(p, filter) && SameText(p.Manufacturer, manufacturer) && Passes(p.Model, filter.Model))
            models.append(i);
    }
    return models;
}

QString NewPresetID()
{
    // WithBraces gives "{8-4-4-4-12}", and toUpper makes its hex digits upper case.
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

void InitNewPreset(TOvenPreset &preset, const QString &manufacturer)
{
    // A full reset to a default-constructed preset, so nothing from the previous contents survives
    // except what is set next.
    preset = TOvenPreset();
    preset.ID = NewPresetID();
    // Catalogue 1 is what PresetShown treats as a user preset.
    preset.Catalog = 1;
    preset.Manufacturer = manufacturer;
}

bool SaveNewPreset(TPresetEntries &entries, const TOvenPreset &preset)
{
    const QString fileName = OvenPresetFileName(preset.ID);
    if (!SaveOvenPresetTo(fileName, preset)) {
        ShowErrorMsg(res::hint_savepresetfailed);
        return false;
    }
    // The absolute path is stored so that a later edit of this entry rewrites the same file.
    entries.append({QFileInfo(fileName).absoluteFilePath(), preset});
    return true;
}

bool SaveEditedPreset(TPresetEntries &entries, int index, const TOvenPreset &preset)
{
    // A bad index gets the same error box as a failed write, and the entry is left unchanged.
    if (index < 0 || index >= entries.size() || !SaveOvenPresetTo(entries[index].FileName, preset)) {
        ShowErrorMsg(res::hint_savepresetfailed);
        return false;
    }
    entries[index].Preset = preset;
    return true;
}

} // namespace op
