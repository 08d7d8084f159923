/*
 * Keeps one translator table behind a read-write lock. TResString::Str looks up its key under a
 * shared lock and falls back to the built-in UTF-8 text. The setters replace or empty the table
 * under the exclusive lock.
 */
#include "platform/qv_resstr.h"

#include <QReadWriteLock>

namespace qv {
namespace {

QReadWriteLock g_lock;
QHash<QString, QString> &Overrides()
{
    static QHash<QString, QString> table;
    return table;
}

} // namespace

QString TResString::Str() const
{
    {
        QReadLocker guard(&g_lock);
        const QHash<QString, QString> &t = Overrides();
        if (!t.isEmpty()) {
            auto it = t.constFind(QLatin1String(key));
            if (it != t.constEnd())
                return it.value();
        }
    }
    return QString::fromUtf8(text);
}

void SetResOverrides(const QHash<QString, QString> &overrides)
{
    QWriteLocker guard(&g_lock);
    Overrides() = overrides;
}

void ClearResOverrides()
{
    QWriteLocker guard(&g_lock);
    Overrides().clear();
}

QString ResOverride(const QString &key)
{
    QReadLocker guard(&g_lock);
    return Overrides().value(key);
}

} // namespace qv
