/*
 * Implements the parsing, range tests, message boxes, save-folder memory, colour and
 * single-instance routines declared in qvu_common.h. Parsing hands conversion to qv's numeric text
 * routines and then applies the length and range checks. Every message box goes through
 * qv::MessageSink. For this process only, the last folder used for each kind of file is kept in a
 * function-local hash, which RememberSaveFolder writes and SaveDialogFolder reads. The
 * single-instance test holds an exclusive, non-blocking flock on a lock file for each name until
 * the process ends.
 */
#include "frame/qvu_common.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "frame/hv_common_res.h"
#include "frame/qvf_inputdlg_res.h"
#include "platform/qv_msgsink.h"
#include "platform/qv_numtext.h"

// ---- parsing ----

bool ParseInt(QStringView text, int32_t &value) { return qv::TryParseInt(text, value); }

bool ParseIntInRange(QStringView text, int32_t &value, int32_t minimum, int32_t maximum, bool inclusive)
{
    // Example: ParseIntInRange("5", v, 1, 5, false) parses 5 but fails the exclusive test 1 < 5 <
    // 5, so the answer is false while v holds 5.
    if (minimum > maximum)
        return false;
    return qv::TryParseInt(text, value) && IsIntInRange(value, minimum, maximum, inclusive);
}

bool ParseSingle(QStringView text, float &value) { return qv::TryParseSingle(text, value); }
bool ParseDouble(QStringView text, double &value) { return qv::TryParseDouble(text, value); }

bool ParseFloatChecked(QStringView text, float &value, uint16_t maxLength, float bound)
{
    // Conversion runs before the length test, so value holds the parsed number even when the text
    // is then refused as too long.
    bool ok = qv::TryParseSingle(text, value);
    if (maxLength > 0 && text.size() > maxLength)
        return false;
    if (!ok)
        return false;
    // The sign of bound picks the side. Bound 100 accepts 100 and refuses 100.5, bound -40 accepts
    // -40 and refuses -41, and bound 0 skips the check.
    if (bound > 0)
        return value <= bound;
    if (bound < 0)
        return value >= bound;
    return true;
}

// ---- ranges ----

bool IsIntInRange(int32_t v, int32_t minimum, int32_t maximum, bool inclusive)
{
    if (minimum > maximum)
        return false;
    return inclusive ? (minimum <= v && v <= maximum) : (minimum < v && v < maximum);
}

bool IsFloatInRange(float v, float minimum, float maximum, bool inclusive)
{
    if (minimum > maximum)
        return false;
    return inclusive ? (minimum <= v && v <= maximum) : (minimum < v && v < maximum);
}

// ---- message boxes ----

void ShowInfoMsg(const QString &text) { qv::MessageSink().Info(text); }
void ShowErrorMsg(const QString &text) { qv::MessageSink().Error(text); }
void ShowInfoInt(int n) { ShowInfoMsg(QString::number(n)); }

bool ConfirmReplaceFiles(const QStringList &files)
{
    QStringList present;
    for (const QString &f : files) {
        const QFileInfo fi(f);
        // A dangling symbolic link counts as present, because QFileInfo::exists follows the link
        // while isSymLink does not. Duplicates and empty entries are skipped, so each file is
        // named once.
        if (!f.isEmpty() && (fi.exists() || fi.isSymLink()) && !present.contains(f))
            present << f;
    }
    if (present.isEmpty())
        return true;
    return qv::MessageSink().Question(hv_common_res::hint_replacefiles.Str() + QStringLiteral("\r\n")
                                      + present.join(QStringLiteral("\r\n")));
}

QString AskSaveFileName(const QString &title, const QString &folder, const QString &filter)
{
    const QString chosen = qv::MessageSink().SaveFileName(title, folder, filter);
    if (chosen.isEmpty())
        return {};
    // Only the part after the last '/' is checked; the folder part the dialog returned is taken as
    // it is.
    const QString name = chosen.mid(chosen.lastIndexOf(QLatin1Char('/')) + 1);
    if (!IsValidFileName(name)) {
        ShowErrorMsg(qvf_inputdlg_res::hint_foundinvalidchar.Str() + QStringLiteral("\r\n") + name);
        return {};
    }
    return chosen;
}

namespace {

QHash<QString, QString> &SaveFolders()
{
    // Lives for the whole process and starts empty, so remembered folders never outlast a run.
    static QHash<QString, QString> folders;
    return folders;
}

} // namespace

QString SaveDialogFolder(const QString &kind, const QString &setFile)
{
    const QString last = SaveFolders().value(kind);
    // A remembered folder that has since been deleted, or is no longer a directory, falls through
    // to the set file's folder.
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    return setFile.isEmpty() ? QString() : QFileInfo(setFile).absolutePath();
}

void RememberSaveFolder(const QString &kind, const QString &savedFile)
{
    SaveFolders().insert(kind, QFileInfo(savedFile).absolutePath());
}

// ---- colours ----

TColor ColorToGray(TColor c)
{
    // Each output channel is the largest input channel, scaled to 0..1 and back and then truncated
    // to an integer.
    double v = std::max({RedOf(c), GreenOf(c), BlueOf(c)}) / 255.0;
    int g = static_cast<int>(255 * v);
    return RGBToColor(g, g, g);
}

// ---- single instance ----

QString InstanceLockPath(const QString &name)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    QString safe = name;
    // Every character other than a letter, a digit, '-' or '_' becomes '_', so "vm app.x" gives
    // "vm_app_x.lock". Names that differ only in such characters therefore share one lock.
    for (QChar &c : safe)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('_'))
            c = QLatin1Char('_');
    return QDir(folder).filePath(safe + QStringLiteral(".lock"));
}

bool IsFirstInstance(const QString &name)
{
    QString path = InstanceLockPath(name);
    // The runtime or temp folder may not exist yet, and open with O_CREAT does not create missing
    // parent folders.
    QDir().mkpath(QFileInfo(path).path());
    // The descriptor stays open (and the lock held) until the process ends.
    int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return true;   // no lock file possible: do not keep the user out
    // LOCK_NB makes a lock already held by another process fail at once instead of waiting.
    // O_CLOEXEC above keeps child processes from inheriting the descriptor, and with it the lock.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    return true;
}
