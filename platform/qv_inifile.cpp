#include "platform/qv_inifile.h"

#include "platform/qv_savefile.h"

#include <QFile>

#include "platform/qv_numtext.h"

namespace qv {
namespace {

constexpr qint64 kMaxIniSize = 16 * 1024 * 1024;

QByteArray Stripped(const QByteArray &line)
{
    QByteArray s = line;
    if (s.startsWith("\xEF\xBB\xBF"))
        s.remove(0, 3);
    return s.trimmed();
}

bool IsComment(const QByteArray &s)
{
    return s.startsWith(';') || s.startsWith('#');
}

// "[Name]" -> Name; false for any other line.
bool SectionName(const QByteArray &line, QString &name)
{
    QByteArray s = Stripped(line);
    if (!s.startsWith('[') || !s.endsWith(']') || s.size() < 2)
        return false;
    name = QString::fromUtf8(s.mid(1, s.size() - 2).trimmed());
    return true;
}

// "key=value" -> key and value (both trimmed); false for other lines.
bool KeyValue(const QByteArray &line, QByteArray &key, QByteArray *value = nullptr)
{
    QByteArray s = Stripped(line);
    if (s.isEmpty() || IsComment(s) || s.startsWith('['))
        return false;
    int eq = s.indexOf('=');
    if (eq <= 0)
        return false;
    key = s.left(eq).trimmed();
    if (key.isEmpty())
        return false;
    if (value)
        *value = s.mid(eq + 1).trimmed();
    return true;
}

bool Same(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

TIniFile::TIniFile(const QString &fileName) : fileName_(fileName)
{
    QFile f(fileName);
    if (!f.exists())
        return;
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxIniSize) {
        loaded_ = false;
        return;
    }
    Parse(f.readAll());
}

void TIniFile::Parse(const QByteArray &bytes)
{
    qsizetype pos = 0;
    bool eolSeen = false;
    while (pos < bytes.size()) {
        qsizetype nl = bytes.indexOf('\n', pos);
        Line line;
        if (nl < 0) {
            line.text = bytes.mid(pos);
            pos = bytes.size();
        } else {
            line.text = bytes.mid(pos, nl - pos);
            line.eol = "\n";
            if (line.text.endsWith('\r')) {
                line.text.chop(1);
                line.eol = "\r\n";
            }
            pos = nl + 1;
            if (!eolSeen) {
                newLineEol_ = line.eol;
                eolSeen = true;
            }
        }
        lines_.append(line);
    }
}

int TIniFile::FindSection(const QString &section) const
{
    QString name;
    for (int i = 0; i < lines_.size(); ++i)
        if (SectionName(lines_[i].text, name) && Same(name, section))
            return i;
    return -1;
}

int TIniFile::SectionEnd(int header) const
{
    QString name;
    int i = header + 1;
    while (i < lines_.size() && !SectionName(lines_[i].text, name))
        ++i;
    return i;
}

int TIniFile::FindKey(const QString &section, const QString &key) const
{
    QString name;
    bool inSection = false;
    QByteArray k;
    for (int i = 0; i < lines_.size(); ++i) {
        if (SectionName(lines_[i].text, name))
            inSection = Same(name, section);
        else if (inSection && KeyValue(lines_[i].text, k) && Same(QString::fromUtf8(k), key))
            return i;
    }
    return -1;
}

bool TIniFile::SectionExists(const QString &section) const
{
    return FindSection(section) >= 0;
}

bool TIniFile::ValueExists(const QString &section, const QString &key) const
{
    return FindKey(section, key) >= 0;
}

QByteArray TIniFile::ReadBytes(const QString &section, const QString &key, const QByteArray &def) const
{
    int i = FindKey(section, key);
    QByteArray k, v;
    if (i < 0 || !KeyValue(lines_[i].text, k, &v))
        return def;
    return v;
}

QString TIniFile::ReadString(const QString &section, const QString &key, const QString &def) const
{
    if (!ValueExists(section, key))
        return def;
    return QString::fromUtf8(ReadBytes(section, key));
}

int32_t TIniFile::ReadInteger(const QString &section, const QString &key, int32_t def) const
{
    QByteArray v = ReadBytes(section, key);
    int32_t n = 0;
    if (!TryParseInt(v.constData(), v.constData() + v.size(), n))
        return def;
    return n;
}

bool TIniFile::ReadBool(const QString &section, const QString &key, bool def) const
{
    QByteArray v = ReadBytes(section, key).toLower();
    if (v == "1" || v == "true")
        return true;
    if (v == "0" || v == "false")
        return false;
    return def;
}

QStringList TIniFile::ReadSection(const QString &section) const
{
    QStringList keys;
    QString name;
    bool inSection = false;
    QByteArray k;
    for (const Line &line : lines_) {
        if (SectionName(line.text, name))
            inSection = Same(name, section);
        else if (inSection && KeyValue(line.text, k))
            keys.append(QString::fromUtf8(k));
    }
    return keys;
}

void TIniFile::InsertLine(int at, const QByteArray &text)
{
    // The line before gets a line end if it was the unterminated last one.
    if (at > 0 && lines_[at - 1].eol.isEmpty())
        lines_[at - 1].eol = newLineEol_;
    lines_.insert(at, Line{text, newLineEol_});
}

void TIniFile::WriteBytes(const QString &section, const QString &key, const QByteArray &text)
{
    // A line break would end the value and start a stray line.
    QByteArray value = text;
    value.replace('\r', ' ').replace('\n', ' ');
    int i = FindKey(section, key);
    if (i >= 0) {
        QByteArray k;
        KeyValue(lines_[i].text, k);
        lines_[i].text = k + '=' + value;
        return;
    }
    QByteArray line = key.toUtf8() + '=' + value;
    int header = FindSection(section);
    if (header < 0) {
        int at = static_cast<int>(lines_.size());
        if (at > 0 && !Stripped(lines_[at - 1].text).isEmpty())
            InsertLine(at++, QByteArray());
        InsertLine(at++, '[' + section.toUtf8() + ']');
        InsertLine(at, line);
        return;
    }
    // After the section's last non-blank line, so blank separators stay last.
    int at = SectionEnd(header);
    while (at - 1 > header && Stripped(lines_[at - 1].text).isEmpty())
        --at;
    InsertLine(at, line);
}

void TIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    WriteBytes(section, key, value.toUtf8());
}

void TIniFile::WriteInteger(const QString &section, const QString &key, int64_t value)
{
    WriteBytes(section, key, QByteArray::number(static_cast<qlonglong>(value)));
}

void TIniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteBytes(section, key, value ? "1" : "0");
}

void TIniFile::EraseSection(const QString &section)
{
    QString name;
    bool inSection = false;
    QByteArray k;
    for (int i = 0; i < lines_.size();) {
        if (SectionName(lines_[i].text, name))
            inSection = Same(name, section);
        else if (inSection && KeyValue(lines_[i].text, k)) {
            lines_.removeAt(i);
            continue;
        }
        ++i;
    }
}

QByteArray TIniFile::ToBytes() const
{
    QByteArray out;
    for (const Line &line : lines_)
        out += line.text + line.eol;
    return out;
}

bool TIniFile::UpdateFile() const
{
    return SaveBytesComplete(fileName_, ToBytes());
}

} // namespace qv
