#pragma once
// The oven-preset library of the presets manager, free of windows: the
// presets of the preset folder, what the type, catalogue and text filters
// show, new preset IDs, and saving a new or edited preset.
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>

#include "frame/hv_xmlstore_preset.h"

namespace op {

struct TPresetEntry {
    QString FileName;      // the file it was read from; an edit goes back there
    TOvenPreset Preset;
};
using TPresetEntries = QVector<TPresetEntry>;

// Every ".vmop" file of the folder (extension in any letter case) that
// reads, in file-name order; the others are left out silently.
TPresetEntries LoadPresetEntries(const QString &folder);

struct TPresetFilter {
    int32_t Type = 0;
    bool ShowSystem = true;    // catalogue 0
    bool ShowCustom = true;    // catalogue 1
    QString Manufacturer;      // filter texts (trimmed here; empty: any)
    QString Model;
};

// Of the filter's type and a shown catalogue.
bool PresetShown(const TOvenPreset &preset, const TPresetFilter &filter);
// The manufacturers of the shown presets that contain the manufacturer
// filter, in library order; names equal but for ASCII letter case are one
// entry under the first spelling.
QStringList PresetManufacturers(const TPresetEntries &entries, const TPresetFilter &filter);
// Indexes of the shown presets of that manufacturer (ASCII case ignored)
// whose model contains the model filter; models are never merged.
QVector<int> PresetModels(const TPresetEntries &entries, const TPresetFilter &filter, const QString &manufacturer);

// "{8-4-4-4-12}" of a new GUID, hexadecimal digits in upper case.
QString NewPresetID();
// A cleared user preset with a new ID and the manufacturer given.
void InitNewPreset(TOvenPreset &preset, const QString &manufacturer);

// A new preset goes to the file its ID names and joins the library; an
// edited one replaces the file it was read from and its entry. On failure
// the error box "保存预设失败。" shows and the library stays as it was.
bool SaveNewPreset(TPresetEntries &entries, const TOvenPreset &preset);
bool SaveEditedPreset(TPresetEntries &entries, int index, const TOvenPreset &preset);

} // namespace op
