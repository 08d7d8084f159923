#include "frame/qvu_common.h"

#include <QDir>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

TColor ColorToGray(TColor c)
{
    double v = std::max({RedOf(c), GreenOf(c), BlueOf(c)}) / 255.0;
    int g = static_cast<int>(255 * v);
    return RGBToColor(g, g, g);
}

int MMToPixels(int pixelsPerInch, int minimum, float millimetres)
{
    float inches = millimetres / 25.4f;
    int px = static_cast<int>(std::nearbyint(pixelsPerInch * static_cast<double>(inches)));
    return std::max(minimum, px);
}

bool IsValidFileName(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (QStringLiteral("\\/:*?\"<>|").contains(c))
            return false;
    return true;
}

bool IsFirstInstance(const QString &name)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    QDir().mkpath(folder);
    QString safe = name;
    for (QChar &c : safe)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('_'))
            c = QLatin1Char('_');
    QByteArray path = QDir(folder).filePath(safe + QStringLiteral(".lock")).toLocal8Bit();
    // The descriptor stays open (and the lock held) until the process ends.
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return true;   // no lock file possible: do not keep the user out
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    return true;
}
