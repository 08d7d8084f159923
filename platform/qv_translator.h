#pragma once
// The translator: loads the gettext catalogue of a language from a folder,
// replaces the resource strings by key and asks every open window to
// retranslate (a QEvent::LanguageChange reaches each top-level widget and,
// through it, its children; windows re-read their texts in changeEvent).
// Also the four supported locales with their codes and English names.
// Window-free.
#include <QList>
#include <QLocale>
#include <QString>

#include <cstdint>

namespace qv {

using TLCID = int32_t;    // Windows locale identifier

struct TLocaleInfo {
    TLCID lcid;
    const char *iso639;        // lower case, "zh"
    const char *iso3166;       // upper case, "CN"
    const char *englishName;   // "Chinese (Simplified)"
    QLocale::Language language;
    QLocale::Territory territory;
};

// 0x0804, 0x0404, 0x0409, 0x042A, in this order.
const QList<TLCID> &SupportedLCIDs();
// The table entry of a supported LCID, nullptr for any other.
const TLocaleInfo *FindLocaleInfo(TLCID lcid);
// The LCID of a locale when it is one of the supported four, else 0.
TLCID LCIDOfLocale(const QLocale &locale);
// LCIDOfLocale(QLocale::system()).
TLCID SystemDefaultLCID();

// "<program base name>.<code>.po", e.g. "hvprofiler.en_US.po".
QString CatalogueFileName(const QString &langCode);

// Loads the catalogue of the code from the folder (relative folders lie
// below the program folder), replaces the resource strings, puts Qt's own
// texts into the same language and retranslates the open windows. A missing
// or unreadable catalogue restores the built-in texts (the Simplified Chinese
// ones need no catalogue) and answers false.
bool TranslateTo(const QString &langCode, const QString &folder);
// Qt's own texts (standard buttons, file dialogs) from Qt's catalogue of the
// code ("zh_CN"); English, Qt's built-in language, when Qt has none for it or
// the code is empty. True when a catalogue was loaded.
bool ApplyQtTranslations(const QString &langCode);
// Built-in texts again, and the windows retranslated.
void RestoreBuiltinTexts();
// Sends QEvent::LanguageChange to the application, which hands it to every
// top-level window; delivered before this returns.
void NotifyLanguageChange();

} // namespace qv
