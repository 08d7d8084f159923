/*
 * Logic behind the data browser, without any widgets. It lists the readable data files of a folder
 * whose process may be offered, and it keeps the filter combos with their two fixed items. It also
 * filters, sorts and builds row texts, and it deletes a data file together with its companion
 * process file and that file's own picture. Files are read in parallel but kept in folder order,
 * and the browser refers to them only by index. Name columns sort by raw UTF-8 bytes, so the order
 * does not depend on the locale.
 */
#include "analysis/hv_datasel_logic.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <algorithm>

#include "analysis/hv_analysisset.h"
#include "analysis/hv_datasel_res.h"
#include "analysis/hv_statistics_parallel.h"
#include "frame/hv_common_datafile.h"
#include "frame/hv_common_edition.h"
#include "frame/hv_projectfile.h"
#include "frame/hv_projectfile_picture.h"
#include "frame/hv_xmlstore.h"
#include "frame/qvu_common.h"
#include "platform/qv_numtext.h"
#include "platform/qv_readfile.h"

namespace {

// Index 0 matches every value and index 1 only blank ones. Names start after these two.
constexpr int kFixedItems = 2;   // "(全部)", "(空)"
constexpr qint64 kPeekBytes = 64 * 1024;   // the kind and version come first

// The machine kind a current-version process file names, from its first
// elements (the same ones the process reader takes); -1 when not certain.
int PeekProjectKind(const QString &file)
{
    // Only the start is read; a tag with very many attributes there would
    // take the stream reader quadratic time.
    QByteArray head;
    // A file that cannot be read, or that has too many attributes, gives -1, and ReadListable then
    // reads the whole process file.
    if (!qv::ReadRegularFileStart(file, kPeekBytes, head) || !XmlAttributesWithinLimit(head))
        return -1;
    QXmlStreamReader xml(head);
    // The root must be ProjectDef. Among its children, the first FileVer and the first OvenType
    // are taken, matched without regard to case, and all others are skipped.
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("ProjectDef"))
        return -1;
    QString version, kind;
    bool hasVersion = false, hasKind = false;
    while (!(hasVersion && hasKind) && xml.readNextStartElement()) {
        const QStringView name = xml.name();
        if (!hasVersion && name.compare(QLatin1String("FileVer"), Qt::CaseInsensitive) == 0) {
            version = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            hasVersion = true;
        } else if (!hasKind && name.compare(QLatin1String("OvenType"), Qt::CaseInsensitive) == 0) {
            kind = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            hasKind = true;
        } else {
            xml.skipCurrentElement();
        }
    }
    // Only a FileVer text of exactly "3" together with a single digit from 0 to 2 counts. For
    // example, OvenType "1" gives 1, while "10" or "x" gives -1.
    if (!hasVersion || !hasKind || version != QLatin1String("3") || kind.size() != 1 || kind[0] < u'0' ||
        kind[0] > u'2')
        return -1;
    return kind[0].unicode() - u'0';
}

// The file's header fields when it reads and its process kind may be listed.
bool ReadListable(const QString &file, TDevData &data)
{
    if (!LoadCurveDataFile(file, data))
        return false;
    // The samples are dropped after reading because the list needs only the header fields. squeeze
    // frees their memory.
    data.Channels.clear();
    data.Channels.squeeze();
    const QString companion = CompanionProjectFile(file);
    // A companion naming an enabled kind lists the file whether it reads or
    // not: the whole process is read only when it could hide the file.
    const int peeked = PeekProjectKind(companion);
    if (peeked >= 0 && IsMachineKindEnabled(peeked))
        return true;
    TProjectDef def;
    // A missing or unreadable companion still lists the file. A readable one lists it only if
    // IsProjectOffered accepts it.
    if (LoadProjectFile(companion, def))
        return IsProjectOffered(def);
    return true;
}

int Sign(qint64 v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

int CompareBytes(const QString &a, const QString &b)
{
    // The UTF-8 bytes are compared as unsigned values, so the order follows code points and is
    // case-sensitive. A prefix sorts first, for example "ab" before "abc".
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    const qsizetype n = std::min(x.size(), y.size());
    for (qsizetype i = 0; i < n; ++i)
        if (x[i] != y[i])
            return static_cast<unsigned char>(x[i]) < static_cast<unsigned char>(y[i]) ? -1 : 1;
    return Sign(x.size() - y.size());
}

} // namespace

QVector<TItemData> ListDataFiles(const QString &folder)
{
    QStringList names;
    FindFiles(folder, QStringLiteral("*.hvsd"), names, true, 0, false, false);
    QVector<TItemData> read(names.size());
    QVector<char> listed(names.size(), 0);
    // Each index is written by exactly one worker, into its own slot of read and listed.
    ParallelFor(static_cast<int>(names.size()), [&](int i) {
        read[i].FileName = names[i];
        listed[i] = ReadListable(names[i], read[i].DevData);
    });
    QVector<TItemData> files;
    // The listed files are moved out in the order FindFiles returned them.
    for (qsizetype i = 0; i < read.size(); ++i)
        if (listed[i])
            files << std::move(read[i]);
    return files;
}

QString TrimBlanks(const QString &text)
{
    qsizetype b = 0, e = text.size();
    // Every code unit up to 0x20 counts as blank, including tabs and line breaks.
    while (b < e && text[b].unicode() <= 0x20)
        ++b;
    while (e > b && text[e - 1].unicode() <= 0x20)
        --e;
    return text.mid(b, e - b);
}

TFilterCombo ResetFilterCombo()
{
    TFilterCombo c;
    c.Items = {hv_datasel_res::listitem_all.Str(), hv_datasel_res::listitem_empty.Str()};
    c.Index = 0;
    return c;
}

void AddFilterValue(TFilterCombo &combo, const QString &value)
{
    const QString v = TrimBlanks(value);
    // A blank value adds no item; the fixed empty item matches it instead.
    if (v.isEmpty())
        return;
    // Duplicates are checked with SameText against the names only, so the first spelling seen is
    // kept.
    for (qsizetype i = kFixedItems; i < combo.Items.size(); ++i)
        if (SameText(combo.Items[i], v))
            return;
    combo.Items << v;
}

void RestoreFilterSelection(TFilterCombo &combo, int oldIndex, const QString &oldText)
{
    // The two fixed items keep their place whatever the new names are.
    if (oldIndex == 0 || oldIndex == 1) {
        combo.Index = oldIndex;
        return;
    }
    combo.Index = 0;
    for (qsizetype i = kFixedItems; i < combo.Items.size(); ++i)
        if (SameText(combo.Items[i], oldText)) {
            combo.Index = static_cast<int>(i);
            return;
        }
}

bool ComboMatches(const TFilterCombo &combo, const QString &value)
{
    // An empty combo, or an index out of range such as -1, matches nothing.
    if (combo.Items.isEmpty() || combo.Index < 0 || combo.Index >= combo.Items.size())
        return false;
    if (combo.Index == 0)
        return true;
    const QString v = TrimBlanks(value);
    if (combo.Index == 1)
        return v.isEmpty();
    // Both sides are trimmed before SameText compares them. For example, the item "Line A" matches
    // " Line A ".
    return SameText(TrimBlanks(combo.Items[combo.Index]), v);
}

QVector<int> FilterDataFiles(const QVector<TItemData> &files, const TDataFilter &f)
{
    QVector<int> shown;
    // Only the date parts are compared, so both end days are included.
    const qv::TDateTime from = qv::DateOf(f.From), to = qv::DateOf(f.To);
    for (int i = 0; i < files.size(); ++i) {
        const TDevData &d = files[i].DevData;
        if (!ComboMatches(f.Project, d.ProjectName) || !ComboMatches(f.Line, d.Line) || !ComboMatches(f.Oven, d.Oven))
            continue;
        if (f.ByDate) {
            const qv::TDateTime day = qv::DateOf(d.RecordStart);
            if (day < from || day > to)
                continue;
        }
        shown << i;
    }
    return shown;
}

int CompareDataFiles(const TItemData &a, const TItemData &b, int column)
{
    const TDevData &x = a.DevData, &y = b.DevData;
    switch (column) {
    case dcCurveName:
        return CompareBytes(x.CurveName, y.CurveName);
    case dcProject:
        return CompareBytes(x.ProjectName, y.ProjectName);
    case dcRecordTime:
        return x.RecordStart < y.RecordStart ? -1 : (x.RecordStart > y.RecordStart ? 1 : 0);
    case dcLine:
        return CompareBytes(x.Line, y.Line);
    case dcOven:
        return CompareBytes(x.Oven, y.Oven);
    case dcSampleCount:
        // The values are widened to 64 bits before subtracting, so the difference cannot overflow.
        return Sign(static_cast<qint64>(x.SampleCount) - y.SampleCount);
    // An unknown column compares every pair as equal, and the stable sort then keeps the current
    // order.
    default:
        return 0;
    }
}

void SortDataFiles(QVector<int> &rows, const QVector<TItemData> &files, int column, bool descending)
{
    // Descending flips the comparison rather than the list, so rows that are equal keep their
    // previous relative order in both directions.
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        const int c = CompareDataFiles(files[a], files[b], column);
        return descending ? c > 0 : c < 0;
    });
}

void ClickSortColumn(int clicked, int &sortColumn, bool &descending)
{
    if (clicked == sortColumn) {
        descending = !descending;
        return;
    }
    sortColumn = clicked;
    // A new column sorts ascending, except record time, which starts newest first.
    descending = clicked == dcRecordTime;
}

QStringList DataFileRowTexts(const TItemData &item)
{
    const TDevData &d = item.DevData;
    return {d.CurveName, d.ProjectName, qv::FormatLogStamp(d.RecordStart), d.Line, d.Oven,
            qv::FormatInt(d.SampleCount)};
}

bool DeleteCurveDataSet(const QString &dataFile)
{
    // A missing data file, or one that cannot be removed, fails before the companion is touched.
    if (!QFileInfo(dataFile).isFile() || !QFile::remove(dataFile))
        return false;
    const QString companion = CompanionProjectFile(dataFile);
    // When there is no companion, the data file's removal alone counts as success.
    if (!QFileInfo::exists(companion))
        return true;
    TProjectDef def;
    // The picture is deleted only when its cleaned path equals the target PictureTarget gives for
    // this companion. A picture that lives elsewhere is kept.
    if (LoadProjectFile(companion, def) && projectfile::IsPictureFileName(def.GraphFileName)) {
        const QString picture = QDir::cleanPath(def.GraphFileName);
        const bool ownPicture = QDir::cleanPath(projectfile::PictureTarget(companion, picture)) == picture;
        if (ownPicture && QFileInfo(picture).isFile())
            QFile::remove(picture);
    }
    // A process file left behind is a failure too: it would name the next
    // set saved under this name.
    return QFile::remove(companion) || !QFileInfo::exists(companion);
}
