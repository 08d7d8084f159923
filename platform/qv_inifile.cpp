#include "platform/qv_inifile.h"

#include "platform/qv_savefile.h"

#include <QByteArrayView>
#include <QFile>

#include "platform/qv_numtext.h"

namespace qv {
namespace {

constexpr qint64 kMaxIniSize = 16 * 1024 * 1024;

QByteArrayView Stripped(QByteArrayView s)
{
    if (s.startsWith("\xEF\xBB\xBF"))
        s = s.sliced(3);
    return s.trimmed();
}

bool IsComment(QByteArrayView s)
{
    return s.startsWith(';') || s.startsWith('#');
}

// "[Name]" -> Name; false for any other line.
bool SectionName(QByteArrayView line, QString &name)
{
    QByteArrayView s = Stripped(line);
    if (s.size() < 2 || !s.startsWith('[') || !s.endsWith(']'))
        return false;
    name = QString::fromUtf8(s.sliced(1, s.size() - 2).trimmed());
    return true;
}

// "key=value" -> key and value (both trimmed); false for other lines.
bool KeyValue(QByteArrayView line, QByteArrayView &key, QByteArrayView *value = nullptr)
{
    QByteArrayView s = Stripped(line);
    if (s.isEmpty() || IsComment(s) || s.startsWith('['))
        return false;
    qsizetype eq = s.indexOf('=');
    if (eq <= 0)
        return false;
    key = s.first(eq).trimmed();
    if (key.isEmpty())
        return false;
    if (value)
        *value = s.sliced(eq + 1).trimmed();
    return true;
}

QString Folded(const QString &name)
{
    return name.toCaseFolded();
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

TIniFile::TIniFile(const QString &fileName, const QByteArray &bytes) : fileName_(fileName)
{
    Parse(bytes);
}

void TIniFile::Classify(TLine &line)
{
    QString name;
    QByteArrayView key;
    if (SectionName(line.text, name)) {
        line.kind = TKind::Header;
        line.name = Folded(name);
    } else if (KeyValue(line.text, key)) {
        line.kind = TKind::Key;
        line.name = Folded(QString::fromUtf8(key));
    } else {
        line.kind = Stripped(line.text).isEmpty() ? TKind::Blank : TKind::Other;
        line.name.clear();
    }
}

void TIniFile::IndexLine(TLineIt it, int &current, bool &firstBlock)
{
    if (it->kind == TKind::Header) {
        auto found = sectionIndex_.constFind(it->name);
        firstBlock = found == sectionIndex_.constEnd();
        if (firstBlock) {
            current = static_cast<int>(sections_.size());
            sectionIndex_.insert(it->name, current);
            sections_.push_back(TSection{it, it, {}});
        } else {
            current = *found;
        }
        return;
    }
    if (current < 0)
        return;   // before the first header: in no section
    TSection &s = sections_[static_cast<size_t>(current)];
    if (it->kind == TKind::Key && !s.keys.contains(it->name))
        s.keys.insert(it->name, it);
    if (firstBlock && it->kind != TKind::Blank)
        s.lastFilled = it;
}

void TIniFile::Parse(const QByteArray &bytes)
{
    qsizetype pos = 0;
    bool eolSeen = false;
    int current = -1;
    bool firstBlock = false;
    while (pos < bytes.size()) {
        qsizetype nl = bytes.indexOf('\n', pos);
        TLine line;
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
        Classify(line);
        lines_.push_back(std::move(line));
        IndexLine(std::prev(lines_.end()), current, firstBlock);
    }
}

const TIniFile::TSection *TIniFile::FindSection(const QString &section) const
{
    auto found = sectionIndex_.constFind(Folded(section));
    return found == sectionIndex_.constEnd() ? nullptr : &sections_[static_cast<size_t>(*found)];
}

TIniFile::TLineCIt TIniFile::FindKey(const QString &section, const QString &key) const
{
    const TSection *s = FindSection(section);
    if (!s)
        return lines_.end();
    auto found = s->keys.constFind(Folded(key));
    return found == s->keys.constEnd() ? lines_.end() : TLineCIt(*found);
}

// Calls F with every line of every block of the section (folded name).
template <class F> void TIniFile::ForEachLineOf(const QString &folded, F f) const
{
    bool inSection = false;
    for (auto it = lines_.begin(); it != lines_.end(); ++it) {
        if (it->kind == TKind::Header)
            inSection = it->name == folded;
        else if (inSection)
            f(it);
    }
}

bool TIniFile::SectionExists(const QString &section) const
{
    return FindSection(section) != nullptr;
}

bool TIniFile::ValueExists(const QString &section, const QString &key) const
{
    return FindKey(section, key) != lines_.end();
}

QByteArray TIniFile::ReadBytes(const QString &section, const QString &key, const QByteArray &def) const
{
    TLineCIt it = FindKey(section, key);
    QByteArrayView k, v;
    if (it == lines_.end() || !KeyValue(it->text, k, &v))
        return def;
    return v.toByteArray();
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
    if (!FindSection(section))
        return keys;
    ForEachLineOf(Folded(section), [&](TLineCIt it) {
        QByteArrayView k;
        if (it->kind == TKind::Key && KeyValue(it->text, k))
            keys.append(QString::fromUtf8(k));
    });
    return keys;
}

TIniFile::TLineIt TIniFile::InsertLine(TLineIt at, const QByteArray &text)
{
    // The line before gets a line end if it was the unterminated last one.
    if (at != lines_.begin() && std::prev(at)->eol.isEmpty())
        std::prev(at)->eol = newLineEol_;
    TLine line{text, newLineEol_, TKind::Other, {}};
    Classify(line);
    return lines_.insert(at, std::move(line));
}

void TIniFile::WriteBytes(const QString &section, const QString &key, const QByteArray &text)
{
    // A line break would end the value and start a stray line.
    QByteArray value = text;
    value.replace('\r', ' ').replace('\n', ' ');
    if (TLineCIt found = FindKey(section, key); found != lines_.end()) {
        TLineIt it = lines_.erase(found, found);   // the same line, writable
        QByteArrayView k;
        KeyValue(it->text, k);
        it->text = k.toByteArray() + '=' + value;
        return;
    }
    const QByteArray line = key.toUtf8() + '=' + value;
    int current = -1;
    bool firstBlock = true;
    if (const TSection *s = FindSection(section)) {
        // After the section's last non-blank line, so blank separators stay last.
        current = static_cast<int>(s - sections_.data());
        IndexLine(InsertLine(std::next(s->lastFilled), line), current, firstBlock);
        return;
    }
    if (!lines_.empty() && lines_.back().kind != TKind::Blank)
        InsertLine(lines_.end(), QByteArray());
    IndexLine(InsertLine(lines_.end(), '[' + section.toUtf8() + ']'), current, firstBlock);
    IndexLine(InsertLine(lines_.end(), line), current, firstBlock);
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
    const TSection *found = FindSection(section);
    if (!found)
        return;
    TSection &s = sections_[static_cast<size_t>(found - sections_.data())];
    std::vector<TLineCIt> doomed;
    ForEachLineOf(Folded(section), [&](TLineCIt it) {
        if (it->kind == TKind::Key)
            doomed.push_back(it);
    });
    for (TLineCIt it : doomed)
        lines_.erase(it);
    s.keys.clear();
    s.lastFilled = s.header;
    for (auto it = std::next(s.header); it != lines_.end() && it->kind != TKind::Header; ++it)
        if (it->kind != TKind::Blank)
            s.lastFilled = it;
}

QByteArray TIniFile::ToBytes() const
{
    QByteArray out;
    for (const TLine &line : lines_)
        out += line.text + line.eol;
    return out;
}

bool TIniFile::UpdateFile() const
{
    return SaveBytesComplete(fileName_, ToBytes());
}

} // namespace qv
