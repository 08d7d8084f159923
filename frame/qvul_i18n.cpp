/*
 * Maps locale IDs to language codes and English names, and switches the program's translation. The
 * current LCID is kept in one function-local static that every getter and setter here shares.
 * Locale data comes from qv::FindLocaleInfo, and each lookup that takes an LCID list treats an
 * empty list as the built-in supported set. SetLanguage accepts only LCIDs in that set, asks
 * qv::TranslateTo for the catalogue and then records the LCID. ListLanguages offers only those
 * LCIDs whose catalogue file exists in the folder.
 */
#include "frame/qvul_i18n.h"

#include <QDir>

#include "frame/qvu_common.h"
#include "platform/qv_progfolder.h"

namespace {

TLCID &Current()
{
    // Initialised from the system default on first use, whether or not that LCID is supported.
    // SetCurrentLCID overwrites it without any check.
    static TLCID lcid = qv::SystemDefaultLCID();
    return lcid;
}

const QList<TLCID> &OrBuiltin(const QList<TLCID> &list)
{
    return list.isEmpty() ? qv::SupportedLCIDs() : list;
}

} // namespace

bool GetLocaleStr(TLCID lcid, int kind, QString &s)
{
    s.clear();
    const qv::TLocaleInfo *info = qv::FindLocaleInfo(lcid);
    if (!info)
        return false;
    switch (kind) {
    case LOCALE_SENGLANGUAGE: s = QString::fromLatin1(info->englishName); break;
    case LOCALE_SISO639LANGNAME: s = QString::fromLatin1(info->iso639); break;
    case LOCALE_SISO3166CTRYNAME: s = QString::fromLatin1(info->iso3166); break;
    default: return false;
    }
    return true;
}

bool LCIDToLangCode(TLCID lcid, QString &code, QChar separator)
{
    QString language, country;
    if (!GetLocaleStr(lcid, LOCALE_SISO639LANGNAME, language) ||
        !GetLocaleStr(lcid, LOCALE_SISO3166CTRYNAME, country)) {
        code.clear();
        return false;
    }
    // Example: "en" and "us" with '_' give "en_US". The code is cleared when either part is
    // unknown.
    code = language.toLower() + separator + country.toUpper();
    return true;
}

bool LCIDToEnglishName(TLCID lcid, QString &name)
{
    return GetLocaleStr(lcid, LOCALE_SENGLANGUAGE, name);
}

bool FindLangCode(TLCID lcid, QString &code, const QList<TLCID> &list)
{
    code.clear();
    if (!OrBuiltin(list).contains(lcid))
        return false;
    return LCIDToLangCode(lcid, code);
}

bool EnglishNameToLCID(const QString &name, TLCID &lcid, const QList<TLCID> &list)
{
    lcid = 0;
    // The first match in list order wins, with the English name compared with ASCII case folded.
    for (TLCID candidate : OrBuiltin(list)) {
        QString english;
        if (LCIDToEnglishName(candidate, english) && SameText(english, name)) {
            lcid = candidate;
            return true;
        }
    }
    return false;
}

bool ListLanguages(const QString &folder, QStringList &names, const QList<TLCID> &list)
{
    names.clear();
    const QDir dir(qv::ProgramRelativeFolder(folder));
    if (!dir.exists())
        return false;
    const QStringList files = dir.entryList({QStringLiteral("*.po")}, QDir::Files);
    if (files.isEmpty())
        return false;
    for (TLCID lcid : OrBuiltin(list)) {
        QString code, english;
        if (!LCIDToLangCode(lcid, code) || !LCIDToEnglishName(lcid, english))
            continue;
        if (files.contains(qv::CatalogueFileName(code), Qt::CaseInsensitive))
            names << english;
    }
    return !names.isEmpty();
}

bool SetLanguage(TLCID lcid, const QString &folder, const QList<TLCID> &list)
{
    QString code;
    if (!FindLangCode(lcid, code, list))
        return false;
    qv::TranslateTo(code, folder);  // its own result is not ours to report
    // The LCID is recorded after TranslateTo, whatever that call reports.
    Current() = lcid;
    return true;
}

bool SetSystemLanguage(const QString &folder)
{
    if (SetLanguage(qv::SystemDefaultLCID(), folder))
        return true;
    QString builtin;
    // The system LCID was refused, so the catalogue for this fixed LCID is loaded instead. The
    // current LCID stays unchanged, and the answer is still false.
    if (LCIDToLangCode(0x0804, builtin))
        qv::TranslateTo(builtin, folder);
    return false;
}

TLCID GetCurrentLCID()
{
    return Current();
}

TLCID CurrentLCID()
{
    return Current();
}

void SetCurrentLCID(TLCID lcid)
{
    Current() = lcid;
}
