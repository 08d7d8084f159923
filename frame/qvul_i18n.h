#pragma once
// Languages of the user interface: Windows locale identifiers (LCID), their
// language codes and English names, the languages that have a catalogue, and
// the current language.
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/qv_translator.h"

using TLCID = qv::TLCID;

// Kinds of locale strings (the Windows numbers).
inline constexpr int LOCALE_SENGLANGUAGE = 0x1001;
inline constexpr int LOCALE_SISO639LANGNAME = 0x59;
inline constexpr int LOCALE_SISO3166CTRYNAME = 0x5A;

// A locale string of a supported LCID; false for any other LCID or kind.
bool GetLocaleStr(TLCID lcid, int kind, QString &s);
// "zh_CN" with separator "_", "zh-CN" with "-"; false and empty when unknown.
bool LCIDToLangCode(TLCID lcid, QString &code, QChar separator = QLatin1Char('_'));
bool LCIDToEnglishName(TLCID lcid, QString &name);
// The code (with "_") when the LCID is in the list; an empty list means the
// built-in list of supported locales (for every routine below).
bool FindLangCode(TLCID lcid, QString &code, const QList<TLCID> &list = {});
// The first LCID of the list whose English name equals the name, ASCII
// letter case ignored; lcid is 0 when none does.
bool EnglishNameToLCID(const QString &name, TLCID &lcid, const QList<TLCID> &list = {});
// English names of the listed LCIDs whose catalogue is in the folder
// (relative folders lie below the program folder); true when any.
bool ListLanguages(const QString &folder, QStringList &names, const QList<TLCID> &list = {});
// Applies the catalogue of a listed LCID and makes it current; false (and
// nothing changed) for an LCID not in the list.
bool SetLanguage(TLCID lcid, const QString &folder, const QList<TLCID> &list = {});
// The system's language when it is a supported one (SetLanguage's answer);
// otherwise the texts of the built-in language, Simplified Chinese, Qt's own
// texts with them, and the current language is left as it is.
bool SetSystemLanguage(const QString &folder);
TLCID GetCurrentLCID();
// The current language; the system default until a language is set.
TLCID CurrentLCID();
// Makes an LCID current without loading a catalogue (tests, fonts by language).
void SetCurrentLCID(TLCID lcid);
