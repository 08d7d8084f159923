/*
 * Switches the program's language. TranslateTo loads a .po catalogue into the resource-string
 * overrides, swaps the Qt translator held in a guarded pointer, then sends LanguageChange so that
 * windows retranslate. The locale table maps between LCIDs and QLocale language and territory.
 */
#include "platform/qv_translator.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include <memory>

#include "platform/qv_pofile.h"
#include "platform/qv_progfolder.h"
#include "platform/qv_resstr.h"

namespace qv {
namespace {

// English names kept distinct, so a name leads back to one locale.
const TLocaleInfo kLocales[] = {
    {0x0804, "zh", "CN", "Chinese (Simplified)", QLocale::Chinese, QLocale::China},
    {0x0404, "zh", "TW", "Chinese (Traditional)", QLocale::Chinese, QLocale::Taiwan},
    {0x0409, "en", "US", "English", QLocale::English, QLocale::UnitedStates},
    {0x042A, "vi", "VN", "Vietnamese", QLocale::Vietnamese, QLocale::Vietnam},
};

// The Qt catalogue in use; the application owns it.
QPointer<QTranslator> &QtCatalogue()
{
    // QPointer reads as null once the application deletes the translator, so it never dangles.
    static QPointer<QTranslator> held;
    return held;
}

} // namespace

const QList<TLCID> &SupportedLCIDs()
{
    // Same order as kLocales; a new locale needs an entry in both.
    static const QList<TLCID> list = {0x0804, 0x0404, 0x0409, 0x042A};
    return list;
}

const TLocaleInfo *FindLocaleInfo(TLCID lcid)
{
    for (const TLocaleInfo &info : kLocales)
        if (info.lcid == lcid)
            return &info;
    return nullptr;
}

TLCID LCIDOfLocale(const QLocale &locale)
{
    // Language and territory must both match: zh_SG or en_GB gives 0.
    for (const TLocaleInfo &info : kLocales)
        if (info.language == locale.language() && info.territory == locale.territory())
            return info.lcid;
    return 0;
}

TLCID SystemDefaultLCID()
{
    return LCIDOfLocale(QLocale::system());
}

QString CatalogueFileName(const QString &langCode)
{
    return ProgramBaseName() + QLatin1Char('.') + langCode + QStringLiteral(".po");
}

bool TranslateTo(const QString &langCode, const QString &folder)
{
    const QString path = ProgramRelativeFolder(folder) + CatalogueFileName(langCode);
    QHash<QString, QString> table;
    // The isFile check keeps a folder or a missing path from the parser; either way the previous
    // overrides are replaced, never kept.
    const bool loaded = QFileInfo(path).isFile() && LoadPoCatalogue(path, table);
    if (loaded)
        SetResOverrides(table);
    else
        ClearResOverrides();
    // Runs even when the catalogue failed, so the windows redraw with the built-in texts.
    ApplyQtTranslations(langCode);
    NotifyLanguageChange();
    return loaded;
}

bool ApplyQtTranslations(const QString &langCode)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    QPointer<QTranslator> &held = QtCatalogue();
    // The old translator goes first, so an empty or unknown code leaves Qt in English rather than
    // the previous language.
    if (held) {
        QCoreApplication::removeTranslator(held);
        delete held;
    }
    if (langCode.isEmpty())
        return false;
    // "qtbase_zh_CN.qm", else "qtbase_zh.qm"; Debian's qt6-translations-l10n.
    auto catalogue = std::make_unique<QTranslator>(app);
    if (!catalogue->load(QStringLiteral("qtbase_") + langCode, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(catalogue.get());
    // The application parent owns it from here; the QPointer only watches it.
    held = catalogue.release();
    return true;
}

void RestoreBuiltinTexts()
{
    ClearResOverrides();
    NotifyLanguageChange();
}

void NotifyLanguageChange()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(app, &change);
    // The application posts the event on to its windows; deliver it now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

} // namespace qv
