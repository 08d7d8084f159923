#pragma once
// Reader of gettext catalogues (".po", UTF-8).
//
// Key convention: every entry names the resource string it translates in
// its msgctxt, written "unit.ident" (for example msgctxt "hv_common.unit_mm").
// The msgid holds the built-in text, the msgstr the translation. An entry
// without msgctxt falls back to its "#:" references that have the form
// "unit.ident" (one entry may then serve several keys). The header, fuzzy
// and obsolete entries and empty translations are skipped.
#include <QByteArray>
#include <QHash>
#include <QString>

namespace qv {

// The largest catalogue we read; anything bigger is not a catalogue of ours.
inline constexpr qint64 kMaxPoFileSize = 16 * 1024 * 1024;

// Key -> translated text. False with a message naming the line on a
// malformed catalogue; the table is then empty.
bool ParsePoCatalogue(const QByteArray &data, QHash<QString, QString> &table, QString *error = nullptr);
bool LoadPoCatalogue(const QString &path, QHash<QString, QString> &table, QString *error = nullptr);

} // namespace qv
