#pragma once
// INI file: sections in square brackets, lines of key, "=" and value.
// Values are the file's bytes; the caller picks the code page per key.
// Sections and keys match without regard to letter case. Every line the
// program does not write (comments, unknown sections and keys) keeps its
// bytes and its place; UpdateFile replaces the file atomically.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace qv {

class TIniFile {
public:
    // Reads the file when it exists; see Loaded().
    explicit TIniFile(const QString &fileName);

    const QString &FileName() const { return fileName_; }
    // False when the file exists but could not be read (too large, no access).
    bool Loaded() const { return loaded_; }

    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;
    QByteArray ReadBytes(const QString &section, const QString &key, const QByteArray &def = {}) const;
    QString ReadString(const QString &section, const QString &key, const QString &def = {}) const;   // UTF-8
    int32_t ReadInteger(const QString &section, const QString &key, int32_t def) const;
    // "1"/"true" and "0"/"false" (any case); anything else gives Def.
    bool ReadBool(const QString &section, const QString &key, bool def) const;
    // Key names of a section in file order.
    QStringList ReadSection(const QString &section) const;

    void WriteBytes(const QString &section, const QString &key, const QByteArray &value);
    void WriteString(const QString &section, const QString &key, const QString &value);   // UTF-8
    void WriteInteger(const QString &section, const QString &key, int64_t value);
    void WriteBool(const QString &section, const QString &key, bool value);   // "1"/"0"
    // Removes the section's keys; its header and comment lines stay in place.
    void EraseSection(const QString &section);

    QByteArray ToBytes() const;
    // Writes a temporary file and renames it over the old one.
    bool UpdateFile() const;

private:
    struct Line {
        QByteArray text;   // without line end
        QByteArray eol;    // "\r\n", "\n" or empty (last line)
    };
    QString fileName_;
    bool loaded_ = true;
    QList<Line> lines_;
    QByteArray newLineEol_ = "\r\n";

    void Parse(const QByteArray &bytes);
    // Index of the line holding the key, or -1.
    int FindKey(const QString &section, const QString &key) const;
    // Index of the first header of the section, or -1.
    int FindSection(const QString &section) const;
    int SectionEnd(int header) const;   // index past the section's last line
    void InsertLine(int at, const QByteArray &text);
};

} // namespace qv
