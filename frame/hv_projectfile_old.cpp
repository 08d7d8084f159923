// "ProjectDef" versions 1 and 2: no valid-data rules, reflow rows checked
// only for their order, fixed wave sensor slots, two laminator phases.
#include "frame/hv_projectfile_old.h"

#include "frame/hv_common_rules.h"
#include "frame/hv_xmlstore.h"

namespace projectfile {

namespace {

// A fixed sensor slot of version-1 wave files: the element-name prefix, and the side stored into
// POSZ (0 for top slots, 1 for bottom slots in kWaveSlots).
struct TSlot {
    const char *Prefix;
    int32_t POSZ;
};
// Left/middle/right, board top and bottom, in the order they are read.
constexpr TSlot kWaveSlots[] = {{"LTS", 0}, {"LBS", 1}, {"MTS", 0}, {"MBS", 1}, {"RTS", 0}, {"RBS", 1}};

// Each flag's element is the slot prefix joined to the flag name: "LTS" and "ShowOutTemp" give
// "LTSShowOutTemp".
void ReadSlotFlags(const QDomElement &g, const QString &p, TWSChannelDef &c)
{
    auto flag = [&](const char *name, bool &v) { ReadXmlBoolDef(g, p + Latin(name), true, true, v); };
    flag("ShowHeatingSlope", c.ShowHeatingSlope);
    flag("ShowHeatingTime", c.ShowHeatingTime);
    flag("ShowPeakTempBeforeSoldering", c.ShowPeakTempBeforeSoldering);
    flag("ShowTempBeforeSoldering", c.ShowTempBeforeSoldering);
    flag("ShowSubWaveFirstSoldering", c.ShowSubWaveFirstSoldering);
    flag("ShowSubWaveTotalSoldering", c.ShowSubWaveTotalSoldering);
    flag("ShowSubWavePeakTemp", c.ShowSubWavePeakTemp);
    flag("ShowMainWaveFirstSoldering", c.ShowMainWaveFirstSoldering);
    flag("ShowMainWaveTotalSoldering", c.ShowMainWaveTotalSoldering);
    flag("ShowMainWavePeakTemp", c.ShowMainWavePeakTemp);
    flag("ShowTopMaxTemp", c.ShowTopMaxTemp);
    flag("ShowCoolingSlope", c.ShowCoolingSlope);
    flag("ShowOutTemp", c.ShowOutTemp);
}

// A missing ChannelDef group adds nothing. A slot whose ID is missing or outside
// kMinChannelCount..kMaxChannelCount is skipped. The others are appended after whatever
// ReadWavePart put in ChannelDefs, so at most six channels are added.
void ReadWaveSlots(const QDomElement &root, QVector<TWSChannelDef> &channels)
{
    QDomElement g = FindGroup(root, Latin("ChannelDef"));
    if (g.isNull())
        return;
    for (const TSlot &slot : kWaveSlots) {
        const QString p = Latin(slot.Prefix);
        int32_t id = 0;
        if (!ReadXmlIntInRange(g, p + QLatin1String("ID"), true, kMinChannelCount, kMaxChannelCount, id))
            continue;
        TWSChannelDef c;
        c.ID = static_cast<uint16_t>(id);
        // Colour and name are optional: an unreadable element leaves the value a fresh
        // TWSChannelDef has.
        ReadXmlInt(g, p + QLatin1String("Color"), true, c.Color);
        ReadXmlText(g, p + QLatin1String("Name"), true, true, c.Name);
        ReadSlotFlags(g, p, c);
        c.POSZ = slot.POSZ;
        channels.push_back(c);
    }
}

// Version 1 only: the wave part is read under the older rules, then the fixed slots are appended.
bool ReadWavePartOlder(const QDomElement &root, TWaveSolderProjectDef &ws)
{
    if (!ReadWavePart(root, ws, TWaveRules::Older))
        return false;
    ReadWaveSlots(root, ws.ChannelDefs);
    return true;
}

void ReadLaminatorPartOlder(const QDomElement &root, TLaminatorProjectDef &lm)
{
    // The record is reset and given exactly two phases; a missing phase group leaves its phase as
    // default-constructed.
    lm = TLaminatorProjectDef{};
    lm.Phases.resize(2);
    const char *groups[] = {"Phase1", "Phase2"};
    for (int i = 0; i < 2; ++i) {
        QDomElement g = FindGroup(root, Latin(groups[i]));
        if (!g.isNull())
            lm.Phases[i] = ReadLMPhase(g);
    }
    ForEachRec(FindGroup(root, Latin("Channels")), [&](const QDomElement &rec) {
        TLMChannelDef c;
        if (ReadLMChannel(rec, c, true))
            lm.Channels.push_back(c);
    });
}

} // namespace

// Only version 1 wave files use the fixed slots; version 2 wave files are read with the current
// rules. A laminator always counts as read, even when none of its groups exist.
bool ReadProjectDefOlder(const QDomElement &root, int version, TProjectDef &def)
{
    if (!ReadHeader(root, def))
        return false;
    switch (def.OvenType) {
    case 0:
        return ReadReflowPart(root, def.ReflowOven, TReflowRules::Older);
    case 1:
        return version == 1 ? ReadWavePartOlder(root, def.WaveSolder)
                            : ReadWavePart(root, def.WaveSolder, TWaveRules::Current);
    default:
        ReadLaminatorPartOlder(root, def.Laminator);
        return true;
    }
}

} // namespace projectfile
