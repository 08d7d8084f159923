#pragma once
// Conversion between the program's UTF-8 text and the Windows code pages
// that its files and PDF strings use. Never fails: a character the code page
// cannot hold becomes "?", bytes that are not valid in it read as U+FFFD.
#include <QByteArray>
#include <QString>

namespace qv {

// Code page numbers understood here.
constexpr int CP_GBK = 936;     // the system ANSI code page of this program
constexpr int CP_BIG5 = 950;
constexpr int CP_LATIN1 = 1252;

QByteArray ToCodePage(const QString &text, int codePage);
QString FromCodePage(const QByteArray &bytes, int codePage);

// The system ANSI code page (936).
inline QByteArray ToAnsi(const QString &text) { return ToCodePage(text, CP_GBK); }
inline QString FromAnsi(const QByteArray &bytes) { return FromCodePage(bytes, CP_GBK); }

} // namespace qv
