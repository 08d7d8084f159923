#pragma once
// INI file: sections in square brackets, lines of key, "=" and value.
// Values are the file's bytes; the caller picks the code page per key.
// Sections and keys match without regard to letter case. Every line the
// program does not write (comments, unknown sections and keys) keeps its
// bytes and its place; UpdateFile replaces the file atomically.
// The lines are indexed once by section and key, so reading a key costs
// the same whatever the file's size.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <list>
#include <memory_resource>
#include <unordered_map>
#include <vector>

namespace qv {

class TIniFile {
public:
    TIniFile(const TIniFile &) = delete;
    TIniFile &operator=(const TIniFile &) = delete;
    // Reads the file when it exists; see Loaded().
    explicit TIniFile(const QString &fileName);
    // The given bytes as the file's content (nothing is read from disk).
    TIniFile(const QString &fileName, const QByteArray &bytes);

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
    enum class TKind : uint8_t { Other, Blank, Header, Key };
    enum class TEol : uint8_t { None, LF, CRLF };   // None: the unterminated last line
    struct TLine {
        QByteArray text;   // without line end; read lines share the file's bytes
        TEol eol = TEol::None;
        TKind kind = TKind::Other;
        QString name;      // a header's or key's name, case folded
    };
    // Folded names are short: a light hash keeps the index cheap to build.
    struct TNameHash {
        using is_transparent = void;
        size_t operator()(QStringView name) const noexcept;
    };
    struct TNameEqual {
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const noexcept { return a == b; }
    };
    template <class V> using TNameMap = std::pmr::unordered_map<QString, V, TNameHash, TNameEqual>;
    using TLineIt = std::pmr::list<TLine>::iterator;
    using TLineCIt = std::pmr::list<TLine>::const_iterator;
    struct TSection {
        TLineIt header;                  // its first header
        TLineIt lastFilled;              // last non-blank line of that first block
        TNameMap<TLineIt> keys;          // first line of each key, every block
    };

    QString fileName_;
    bool loaded_ = true;
    // The lines and the index live in one arena, freed at once: a large file
    // makes many small pieces.
    std::pmr::monotonic_buffer_resource arena_;
    std::pmr::list<TLine> lines_{&arena_};
    std::vector<TSection> sections_;
    TNameMap<int> sectionIndex_{&arena_};   // folded name -> sections_
    TEol newLineEol_ = TEol::CRLF;
    QByteArray bytes_;                   // the file as read; lines refer to it

    void Parse(const QByteArray &bytes);
    static void Classify(TLine &line);
    // Adds a header or key line to the index; Current is the section the
    // line lies in (-1 before the first header), FirstBlock whether that is
    // the section's first block.
    void IndexLine(TLineIt it, int &current, bool &firstBlock);
    const TSection *FindSection(const QString &section) const;
    // The key's line, or lines_.end().
    TLineCIt FindKey(const QString &section, const QString &key) const;
    // The key's value (trimmed); false when there is no such key.
    bool FindValue(const QString &section, const QString &key, QByteArrayView &value) const;
    TLineIt InsertLine(TLineIt at, const QByteArray &text);
    template <class F> void ForEachLineOf(const QString &folded, F f) const;
};

} // namespace qv
