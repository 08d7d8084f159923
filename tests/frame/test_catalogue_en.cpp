// The shipped English catalogue against the resource strings of the sources.
#include <gtest/gtest.h>

#include <QHash>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

#include "english_texts.h"
#include "platform/qv_pofile.h"

namespace {

QString SourceDir() { return qEnvironmentVariable("HV_SOURCE_DIR"); }
QString ToolPath() { return SourceDir() + "/tools/po_keys/po_keys.py"; }

struct TToolRun {
    int exitCode = -1;
    QString out, err;
};

// The exit code stays -1 when the program fails to start, runs past 60 seconds or crashes; only a
// normal exit gives its real code. On a timeout both outputs are left empty.
TToolRun RunTool(const QString &program, const QStringList &args)
{
    TToolRun r;
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000))
        return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QString Unescape(const QString &s)
{
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] != u'\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const QChar e = s[++i];
        out += e == u'n' ? QChar(u'\n') : e == u't' ? QChar(u'\t') : e;
    }
    return out;
}

// Key -> built-in text of every resource string of the sources, in order.
QList<QPair<QString, QString>> SourceStrings()
{
    QList<QPair<QString, QString>> list;
    // Each output line is the key, a tab, then the escaped text. Lines with no tab, or with the
    // tab first (an empty key), are skipped.
    const TToolRun r = RunTool("python3", {ToolPath(), "list", "--root", SourceDir()});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    for (const QString &line : r.out.split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype tab = line.indexOf(u'\t');
        if (tab > 0)
            list.append({line.left(tab), Unescape(line.mid(tab + 1))});
    }
    return list;
}

// The directives of a Format pattern, "%%" included, in order.
QStringList Directives(const QString &text)
{
    // Matches "%%", or a percent sign with an optional minus, width digits, an optional precision
    // and one of d, s or f. For example "%-5.2f of %s%%" gives "%-5.2f", "%s" and "%%".
    static const QRegularExpression re(QStringLiteral("%(%|-?\\d*(\\.\\d+)?[dsf])"));
    QStringList found;
    for (auto it = re.globalMatch(text); it.hasNext();)
        found << it.next().captured(0);
    return found;
}

// The accelerator letter of a caption ("&Load" -> 'l'), 0 when none.
QChar Accelerator(const QString &text)
{
    // A doubled "&&" is a literal ampersand and is skipped whole. The first single & followed by a
    // character gives that character, lowercased, and a trailing & gives none. For example "R&&D
    // &Save" gives 's'.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return QChar();
}

// Looks only at U+3400 to U+9FFF (CJK extension A and the unified ideographs), so CJK punctuation
// and full-width forms are not caught.
bool HasChinese(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x3400 && c.unicode() <= 0x9fff)
            return true;
    return false;
}

class EnglishCatalogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failing ASSERT here ends SetUp, and gtest then skips the test body.
        ASSERT_FALSE(QStandardPaths::findExecutable("python3").isEmpty()) << "python3 is needed (scripts/setup.sh)";
        strings = SourceStrings();
        // Guards against a run that exits cleanly but lists far too few strings.
        ASSERT_GT(strings.size(), 400);
        QString error;
        ASSERT_TRUE(qv::LoadPoCatalogue(testutil::EnglishCataloguePath(), table, &error)) << error.toStdString();
    }
    QList<QPair<QString, QString>> strings;
    QHash<QString, QString> table;
};

} // namespace

TEST_F(EnglishCatalogue, CoversEveryResourceStringAndNothingElse)
{
    QSet<QString> keys;
    for (const auto &[key, text] : strings) {
        keys.insert(key);
        EXPECT_TRUE(table.contains(key)) << "no English text for " << key.toStdString();
    }
    // The reverse check: every catalogue entry must name a key the sources list, so entries left
    // over from removed strings fail.
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        EXPECT_TRUE(keys.contains(it.key())) << "msgctxt " << it.key().toStdString() << " names no resource string";

    // The tool also compares each msgid with the built-in text it stands for.
    const TToolRun stale = RunTool("python3", {ToolPath(), "stale", testutil::EnglishCataloguePath(), "--root", SourceDir()});
    // Both streams are printed because the tool's report may be on either.
    EXPECT_EQ(stale.exitCode, 0) << stale.out.toStdString() << stale.err.toStdString();
}

TEST_F(EnglishCatalogue, KeepsFormatsListsAndAccelerators)
{
    QMap<QString, QMap<QChar, QString>> accelerators;   // form -> letter -> key
    for (const auto &[key, builtin] : strings) {
        const QString english = table.value(key);
        if (english.isEmpty())
            continue;   // reported above
        SCOPED_TRACE(key.toStdString() + ": " + english.toStdString());
        // Comparing the joined lists makes order and count both matter: "%d of %s" against "%s of
        // %d" fails.
        EXPECT_EQ(Directives(english).join(u' ').toStdString(), Directives(builtin).join(u' ').toStdString());
        EXPECT_EQ(english.count(u'|'), builtin.count(u'|'));   // file-dialog filters
        if (builtin.contains(u',')) {
            // Lists: same items, the empty ones in the same places (they shape
            // the two-row grid headers), and pick-list items stay distinct.
            const QStringList in = builtin.split(u','), out = english.split(u',');
            EXPECT_EQ(out.size(), in.size());
            for (qsizetype i = 0; i < std::min(in.size(), out.size()); ++i)
                EXPECT_EQ(out[i].isEmpty(), in[i].isEmpty()) << "item " << i;
            // Counting distinct items catches two English items that collapse into one text where
            // the built-in items differ.
            EXPECT_EQ(QSet<QString>(out.begin(), out.end()).size(), QSet<QString>(in.begin(), in.end()).size());
        }
        const QChar letter = Accelerator(english);
        // A caption has an accelerator in English exactly when its built-in text has one; the
        // letter itself may differ.
        EXPECT_EQ(letter.isNull(), Accelerator(builtin).isNull());
        EXPECT_TRUE(letter.isNull() || letter.isLetterOrNumber());
        // No two captions of one window share a letter.
        const QStringList parts = key.split(u'.');
        // Only three-part keys starting with "tf" and ending in "caption" are grouped, by their
        // first part. For example tfA.x.caption and tfA.y.caption may not both use 'l'.
        if (!letter.isNull() && key.startsWith(u"tf") && parts.size() == 3 && parts[2] == u"caption") {
            const QString other = accelerators[parts[0]].value(letter);
            EXPECT_TRUE(other.isEmpty()) << "same accelerator as " << other.toStdString();
            // Recorded after the check, so the first key with a letter keeps it and each later one
            // is reported against it.
            accelerators[parts[0]][letter] = key;
        }
        EXPECT_FALSE(HasChinese(english));
        // A blank built-in text stays blank, and a non-blank one may not turn blank.
        EXPECT_EQ(english.trimmed().isEmpty(), builtin.trimmed().isEmpty());
    }
}

TEST_F(EnglishCatalogue, PassesMsgfmtCheck)
{
    ASSERT_FALSE(QStandardPaths::findExecutable("msgfmt").isEmpty()) << "gettext is needed (scripts/setup.sh)";
    // With --check, msgfmt also validates the header and the format strings; the compiled output
    // is thrown away.
    const TToolRun r = RunTool("msgfmt", {"--check", "-o", "/dev/null", testutil::EnglishCataloguePath()});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
}
