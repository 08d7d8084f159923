#pragma once
// The data-file browser without its window: listing a folder's curve data
// files, the filter combos, filtering, sorting, the row texts and deleting a
// curve set with its companions. No window needed.
#include <QString>
#include <QStringList>
#include <QVector>

#include "frame/hv_common_devdata.h"
#include "platform/qv_datetime.h"

// One listed curve data file. Its samples are not kept: the list shows the
// header fields, and the preview reads the file again.
struct TItemData {
    QString FileName;
    TDevData DevData;
};

// Every curve data file ("*.hvsd") of the folder that reads, in the folder's
// order, unless its companion process file reads and names a machine kind
// the edition does not enable (a missing or unreadable companion hides
// nothing). Files are read on several threads.
QVector<TItemData> ListDataFiles(const QString &folder);

// Blanks and control characters cut from both ends.
QString TrimBlanks(const QString &text);

// A filter combo: items "(全部)", "(空)", then the values found.
struct TFilterCombo {
    QStringList Items;
    int Index = -1;
};
// The two fixed items, "(全部)" selected.
TFilterCombo ResetFilterCombo();
// The value, trimmed, appended unless empty or already offered (letter case ignored).
void AddFilterValue(TFilterCombo &combo, const QString &value);
// The old choice again: a fixed item by its index, a value by its text,
// else "(全部)".
void RestoreFilterSelection(TFilterCombo &combo, int oldIndex, const QString &oldText);
// Whether a value passes the combo's choice; both sides compared trimmed,
// letter case ignored. False without items or choice.
bool ComboMatches(const TFilterCombo &combo, const QString &value);

struct TDataFilter {
    TFilterCombo Project;
    TFilterCombo Line;
    TFilterCombo Oven;
    bool ByDate = false;
    qv::TDateTime From = 0;   // whole days, both included
    qv::TDateTime To = 0;
};
// Indexes of the files the filter shows, in list order.
QVector<int> FilterDataFiles(const QVector<TItemData> &files, const TDataFilter &filter);

// List columns: curve name, process, record time, line, oven, sample count.
enum TDataSelColumn { dcCurveName, dcProject, dcRecordTime, dcLine, dcOven, dcSampleCount, dcColumnCount };
// Ascending order of two files by a column: texts byte by byte (a prefix
// first), the record time and the sample count by value. -1, 0 or 1.
int CompareDataFiles(const TItemData &a, const TItemData &b, int column);
// Sorts rows (indexes into files) stably; descending reverses the order.
void SortDataFiles(QVector<int> &rows, const QVector<TItemData> &files, int column, bool descending);
// A click on a column header: the same column reverses the direction;
// another starts descending for the record time, ascending otherwise.
void ClickSortColumn(int clicked, int &sortColumn, bool &descending);
// The texts of a file's row.
QStringList DataFileRowTexts(const TItemData &item);

// Deletes a curve data file; when that worked, its companion process file
// and, when the process names a picture kept beside the companion under
// its base name, that picture. A picture of another name is left alone
// (other curve sets may show it). True when the data file and its
// companion are gone.
bool DeleteCurveDataSet(const QString &dataFile);
