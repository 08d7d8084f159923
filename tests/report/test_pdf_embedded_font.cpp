// The Chinese fonts carry a subset of the installed face with the engine's
// widths: its dictionaries, what viewers make of it (pdftoppm, pdftotext,
// pdffonts, qpdf) and the unembedded form without such a face.
#include "fixture_doc.h"
#include "pdf_tools.h"
#include "print_fixture.h"

#include "platform/qv_codepage.h"
#include "report/qv_pdfcanvas.h"
#include "report/qv_pdfembedface.h"
#include "report/qv_pdffonts.h"
#include "report/qv_pdfttfglyphs.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>
#include <set>

using namespace qv;
using pdftools::RunTool;
using pdftools::ToolResult;

namespace {

// The report's half-width runs that viewers without SimSun used to space
// out, beside Chinese ones.
const char *const kLines[] = {"126.8", "541.0", "200.0-600.0s", "Bottom-center", "Lot 2417 morning",
                              "本报表由 HV Profiler 生成", "第1页 共3页"};
constexpr double kSize = 20, kLeft = 40, kTop = 800, kStep = 40;   // points
constexpr int kDpi = 144;
constexpr double kPx = kDpi / 72.0;   // pixels a point

TPdfDictionary *CidFontOf(TPdfFont *font)
{
    return dynamic_cast<TPdfDictionary *>(font->Data()->PdfArrayByName("DescendantFonts")->Items(0));
}

TPdfStream *FontFileOf(TPdfFont *font)
{
    TPdfDictionary *descriptor = CidFontOf(font)->PdfDictionaryByName("FontDescriptor");
    return dynamic_cast<TPdfStream *>(descriptor->ValueByName("FontFile2"));
}

class PdfEmbeddedFontTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        SetPdfTextLocale(2052);
        ASSERT_TRUE(PdfEmbedFace()) << "no installed Chinese face with half-width Latin (fonts-wqy-zenhei)";
    }
    void TearDown() override { SetPdfTextLocale(2052); }
    // One line a text, in "SimSun" at 20 points.
    TPdfFont *Write(TPdfDoc &doc, const QString &path)
    {
        test::WriteChineseLines(doc, path, {std::begin(kLines), std::end(kLines)}, kSize, kLeft, kTop, kStep);
        return doc.GetFont("SimSun");
    }
    QTemporaryDir dir;
};

// Dark columns of a picture between two rows: the left and right ink of each
// cell the engine gives a character.
struct TCellInk {
    int left = -1, right = -1;
    bool operator==(const TCellInk &) const = default;
};

std::vector<TCellInk> InkOfCells(const QImage &image, int line, const QString &text)
{
    const int baseline = int(std::lround((842 - (kTop - kStep * line)) * kPx));
    const int top = baseline - int(kSize * kPx), bottom = baseline + int(kSize * 0.3 * kPx);
    std::vector<TCellInk> cells;
    double x = kLeft;
    for (QChar ch : text) {
        const double width = kSize * (ch.unicode() < 0x80 ? 0.5 : 1.0);
        TCellInk ink;
        for (int px = int(std::lround(x * kPx)); px < int(std::lround((x + width) * kPx)); ++px)
            for (int py = top; py <= bottom; ++py)
                if (qGray(image.pixel(px, py)) < 128) {
                    if (ink.left < 0)
                        ink.left = px;
                    ink.right = px;
                    break;
                }
        cells.push_back(ink);
        x += width;
    }
    return cells;
}

TEST_F(PdfEmbeddedFontTest, GlyphsStandWhereTheEngineMeasuredThem)
{
    const QString pdf = dir.filePath("runs.pdf");
    TPdfDoc doc;
    TPdfFont *font = Write(doc, pdf);
    ASSERT_EQ(RunTool("pdftoppm", {"-r", QString::number(kDpi), "-png", "-singlefile", pdf, dir.filePath("runs")})
                  .exitCode,
              0);
    const QImage rendered(dir.filePath("runs.png"));
    ASSERT_FALSE(rendered.isNull());

    // The same glyphs, from the face the document carries, drawn by Qt at
    // the engine's steps: 500 thousandths a half-width, 1000 a full-width character.
    TPdfStream *program = FontFileOf(font);
    ASSERT_NE(program, nullptr);
    const QByteArray bytes(program->Stream().data(), qsizetype(program->Stream().size()));
    QRawFont face(bytes, kSize * kPx, QFont::PreferNoHinting);
    ASSERT_TRUE(face.isValid());
    QImage drawn(rendered.size(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    {
        QPainter p(&drawn);
        p.setRenderHint(QPainter::Antialiasing);
        for (size_t i = 0; i < std::size(kLines); ++i) {
            const QString text = QString::fromUtf8(kLines[i]);
            QList<QPointF> positions;
            double x = kLeft;
            for (QChar ch : text) {
                positions << QPointF(x * kPx, (842 - (kTop - kStep * double(i))) * kPx);
                x += kSize * (ch.unicode() < 0x80 ? 0.5 : 1.0);
            }
            QGlyphRun run;
            run.setRawFont(face);
            run.setGlyphIndexes(face.glyphIndexesForString(text));
            run.setPositions(positions);
            p.drawGlyphRun(QPointF(0, 0), run);
        }
    }
    // For a person to compare: the page as a viewer shows it, and Qt's drawing.
    rendered.save(printfixture::ArtifactDir() + "/pdf_embedded_font_pdftoppm.png");
    drawn.save(printfixture::ArtifactDir() + "/pdf_embedded_font_qt.png");
    for (int i = 0; i < int(std::size(kLines)); ++i) {
        const QString text = QString::fromUtf8(kLines[i]);
        const std::vector<TCellInk> got = InkOfCells(rendered, i, text), want = InkOfCells(drawn, i, text);
        for (size_t k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k].left < 0, want[k].left < 0) << kLines[i] << " character " << k;
            EXPECT_NEAR(got[k].left, want[k].left, 1) << kLines[i] << " character " << k;
            EXPECT_NEAR(got[k].right, want[k].right, 1) << kLines[i] << " character " << k;
        }
    }
}

TEST_F(PdfEmbeddedFontTest, ViewersListTheSubsetAndGiveTheTextBack)
{
    const QString pdf = dir.filePath("runs.pdf");
    TPdfDoc doc;
    Write(doc, pdf);

    ToolResult check = RunTool("qpdf", {"--check", pdf});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
    EXPECT_FALSE((check.out + check.err).contains("WARNING")) << check.out.toStdString();

    ToolResult fonts = RunTool("pdffonts", {pdf});
    const QRegularExpression embedded("^[A-Z]{6}\\+" + QRegularExpression::escape(PdfEmbedFace()->PostScriptName()) +
                                      " +CID TrueType +Custom +yes +yes +yes ",
                                      QRegularExpression::MultilineOption);
    EXPECT_TRUE(embedded.match(fonts.out).hasMatch()) << fonts.out.toStdString();

    // ASCII comes back as ASCII, so a search finds it.
    ToolResult text = RunTool("pdftotext", {"-layout", pdf, "-"});
    for (const char *line : kLines)
        EXPECT_TRUE(text.out.contains(QString::fromUtf8(line))) << line << "\n" << text.out.toStdString();
}

TEST_F(PdfEmbeddedFontTest, SubsetHoldsTheShownCharactersOnly)
{
    TPdfDoc doc;
    TPdfFont *font = Write(doc, dir.filePath("runs.pdf"));
    TPdfDictionary *cid = CidFontOf(font);
    // One-byte codes first, each 500 wide; every two-byte code the default 1000.
    QSet<QChar> oneByte, twoByte;
    for (const char *line : kLines)
        for (QChar ch : QString::fromUtf8(line))
            (ch.unicode() < 0x80 ? oneByte : twoByte) << ch;
    TPdfArray *w = cid->PdfArrayByName("W");
    ASSERT_EQ(w->ItemCount(), 3);
    EXPECT_EQ(dynamic_cast<TPdfNumber *>(w->Items(0))->Value(), 1);
    EXPECT_EQ(dynamic_cast<TPdfNumber *>(w->Items(1))->Value(), oneByte.size());
    EXPECT_EQ(dynamic_cast<TPdfNumber *>(w->Items(2))->Value(), 500);
    EXPECT_EQ(cid->PdfNumberByName("DW")->Value(), 1000);
    auto *map = dynamic_cast<TPdfStream *>(cid->ValueByName("CIDToGIDMap"));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Stream().size(), 2u * size_t(1 + oneByte.size() + twoByte.size()));
    const QByteArray program(FontFileOf(font)->Stream().data(), qsizetype(FontFileOf(font)->Stream().size()));
    QRawFont face(program, 12);
    ASSERT_TRUE(face.isValid());
    for (QChar ch : oneByte + twoByte)
        EXPECT_TRUE(face.supportsCharacter(ch)) << QString(ch).toStdString();
    EXPECT_FALSE(face.supportsCharacter(QChar(u'炉')));
    // The measured widths are the engine's, whatever is embedded.
    EXPECT_DOUBLE_EQ(doc.GetCanvas()->MeasureTextWidth(QStringLiteral("Bottom 中文")), 7 * kSize / 2 + 2 * kSize);
}

TEST_F(PdfEmbeddedFontTest, WithoutAFittingFaceTheFontStaysUnembedded)
{
    test::TNoEmbeddedFace none;
    const QString pdf = dir.filePath("plain.pdf");
    TPdfDoc doc;
    TPdfFont *font = Write(doc, pdf);
    EXPECT_EQ(font->Data()->PdfNameByName("Encoding")->Value(), "GBK-EUC-H");
    EXPECT_EQ(FontFileOf(font), nullptr);
    ToolResult fonts = RunTool("pdffonts", {pdf});
    EXPECT_TRUE(QRegularExpression("^SimSun +CID TrueType +GBK-EUC-H +no +no +no ", QRegularExpression::MultilineOption)
                    .match(fonts.out)
                    .hasMatch())
        << fonts.out.toStdString();
}

// The codes a GBK text shows: bytes from 0x81 lead a two-byte code.
std::vector<uint16_t> CodesOf(const QByteArray &gbk)
{
    std::vector<uint16_t> codes;
    for (qsizetype i = 0; i < gbk.size(); ++i) {
        const auto lead = uint8_t(gbk[i]);
        codes.push_back(lead >= 0x81 && i + 1 < gbk.size() ? uint16_t(lead << 8 | uint8_t(gbk[++i])) : lead);
    }
    return codes;
}

// A CMap's blocks of one kind: the count each block announces, and its lines.
std::vector<std::pair<int, QStringList>> BlocksOf(const QString &cmap, const QString &kind)
{
    std::vector<std::pair<int, QStringList>> blocks;
    const QStringList lines = cmap.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].endsWith(" begin" + kind))
            continue;
        QStringList body;
        for (++i; i < lines.size() && lines[i] != "end" + kind; ++i)
            body << lines[i];
        blocks.emplace_back(lines[i - body.size() - 1].section(' ', 0, 0).toInt(), body);
    }
    return blocks;
}

uint32_t HexValue(const QString &token) { return token.mid(1, token.size() - 2).toUInt(nullptr, 16); }

QString StreamText(TPdfStream *s) { return QString::fromLatin1(s->Stream().data(), qsizetype(s->Stream().size())); }

// Every code shown lies in the code space with its own length and maps to a
// CID of its own and back to its character; no block holds more than the
// 100 entries readers take. The text: all of ASCII, "€" (0x80), codes of
// lead byte 0x81 and more than a hundred ideographs that are not neighbours.
TEST_F(PdfEmbeddedFontTest, CMapsHoldEveryCodeShownInBlocksReadersTake)
{
    QString text;
    for (char16_t c = 0x20; c < 0x7F; ++c)
        text += QChar(c);
    text += QStringLiteral("€亞並亂");
    for (int k = 0; k < 150; ++k) {
        QByteArray code;
        code += char(0xB0 + k / 47);
        code += char(0xA1 + 2 * (k % 47));
        text += FromCodePage(code, CP_GBK);
    }
    TPdfDoc doc;
    doc.StartDocument();
    doc.AddPage();
    TPdfCanvas *c = doc.GetCanvas();
    c->SelectFont("SimSun", 10);
    c->BeginText();
    c->ShowText(text);
    c->EndText();
    const QString pdf = dir.filePath("codes.pdf");
    doc.SaveToFile(pdf);
    TPdfFont *font = doc.GetFont("SimSun");
    const QString encoding = StreamText(dynamic_cast<TPdfStream *>(font->Data()->ValueByName("Encoding")));
    const QString toUnicode = StreamText(dynamic_cast<TPdfStream *>(font->Data()->ValueByName("ToUnicode")));

    const std::vector<uint16_t> codes = CodesOf(ToCodePage(text, CP_GBK));
    ASSERT_EQ(codes.size(), size_t(text.size()));
    struct TRange {
        int bytes;
        uint32_t low, high, cid;
    };
    std::vector<TRange> space, cids;
    std::map<uint32_t, QString> chars;
    for (const auto &[kind, out] : {std::make_pair(QStringLiteral("codespacerange"), &space),
                                    std::make_pair(QStringLiteral("cidrange"), &cids)})
        for (const auto &[count, lines] : BlocksOf(encoding, kind)) {
            EXPECT_EQ(count, lines.size()) << kind.toStdString();
            EXPECT_LE(count, 100) << kind.toStdString();
            for (const QString &line : lines) {
                const QStringList f = line.split(' ');
                out->push_back({int(f[0].size() - 2) / 2, HexValue(f[0]), HexValue(f[1]), f.value(2).toUInt()});
            }
        }
    EXPECT_GT(cids.size(), 100u);
    for (const auto &[count, lines] : BlocksOf(toUnicode, "bfchar")) {
        EXPECT_EQ(count, lines.size());
        EXPECT_LE(count, 100);
        for (const QString &line : lines) {
            const QStringList f = line.split(' ');
            QString utf16;
            for (int i = 1; i + 4 <= f[1].size() - 1; i += 4)
                utf16 += QChar(char16_t(f[1].mid(i, 4).toUInt(nullptr, 16)));
            chars[HexValue(f[0])] = utf16;
        }
    }
    std::set<uint32_t> cidsSeen;
    for (size_t i = 0; i < codes.size(); ++i) {
        const uint16_t code = codes[i];
        const int bytes = code > 0xFF ? 2 : 1;
        const QString what = QStringLiteral("%1 (%2)").arg(text[qsizetype(i)]).arg(code, 0, 16);
        // A code space range holds a code when each of its bytes lies between the range's.
        EXPECT_EQ(std::count_if(space.begin(), space.end(),
                                [&](const TRange &r) {
                                    if (r.bytes != bytes)
                                        return false;
                                    for (int b = 0; b < bytes; ++b) {
                                        const uint32_t shift = 8 * uint32_t(bytes - 1 - b);
                                        const uint32_t v = (code >> shift) & 0xFF;
                                        if (v < ((r.low >> shift) & 0xFF) || v > ((r.high >> shift) & 0xFF))
                                            return false;
                                    }
                                    return true;
                                }),
                  1)
            << what.toStdString();
        const auto range = std::find_if(cids.begin(), cids.end(), [&](const TRange &r) {
            return r.bytes == bytes && code >= r.low && code <= r.high;
        });
        ASSERT_NE(range, cids.end()) << what.toStdString();
        EXPECT_TRUE(cidsSeen.insert(range->cid + (code - range->low)).second) << what.toStdString();
        EXPECT_EQ(chars[code], text.mid(qsizetype(i), 1)) << what.toStdString();
    }
    const QString back = RunTool("pdftotext", {pdf, "-"}).out;
    EXPECT_TRUE(back.contains(QStringLiteral("€亞並亂"))) << back.toStdString();
}

// The installed face with the engine's widths comes before one that is
// earlier in the order of files but has other widths; a TrueType face of
// other widths serves where none has them; a face of CFF outlines never
// serves as a TrueType font.
TEST(PdfEmbedFace, AFaceOfTheEnginesWidthsComesFirstAndOnlyTrueTypeOutlinesServe)
{
    auto found = PdfEmbedFace();
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->KeepsEngineWidths()) << found->File().toStdString() << " " << found->Index();
    const QString wqy = QStringLiteral("/usr/share/fonts/truetype/wqy/");
    for (const auto &[file, index] : {std::make_pair(wqy + "wqy-zenhei.ttc", 0), std::make_pair(wqy + "wqy-microhei.ttc", 1)}) {
        auto other = TPdfEmbedFace::Open(file, index);
        ASSERT_TRUE(other) << file.toStdString() << " " << index;
        EXPECT_FALSE(other->KeepsEngineWidths()) << file.toStdString() << " " << index;
    }
    const QString cff = RunTool("fc-list", {":fontformat=CFF", "file"}).out.section(':', 0, 0).trimmed();
    ASSERT_FALSE(cff.isEmpty()) << "no font of CFF outlines installed (fonts-urw-base35)";
    struct Case {
        QString file;
        int index;
        const char *why;
    };
    for (const Case &c : {Case{cff, 0, "CFF outlines"}, Case{wqy + "wqy-zenhei.ttc", 7, "no such face"},
                          Case{QString::fromUtf8(__FILE__), 0, "not a font"}, Case{wqy + "missing.ttc", 0, "no file"},
                          Case{{}, 0, "nothing"}})
        EXPECT_FALSE(TPdfEmbedFace::Open(c.file, c.index)) << c.why << " " << c.file.toStdString();
}

// Glyphs added to a subset: another face's glyph, of other units, and
// glyphs scaled down into a cell or up by more than one composite can.
TEST(TrueTypeGlyphs, AddedGlyphsDrawTheirSourcesScaled)
{
    const QString wqy = QStringLiteral("/usr/share/fonts/truetype/wqy/");
    auto zen = TPdfEmbedFace::Open(wqy + "wqy-zenhei.ttc", 1), micro = TPdfEmbedFace::Open(wqy + "wqy-microhei.ttc", 0);
    ASSERT_TRUE(zen && micro);
    std::vector<uint16_t> zenNew, microNew;
    const QByteArray zenBytes = zen->Subset({zen->GlyphOf(U'山')}, {U'山'}, zenNew);
    const QByteArray microBytes = micro->Subset({micro->GlyphOf(U'\uFA11')}, {}, microNew);
    TTrueTypeGlyphs font(zenBytes);
    const int count = font.GlyphCount();
    const uint16_t borrowed = uint16_t(font.AppendFont(microBytes) + microNew[0]);
    const double units = double(zen->UnitsPerEm()) / micro->UnitsPerEm();
    const uint16_t fitted = font.AppendScaled(borrowed, units * 0.5, units, 512);
    const uint16_t narrowed = font.AppendScaled(zenNew[0], 0.5, 1.0, 512);
    const uint16_t grown = font.AppendScaled(zenNew[0], 3.0, 3.0, 3072);
    EXPECT_EQ(font.GlyphCount(), count + 2 + 1 + 1 + 2);   // the borrowed face's glyph 0 too; 3 takes two steps

    // At one pixel a unit, Qt's reading gives the glyphs' boxes in units.
    const QByteArray built = font.Build();
    QRawFont raw(built, zen->UnitsPerEm(), QFont::PreferNoHinting);
    QRawFont source(QByteArray(microBytes), micro->UnitsPerEm(), QFont::PreferNoHinting);
    ASSERT_TRUE(raw.isValid() && source.isValid());
    const QRectF own = raw.boundingRect(zenNew[0]), theirs = source.boundingRect(microNew[0]);
    auto expectBox = [](const QRectF &got, const QRectF &want, const char *what) {
        EXPECT_NEAR(got.left(), want.left(), 2) << what;
        EXPECT_NEAR(got.right(), want.right(), 2) << what;
        EXPECT_NEAR(got.top(), want.top(), 2) << what;
        EXPECT_NEAR(got.bottom(), want.bottom(), 2) << what;
    };
    expectBox(raw.boundingRect(borrowed), theirs, "borrowed, in its own units");
    auto scaled = [](const QRectF &r, double sx, double sy) {
        return QRectF(QPointF(r.left() * sx, r.top() * sy), QPointF(r.right() * sx, r.bottom() * sy));
    };
    expectBox(raw.boundingRect(fitted), scaled(theirs, units * 0.5, units), "borrowed, fitted");
    expectBox(raw.boundingRect(narrowed), scaled(own, 0.5, 1), "narrowed");
    expectBox(raw.boundingRect(grown), scaled(own, 3, 3), "grown");
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(QList<quint32>{fitted, narrowed, grown});
    EXPECT_EQ(advances, (QList<QPointF>{{512, 0}, {512, 0}, {3072, 0}}));
    EXPECT_THROW(TTrueTypeGlyphs(built.left(200)), EPdfError);
}

} // namespace
