#pragma once
// The oven preset file ".vmop": one machine preset per XML file in the
// preset folder, named after the preset's ID.
#include <QString>
#include <QVector>

#include <cstdint>

struct TReflowOvenTempZonePredef {
    float Len = 0;
    bool operator==(const TReflowOvenTempZonePredef &) const = default;
};

struct TReflowOvenPredef {
    int32_t ConveyorVeloUnit_Len = 0;    // length unit 0..4 of the conveyor speed
    int32_t ConveyorVeloUnit_Time = 0;   // time unit 0..1 of the speed
    float ConveyorLen = 0;
    int32_t ConveyorLenUnit = 0;         // 0..4
    int32_t LenUnit = 0;                 // unit of the zone lengths, 0..4
    int32_t TempZoneMode = 0;            // 0 upper and lower heaters, 1 one heater per zone
    bool DualTempSame = false;
    QVector<TReflowOvenTempZonePredef> TempZones;
    bool operator==(const TReflowOvenPredef &) const = default;
};

struct TWaveSolderTempZonePredef {
    float Len = 0;
    bool operator==(const TWaveSolderTempZonePredef &) const = default;
};

struct TWaveSolderPredef {
    int32_t ConveyorVeloUnit_Len = 0;
    int32_t ConveyorVeloUnit_Time = 0;
    float ConveyorLen = 0;
    int32_t ConveyorLenUnit = 0;
    bool DualWave = false;               // a secondary wave before the main wave
    int32_t LenUnit = 0;
    QVector<TWaveSolderTempZonePredef> TempZones;
    bool operator==(const TWaveSolderPredef &) const = default;
};

struct TOvenPreset {
    QString ID;
    int32_t Catalog = 0;                 // 0 system preset, 1 user preset
    QString Manufacturer;
    QString Model;
    int32_t Type = 0;                    // 0 reflow oven, 1 wave soldering, 2 laminator
    TReflowOvenPredef ReflowOven;
    TWaveSolderPredef WaveSolder;
    int32_t PhaseAmount = 0;             // laminator phases 1..3
    bool operator==(const TOvenPreset &) const = default;
};

// PresetPath + the ID with its extension replaced by ".vmop"; empty when the
// ID cannot be a file name.
QString OvenPresetFileName(const QString &id);
// Versions 1 and 2; false for a missing, malformed or incomplete file.
bool LoadOvenPreset(const QString &fileName, TOvenPreset &preset);
// Writes version 2 atomically; false (nothing written) for a preset the
// reader would refuse or when the file could not be written.
bool SaveOvenPreset(const TOvenPreset &preset);
// The same to a given file (an edited preset goes back where it was read).
bool SaveOvenPresetTo(const QString &fileName, const TOvenPreset &preset);
