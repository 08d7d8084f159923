#pragma once
// What the editor's saves replaced or created, so that cancel can put every
// file back as it was before the window's first save touched it.
#include <QByteArray>
#include <QString>
#include <QVector>

namespace pe {

class TFileJournal {
public:
    // Keeps the file's bytes (or that it did not exist) the first time a
    // path is named; later calls for the same path change nothing. False
    // when an existing file could not be read (the save must not go on).
    bool Keep(const QString &path);
    // Writes back every kept file and removes those that did not exist.
    // The journal empties only when everything was restored, so a failed
    // restore can be tried again.
    bool Restore();
    bool IsEmpty() const { return entries_.isEmpty(); }
    void Clear() { entries_.clear(); }

private:
    struct TEntry {
        QString path;
        bool existed = false;
        QByteArray bytes;
    };
    QVector<TEntry> entries_;
};

} // namespace pe
