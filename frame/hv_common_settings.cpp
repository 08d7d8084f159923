/*
 * Holds the global system configuration SysCfg and mirrors it to and from an INI file through
 * qv::TIniFile. LoadSysCfg resets SysCfg to defaults and then overlays whatever keys the file has,
 * range-checking the unit indexes and normalising the folder paths. SaveSysCfg opens the existing
 * file and writes every field except MODEL and SAVENAMECOUNT before updating it.
 * DefaultDataRootPath and DataPath are compared against at save time to decide which paths are
 * stored empty, so they should hold their final values before SaveSysCfg runs.
 */
#include "frame/hv_common_settings.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

#include "platform/qv_codepage.h"
#include "platform/qv_inifile.h"

// The live configuration that other modules read; LoadSysCfg replaces it wholesale, including when
// the file is missing.
THVSysCfg SysCfg;
QString SysCfgFileName;
QString DefaultDataRootPath;
QString ResPath;
QString ProjectPath;
QString DataPath;
QString PresetPath;

namespace {

// Section names; ReadAll and WriteAll must use identical section and key pairs, or a saved value
// is never read back.
const QString kComm = QStringLiteral("COMM");
const QString kParam = QStringLiteral("PARAM");
const QString kMisc = QStringLiteral("MISC");
const QString kOvenPreset = QStringLiteral("OVENPRESET");

// Integer taken only when Min <= value <= Max, else the current value stays.
void ReadIntInRange(const qv::TIniFile &ini, const QString &section, const QString &key,
                    int32_t min, int32_t max, int32_t &field)
{
    // The current field is passed as the default, so a missing key returns it unchanged and it
    // passes the check. For example, TEMPUNIT 5 in the file is rejected and the default 0 stays.
    int32_t v = ini.ReadInteger(section, key, field);
    if (v >= min && v <= max)
        field = v;
}

QString ReadAnsi(const qv::TIniFile &ini, const QString &section, const QString &key,
                 const QString &def)
{
    // A missing key keeps def; a key that exists, even with an empty value, is decoded from the
    // ANSI code page.
    if (!ini.ValueExists(section, key))
        return def;
    return qv::FromAnsi(ini.ReadBytes(section, key));
}

void WriteAnsi(qv::TIniFile &ini, const QString &section, const QString &key, const QString &value)
{
    // Encoded with ToAnsi so that ReadAnsi's FromAnsi reads it back.
    ini.WriteBytes(section, key, qv::ToAnsi(value));
}

// The first SAVENAMECOUNT keys in file order, trimmed, blanks skipped.
QStringList ReadNameList(const qv::TIniFile &ini, const QString &section, int32_t limit)
{
    QStringList names;
    // Only values are used and key names are ignored, so the gaps WriteNameList leaves do not
    // matter. The limit counts keys, not kept names: with limit 8 and a blank fourth key, at most
    // 7 names come back.
    const QStringList keys = ini.ReadSection(section);
    for (qsizetype i = 0; i < keys.size() && i < limit; ++i) {
        QString name = ini.ReadString(section, keys[i]).trimmed();
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

void WriteNameList(qv::TIniFile &ini, const QString &section, const QStringList &names,
                   int32_t limit)
{
    // Erasing first stops names beyond the new list from surviving an earlier save. Keys are list
    // indexes, so a blank name at index 2 leaves keys 0, 1 and 3.
    ini.EraseSection(section);
    for (qsizetype i = 0; i < names.size() && i < limit; ++i) {
        QString name = names[i].trimmed();
        if (!name.isEmpty())
            ini.WriteString(section, QString::number(i), name);
    }
}

bool SamePath(const QString &a, const QString &b)
{
    // cleanPath drops repeated separators and a trailing slash, so "C:/x/" equals "C:/x". The
    // comparison stays case-sensitive.
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

void SetDefaults(THVSysCfg &c)
{
    // Value-initialising restores the header's in-class defaults; LANG has none there, so it is
    // set here.
    c = THVSysCfg();
    c.LANG = DefaultLanguageName();
}

void ReadAll(const qv::TIniFile &ini, THVSysCfg &c)
{
    c.PORT = ini.ReadString(kComm, QStringLiteral("PORT"), c.PORT);
    c.AUTOSELFIRST = ini.ReadBool(kComm, QStringLiteral("AUTOSELFIRST"), c.AUTOSELFIRST);
    ReadIntInRange(ini, kParam, QStringLiteral("LENUNIT"), 0, 4, c.LENUNIT);
    ReadIntInRange(ini, kParam, QStringLiteral("TEMPUNIT"), 0, 1, c.TEMPUNIT);
    ReadIntInRange(ini, kParam, QStringLiteral("TIMEUNIT"), 0, 1, c.TIMEUNIT);
    c.LANG = ReadAnsi(ini, kMisc, QStringLiteral("LANG"), c.LANG);
    c.MODEL = ReadAnsi(ini, kMisc, QStringLiteral("MODEL"), c.MODEL);
    c.SHOWTEMPAREALINE = ini.ReadBool(kMisc, QStringLiteral("SHOWTEMPAREALINE"), c.SHOWTEMPAREALINE);
    c.TEMPAREALINECOLOR = static_cast<TColor>(
        ini.ReadInteger(kMisc, QStringLiteral("TEMPAREALINECOLOR"), static_cast<int32_t>(c.TEMPAREALINECOLOR)));
    // The empty default discards whatever DATAROOTPATH held, so a value stored empty stays empty;
    // WriteAll stores the default root that way.
    c.DATAROOTPATH = NormalizeFolderSetting(ReadAnsi(ini, kMisc, QStringLiteral("DATAROOTPATH"), {}));
    c.LASTHISDATAPATH = NormalizeFolderSetting(ReadAnsi(ini, kMisc, QStringLiteral("LASTHISDATAPATH"), {}));
    // A zero or negative count falls back to 8, which then caps all four name lists on reading and
    // writing.
    c.SAVENAMECOUNT = ini.ReadInteger(kMisc, QStringLiteral("SAVENAMECOUNT"), c.SAVENAMECOUNT);
    if (c.SAVENAMECOUNT <= 0)
        c.SAVENAMECOUNT = 8;
    c.LASTCOMPANYNAMES = ReadNameList(ini, QStringLiteral("LASTCOMPANYNAMES"), c.SAVENAMECOUNT);
    c.LASTLINENAMES = ReadNameList(ini, QStringLiteral("LASTLINENAMES"), c.SAVENAMECOUNT);
    c.LASTOVENNAMES = ReadNameList(ini, QStringLiteral("LASTOVENNAMES"), c.SAVENAMECOUNT);
    c.LASTOPERNAMES = ReadNameList(ini, QStringLiteral("LASTOPERNAMES"), c.SAVENAMECOUNT);
    c.SHOWSYSTEMOVENPRESET = ini.ReadBool(kOvenPreset, QStringLiteral("SHOWSYSTEMOVENPRESET"), c.SHOWSYSTEMOVENPRESET);
    c.SHOWCUSTOMOVENPRESET = ini.ReadBool(kOvenPreset, QStringLiteral("SHOWCUSTOMOVENPRESET"), c.SHOWCUSTOMOVENPRESET);
}

void WriteAll(qv::TIniFile &ini, const THVSysCfg &c)
{
    // MODEL and SAVENAMECOUNT are not written here; UpdateFile is left to keep the lines already
    // in the file.
    ini.WriteString(kComm, QStringLiteral("PORT"), c.PORT);
    ini.WriteBool(kComm, QStringLiteral("AUTOSELFIRST"), c.AUTOSELFIRST);
    ini.WriteInteger(kParam, QStringLiteral("LENUNIT"), c.LENUNIT);
    ini.WriteInteger(kParam, QStringLiteral("TEMPUNIT"), c.TEMPUNIT);
    ini.WriteInteger(kParam, QStringLiteral("TIMEUNIT"), c.TIMEUNIT);
    WriteAnsi(ini, kMisc, QStringLiteral("LANG"), c.LANG);
    ini.WriteInteger(kMisc, QStringLiteral("TEMPAREALINECOLOR"), static_cast<int32_t>(c.TEMPAREALINECOLOR));
    ini.WriteBool(kMisc, QStringLiteral("SHOWTEMPAREALINE"), c.SHOWTEMPAREALINE);
    // The default root is written empty, so the file follows the program when it moves.
    bool defaultRoot = c.DATAROOTPATH.isEmpty() || SamePath(c.DATAROOTPATH, DefaultDataRootPath);
    WriteAnsi(ini, kMisc, QStringLiteral("DATAROOTPATH"), defaultRoot ? QString() : c.DATAROOTPATH);
    // The same rule applies to the history folder: equal to the current DataPath, it is stored
    // empty.
    bool dataFolder = c.LASTHISDATAPATH.isEmpty() || SamePath(c.LASTHISDATAPATH, DataPath);
    WriteAnsi(ini, kMisc, QStringLiteral("LASTHISDATAPATH"), dataFolder ? QString() : c.LASTHISDATAPATH);
    WriteNameList(ini, QStringLiteral("LASTCOMPANYNAMES"), c.LASTCOMPANYNAMES, c.SAVENAMECOUNT);
    WriteNameList(ini, QStringLiteral("LASTLINENAMES"), c.LASTLINENAMES, c.SAVENAMECOUNT);
    WriteNameList(ini, QStringLiteral("LASTOVENNAMES"), c.LASTOVENNAMES, c.SAVENAMECOUNT);
    WriteNameList(ini, QStringLiteral("LASTOPERNAMES"), c.LASTOPERNAMES, c.SAVENAMECOUNT);
    ini.WriteBool(kOvenPreset, QStringLiteral("SHOWSYSTEMOVENPRESET"), c.SHOWSYSTEMOVENPRESET);
    ini.WriteBool(kOvenPreset, QStringLiteral("SHOWCUSTOMOVENPRESET"), c.SHOWCUSTOMOVENPRESET);
}

} // namespace

THVDisplayUnits SysCfgDisplayUnits()
{
    // The order must match THVDisplayUnits (TEMPUNIT, LENUNIT, TIMEUNIT, MODEL); all three indexes
    // are int32_t, so a swap would still compile.
    return {SysCfg.TEMPUNIT, SysCfg.LENUNIT, SysCfg.TIMEUNIT, SysCfg.MODEL};
}

QString DefaultLanguageName()
{
    return QString::fromUtf8("简体中文");
}

QString NormalizeFolderSetting(const QString &path)
{
    // For example, " D:/logs " becomes "D:/logs/" and an empty string stays empty.
    QString p = path.trimmed();
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

bool LoadSysCfg()
{
    // Defaults are applied before any check, so a missing or unreadable file still leaves SysCfg
    // defined, and only the return value tells the difference.
    SetDefaults(SysCfg);
    if (SysCfgFileName.isEmpty() || !QFileInfo::exists(SysCfgFileName))
        return false;
    try {
        // An unloaded file or a std::exception returns false before ReadAll has run.
        qv::TIniFile ini(SysCfgFileName);
        if (!ini.Loaded())
            return false;
        ReadAll(ini, SysCfg);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool SaveSysCfg()
{
    if (SysCfgFileName.isEmpty())
        return false;
    try {
        qv::TIniFile ini(SysCfgFileName);
        // An existing file we could not read is not replaced by a partial one.
        if (!ini.Loaded())
            return false;
        WriteAll(ini, SysCfg);
        // Only UpdateFile's result is returned, so a failed disk write reports false.
        return ini.UpdateFile();
    } catch (const std::exception &) {
        return false;
    }
}
