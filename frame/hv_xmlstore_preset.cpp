/*
 * Loads and saves oven preset files. Each file has a root "OvenPreset" holding FileVer,
 * identification fields, Type, and then a part that depends on Type. LoadOvenPreset reads the
 * root, version, ID, Manufacturer, Model and Type, and fails if any of them is missing or out of
 * range. ReadKindPart then reads the kind's fields, and most of those are filled without failing.
 * SaveOvenPresetTo checks IsSavable, writes version 2 with the same elements through
 * WriteKindPart, and saves through SaveXmlDocument. OvenPresetFileName turns an ID into a path
 * under PresetPath.
 */
#include "frame/hv_xmlstore_preset.h"

#include <QFileInfo>

#include "frame/hv_common_settings.h"
#include "frame/hv_xmlstore.h"
#include "frame/qvu_common.h"

namespace {

const QString kRoot = QStringLiteral("OvenPreset");
// Saving always writes this version, while loading accepts versions 1 and 2.
constexpr int32_t kFileVer = 2;

// Holds pointers into either kind's fields, so one ReadConveyor serves both. The brace
// initialisers must list them in this member order.
struct TConveyor {
    int32_t *veloLen, *veloTime, *lenUnit;
    float *len;
};

void ReadConveyor(const QDomElement &root, const TConveyor &c)
{
    // Results are ignored, and the range helpers zero their output on failure, so a missing or
    // out-of-range unit ends at 0 rather than keeping a default.
    ReadXmlIntInRange(root, QStringLiteral("ConveyorVeloUnit_Len"), true, 0, 4, *c.veloLen);
    ReadXmlIntInRange(root, QStringLiteral("ConveyorVeloUnit_Time"), true, 0, 1, *c.veloTime);
    ReadXmlFloat(root, QStringLiteral("ConveyorLen"), true, *c.len);
    ReadXmlIntInRange(root, QStringLiteral("ConveyorLenUnit"), true, 0, 4, *c.lenUnit);
}

// Zone lengths from "TempZones" (exact name); each child with a length >= 0.
template <typename Zone>
QVector<Zone> ReadZones(const QDomElement &root)
{
    QVector<Zone> zones;
    QDomElement group = root.firstChildElement(QStringLiteral("TempZones"));
    for (QDomElement e = group.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        float len = 0;
        if (ReadXmlFloat(e, QStringLiteral("Len"), true, len) && len >= 0)
            zones.append(Zone{len});
    }
    return zones;
}

QDomElement AppendElement(QDomElement &parent, const QString &name)
{
    QDomElement e = parent.ownerDocument().createElement(name);
    parent.appendChild(e);
    return e;
}

// No group is written for an empty list, which the reader turns back into an empty list.
template <typename Zone>
void WriteZones(QDomElement &root, const QVector<Zone> &zones)
{
    if (zones.isEmpty())
        return;
    QDomElement group = AppendElement(root, QStringLiteral("TempZones"));
    for (const Zone &z : zones) {
        QDomElement zone = AppendElement(group, QStringLiteral("TempZone"));
        WriteXmlFloat(zone, QStringLiteral("Len"), z.Len);
    }
}

void WriteConveyor(QDomElement &root, int32_t veloLen, int32_t veloTime, float len, int32_t lenUnit)
{
    WriteXmlInt(root, QStringLiteral("ConveyorVeloUnit_Len"), veloLen);
    WriteXmlInt(root, QStringLiteral("ConveyorVeloUnit_Time"), veloTime);
    WriteXmlFloat(root, QStringLiteral("ConveyorLen"), len);
    WriteXmlInt(root, QStringLiteral("ConveyorLenUnit"), lenUnit);
}

// Types 0 and 1 never fail. A failed TempZoneMode read leaves 0, so DualTempSame is then read.
// Type 2 fails only in version 2, when PhaseAmount is outside 1..3; version 1 sets it to 2 without
// reading.
bool ReadKindPart(const QDomElement &root, int32_t version, TOvenPreset &p)
{
    if (p.Type == 0) {
        TReflowOvenPredef &r = p.ReflowOven;
        ReadConveyor(root, {&r.ConveyorVeloUnit_Len, &r.ConveyorVeloUnit_Time, &r.ConveyorLenUnit, &r.ConveyorLen});
        ReadXmlIntInRange(root, QStringLiteral("TempZoneMode"), true, 0, 1, r.TempZoneMode);
        if (r.TempZoneMode == 0)
            ReadXmlBool(root, QStringLiteral("DualTempSame"), true, r.DualTempSame);
        ReadXmlIntInRange(root, QStringLiteral("LenUnit"), true, 0, 4, r.LenUnit);
        r.TempZones = ReadZones<TReflowOvenTempZonePredef>(root);
    } else if (p.Type == 1) {
        TWaveSolderPredef &w = p.WaveSolder;
        ReadConveyor(root, {&w.ConveyorVeloUnit_Len, &w.ConveyorVeloUnit_Time, &w.ConveyorLenUnit, &w.ConveyorLen});
        ReadXmlBool(root, QStringLiteral("DualWave"), true, w.DualWave);
        ReadXmlIntInRange(root, QStringLiteral("LenUnit"), true, 0, 4, w.LenUnit);
        w.TempZones = ReadZones<TWaveSolderTempZonePredef>(root);
    } else if (version == 1) {
        p.PhaseAmount = 2;   // the first version knew two phases only
    } else if (!ReadXmlIntInRange(root, QStringLiteral("PhaseAmount"), true, 1, 3, p.PhaseAmount)) {
        return false;
    }
    return true;
}

// Text is checked after XmlSafeText so that a name made only of dropped characters counts as
// blank, just as the loader would see it after a round trip.
bool HasText(const QString &s)
{
    return !XmlSafeText(s).trimmed().isEmpty();
}

// Matches what LoadOvenPreset requires: non-blank ID, Manufacturer and Model, Type in 0..2, and
// PhaseAmount in 1..3 for Type 2. Catalog is not checked.
bool IsSavable(const TOvenPreset &p)
{
    return HasText(p.ID) && HasText(p.Manufacturer) && HasText(p.Model) && p.Type >= 0 && p.Type <= 2
           && (p.Type != 2 || (p.PhaseAmount >= 1 && p.PhaseAmount <= 3));
}

// Any Type other than 0 or 1 takes the PhaseAmount branch, and IsSavable limits this to 2.
void WriteKindPart(QDomElement &root, const TOvenPreset &p)
{
    if (p.Type == 0) {
        const TReflowOvenPredef &r = p.ReflowOven;
        WriteConveyor(root, r.ConveyorVeloUnit_Len, r.ConveyorVeloUnit_Time, r.ConveyorLen, r.ConveyorLenUnit);
        WriteXmlInt(root, QStringLiteral("TempZoneMode"), r.TempZoneMode);
        if (r.TempZoneMode == 0)
            WriteXmlBool(root, QStringLiteral("DualTempSame"), r.DualTempSame);
        WriteXmlInt(root, QStringLiteral("LenUnit"), r.LenUnit);
        WriteZones(root, r.TempZones);
    } else if (p.Type == 1) {
        const TWaveSolderPredef &w = p.WaveSolder;
        WriteConveyor(root, w.ConveyorVeloUnit_Len, w.ConveyorVeloUnit_Time, w.ConveyorLen, w.ConveyorLenUnit);
        WriteXmlBool(root, QStringLiteral("DualWave"), w.DualWave);
        WriteXmlInt(root, QStringLiteral("LenUnit"), w.LenUnit);
        WriteZones(root, w.TempZones);
    } else {
        WriteXmlInt(root, QStringLiteral("PhaseAmount"), p.PhaseAmount);
    }
}

} // namespace

// An invalid ID gives an empty name. Everything from the last dot is replaced, so "A.b.c" becomes
// "A.b.vmop" and "oven" becomes "oven.vmop".
QString OvenPresetFileName(const QString &id)
{
    if (!IsValidFileName(id))
        return {};
    qsizetype dot = id.lastIndexOf(QLatin1Char('.'));
    QString name = (dot >= 0 ? id.left(dot) : id) + QStringLiteral(".vmop");
    return PresetPath + name;
}

// The preset is reset first, so a failed load leaves default values plus whatever was read before
// the failure. The root name is matched without regard to case.
bool LoadOvenPreset(const QString &fileName, TOvenPreset &preset)
{
    preset = TOvenPreset();
    QDomDocument doc;
    if (!QFileInfo(fileName).isFile() || !LoadXmlDocument(fileName, doc))
        return false;
    QDomElement root = doc.documentElement();
    int32_t version = 0;
    if (root.nodeName().compare(kRoot, Qt::CaseInsensitive) != 0
        || !ReadXmlIntInRange(root, QStringLiteral("FileVer"), true, 1, 2, version))
        return false;
    if (!ReadXmlText(root, QStringLiteral("ID"), true, false, preset.ID)
        || !ReadXmlText(root, QStringLiteral("Manufacturer"), true, false, preset.Manufacturer)
        || !ReadXmlText(root, QStringLiteral("Model"), true, false, preset.Model))
        return false;
    // A missing or out-of-range Catalog does not fail the load and becomes 1.
    if (!ReadXmlIntInRange(root, QStringLiteral("Catalog"), true, 0, 1, preset.Catalog))
        preset.Catalog = 1;
    if (!ReadXmlIntInRange(root, QStringLiteral("Type"), true, 0, 2, preset.Type))
        return false;
    return ReadKindPart(root, version, preset);
}

// An invalid ID produces an empty file name, which SaveOvenPresetTo refuses.
bool SaveOvenPreset(const TOvenPreset &preset)
{
    return SaveOvenPresetTo(OvenPresetFileName(preset.ID), preset);
}

// The elements are read back by name, so their order here does not matter to LoadOvenPreset.
bool SaveOvenPresetTo(const QString &fileName, const TOvenPreset &preset)
{
    if (fileName.isEmpty() || !IsSavable(preset))
        return false;
    QDomDocument doc = NewXmlDocument(kRoot);
    QDomElement root = doc.documentElement();
    WriteXmlInt(root, QStringLiteral("FileVer"), kFileVer);
    WriteXmlText(root, QStringLiteral("ID"), preset.ID);
    WriteXmlInt(root, QStringLiteral("Catalog"), preset.Catalog);
    WriteXmlText(root, QStringLiteral("Manufacturer"), preset.Manufacturer);
    WriteXmlText(root, QStringLiteral("Model"), preset.Model);
    WriteXmlInt(root, QStringLiteral("Type"), preset.Type);
    WriteKindPart(root, preset);
    return SaveXmlDocument(doc, fileName);
}
