/*
 * Builds the list of serial device paths. When the environment variable is set, its list is used
 * as given. Otherwise each sysfs tty entry that has a device and is not an unused UART slot
 * becomes devRoot/name, sorted by NaturalLess. NaturalLess walks both names together and hands
 * each pair of digit runs to CompareDigits.
 */
#include "platform/qv_portlist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdlib>

namespace qv {

namespace {

// The sysfs "type" attribute of a serial core port; 0 is PORT_UNKNOWN,
// a UART slot with no chip behind it.
bool IsPhantomUart(const QString &entryDir)
{
    QFile f(entryDir + QStringLiteral("/type"));
    // An unreadable or missing type file counts as a real port, so the entry is kept.
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return f.readAll().trimmed() == "0";
}

int CompareDigits(const QString &a, qsizetype &i, const QString &b, qsizetype &j)
{
    // Leading zeros are skipped, though the last one is kept when no digit follows it, so "007"
    // and "7" compare as equal runs. A longer run is the larger number, and runs of equal length
    // compare as text.
    while (i < a.size() && a[i] == u'0' && i + 1 < a.size() && a[i + 1].isDigit())
        ++i;
    while (j < b.size() && b[j] == u'0' && j + 1 < b.size() && b[j + 1].isDigit())
        ++j;
    qsizetype si = i, sj = j;
    while (i < a.size() && a[i].isDigit())
        ++i;
    while (j < b.size() && b[j].isDigit())
        ++j;
    if (i - si != j - sj)
        return (i - si) < (j - sj) ? -1 : 1;
    int c = QStringView(a).mid(si, i - si).compare(QStringView(b).mid(sj, j - sj));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace

bool NaturalLess(const QString &a, const QString &b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            int c = CompareDigits(a, i, b, j);
            if (c != 0)
                return c < 0;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j];
        ++i;
        ++j;
    }
    // If one name runs out first, the shorter remainder sorts first. Plain comparison then breaks
    // ties such as "ttyS07" against "ttyS7", which keeps the order strict.
    if ((a.size() - i) != (b.size() - j))
        return (a.size() - i) < (b.size() - j);
    return a < b;
}

QStringList SystemSerialPorts(const QString &sysClassTty, const QString &devRoot)
{
    QStringList names;
    const QStringList entries = QDir(sysClassTty).entryList(QDir::Dirs | QDir::NoDotAndDotDot |
                                                            QDir::System);
    for (const QString &name : entries) {
        const QString dir = sysClassTty + u'/' + name;
        // Only entries with a "device" node count as ports.
        if (!QFileInfo::exists(dir + QStringLiteral("/device")))
            continue;
        if (IsPhantomUart(dir))
            continue;
        names << name;
    }
    std::sort(names.begin(), names.end(), NaturalLess);
    QStringList ports;
    for (const QString &name : names)
        ports << devRoot + u'/' + name;
    return ports;
}

QStringList SerialPortList()
{
    const char *env = std::getenv("HV_SERIAL_PORTS");
    if (env == nullptr)
        return SystemSerialPorts(QStringLiteral("/sys/class/tty"), QStringLiteral("/dev"));
    QStringList ports;
    // Empty parts are skipped, so "a::b" gives two ports; the paths are neither sorted nor
    // checked.
    for (const QString &p : QString::fromLocal8Bit(env).split(u':', Qt::SkipEmptyParts))
        ports << p;
    return ports;
}

} // namespace qv
