/*
 * Parses a UTF-8 gettext catalogue line by line into a key-to-translation table. ParsePoCatalogue
 * drops a byte-order mark, splits on "\n" and feeds each line to a TPoParser. The parser builds
 * one TPoEntry at a time and routes quoted text to the field named by the last keyword. Flush
 * hands the entry to Store on a blank line, at the start of the next entry and at the end. Any
 * malformed line empties the table and fails the whole parse.
 */
#include "platform/qv_pofile.h"

#include <QList>
#include <QRegularExpression>

#include "platform/qv_readfile.h"

namespace qv {
namespace {

struct TPoEntry {
    QString context;
    QStringList references;
    QString msgid;
    QString msgstr;
    // Set when the keyword appeared, even with an empty string, so msgctxt "" still keys by
    // context and never by references.
    bool hasContext = false;
    bool hasId = false;
    bool fuzzy = false;
};

// kIdPlural and kStrOther write into a scratch string that is discarded; only the singular msgstr
// or msgstr[0] is kept.
enum class TField { kNone, kContext, kId, kIdPlural, kStr, kStrOther };

// The text of a quoted string "..." with C escapes; false when malformed.
bool Unquote(QStringView s, QString &out)
{
    s = s.trimmed();
    if (s.size() < 2 || s.front() != u'"' || s.back() != u'"')
        return false;
    out.clear();
    for (qsizetype i = 1; i < s.size() - 1; ++i) {
        QChar c = s[i];
        if (c == u'"')
            return false;  // an unescaped quote inside
        if (c != u'\\') {
            out += c;
            continue;
        }
        // A backslash just before the closing quote escapes it, leaving the string unterminated.
        if (++i >= s.size() - 1)
            return false;
        switch (s[i].unicode()) {
        case 'n': out += u'\n'; break;
        case 't': out += u'\t'; break;
        case 'r': out += u'\r'; break;
        case 'a': out += u'\a'; break;
        case 'b': out += u'\b'; break;
        case 'f': out += u'\f'; break;
        case 'v': out += u'\v'; break;
        default: out += s[i]; break;  // \" \\ and the rest as themselves
        }
    }
    return true;
}

bool IsResourceKey(const QString &ref)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*\\.[A-Za-z0-9_.]+$"));
    return re.match(ref).hasMatch();
}

void Store(const TPoEntry &e, QHash<QString, QString> &table)
{
    if (!e.hasId || e.msgid.isEmpty() || e.msgstr.isEmpty() || e.fuzzy)
        return;
    // A later entry with the same key overwrites an earlier one, because insert replaces.
    if (e.hasContext) {
        table.insert(e.context, e.msgstr);
        return;
    }
    // Without context, one translation is inserted under every matching reference.
    for (const QString &ref : e.references)
        if (IsResourceKey(ref))
            table.insert(ref, e.msgstr);
}

class TPoParser {
public:
    explicit TPoParser(QHash<QString, QString> &table) : table_(table) {}

    bool Line(QStringView line, int number, QString &error)
    {
        line = line.trimmed();
        if (line.isEmpty()) {
            Flush();
            return true;
        }
        if (line.startsWith(u'#'))
            return Comment(line);
        if (line.startsWith(u'"'))
            return Continue(line, number, error);
        return Keyword(line, number, error);
    }
    void Flush()
    {
        // Any keyword sets field_, so a run of comments with no keyword is dropped here,
        // references included.
        if (field_ != TField::kNone || entry_.hasId)
            Store(entry_, table_);
        entry_ = TPoEntry();
        field_ = TField::kNone;
    }

private:
    bool Comment(QStringView line)
    {
        // Comments after a msgstr belong to the next entry, so the finished one is stored first;
        // comments between msgid and msgstr stay with the current entry.
        if (field_ == TField::kStr || field_ == TField::kStrOther)
            Flush();
        if (line.startsWith(u"#:")) {
            // Each "file:line" reference keeps the part before its first ":"; one line may hold
            // several, separated by blanks.
            const QString refs = line.mid(2).toString();
            for (const QString &r : refs.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                entry_.references << r.section(QLatin1Char(':'), 0, 0);
        } else if (line.startsWith(u"#,")) {
            // contains matches anywhere on the flag line, so "#, fuzzy, c-format" marks the entry
            // fuzzy.
            entry_.fuzzy = entry_.fuzzy || line.contains(u"fuzzy");
        }
        return true;  // translator comments and obsolete "#~" entries
    }

    bool Continue(QStringView line, int number, QString &error)
    {
        QString text;
        // A continuation string with no keyword before it, for example right after a blank line,
        // is an error; otherwise it is appended to the current field.
        if (field_ == TField::kNone || !Unquote(line, text))
            return Fail(number, error);
        Target() += text;
        return true;
    }

    bool Keyword(QStringView line, int number, QString &error)
    {
        // The keyword ends at the first blank, so a tab between keyword and string fails the line.
        const qsizetype blank = line.indexOf(u' ');
        if (blank < 0)
            return Fail(number, error);
        const QStringView word = line.left(blank);
        TField next;
        if (word == u"msgctxt")
            next = TField::kContext;
        else if (word == u"msgid")
            next = TField::kId;
        else if (word == u"msgid_plural")
            next = TField::kIdPlural;
        else if (word == u"msgstr" || word == u"msgstr[0]")
            next = TField::kStr;
        else if (word.startsWith(u"msgstr["))
            next = TField::kStrOther;
        else
            return Fail(number, error);
        // A new entry starts with msgctxt or msgid after a translation.
        if ((next == TField::kContext || next == TField::kId) &&
            (field_ == TField::kStr || field_ == TField::kStrOther))
            Flush();
        // msgctxt must come before msgid, and each may appear once per entry; msgstr and
        // msgid_plural need a msgid first. A repeated msgstr is accepted and replaces the earlier
        // text.
        if (next == TField::kContext && (entry_.hasContext || entry_.hasId))
            return Fail(number, error);
        if (next == TField::kId && entry_.hasId)
            return Fail(number, error);
        if ((next == TField::kStr || next == TField::kIdPlural) && !entry_.hasId)
            return Fail(number, error);
        field_ = next;
        if (next == TField::kContext)
            entry_.hasContext = true;
        if (next == TField::kId)
            entry_.hasId = true;
        QString text;
        if (!Unquote(line.mid(blank + 1), text))
            return Fail(number, error);
        Target() = text;
        return true;
    }

    QString &Target()
    {
        switch (field_) {
        case TField::kContext: return entry_.context;
        case TField::kId: return entry_.msgid;
        case TField::kStr: return entry_.msgstr;
        // Plural forms land here, and scratch_ is never read, so their text is dropped.
        default: return scratch_;
        }
    }

    static bool Fail(int number, QString &error)
    {
        error = QStringLiteral("line %1: not a catalogue line").arg(number);
        return false;
    }

    QHash<QString, QString> &table_;
    TPoEntry entry_;
    TField field_ = TField::kNone;
    QString scratch_;
};

} // namespace

bool ParsePoCatalogue(const QByteArray &data, QHash<QString, QString> &table, QString *error)
{
    table.clear();
    QByteArray bytes = data;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const QString text = QString::fromUtf8(bytes);
    TPoParser parser(table);
    QString message;
    int number = 0;
    // Splitting on "\n" leaves the "\r" of CR LF files, which trimmed() removes in Line.
    for (QStringView line : QStringView(text).split(u'\n')) {
        // Counting from 1 makes the message name the line as an editor counts it.
        ++number;
        if (!parser.Line(line, number, message)) {
            table.clear();
            if (error)
                *error = message;
            return false;
        }
    }
    // The last entry may have no blank line after it, so it is stored here.
    parser.Flush();
    return true;
}

bool LoadPoCatalogue(const QString &path, QHash<QString, QString> &table, QString *error)
{
    table.clear();
    QByteArray bytes;
    // A missing, non-regular or larger-than-kMaxPoFileSize file gives the fixed message and an
    // empty table.
    if (!ReadRegularFile(path, kMaxPoFileSize, bytes)) {
        if (error)
            *error = QStringLiteral("catalogue not readable");
        return false;
    }
    return ParsePoCatalogue(bytes, table, error);
}

} // namespace qv
