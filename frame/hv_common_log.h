#pragma once
// The start-up log: time-stamped lines kept in memory, never written to disk.
#include <QString>
#include <QStringList>

extern QStringList LogList;

// Appends "yy-mm-dd hh:mm:ss: Msg" to LogList.
void WriteLog(const QString &msg);
