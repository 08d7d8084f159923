/*
 * Parses an INI file's bytes once into a list of lines that share the original buffer. Each line
 * is classed as header, key, blank or other, and headers and keys are indexed by case-folded name
 * in maps that draw on one arena. Reads find a key through FindSection and FindKey and cut its
 * trimmed value from the line. Writes edit a line in place, or insert new lines and index them, so
 * the list and the index must stay in step. ToBytes joins the lines with their own line ends, and
 * UpdateFile hands that to SaveBytesComplete.
 */
#include "platform/qv_inifile.h"

#include "platform/qv_readfile.h"
#include "platform/qv_savefile.h"

#include <QByteArrayView>
#include <QFile>
#include <QHashSeed>
#include <QVarLengthArray>

#include "platform/qv_numtext.h"

namespace qv {
namespace {

// The size limit passed to ReadRegularFile; when that read fails, loaded_ becomes false.
constexpr qint64 kMaxIniSize = 16 * 1024 * 1024;

QByteArrayView Stripped(QByteArrayView s)
{
    // A UTF-8 byte order mark is skipped at the start of any line, so the file's first line still
    // parses as a header or a key.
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
    // The name inside the brackets is trimmed as well: "[ Main ]" names Main.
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
    // eq <= 0 rejects lines with no '=' (-1) and lines that start with one (0); a key made only of
    // spaces is caught below.
    if (eq <= 0)
        return false;
    key = s.first(eq).trimmed();
    if (key.isEmpty())
        return false;
    if (value)
        *value = s.sliced(eq + 1).trimmed();
    return true;
}

bool IsPlainAscii(QStringView name)
{
    for (QChar c : name)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

QString Folded(const QString &name)
{
    return name.toCaseFolded();
}

// The folded name of UTF-8 bytes; plain ASCII without a detour.
QString Folded(QByteArrayView utf8)
{
    // Any non-ASCII byte sends the name through full Unicode case folding. Pure ASCII only lowers
    // A to Z, which gives the same result as folding for those characters.
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x80)
            return QString::fromUtf8(utf8).toCaseFolded();
    QString folded(utf8.size(), Qt::Uninitialized);
    QChar *out = folded.data();
    for (char c : utf8)
        *out++ = QChar(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return folded;
}

// Calls F with the folded name, without a copy on the heap for short ASCII names.
template <class F> auto WithFolded(const QString &name, F f)
{
    // Names longer than 64 units, or with non-ASCII characters, are folded into a copy on the
    // heap. The rest fold into a stack buffer that lives only during the call, so F must not keep
    // the view.
    if (name.size() > 64 || !IsPlainAscii(name)) {
        const QString folded = name.toCaseFolded();
        return f(QStringView(folded));
    }
    QVarLengthArray<char16_t, 64> buf(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        char16_t c = name[i].unicode();
        buf[i] = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
    }
    return f(QStringView(buf.data(), buf.size()));
}

} // namespace

// FNV-1a over the UTF-16 units, from a per-process seed.
size_t TIniFile::TNameHash::operator()(QStringView name) const noexcept
{
    // The seed mixes Qt's global hash seed into the FNV offset basis, so the hashes follow that
    // seed.
    static const size_t seed = 14695981039346656037ull ^ QHashSeed::globalSeed();
    size_t h = seed;
    for (QChar c : name) {
        h ^= c.unicode();
        h *= 1099511628211ull;
    }
    return h;
}

// A missing file is not an error: the object starts empty with loaded_ still true, and later
// writes build the content from nothing.
TIniFile::TIniFile(const QString &fileName) : fileName_(fileName)
{
    if (!QFile::exists(fileName))
        return;
    QByteArray bytes;
    if (!ReadRegularFile(fileName, kMaxIniSize, bytes)) {
        loaded_ = false;
        return;
    }
    Parse(bytes);
}

TIniFile::TIniFile(const QString &fileName, const QByteArray &bytes) : fileName_(fileName)
{
    Parse(bytes);
}

// A header is checked before a key, so "[a=b]" is a header. Only header and key lines get a folded
// name, which the index and ForEachLineOf compare.
void TIniFile::Classify(TLine &line)
{
    QString name;
    QByteArrayView key;
    if (SectionName(line.text, name)) {
        line.kind = TKind::Header;
        line.name = Folded(name);
    } else if (KeyValue(line.text, key)) {
        line.kind = TKind::Key;
        line.name = Folded(key);
    } else {
        line.kind = Stripped(line.text).isEmpty() ? TKind::Blank : TKind::Other;
        line.name.clear();
    }
}

// Only the first header of a given name creates a TSection. A later header of that name reopens it
// with firstBlock false, so its keys are still indexed but lastFilled stays in the first block.
void TIniFile::IndexLine(TLineIt it, int &current, bool &firstBlock)
{
    if (it->kind == TKind::Header) {
        auto [found, added] = sectionIndex_.try_emplace(it->name, static_cast<int>(sections_.size()));
        firstBlock = added;
        current = found->second;
        if (added)
            sections_.push_back(TSection{it, it, TNameMap<TLineIt>(&arena_)});
        return;
    }
    if (current < 0)
        return;   // before the first header: in no section
    TSection &s = sections_[static_cast<size_t>(current)];
    // try_emplace keeps the first line of a repeated key, so every read and write uses its first
    // occurrence.
    if (it->kind == TKind::Key)
        s.keys.try_emplace(it->name, it);
    if (firstBlock && it->kind != TKind::Blank)
        s.lastFilled = it;
}

void TIniFile::Parse(const QByteArray &bytes)
{
    bytes_ = bytes;
    const char *data = bytes_.constData();
    qsizetype pos = 0;
    // The first line end found sets newLineEol_ for inserted lines; a file with no line end keeps
    // CRLF.
    bool eolSeen = false;
    int current = -1;
    bool firstBlock = false;
    while (pos < bytes_.size()) {
        qsizetype nl = bytes_.indexOf('\n', pos);
        qsizetype end = nl < 0 ? bytes_.size() : nl;
        TLine line;
        if (nl >= 0) {
            line.eol = TEol::LF;
            // A CR counts as part of the line end only right before an LF; a lone CR stays in the
            // text.
            if (end > pos && data[end - 1] == '\r') {
                --end;
                line.eol = TEol::CRLF;
            }
            if (!eolSeen) {
                newLineEol_ = line.eol;
                eolSeen = true;
            }
        }
        // No copy: bytes_ lives as long as the lines and never changes.
        line.text = QByteArray::fromRawData(data + pos, end - pos);
        // A last line with no LF keeps eol None, so ToBytes gives back the file byte for byte.
        pos = nl < 0 ? bytes_.size() : nl + 1;
        Classify(line);
        lines_.push_back(std::move(line));
        // Indexing needs the iterator of the line just stored, so it runs after push_back;
        // std::list keeps that iterator valid across later inserts.
        IndexLine(std::prev(lines_.end()), current, firstBlock);
    }
}

const TIniFile::TSection *TIniFile::FindSection(const QString &section) const
{
    return WithFolded(section, [&](QStringView folded) -> const TSection * {
        auto found = sectionIndex_.find(folded);
        return found == sectionIndex_.end() ? nullptr : &sections_[static_cast<size_t>(found->second)];
    });
}

TIniFile::TLineCIt TIniFile::FindKey(const QString &section, const QString &key) const
{
    const TSection *s = FindSection(section);
    if (!s)
        return lines_.end();
    return WithFolded(key, [&](QStringView folded) {
        auto found = s->keys.find(folded);
        return found == s->keys.end() ? lines_.end() : TLineCIt(found->second);
    });
}

bool TIniFile::FindValue(const QString &section, const QString &key, QByteArrayView &value) const
{
    TLineCIt it = FindKey(section, key);
    QByteArrayView k;
    // The value is cut again from the line's current text, so a line changed by WriteBytes reads
    // its new value.
    return it != lines_.end() && KeyValue(it->text, k, &value);
}

// Calls F with every line of every block of the section (folded name).
template <class F> void TIniFile::ForEachLineOf(const QString &folded, F f) const
{
    // Walks the whole list instead of the index, so keys in every block of the section, repeated
    // ones included, are visited in file order.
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
    QByteArrayView v;
    return FindValue(section, key, v) ? v.toByteArray() : def;
}

QString TIniFile::ReadString(const QString &section, const QString &key, const QString &def) const
{
    QByteArrayView v;
    return FindValue(section, key, v) ? QString::fromUtf8(v) : def;
}

int32_t TIniFile::ReadInteger(const QString &section, const QString &key, int32_t def) const
{
    QByteArrayView v;
    int32_t n = 0;
    if (!FindValue(section, key, v) || !TryParseInt(v.data(), v.data() + v.size(), n))
        return def;
    return n;
}

bool TIniFile::ReadBool(const QString &section, const QString &key, bool def) const
{
    // A missing key gives an empty array here, which matches no case and falls through to def.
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
    if (at != lines_.begin() && std::prev(at)->eol == TEol::None)
        std::prev(at)->eol = newLineEol_;
    // New lines take the file's line end and are classified, so the index and later scans treat
    // them like read lines.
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
        // Erasing the empty range [found, found) turns the const iterator into a writable one and
        // leaves the list unchanged.
        TLineIt it = lines_.erase(found, found);   // the same line, writable
        QByteArrayView k;
        // The key keeps its spelling from the file; spaces around '=' are dropped and only the
        // value is replaced.
        KeyValue(it->text, k);
        it->text = k.toByteArray() + '=' + value;
        return;
    }
    const QByteArray line = key.toUtf8() + '=' + value;
    int current = -1;
    // firstBlock true makes IndexLine move lastFilled to the new key line, so the next new key of
    // the section goes after it.
    bool firstBlock = true;
    if (const TSection *s = FindSection(section)) {
        // After the section's last non-blank line, so blank separators stay last.
        current = static_cast<int>(s - sections_.data());
        IndexLine(InsertLine(std::next(s->lastFilled), line), current, firstBlock);
        return;
    }
    // A new section is set off from the text before it by one blank line, unless the list is empty
    // or already ends with a blank line.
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
    // FindSection gives a const entry; its offset in sections_ gives back the writable one.
    TSection &s = sections_[static_cast<size_t>(found - sections_.data())];
    std::vector<TLineCIt> doomed;
    ForEachLineOf(Folded(section), [&](TLineCIt it) {
        if (it->kind == TKind::Key)
            doomed.push_back(it);
    });
    // Only key lines are removed: headers, comments and blank lines of every block stay. The
    // index's keys are cleared below, so no entry points to an erased line.
    for (TLineCIt it : doomed)
        lines_.erase(it);
    s.keys.clear();
    s.lastFilled = s.header;
    // lastFilled is found again in the first block, which now holds only non-key lines; it falls
    // back to the header when nothing but blanks remains.
    for (auto it = std::next(s.header); it != lines_.end() && it->kind != TKind::Header; ++it)
        if (it->kind != TKind::Blank)
            s.lastFilled = it;
}

QByteArray TIniFile::ToBytes() const
{
    QByteArray out;
    out.reserve(bytes_.size() + 64);
    for (const TLine &line : lines_) {
        out += line.text;
        if (line.eol == TEol::CRLF)
            out += "\r\n";
        else if (line.eol == TEol::LF)
            out += '\n';
    }
    return out;
}

bool TIniFile::UpdateFile() const
{
    return SaveBytesComplete(fileName_, ToBytes());
}

} // namespace qv
