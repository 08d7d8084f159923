#pragma once
// The file-information dialog without its window: the descriptive fields
// of a curve set as they are stored (a "," would split the data file's
// header), and the recent-name lists. No window needed.
#include <QString>
#include <QStringList>

#include "frame/hv_common_devdata.h"

// The text without any ",".
QString StripCommas(const QString &text);

// The name without commas, trimmed of blanks and control characters, moved
// to the top of the list (replacing an entry equal to it, letter case
// ignored), the list then cut to maxCount entries. An empty name changes
// nothing.
void AddRecentName(const QString &name, QStringList &list, int maxCount);

// What the dialog edits.
struct TFileInfFields {
    QString CurveName;
    qv::TDateTime TestTime = 0;
    QString Company;
    QString Line;
    QString Oven;
    QString Operator;
    QString Remark;
};
// The fields stored into the curve set, each without commas.
void StoreFileInfFields(const TFileInfFields &fields, TDevData &data);
