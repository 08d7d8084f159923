// Strings, paths and file listing of qvu_common.
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QStandardPaths>

#include "frame/qvu_common.h"

bool TextContains(const QString &text, const QString &sub, bool trimSub)
{
    // With trimSub, a sub made only of blanks becomes empty and matches nothing. For example,
    // "Reflow Oven" contains " OVEN " once it is trimmed and folded.
    QString s = trimSub ? sub.trimmed() : sub;
    if (text.isEmpty() || s.isEmpty())
        return false;
    // ASCII letters only are folded, as the lists' quick filters expect.
    auto fold = [](QString t) {
        for (QChar &c : t)
            if (c.unicode() >= 'A' && c.unicode() <= 'Z')
                c = QChar(c.unicode() + 32);
        return t;
    };
    return fold(text).contains(fold(s));
}

bool SameText(const QString &a, const QString &b)
{
    // Texts of different lengths can never be equal, since folding maps one UTF-16 unit to exactly
    // one unit.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= u'A' && x <= u'Z')
            x += u'a' - u'A';
        if (y >= u'A' && y <= u'Z')
            y += u'a' - u'A';
        if (x != y)
            return false;
    }
    return true;
}

void SplitToList(QStringList &list, const QString &text, QChar delimiter)
{
    list.clear();
    if (text.isEmpty())
        return;
    const QChar quote = QLatin1Char('"');
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (true) {
        QString field;
        // A leading quote opens a quoted field: a doubled quote adds one quote, a single one
        // closes the field, and an unclosed quote runs to the end of the text. With ',' the text
        // a,"b,""c",d gives a, b,"c and d.
        if (i < n && text[i] == quote) {
            ++i;
            while (i < n) {
                if (text[i] == quote) {
                    if (i + 1 < n && text[i + 1] == quote) {
                        field += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i++];
            }
        }
        // Anything after a closing quote up to the delimiter is appended, so "x"y,z gives xy and
        // z. Unquoted fields keep their blanks and quotes as they stand.
        while (i < n && text[i] != delimiter)
            field += text[i++];
        list.append(field);
        if (i >= n)
            break;
        ++i;   // past the delimiter; a trailing one gives an empty last field
        if (i == n) {
            list.append(QString());
            break;
        }
    }
}

QString ChangeFileFolder(const QString &fileName, const QString &folder)
{
    QString f = folder;
    // An empty folder yields "/" plus the file name.
    if (!f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    return f + QFileInfo(fileName).fileName();
}

bool IsValidFileName(const QString &s)
{
    if (s.isEmpty() || s == QLatin1String(".") || s == QLatin1String(".."))
        return false;
    for (QChar c : s)
        if (c.category() == QChar::Other_Control || QStringLiteral("\\/:*?\"<>|").contains(c))
            return false;
    return true;
}

namespace {

QString ApplyAsciiCase(QString s, int caseMode)
{
    for (QChar &c : s) {
        ushort u = c.unicode();
        // Only ASCII letters shift by 32, so non-ASCII letters keep their case in either mode.
        if (caseMode == 1 && u >= 'A' && u <= 'Z')
            c = QChar(u + 32);
        else if (caseMode == 2 && u >= 'a' && u <= 'z')
            c = QChar(u - 32);
    }
    return s;
}

} // namespace

QFileInfoList ListFolderFiles(const QString &folder, const QString &mask, bool sorted)
{
    QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return {};
    // Mapping "*.*" to "*" lets names without a dot match too. QDir::Hidden keeps names that start
    // with "." in the list.
    const QString pattern = (mask.isEmpty() || mask == QLatin1String("*.*")) ? QStringLiteral("*") : mask;
    return dir.entryInfoList({pattern}, QDir::Files | QDir::Hidden, sorted ? QDir::Name : QDir::Unsorted);
}

bool FindFiles(const QString &folder, const QString &mask, QStringList &list, bool fullPath, int caseMode,
               bool /*includeHidden*/, bool /*includeSystem*/)
{
    list.clear();
    const QFileInfoList found = ListFolderFiles(folder, mask, false);
    // The folder is used as given, not made absolute, and gets a '/' only when it lacks one.
    QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    for (const QFileInfo &fi : found) {
        QString name = ApplyAsciiCase(fi.fileName(), caseMode);
        list.append(fullPath ? prefix + name : name);
    }
    return !list.isEmpty();
}

bool SpecialFolderPath(int csidl, QString &path)
{
    path.clear();
    QStandardPaths::StandardLocation where;
    switch (csidl) {
    case CSIDL_DESKTOP:
    // Several numbers share one location: both desktop numbers give the desktop, and both the
    // local and the common application-data numbers give the generic data folder.
    case CSIDL_DESKTOPDIRECTORY: where = QStandardPaths::DesktopLocation; break;
    case CSIDL_PROGRAMS: where = QStandardPaths::ApplicationsLocation; break;
    case CSIDL_PERSONAL: where = QStandardPaths::DocumentsLocation; break;
    case CSIDL_MYMUSIC: where = QStandardPaths::MusicLocation; break;
    case CSIDL_MYVIDEO: where = QStandardPaths::MoviesLocation; break;
    case CSIDL_FONTS: where = QStandardPaths::FontsLocation; break;
    case CSIDL_APPDATA: where = QStandardPaths::GenericConfigLocation; break;
    case CSIDL_LOCAL_APPDATA:
    case CSIDL_COMMON_APPDATA: where = QStandardPaths::GenericDataLocation; break;
    case CSIDL_INTERNET_CACHE: where = QStandardPaths::GenericCacheLocation; break;
    case CSIDL_MYPICTURES: where = QStandardPaths::PicturesLocation; break;
    case CSIDL_PROFILE: where = QStandardPaths::HomeLocation; break;
    default: return false;
    }
    // writableLocation gives a single path. An empty result, for a location the platform lacks,
    // makes the answer false.
    path = QStandardPaths::writableLocation(where);
    return !path.isEmpty();
}

bool CompactPathToWidth(const QString &path, const QFontMetrics &metrics, int width, QString &result)
{
    // A negative width is treated as 0, and the answer is always true.
    result = metrics.elidedText(path, Qt::ElideMiddle, std::max(width, 0));
    return true;
}
