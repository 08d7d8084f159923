/*
 * Tests the PO catalogue reader, the table of supported locales and the translator that swaps
 * resource strings at run time. A TResString pairs a key with built-in text. After TranslateTo
 * loads a catalogue, Str answers the translated text for keys the catalogue holds and the built-in
 * text for the rest, and shown widgets receive a LanguageChange event. The parser tests check
 * which entries become keys, that malformed input fails with a "line " error and an empty table,
 * and that random damage does not crash the reader.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include "platform/qv_pofile.h"
#include "platform/qv_progfolder.h"
#include "platform/qv_resstr.h"
#include "platform/qv_translator.h"

namespace {

// Only kCaption appears in the catalogue written by the translator test; kUnit always falls back
// to its built-in text.
constexpr qv::TResString kCaption{"tfdemo.caption", "演示"};
constexpr qv::TResString kUnit{"hv_demo.unit_mm", "毫米"};

// A widget that counts the retranslations it is asked for.
class TCountingWidget : public QWidget {
public:
    int changes = 0;
    QString title;
protected:
    // Rereads kCaption on each LanguageChange, so the test sees the text that was current when the
    // event arrived.
    void changeEvent(QEvent *e) override
    {
        if (e->type() == QEvent::LanguageChange) {
            ++changes;
            title = kCaption.Str();
        }
        QWidget::changeEvent(e);
    }
};

void Write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(PoCatalogue, KeysFromContextOrReferences)
{
    // Keys come from msgctxt, or from each "#:" reference that looks like a key. The ":12" suffix
    // is dropped, so both references map to the same text. Continuation lines are joined, and the
    // escapes \t, \" and \n are decoded.
    const QByteArray po =
        "\xEF\xBB\xBF# comment\n"
        "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
        "msgctxt \"tfdemo.caption\"\nmsgid \"演示\"\nmsgstr \"Demo \"\n\"window\"\n\n"
        "#: hv_demo.unit_mm hv_demo.unit_mm2:12\nmsgid \"毫米\"\nmsgstr \"mm\\t\\\"x\\\"\\n\"\n\n"
        "#, fuzzy\nmsgctxt \"hv_demo.fuzzy\"\nmsgid \"a\"\nmsgstr \"b\"\n\n"
        "msgctxt \"hv_demo.empty\"\nmsgid \"a\"\nmsgstr \"\"\n"
        "#: not a key\nmsgid \"c\"\nmsgstr \"d\"\n"
        "#~ msgid \"old\"\n#~ msgstr \"obsolete\"\n";
    QHash<QString, QString> table;
    QString error;
    ASSERT_TRUE(qv::ParsePoCatalogue(po, table, &error)) << error.toStdString();
    EXPECT_EQ(table.value("tfdemo.caption"), "Demo window");
    EXPECT_EQ(table.value("hv_demo.unit_mm"), "mm\t\"x\"\n");
    EXPECT_EQ(table.value("hv_demo.unit_mm2"), "mm\t\"x\"\n");
    EXPECT_EQ(table.size(), 3);   // no header, fuzzy, empty or key-less entries
}

TEST(PoCatalogue, MalformedCataloguesAreRefused)
{
    const char *cases[] = {
        "msgid \"a\"\nmsgstr \"b\nmsgid \"c\"\n",          // unterminated string
        "msgid \"a\"\nmsgstr \"b\"c\"\n",                  // stray quote
        "msgstr \"b\"\n",                                  // translation without msgid
        "\"floating\"\n",                                  // continuation of nothing
        "msgctxt \"k.x\"\nmsgid \"a\"\nbogus \"b\"\n",     // unknown keyword
        "msgid \"a\"\nmsgid \"b\"\nmsgstr \"c\"\n",        // two msgids in one entry
    };
    for (const char *c : cases) {
        QHash<QString, QString> table;
        QString error;
        EXPECT_FALSE(qv::ParsePoCatalogue(c, table, &error)) << c;
        // Each refusal names the line where it happened.
        EXPECT_TRUE(error.startsWith("line ")) << c;
        EXPECT_TRUE(table.isEmpty());
    }
}

TEST(Locales, FourSupportedWithDistinctNames)
{
    // Exactly these four ids, in this order, and each has its own English name.
    EXPECT_EQ(qv::SupportedLCIDs(), (QList<qv::TLCID>{0x0804, 0x0404, 0x0409, 0x042A}));
    QStringList names;
    for (qv::TLCID id : qv::SupportedLCIDs())
        names << QString::fromLatin1(qv::FindLocaleInfo(id)->englishName);
    names.removeDuplicates();
    EXPECT_EQ(names.size(), 4);
    // An id outside the list has no locale info, and a locale outside it maps to 0.
    EXPECT_EQ(qv::FindLocaleInfo(0x0407), nullptr);
    EXPECT_EQ(qv::LCIDOfLocale(QLocale(QLocale::Chinese, QLocale::Taiwan)), 0x0404);
    EXPECT_EQ(qv::LCIDOfLocale(QLocale(QLocale::Vietnamese, QLocale::Vietnam)), 0x042A);
    EXPECT_EQ(qv::LCIDOfLocale(QLocale(QLocale::German, QLocale::Germany)), 0);
}

TEST(Translator, CatalogueReplacesTextsAndRetranslatesWindows)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkdir("languages");
    // With the program folder set to the temporary directory, the relative "languages" resolves
    // inside it.
    qv::SetProgramFolder(dir.path());
    Write(dir.filePath("languages/" + qv::CatalogueFileName("en_US")),
          "msgctxt \"tfdemo.caption\"\nmsgid \"演示\"\nmsgstr \"Demo\"\n");
    TCountingWidget w;
    w.show();

    EXPECT_TRUE(qv::TranslateTo("en_US", "languages"));
    EXPECT_EQ(kCaption.Str(), "Demo");
    EXPECT_EQ(kUnit.Str(), "毫米");   // not in the catalogue: built-in
    EXPECT_EQ(w.changes, 1);
    EXPECT_EQ(w.title, "Demo");

    // No catalogue for the code: the built-in texts come back.
    EXPECT_FALSE(qv::TranslateTo("zh_CN", dir.filePath("languages")));
    EXPECT_EQ(kCaption.Str(), "演示");
    EXPECT_EQ(w.changes, 2);
    qv::SetProgramFolder(QString());
}

TEST(Translator, CatalogueNameFollowsTheProgram)
{
    // ProgramRelativeFolder puts relative names under the program folder, keeps absolute ones, and
    // adds a trailing slash either way.
    EXPECT_EQ(qv::CatalogueFileName("vi_VN"), qv::ProgramBaseName() + ".vi_VN.po");
    EXPECT_EQ(qv::ProgramBaseName(), "test_platform");
    qv::SetProgramFolder("/opt/x");
    EXPECT_EQ(qv::ProgramRelativeFolder("languages"), "/opt/x/languages/");
    EXPECT_EQ(qv::ProgramRelativeFolder("/srv/l"), "/srv/l/");
    qv::SetProgramFolder(QString());
}

TEST(PoCatalogue, DamagedCataloguesNeverCrashTheReader)
{
    const QByteArray good =
        "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
        "#: a.b\nmsgctxt \"tfdemo.caption\"\nmsgid \"演示\\n\"\nmsgstr \"Demo\"\n\"more\"\n\n"
        "msgid \"x\"\nmsgid_plural \"xs\"\nmsgstr[0] \"y\"\nmsgstr[1] \"ys\"\n";
    QHash<QString, QString> table;
    ASSERT_TRUE(qv::ParsePoCatalogue(good, table));
    // The two continuation lines join into "Demomore"; the plural entry carries no key.
    EXPECT_EQ(table.value("tfdemo.caption"), "Demomore");
    uint32_t seed = 12345;   // fixed: the same damage on every run
    // A fixed-seed linear congruential generator, so the same 2000 damaged inputs are produced on
    // every run.
    auto next = [&seed] { seed = seed * 1103515245u + 12345u; return seed >> 8; };
    for (int round = 0; round < 2000; ++round) {
        QByteArray damaged = good;
        for (int k = 0; k < 4; ++k) {
            const int at = int(next() % uint32_t(damaged.size()));
            // Three kinds of damage: overwrite a byte, delete up to 7 bytes, or insert one of five
            // characters that matter to PO syntax.
            switch (next() % 3) {
            case 0: damaged[at] = char(next() & 0xFF); break;
            case 1: damaged.remove(at, int(next() % 8)); break;
            default: damaged.insert(at, QByteArray(1, "\"\\\n#m"[next() % 5])); break;
            }
            // Keeps the buffer non-empty, so the modulo by its size never divides by zero.
            if (damaged.isEmpty())
                damaged = "x";
        }
        qv::ParsePoCatalogue(damaged, table);   // any answer, but no crash
    }
}
