// The Chinese fonts carry a subset of the installed face with the engine's
// widths: its dictionaries, what viewers make of it (pdftoppm, pdftotext,
// pdffonts, qpdf) and the unembedded form without such a face.
#include "fixture_doc.h"
#include "fixture_faces.h"
#include "pdf_tools.h"
#include "print_fixture.h"

#include "platform/qv_codepage.h"
#include "report/qv_pdfcanvas.h"
#include "report/qv_pdfembedface.h"
#include "report/qv_pdffonts.h"
#include "report/qv_pdfttfglyphs.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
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

QByteArray ProgramOf(TPdfFont *font)
{
    TPdfStream *file = FontFileOf(font);
    return file ? QByteArray(file->Stream().data(), qsizetype(file->Stream().size())) : QByteArray();
}

// A table of a TrueType font program: the checksum its record holds, and
// its bytes.
struct TSfntTable {
    uint32_t checksum = 0;
    QByteArray bytes;
};

uint32_t Be32(const QByteArray &b, qsizetype at)
{
    uint32_t v = 0;
    for (qsizetype i = at; i < at + 4; ++i)
        v = v << 8 | (i < b.size() ? uint8_t(b[i]) : 0u);
    return v;
}

uint16_t Be16(const QByteArray &b, qsizetype at) { return uint16_t(Be32(b, at) >> 16); }

// The tables by tag, as the program's directory records them; none when a
// record points outside the program.
std::map<QByteArray, TSfntTable> TablesOf(const QByteArray &font)
{
    std::map<QByteArray, TSfntTable> tables;
    for (int i = 0; i < Be16(font, 4); ++i) {
        const qsizetype record = 12 + 16 * qsizetype(i);
        const uint32_t offset = Be32(font, record + 8), length = Be32(font, record + 12);
        if (record + 16 > font.size() || qint64(offset) + length > font.size())
            return {};
        tables[font.mid(record, 4)] = {Be32(font, record + 4), font.mid(offset, length)};
    }
    return tables;
}

// The sum of big-endian 32-bit words, the last one filled with zeros.
uint32_t SumOfWords(const QByteArray &b)
{
    uint32_t sum = 0;
    for (qsizetype i = 0; i < b.size(); i += 4)
        sum += Be32(b, i);
    return sum;
}

// The bytes of a glyph in "glyf".
QByteArray GlyphData(const QByteArray &font, uint16_t glyph)
{
    const auto tables = TablesOf(font);
    if (!tables.count("head") || !tables.count("loca") || !tables.count("glyf"))
        return {};
    const QByteArray &loca = tables.at("loca").bytes;
    const bool longOffsets = Be16(tables.at("head").bytes, 50) != 0;
    auto offset = [&](int g) { return longOffsets ? qsizetype(Be32(loca, 4 * g)) : 2 * qsizetype(Be16(loca, 2 * g)); };
    return tables.at("glyf").bytes.mid(offset(glyph), offset(glyph + 1) - offset(glyph));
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

// Where a rectangle of a picture is dark, and how dark it is in all.
struct TGlyphInk {
    int left = -1, right = -1, top = -1, bottom = -1;
    double darkness = 0;   // in fully dark pixels
};

TGlyphInk InkIn(const QImage &image, const QRect &area)
{
    TGlyphInk ink;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const int grey = qGray(image.pixel(x, y));
            ink.darkness += (255 - grey) / 255.0;
            if (grey >= 128)
                continue;
            ink.left = ink.left < 0 ? x : std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = ink.top < 0 ? y : ink.top;
            ink.bottom = y;
        }
    return ink;
}

// Characters the installed face lacks come from a face that has them, drawn
// as that face draws them itself: a simple glyph and a composite one, whose
// components must come along, each in its own cell.
TEST_F(PdfEmbeddedFontTest, BorrowedGlyphsLookAsInTheFaceThatLendsThem)
{
    const QString microHei = QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    const QString line = QStringLiteral("\uFA11\uFA0E");   // 﨑 simple, 﨎 composite in Micro Hei
    auto lender = TPdfEmbedFace::Open(microHei, 0);
    ASSERT_TRUE(lender);
    for (int k = 0; k < 2; ++k) {
        const char32_t c = line[k].unicode();
        ASSERT_EQ(PdfEmbedFace()->GlyphOf(c), 0u) << "the installed face has U+" << std::hex << unsigned(c);
        std::vector<uint16_t> newGlyphs;
        const QByteArray program = lender->Subset({lender->GlyphOf(c)}, {}, newGlyphs);
        const QByteArray glyph = GlyphData(program, newGlyphs.at(0));
        ASSERT_GE(glyph.size(), 10) << "U+" << std::hex << unsigned(c);
        ASSERT_EQ(int16_t(Be16(glyph, 0)) < 0, k == 1) << "U+" << std::hex << unsigned(c) << " composite";
    }

    // The line in the installed face, which borrows both, and in Micro Hei,
    // whose own they are.
    constexpr double size = 48, top = 700;
    const std::string utf8 = line.toStdString();
    test::TInstalledFacesAtEnd installed;
    QImage pages[2];
    for (int own = 0; own < 2; ++own) {
        if (own)
            SetPdfEmbedFaceFile(microHei, 0);
        const QString pdf = dir.filePath(QStringLiteral("borrowed_%1.pdf").arg(own));
        TPdfDoc doc;
        test::WriteChineseLines(doc, pdf, {utf8.c_str()}, size, kLeft, top, kStep);
        auto *font = dynamic_cast<TPdfGBFont *>(doc.GetFont("SimSun"));
        ASSERT_TRUE(font && font->EmbeddedFace());
        EXPECT_EQ(font->EmbeddedFace()->File(), own ? microHei : PdfEmbedFace()->File());
        pages[own] = pdftools::RenderPage(pdftools::TReader::Poppler, pdf, 1, kDpi, pdf.chopped(4));
        ASSERT_FALSE(pages[own].isNull());
        pages[own].save(printfixture::ArtifactDir() + (own ? "/pdf_embedded_font_lender.png"
                                                           : "/pdf_embedded_font_borrowed.png"));
    }
    const int baseline = int(std::lround((842 - top) * kPx));
    const int y0 = baseline - int(size * kPx), y1 = baseline + int(size * 0.3 * kPx);
    auto cell = [&](double from, double to) {
        return QRect(QPoint(int(std::lround(from * kPx)), y0), QPoint(int(std::lround(to * kPx)) - 1, y1));
    };
    const struct {
        const char *what;
        QRect area;
    } areas[] = {{"\uFA11", cell(kLeft, kLeft + size)},
                 {"\uFA0E", cell(kLeft + size, kLeft + 2 * size)},
                 {"the whole line", cell(0, 595)}};
    for (const auto &a : areas) {
        const TGlyphInk got = InkIn(pages[0], a.area), want = InkIn(pages[1], a.area);
        ASSERT_GE(want.left, 0) << a.what;
        EXPECT_NEAR(got.left, want.left, 1) << a.what;
        EXPECT_NEAR(got.right, want.right, 1) << a.what;
        EXPECT_NEAR(got.top, want.top, 1) << a.what;
        EXPECT_NEAR(got.bottom, want.bottom, 1) << a.what;
        EXPECT_NEAR(got.darkness, want.darkness, 2 + want.darkness * 0.03) << a.what;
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

// A code space or CID range of a CMap, its codes bytes long.
struct TCodeRange {
    int bytes;
    uint32_t low, high, cid;
};

std::vector<TCodeRange> RangesOf(const QString &cmap, const QString &kind)
{
    std::vector<TCodeRange> ranges;
    for (const auto &[count, lines] : BlocksOf(cmap, kind)) {
        EXPECT_EQ(count, lines.size()) << kind.toStdString();
        EXPECT_LE(count, 100) << kind.toStdString();
        for (const QString &line : lines) {
            const QStringList f = line.split(' ');
            ranges.push_back({int(f[0].size() - 2) / 2, HexValue(f[0]), HexValue(f[1]), f.value(2).toUInt()});
        }
    }
    return ranges;
}

// How many code space ranges hold a code of so many bytes: those of its
// length where each of its bytes lies between the range's.
long SpacesHolding(const std::vector<TCodeRange> &space, int bytes, uint32_t code)
{
    return std::count_if(space.begin(), space.end(), [&](const TCodeRange &r) {
        if (r.bytes != bytes)
            return false;
        for (int b = 0; b < bytes; ++b) {
            const uint32_t shift = 8 * uint32_t(bytes - 1 - b);
            const uint32_t v = (code >> shift) & 0xFF;
            if (v < ((r.low >> shift) & 0xFF) || v > ((r.high >> shift) & 0xFF))
                return false;
        }
        return true;
    });
}

// A code as a CMap writes it: one byte below 0x81, two from there.
QString CodeToken(uint16_t code)
{
    return code > 0xFF ? QStringLiteral("<%1>").arg(code, 4, 16, QLatin1Char('0')).toUpper()
                       : QStringLiteral("<%1>").arg(code, 2, 16, QLatin1Char('0')).toUpper();
}

// Every code shown lies in the code space with its own length and maps to a
// CID of its own and back to its character, under a key of its own length
// that lies in the ToUnicode map's code space (a one-byte code keyed by two
// bytes is never met, and its text is lost); no block holds more than the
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
    const std::vector<TCodeRange> space = RangesOf(encoding, "codespacerange"), cids = RangesOf(encoding, "cidrange");
    const std::vector<TCodeRange> unicodeSpace = RangesOf(toUnicode, "codespacerange");
    EXPECT_GT(cids.size(), 100u);
    std::map<QString, QString> chars;   // by key as written
    for (const auto &[count, lines] : BlocksOf(toUnicode, "bfchar")) {
        EXPECT_EQ(count, lines.size());
        EXPECT_LE(count, 100);
        for (const QString &line : lines) {
            const QStringList f = line.split(' ');
            const int bytes = int(f[0].size() - 2) / 2;
            const uint32_t key = HexValue(f[0]);
            EXPECT_EQ(bytes, key < 0x81 ? 1 : 2) << line.toStdString();
            EXPECT_EQ(SpacesHolding(unicodeSpace, bytes, key), 1) << line.toStdString();
            QString utf16;
            for (int i = 1; i + 4 <= f[1].size() - 1; i += 4)
                utf16 += QChar(char16_t(f[1].mid(i, 4).toUInt(nullptr, 16)));
            chars[f[0].toUpper()] = utf16;
        }
    }
    std::set<uint32_t> cidsSeen;
    for (size_t i = 0; i < codes.size(); ++i) {
        const uint16_t code = codes[i];
        const int bytes = code > 0xFF ? 2 : 1;
        const QString what = QStringLiteral("%1 (%2)").arg(text[qsizetype(i)]).arg(code, 0, 16);
        EXPECT_EQ(SpacesHolding(space, bytes, code), 1) << what.toStdString();
        const auto range = std::find_if(cids.begin(), cids.end(), [&](const TCodeRange &r) {
            return r.bytes == bytes && code >= r.low && code <= r.high;
        });
        ASSERT_NE(range, cids.end()) << what.toStdString();
        EXPECT_TRUE(cidsSeen.insert(range->cid + (code - range->low)).second) << what.toStdString();
        EXPECT_EQ(chars[CodeToken(code)], text.mid(qsizetype(i), 1)) << what.toStdString();
    }
    const QString back = RunTool("pdftotext", {pdf, "-"}).out;
    EXPECT_TRUE(back.contains(QStringLiteral("€亞並亂"))) << back.toStdString();
}

// Each table sums to the checksum its record holds ("head" with its
// adjustment taken as zero) and the whole program to the format's number:
// checking readers refuse a program otherwise.
void ExpectChecksumsAddUp(const QByteArray &font, const char *what)
{
    const std::map<QByteArray, TSfntTable> tables = TablesOf(font);
    ASSERT_TRUE(tables.count("head") && tables.count("glyf") && tables.count("hmtx")) << what;
    for (const auto &[tag, table] : tables) {
        QByteArray bytes = table.bytes;
        if (tag == "head") {
            ASSERT_GE(bytes.size(), 12) << what;
            bytes.replace(8, 4, QByteArray(4, '\0'));
        }
        EXPECT_EQ(table.checksum, SumOfWords(bytes)) << what << ": " << tag.toStdString();
    }
    EXPECT_EQ(SumOfWords(font), 0xB1B0AFBAu) << what;
}

// The program a PDF carries, and one with glyphs added (lent, composite,
// scaled, blank) built once and again from its own output, whose head no
// longer holds a zero adjustment.
TEST_F(PdfEmbeddedFontTest, FontProgramChecksumsAddUp)
{
    TPdfDoc doc;
    const QByteArray inPdf = ProgramOf(Write(doc, dir.filePath("runs.pdf")));

    const QString wqy = QStringLiteral("/usr/share/fonts/truetype/wqy/");
    auto zen = TPdfEmbedFace::Open(wqy + "wqy-zenhei.ttc", 1), micro = TPdfEmbedFace::Open(wqy + "wqy-microhei.ttc", 0);
    ASSERT_TRUE(zen && micro);
    std::vector<uint16_t> zenNew, microNew;
    TTrueTypeGlyphs glyphs(zen->Subset({zen->GlyphOf(U'山')}, {U'山'}, zenNew));
    const QByteArray composite = micro->Subset({micro->GlyphOf(U'\uFA0E')}, {}, microNew);
    const uint16_t lent = uint16_t(glyphs.AppendFont(composite) + microNew.at(0));
    glyphs.AppendScaled(lent, 0.5, 1.0, 512, 10);
    glyphs.AppendBlank(512);
    const QByteArray built = glyphs.Build();
    const QByteArray rebuilt = TTrueTypeGlyphs(built).Build();
    ASSERT_NE(Be32(TablesOf(built)["head"].bytes, 8), 0u);

    const struct {
        const char *what;
        const QByteArray &program;
    } programs[] = {{"in the PDF", inPdf}, {"built", built}, {"built again", rebuilt}};
    for (const auto &p : programs)
        ExpectChecksumsAddUp(p.program, p.what);
}

// Every glyph a code shows advances exactly the cell the engine measured for
// it, so readers that trust the program's widths space the text as the PDF
// says; in a proportional face a narrow half-width glyph stands centred in
// its cell and a wide one is narrowed into it. A glyph keeps the height its
// face draws it with, narrowed or not: "€", full-width in the face yet one
// byte in code page 936, and Micro Hei's digits and "m".
TEST_F(PdfEmbeddedFontTest, EveryGlyphAdvancesItsCellAndHalfWidthOnesStandCentred)
{
    const QString microHei = QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    std::vector<const char *> lines(std::begin(kLines), std::end(kLines));
    lines.push_back("€12 and 12€");
    test::TInstalledFacesAtEnd installed;
    for (bool proportional : {false, true}) {
        SCOPED_TRACE(proportional ? "proportional face" : "installed face");
        if (proportional)
            SetPdfEmbedFaceFile(microHei, 0);
        TPdfDoc doc;
        test::WriteChineseLines(doc, dir.filePath("cells.pdf"), lines, kSize, kLeft, kTop, kStep);
        auto *font = dynamic_cast<TPdfGBFont *>(doc.GetFont("SimSun"));
        ASSERT_TRUE(font && font->EmbeddedFace());
        const QByteArray program = ProgramOf(font);
        auto *map = dynamic_cast<TPdfStream *>(CidFontOf(font)->ValueByName("CIDToGIDMap"));
        ASSERT_TRUE(map && !program.isEmpty());
        const std::string &gids = map->Stream();
        QByteArray gbk;
        for (const char *line : lines)
            gbk += ToCodePage(QString::fromUtf8(line), CP_GBK);
        std::vector<uint16_t> codes = CodesOf(gbk);
        std::sort(codes.begin(), codes.end());
        codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
        ASSERT_EQ(gids.size(), 2 * (codes.size() + 1));

        const int units = TTrueTypeGlyphs(program).UnitsPerEm();
        QRawFont raw(program, units, QFont::PreferNoHinting);   // a pixel a unit
        ASSERT_TRUE(raw.isValid());
        // Each code's glyph as its face draws it, in the same units.
        const auto face = font->EmbeddedFace();
        ASSERT_EQ(int(face->UnitsPerEm()), units);
        std::u32string characters;
        for (uint16_t code : codes) {
            const char bytes[2] = {char(code >> 8), char(code & 0xFF)};
            const QByteArray gbkCode = code > 0xFF ? QByteArray(bytes, 2) : QByteArray(1, bytes[1]);
            characters += char32_t(FromCodePage(gbkCode, CP_GBK).toUcs4().value(0));
        }
        const facefixture::TSubset own = facefixture::SubsetOf({face->File(), face->Index()}, characters);
        QRawFont source(own.bytes, units, QFont::PreferNoHinting);
        ASSERT_TRUE(source.isValid());
        int centred = 0;
        std::u32string narrowed;
        for (size_t i = 0; i < codes.size(); ++i) {
            const auto gid = quint32(uint8_t(gids[2 * (i + 1)]) << 8 | uint8_t(gids[2 * (i + 1) + 1]));
            const double cell = units * (codes[i] > 0xFF ? 1.0 : 0.5);
            const QString what = QStringLiteral("code %1").arg(codes[i], 0, 16);
            EXPECT_EQ(raw.advancesForGlyphIndexes(QList<quint32>{gid}).value(0).x(), cell) << what.toStdString();
            const QRectF ink = raw.boundingRect(gid);
            if (ink.isEmpty())
                continue;
            // A face may let a stroke overhang its cell a little, never more.
            EXPECT_GE(ink.left(), -cell / 16) << what.toStdString();
            EXPECT_LE(ink.right(), cell + cell / 16) << what.toStdString();
            if (proportional && codes[i] <= 0xFF && ink.width() < cell / 2) {
                EXPECT_NEAR(ink.center().x(), cell / 2, cell / 6) << what.toStdString();
                ++centred;
            }
            ASSERT_NE(own.glyphs[i], 0) << what.toStdString();
            const QRectF drawn = source.boundingRect(own.glyphs[i]);
            const double advance = source.advancesForGlyphIndexes(QList<quint32>{own.glyphs[i]}).value(0).x();
            const double fit = advance > cell ? cell / advance : 1.0;
            EXPECT_NEAR(ink.top(), drawn.top(), 1) << what.toStdString();
            EXPECT_NEAR(ink.bottom(), drawn.bottom(), 1) << what.toStdString();
            EXPECT_NEAR(ink.width(), drawn.width() * fit, 2) << what.toStdString();
            if (fit < 1)
                narrowed += characters[i];
        }
        if (proportional) {
            EXPECT_GT(centred, 3);
        }
        EXPECT_NE(narrowed.find(U'€'), std::u32string::npos);
        EXPECT_EQ(narrowed.find(U'm') != std::u32string::npos, proportional);
    }
}

// The installed face with the engine's widths comes before one that is
// earlier in the order of files but has other widths; a TrueType face of
// other widths serves where none has them, and so does a face of CFF
// outlines, drawn into TrueType glyphs.
TEST(PdfEmbedFace, AFaceOfTheEnginesWidthsComesFirstAndFacesOfEitherOutlinesServe)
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
    const auto cffFace = TPdfEmbedFace::Open(cff, 0);
    ASSERT_TRUE(cffFace) << cff.toStdString();
    EXPECT_TRUE(cffFace->CffOutlines());
    EXPECT_FALSE(found->CffOutlines());
    struct Case {
        QString file;
        int index;
        const char *why;
    };
    for (const Case &c : {Case{wqy + "wqy-zenhei.ttc", 7, "no such face"},
                          Case{QString::fromUtf8(__FILE__), 0, "not a font"}, Case{wqy + "missing.ttc", 0, "no file"},
                          Case{{}, 0, "nothing"}})
        EXPECT_FALSE(TPdfEmbedFace::Open(c.file, c.index)) << c.why << " " << c.file.toStdString();
}

// A static CFF2 face, as Noto Sans CJK comes where it is variable, serves as
// the CFF face of the same glyphs does: it opens with the engine's widths,
// and a document of its characters carries the same TrueType glyphs, widths
// and character map as one from the CFF face.
TEST_F(PdfEmbeddedFontTest, ACff2FaceIsEmbeddedAsTheCffFaceOfItsGlyphs)
{
    const std::vector<const char *> lines = {"126.8 °C €", "Bottom-center", "温度报表：（工艺通道）",
                                             "山﨑，第1页 共3页。"};
    test::TInstalledFacesAtEnd installed;
    const struct {
        const char *what;
        facefixture::TFaceFile file;
    } faces[] = {{"CFF2", facefixture::NotoSansMonoScCff2()}, {"CFF", facefixture::NotoSansMonoSc()}};
    QByteArray programs[2];
    for (size_t i = 0; i < std::size(faces); ++i) {
        const auto &[what, file] = faces[i];
        SCOPED_TRACE(what);
        ASSERT_TRUE(QFileInfo::exists(file.first))
            << file.first.toStdString() << " is missing: run scripts/testfonts.sh";
        const auto face = TPdfEmbedFace::Open(file.first, file.second);
        ASSERT_TRUE(face) << file.first.toStdString() << " is refused";
        EXPECT_TRUE(face->CffOutlines());
        EXPECT_TRUE(face->KeepsEngineWidths());
        for (const char *line : lines)
            for (uint c : QString::fromUtf8(line).toUcs4())
                EXPECT_NE(face->GlyphOf(c), 0u) << "U+" << std::hex << c;
        SetPdfEmbedFaceFile(file.first, file.second);
        TPdfDoc doc;
        const QString pdf = dir.filePath(QStringLiteral("cff%1.pdf").arg(i));
        test::WriteChineseLines(doc, pdf, lines, kSize, kLeft, kTop, kStep);
        auto *font = dynamic_cast<TPdfGBFont *>(doc.GetFont("SimSun"));
        ASSERT_TRUE(font && font->EmbeddedFace());
        EXPECT_EQ(font->EmbeddedFace()->File(), file.first);
        programs[i] = ProgramOf(font);
    }
    // The tables that draw and place the glyphs are the same; of head, the
    // units and the box (its dates and OS/2's ranges are the faces' own).
    const auto cff2 = TablesOf(programs[0]), cff = TablesOf(programs[1]);
    for (const char *tag : {"glyf", "loca", "hmtx", "hhea", "maxp", "cmap"}) {
        ASSERT_TRUE(cff2.count(tag) && cff.count(tag)) << tag;
        EXPECT_TRUE(cff2.at(tag).bytes == cff.at(tag).bytes) << tag;
    }
    ASSERT_TRUE(cff2.count("head") && cff.count("head"));
    const QByteArray &head2 = cff2.at("head").bytes, &head = cff.at("head").bytes;
    EXPECT_EQ(Be16(head2, 18), Be16(head, 18));
    EXPECT_EQ(head2.mid(36, 8).toHex().toStdString(), head.mid(36, 8).toHex().toStdString());
}

} // namespace
