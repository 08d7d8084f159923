/*
 * Applies the file-information dialog's comma rule: StripCommas removes every "," both from names
 * added to a recent list and from edited fields stored into a curve set.
 */
#include "analysis/hv_fileinf_logic.h"

#include "analysis/hv_datasel_logic.h"
#include "frame/qvu_common.h"

QString StripCommas(const QString &text)
{
    QString s = text;
    s.remove(QLatin1Char(','));
    return s;
}

void AddRecentName(const QString &name, QStringList &list, int maxCount)
{
    const QString n = TrimBlanks(StripCommas(name));
    if (n.isEmpty())
        return;
    // Only the first entry equal to the name, letter case ignored, is dropped before the name goes
    // on top. With maxCount 3 and a list of a, b, c, adding "B" gives B, a, c.
    for (qsizetype i = 0; i < list.size(); ++i)
        if (SameText(list[i], n)) {
            list.removeAt(i);
            break;
        }
    list.prepend(n);
    while (list.size() > maxCount)
        list.removeLast();
}

void StoreFileInfFields(const TFileInfFields &f, TDevData &data)
{
    data.CurveName = StripCommas(f.CurveName);
    // The test time is copied as it is; only the texts are stripped.
    data.RecordStart = f.TestTime;
    data.Company = StripCommas(f.Company);
    data.Line = StripCommas(f.Line);
    data.Oven = StripCommas(f.Oven);
    data.Operator = StripCommas(f.Operator);
    data.Remark = StripCommas(f.Remark);
}
