#pragma once
// Building blocks the process file readers of every version share.
#include <QDomElement>
#include <QString>

#include "frame/hv_common_project.h"
#include "frame/hv_xmlstore.h"

namespace projectfile {

inline QString Latin(const char *s) { return QString::fromLatin1(s); }

// Lookups by name, letter case ignored; missing numbers read as 0.
inline bool ReadFloat(const QDomNode &n, const char *name, float &v)
{
    return ReadXmlFloat(n, Latin(name), true, v);
}
inline bool ReadBool(const QDomNode &n, const char *name, bool &v)
{
    return ReadXmlBool(n, Latin(name), true, v);
}
// Show flags of channels and "ShowTopTempDiff": true when missing or empty.
inline void ReadFlag(const QDomNode &n, const char *name, bool &v)
{
    ReadXmlBoolDef(n, Latin(name), true, true, v);
}
inline void ReadText(const QDomNode &n, const char *name, QString &v)
{
    ReadXmlText(n, Latin(name), true, true, v);
}
inline int32_t IntInRangeOrZero(const QDomNode &n, const char *name, int32_t min, int32_t max)
{
    int32_t v = 0;
    ReadXmlIntInRange(n, Latin(name), true, min, max, v);
    return v;
}
// A slope calculation period must be positive: 1 s otherwise.
inline void FixCalcPeriod(float &period)
{
    if (period <= 0)
        period = 1;
}

// A group: the first child element of that name (letter case ignored) that
// has child nodes; null otherwise.
QDomElement FindGroup(const QDomNode &parent, const QString &name);
// "Rec", ASCII letter case ignored.
bool IsRec(const QDomNode &node);

template <class F>
void ForEachRec(const QDomElement &group, F f)
{
    for (QDomElement e = group.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (IsRec(e))
            f(e);
}

// The folder of the process file + the file-name part of the stored text
// (either delimiter); empty when that file does not exist.
QString ResolvePicture(const QString &projectFile, const QString &stored);

// "ProjectName" (non-blank), "OvenManufacture", "OvenModel", "OvenType" 0..2.
bool ReadHeader(const QDomElement &root, TProjectDef &def);
// "ValidDataStartBy"/"ValidDataStopBy" clamped into 0..2, with their values.
void ReadValidDataRules(const QDomElement &root, TProjectDef &def);

struct TConveyor {
    float Velo = 0;
    int32_t VeloUnitLen = 0, VeloUnitTime = 0;
    float Len = 0;
    int32_t LenUnit = 0;
};
// "Converyor": false unless every value is present and in range.
bool ReadConveyor(const QDomElement &root, TConveyor &c);

// Version-dependent reflow reading: version 3 has the tag Booleans and keeps
// rows its validators accept; versions 1 and 2 only check the order.
enum class TReflowRules { Current, Older };
bool ReadReflowPart(const QDomElement &root, TReflowOvenProjectDef &ro, TReflowRules rules);

// Version 3 wave part; versions 1 and 2 differ in the total soldering time
// and the channel slots.
enum class TWaveRules { Current, Older };
bool ReadWavePart(const QDomElement &root, TWaveSolderProjectDef &ws, TWaveRules rules);
// The statistic groups below the conveyor and zones.
void ReadWaveStatistics(const QDomElement &root, TWaveSolderProjectDef &ws, TWaveRules rules);

// One laminator phase from a "Rec" (or an older "Phase1"/"Phase2" group).
TLMPhase ReadLMPhase(const QDomElement &node);
// A laminator channel "Rec": false when it fails its checks. Older files
// carry only the phase 1 and 2 flags.
bool ReadLMChannel(const QDomElement &rec, TLMChannelDef &ch, bool older);
bool ReadLaminatorPart(const QDomElement &root, TLaminatorProjectDef &lm);

// The channel checks of every "Rec" list: ID 1..256, colour 0..0xFFFFFF,
// marker position 0..100.
bool ReadChannelBase(const QDomElement &rec, uint16_t &id, QString &name, int32_t &color,
                     float &posX, float &posY);

} // namespace projectfile
