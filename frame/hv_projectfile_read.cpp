// Pieces every process file reader shares, and the laminator part.
#include "frame/hv_projectfile_read.h"

#include <QFileInfo>

#include <algorithm>

#include "frame/hv_common_rules.h"

namespace projectfile {

namespace {

// Reads the group only when it exists, its ShowCol reads and is true; otherwise it returns with
// nothing appended to a.Recs. Each "Rec" is read into a fresh record, so no values carry over from
// the previous row.
void ReadLMAboveTemp(const QDomElement &phase, TLMAboveTemp &a)
{
    QDomElement g = FindGroup(phase, Latin("AboveTemp"));
    if (g.isNull() || !ReadBool(g, "ShowCol", a.ShowCol) || !a.ShowCol)
        return;
    ForEachRec(g, [&](const QDomElement &rec) {
        TLMAboveTempRec r;
        ReadText(rec, "ColTitle", r.ColTitle);
        ReadFloat(rec, "Temp", r.Temp);
        ReadFloat(rec, "TimeLowerLimit", r.TimeLowerLimit);
        ReadFloat(rec, "TimeUpperLimit", r.TimeUpperLimit);
        // A row with a reversed time window (lower 30, upper 20) is dropped. Equal limits pass, so
        // a zero-width window is kept.
        if (r.TimeUpperLimit >= r.TimeLowerLimit)
            a.Recs.push_back(r);
    });
}

// The temperature range is taken as read. Only the time limits are checked, and when they fail
// both are zeroed rather than the column being hidden.
void ReadLMLaminatTime(const QDomElement &phase, TLMLaminatTime &t)
{
    QDomElement g = FindGroup(phase, Latin("LaminatTime"));
    if (g.isNull() || !ReadBool(g, "ShowCol", t.ShowCol) || !t.ShowCol)
        return;
    ReadFloat(g, "TempRangeFrom", t.TempRangeFrom);
    ReadFloat(g, "TempRangeTo", t.TempRangeTo);
    ReadFloat(g, "TimeLowLimit", t.TimeLowLimit);
    ReadFloat(g, "TimeHighLimit", t.TimeHighLimit);
    // The pair survives only when the limits increase and the top is positive. 0..60 stays, while
    // 60..60, 70..60 and -5..60 all become 0..0. Written as a negated conjunction, so a NaN limit
    // also fails every comparison and is zeroed.
    if (!(t.TimeLowLimit >= 0 && t.TimeHighLimit > 0 && t.TimeLowLimit < t.TimeHighLimit))
        t.TimeLowLimit = t.TimeHighLimit = 0;
}

} // namespace

// An element that exists but has no content gives the same null result as a missing one. Callers
// test only isNull, so they treat an empty group as absent.
QDomElement FindGroup(const QDomNode &parent, const QString &name)
{
    QDomElement e = FindChildElement(parent, name);
    return !e.isNull() && HasXmlContent(e) ? e : QDomElement{};
}

// Folds only ASCII A-Z, so "REC" and "rEc" match. Any name with a non-ASCII letter does not.
bool IsRec(const QDomNode &node)
{
    const QString n = node.nodeName();
    // Checking the length first keeps the indexing of n[0..2] in bounds and rejects names such as
    // "Record".
    if (n.size() != 3)
        return false;
    const char rec[] = "rec";
    for (int i = 0; i < 3; ++i) {
        char16_t c = n[i].unicode();
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != static_cast<char16_t>(rec[i]))
            return false;
    }
    return true;
}

// Only the name part of the stored text is used, joined to the folder of the process file, so a
// stored absolute path from another machine still finds a picture placed beside the process file.
QString ResolvePicture(const QString &projectFile, const QString &stored)
{
    // lastIndexOf gives -1 when a delimiter is absent, so cut + 1 is 0 and the whole text is the
    // name. "C:\pics/a.png" cuts at the later '/' and gives "a.png".
    const qsizetype cut = std::max(stored.lastIndexOf(u'/'), stored.lastIndexOf(u'\\'));
    const QString name = stored.mid(cut + 1);
    // A stored text ending in a delimiter gives an empty name. "." and ".." would name the folder
    // or its parent, not a file.
    if (name.isEmpty() || name == u"." || name == u"..")
        return {};
    const QString path = QFileInfo(projectFile).absolutePath() + u'/' + name;
    // isFile is false for folders and missing paths, so callers get either an existing file or an
    // empty string.
    return QFileInfo(path).isFile() ? path : QString();
}

// The name is checked first, so a file without a usable name fails before anything else is read.
// Manufacturer and model are optional, and the result then depends only on OvenType.
bool ReadHeader(const QDomElement &root, TProjectDef &def)
{
    if (!ReadXmlText(root, Latin("ProjectName"), true, false, def.ProjectName))
        return false;
    ReadText(root, "OvenManufacture", def.OvenManufacture);
    ReadText(root, "OvenModel", def.OvenModel);
    return ReadXmlIntInRange(root, Latin("OvenType"), true, 0, 2, def.OvenType);
}

void ReadValidDataRules(const QDomElement &root, TProjectDef &def)
{
    // v is reused for both tags. When a tag does not read, the matching def field and its value
    // keep what they held.
    int32_t v = 0;
    if (ReadXmlInt(root, Latin("ValidDataStartBy"), true, v)) {
        // Out-of-range modes are pulled to the nearest end: 5 becomes 2 and -1 becomes 0. Only the
        // value belonging to the chosen mode is read, so mode 1 never touches StartByTime.
        def.ValidDataStartBy = std::clamp(v, 0, 2);
        if (def.ValidDataStartBy == 1)
            ReadFloat(root, "StartByTemp", def.StartByTemp);
        else if (def.ValidDataStartBy == 2)
            ReadFloat(root, "StartByTime", def.StartByTime);
    }
    if (ReadXmlInt(root, Latin("ValidDataStopBy"), true, v)) {
        def.ValidDataStopBy = std::clamp(v, 0, 2);
        if (def.ValidDataStopBy == 1)
            ReadFloat(root, "StopByTemp", def.StopByTemp);
        else if (def.ValidDataStopBy == 2)
            ReadFloat(root, "StopByTime", def.StopByTime);
    }
}

bool ReadConveyor(const QDomElement &root, TConveyor &c)
{
    QDomElement g = FindGroup(root, Latin("Converyor"));
    if (g.isNull())
        return false;
    // The && chain stops at the first failure, leaving later fields at their prior values. Velo
    // must be strictly positive (0 fails), while Len may be 0.
    return ReadFloat(g, "Velo", c.Velo) && c.Velo > 0
           && ReadXmlIntInRange(g, Latin("VeloUnitLen"), true, 0, 4, c.VeloUnitLen)
           && ReadXmlIntInRange(g, Latin("VeloUnitTime"), true, 0, 1, c.VeloUnitTime)
           && ReadFloat(g, "Len", c.Len) && c.Len >= 0
           && ReadXmlIntInRange(g, Latin("LenUnit"), true, 0, 4, c.LenUnit);
}

bool ReadChannelBase(const QDomElement &rec, uint16_t &id, QString &name, int32_t &color,
                     float &posX, float &posY)
{
    int32_t n = 0;
    // A channel without a valid ID is rejected before anything else is read.
    if (!ReadXmlIntInRange(rec, Latin("ID"), true, kMinChannelCount, kMaxChannelCount, n))
        return false;
    id = static_cast<uint16_t>(n);
    ReadText(rec, "Name", name);
    ReadXmlInt(rec, Latin("Color"), true, color);
    ReadFloat(rec, "POSX", posX);
    ReadFloat(rec, "POSY", posY);
    // The check applies to whatever the fields hold after the reads, including the caller's
    // initial values when an element is missing. Bounds are inclusive: posX 100 and color 0xFFFFFF
    // pass, while 100.5 fails. A NaN position fails every comparison and is rejected.
    return color >= 0 && color <= 0xFFFFFF && posX >= 0 && posX <= 100 && posY >= 0 && posY <= 100;
}

TLMPhase ReadLMPhase(const QDomElement &node)
{
    // Starts from a default phase. The settings are read without checks, and PeakTemp limits are
    // read only while its ShowCol is read and true.
    TLMPhase p;
    ReadFloat(node, "StartTimeSetting", p.StartTimeSetting);
    ReadFloat(node, "PlateTempSetting", p.PlateTempSetting);
    ReadFloat(node, "OilTankTempSetting", p.OilTankTempSetting);
    ReadFloat(node, "VacuumizingTimeSetting", p.VacuumizingTimeSetting);
    ReadFloat(node, "LaminatTimeSetting", p.LaminatTimeSetting);
    ReadFloat(node, "AirInflationTimeSetting", p.AirInflationTimeSetting);
    ReadFloat(node, "UpperVacuumDegreeSetting", p.UpperVacuumDegreeSetting);
    ReadFloat(node, "LowerVacuumDegreeSetting", p.LowerVacuumDegreeSetting);
    QDomElement g = FindGroup(node, Latin("PeakTemp"));
    if (!g.isNull() && ReadBool(g, "ShowCol", p.PeakTemp.ShowCol) && p.PeakTemp.ShowCol) {
        ReadFloat(g, "TempLowerLimit", p.PeakTemp.TempLowerLimit);
        ReadFloat(g, "TempUpperLimit", p.PeakTemp.TempUpperLimit);
    }
    ReadLMAboveTemp(node, p.AboveTemp);
    ReadLMLaminatTime(node, p.LaminatTime);
    return p;
}

bool ReadLMChannel(const QDomElement &rec, TLMChannelDef &c, bool older)
{
    if (!ReadChannelBase(rec, c.ID, c.Name, c.Color, c.POSX, c.POSY))
        return false;
    ReadFlag(rec, "ShowP1PeakTemp", c.ShowP1PeakTemp);
    ReadFlag(rec, "ShowP1AboveTemp", c.ShowP1AboveTemp);
    ReadFlag(rec, "ShowP1LaminatTime", c.ShowP1LaminatTime);
    ReadFlag(rec, "ShowP2PeakTemp", c.ShowP2PeakTemp);
    ReadFlag(rec, "ShowP2AboveTemp", c.ShowP2AboveTemp);
    ReadFlag(rec, "ShowP2LaminatTime", c.ShowP2LaminatTime);
    // Older files leave the phase 3 flags at true, the same value ReadFlag gives a missing flag,
    // so both kinds of file show phase 3 statistics alike.
    if (older) {
        c.ShowP3PeakTemp = c.ShowP3AboveTemp = c.ShowP3LaminatTime = true;
        return true;
    }
    ReadFlag(rec, "ShowP3PeakTemp", c.ShowP3PeakTemp);
    ReadFlag(rec, "ShowP3AboveTemp", c.ShowP3AboveTemp);
    ReadFlag(rec, "ShowP3LaminatTime", c.ShowP3LaminatTime);
    return true;
}

bool ReadLaminatorPart(const QDomElement &root, TLaminatorProjectDef &lm)
{
    // Resetting first means nothing from an earlier definition leaks in. If the call returns
    // false, lm is left empty.
    lm = TLaminatorProjectDef{};
    ForEachRec(FindGroup(root, Latin("Phases")), [&](const QDomElement &rec) {
        // A "Rec" without content is skipped, so the phase count is the number of non-empty
        // records.
        if (HasXmlContent(rec))
            lm.Phases.push_back(ReadLMPhase(rec));
    });
    if (lm.Phases.isEmpty())
        return false;
    // Channels that fail their checks are dropped one by one. The part still succeeds with no
    // channels at all.
    ForEachRec(FindGroup(root, Latin("Channels")), [&](const QDomElement &rec) {
        TLMChannelDef c;
        if (ReadLMChannel(rec, c, false))
            lm.Channels.push_back(c);
    });
    return true;
}

} // namespace projectfile
