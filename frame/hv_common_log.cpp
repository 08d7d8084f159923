/*
 * Keeps the start-up log in LogList, each line stamped with qv::Now().
 */
#include "frame/hv_common_log.h"

#include "platform/qv_datetime.h"

QStringList LogList;

void WriteLog(const QString &msg)
{
    LogList.append(QStringLiteral("%1: %2").arg(qv::FormatLogStamp(qv::Now()), msg));
}
