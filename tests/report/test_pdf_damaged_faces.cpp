// Damaged installed faces (fixture_faces.h) never stop a report: the PDF is
// written, every reader draws it, a character the damaged face cannot draw
// comes from the next face that has it, and nothing is drawn outside the
// text's cells.
#include "fixture_doc.h"
#include "fixture_faces.h"
#include "pdf_tools.h"
#include "print_fixture.h"

#include "controls/ui/qv_compext.h"
#include "frame/qvul_i18n.h"
#include "platform/qv_codepage.h"
#include "platform/qv_msgsink.h"
#include "platform/qv_shell.h"
#include "report/qv_pdfdoc.h"
#include "report/qv_pdfembedface.h"
#include "report/qv_pdffonts.h"
#include "report/ui/hv_print.h"

#include <gtest/gtest.h>

#include <hb.h>

#include <QFile>
#include <QRawFont>
#include <QRect>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <cmath>
#include <functional>
#include <map>
#include <set>

using namespace qv;
using namespace facefixture;
using pdftools::ReaderName;
using pdftools::RenderPage;
using pdftools::RunTool;
using pdftools::TReader;

namespace {

constexpr TReader kReaders[] = {TReader::Poppler, TReader::MuPdf, TReader::Ghostscript};

// "1" in a run of digits and between ideographs; "﨑", which Zen Hei lacks,
// ends its line so that a glyph running past its cell shows.
const char *const kLines[] = {"126.8", "山﨑", "第1页 共3页"};
constexpr double kSize = 20, kLeft = 40, kTop = 560, kStep = 36;   // points
constexpr int kDpi = 144;
constexpr double kPx = kDpi / 72.0;   // pixels a point
constexpr int kSlack = 2;             // pixels of smoothing around a cell

// Where the engine puts each character of the lines: one box a character,
// and one a line.
struct TCell {
    int line = 0, index = 0;
    QChar ch;
    QRect box;
};

QRect LineBox(int line, double from, double to)
{
    const int baseline = int(std::lround((596 - (kTop - kStep * line)) * kPx));
    const int top = baseline - int(kSize * kPx), bottom = baseline + int(kSize * 0.3 * kPx);
    return QRect(QPoint(int(std::lround(from * kPx)), top), QPoint(int(std::lround(to * kPx)) - 1, bottom));
}

using TLines = std::vector<const char *>;

std::vector<TCell> CellsOf(const TLines &text, std::vector<QRect> *lines = nullptr)
{
    std::vector<TCell> cells;
    for (int i = 0; i < int(text.size()); ++i) {
        const QString line = QString::fromUtf8(text[size_t(i)]);
        double x = kLeft;
        for (int k = 0; k < line.size(); ++k) {
            const double w = kSize * 0.5 * double(ToCodePage(QString(line[k]), CP_GBK).size());
            cells.push_back({i, k, line[k], LineBox(i, x, x + w)});
            x += w;
        }
        if (lines)
            lines->push_back(LineBox(i, kLeft, x));
    }
    return cells;
}

bool Dark(const QImage &image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

struct TInk {
    int left = -1, right = -1, top = -1, bottom = -1, dark = 0;
};

TInk InkIn(const QImage &image, const QRect &box)
{
    TInk ink;
    const QRect r = box.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (Dark(image, x, y)) {
                ink.left = ink.left < 0 ? x : std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = ink.top < 0 ? y : std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
                ++ink.dark;
            }
    return ink;
}

// Dark pixels anywhere on the page but in the lines' boxes.
int DarkOutside(const QImage &image, const std::vector<QRect> &lines)
{
    int stray = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Dark(image, x, y) && std::none_of(lines.begin(), lines.end(), [&](const QRect &r) {
                    return r.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(x, y);
                }))
                ++stray;
    return stray;
}

std::string Where(const TLines &lines, const TCell &c)
{
    return std::string(lines[size_t(c.line)]) + " character " + std::to_string(c.index);
}

// The same glyph in the same place: its ink as wide, as tall and about as dark.
void ExpectSameInk(const TInk &got, const TInk &want, const std::string &where)
{
    EXPECT_NEAR(got.left, want.left, 1) << where;
    EXPECT_NEAR(got.right, want.right, 1) << where;
    EXPECT_NEAR(got.top, want.top, 1) << where;
    EXPECT_NEAR(got.bottom, want.bottom, 1) << where;
    EXPECT_NEAR(got.dark, want.dark, 4 + want.dark / 10) << where;
}

// How far right a glyph reaches as HarfBuzz draws it, in the face's units.
int RightOf(const QByteArray &font, uint16_t glyph)
{
    hb_blob_t *blob =
        hb_blob_create(font.constData(), unsigned(font.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t *face = hb_face_create(blob, 0);
    hb_font_t *hbFont = hb_font_create(face);
    hb_glyph_extents_t box{};
    const bool drawn = hb_font_get_glyph_extents(hbFont, glyph, &box);
    hb_font_destroy(hbFont);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return drawn ? box.x_bearing + box.width : 0;
}

class DamagedFaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        SetPdfTextLocale(2052);
    }
    void TearDown() override { ResetPdfEmbedFace(); }

    struct TWritten {
        TLines lines;
        QString pdf;
        bool written = false;
        std::shared_ptr<const TPdfEmbedFace> face;   // the face the document carries
        std::vector<QImage> pages;                   // as each reader draws it
    };
    // The lines written with the faces, and drawn by every reader.
    TWritten Write(const std::vector<TFaceFile> &faces, const QString &name,
                   const TLines &lines = {std::begin(kLines), std::end(kLines)})
    {
        SetPdfEmbedFaceFiles(faces);
        TWritten w;
        w.lines = lines;
        w.pdf = dir.filePath(name + ".pdf");
        {
            TPdfDoc doc;
            doc.DefaultPageWidth = 842;
            doc.DefaultPageHeight = 596;
            try {
                test::WriteChineseLines(doc, w.pdf, lines, kSize, kLeft, kTop, kStep);
                w.written = true;
            } catch (const std::exception &e) {
                ADD_FAILURE() << name.toStdString() << ": the document is not written: " << e.what();
                return w;
            }
            if (auto *font = dynamic_cast<TPdfGBFont *>(doc.GetFont("SimSun")))
                w.face = font->EmbeddedFace();
        }
        for (TReader reader : kReaders) {
            w.pages.push_back(RenderPage(reader, w.pdf, 1, kDpi, w.pdf.chopped(4)));
            EXPECT_FALSE(w.pages.back().isNull()) << name.toStdString() << ": " << ReaderName(reader);
            w.pages.back().save(printfixture::ArtifactDir() + "/damaged_faces_" + name + "_" + ReaderName(reader) +
                                ".png");
        }
        return w;
    }
    // The file of the face the document carries; empty when unembedded.
    static std::string CarrierOf(const TWritten &w) { return w.face ? w.face->File().toStdString() : std::string(); }
    // What every reader shows: ink in each cell but the blank ones and the
    // spaces, and none outside the lines; the text comes back, from every
    // extractor where a cell is blank (a blank narrower than its cell once
    // split "126.8" apart). An unembedded font each reader draws with a face
    // of its own, wherever that puts it.
    void ExpectDrawnInCells(const TWritten &w, const std::set<std::pair<int, int>> &blank = {}, bool embedded = true)
    {
        std::vector<QRect> lines;
        const std::vector<TCell> cells = CellsOf(w.lines, &lines);
        for (size_t r = 0; r < w.pages.size() && embedded; ++r) {
            const QImage &page = w.pages[r];
            if (page.isNull())
                continue;
            const std::string who = std::string(ReaderName(kReaders[r])) + " " + w.pdf.toStdString() + ": ";
            EXPECT_EQ(DarkOutside(page, lines), 0) << who << "ink outside the text's cells";
            for (const TCell &c : cells) {
                const bool inked = c.ch != ' ' && !blank.count({c.line, c.index});
                EXPECT_EQ(InkIn(page, c.box).dark > 0, inked) << who << Where(w.lines, c);
            }
        }
        if (embedded && !blank.empty()) {
            for (const pdftools::TExtractor &e : pdftools::kExtractors) {
                const QStringList got = pdftools::TrimmedLines(e.text(w.pdf, dir.filePath("rewritten.pdf")));
                for (const char *line : w.lines)
                    EXPECT_TRUE(got.contains(QString::fromUtf8(line)))
                        << e.name << ": " << line << "\n" << got.join('\n').toStdString();
            }
            return;
        }
        // Unembedded, poppler gives the one-byte codes back as full-width forms.
        const QString text =
            RunTool("pdftotext", {"-layout", w.pdf, "-"}).out.normalized(QString::NormalizationForm_KC);
        for (const char *line : w.lines)
            EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
    }
    // Each reader draws the chosen cells of got as it draws them in want.
    static void ExpectCellsAsIn(const TWritten &got, const TWritten &want,
                                const std::function<bool(const TCell &)> &which)
    {
        for (size_t r = 0; r < std::min(got.pages.size(), want.pages.size()); ++r) {
            if (got.pages[r].isNull() || want.pages[r].isNull())
                continue;
            for (const TCell &c : CellsOf(got.lines))
                if (which(c))
                    ExpectSameInk(InkIn(got.pages[r], c.box), InkIn(want.pages[r], c.box),
                                  std::string(ReaderName(kReaders[r])) + ": " + Where(got.lines, c));
        }
    }
    QTemporaryDir dir;
};

// The damage is what each face claims to be, and each face still opens (one
// that did not would be passed over and prove nothing); a glyph whose
// outline cannot be read, or not drawn into a TrueType glyph, counts as
// missing.
TEST_F(DamagedFaceTest, FacesAreDamagedAsTheySayAndBrokenOutlinesCountAsMissing)
{
    for (TDamage damage : {TDamage::SelfCompositeOne, TDamage::TallOne, TDamage::RaisedOne, TDamage::UnitsPerEm16,
                           TDamage::UnitsPerEm128, TDamage::GlyfCutShort, TDamage::LocaPastGlyf,
                           TDamage::CffPointOutOfRange}) {
        SCOPED_TRACE(NameOf(damage));
        const TFaceFile file = WriteDamagedFace(dir.path(), damage);
        QFile in(file.first);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray font = in.readAll();
        const auto face = TPdfEmbedFace::Open(file.first, file.second);
        ASSERT_TRUE(face);
        const TFaceFile from = MadeFrom(damage);
        const auto source = TPdfEmbedFace::Open(from.first, from.second);
        ASSERT_TRUE(source);
        // The character's glyph as the cmap gives it.
        const QString broken = QString::fromUcs4(std::u32string(1, DamagedCharacter(damage)).c_str(), 1);
        const QList<quint32> mapped = QRawFont(font, 12).glyphIndexesForString(broken);
        ASSERT_EQ(mapped.size(), 1);
        const auto glyph = uint16_t(mapped[0]);
        ASSERT_NE(glyph, 0);
        const TTable glyf = FindTable(font, "glyf"), head = FindTable(font, "head");
        ASSERT_EQ(glyf.record < 0, face->CffOutlines());
        ASSERT_GE(head.record, 0);
        const auto [start, end] = face->CffOutlines() ? std::pair<qint64, qint64>() : GlyphBytes(font, glyph);
        auto u16 = [&](qint64 at) {
            return uint16_t(uint8_t(font[qsizetype(at)]) << 8 | uint8_t(font[qsizetype(at + 1)]));
        };
        const unsigned units = damage == TDamage::UnitsPerEm16    ? 16u
                               : damage == TDamage::UnitsPerEm128 ? 128u
                                                                  : source->UnitsPerEm();
        EXPECT_EQ(face->UnitsPerEm(), units);
        EXPECT_EQ(u16(head.offset + 18), face->UnitsPerEm());
        for (char32_t c : U" 0.A")
            if (c) {
                EXPECT_NE(face->GlyphOf(c), 0u) << uint32_t(c);
            }
        switch (damage) {
        case TDamage::SelfCompositeOne:
            // One component, itself at (0, 0); the other glyphs as they were.
            EXPECT_EQ(int16_t(u16(glyf.offset + start)), -1);
            EXPECT_EQ(u16(glyf.offset + start + 10), 0x0003);
            EXPECT_EQ(u16(glyf.offset + start + 12), glyph);
            EXPECT_EQ(u16(glyf.offset + start + 14), 0);
            EXPECT_EQ(u16(glyf.offset + start + 16), 0);
            for (char32_t c : U"02.山第页共")
                if (c) {
                    EXPECT_NE(face->GlyphOf(c), 0u) << uint32_t(c);
                }
            EXPECT_EQ(face->GlyphOf(U'1'), 0u);
            break;
        case TDamage::RaisedOne:
            // "0" three ems up under the box of "1", which stands in its cell.
            EXPECT_EQ(int16_t(u16(glyf.offset + start)), -1);
            EXPECT_EQ(u16(glyf.offset + start + 12), face->GlyphOf(U'0'));
            EXPECT_EQ(u16(glyf.offset + start + 16), 3 * units);
            EXPECT_LT(GlyphBox(font, glyph).yMax, int(units));
            EXPECT_NE(face->GlyphOf(U'1'), 0u);
            break;
        case TDamage::TallOne:
            // Its outline reads; its box says it is two ems tall.
            EXPECT_EQ(GlyphBox(font, glyph).yMax, int(2 * units));
            EXPECT_GT(GlyphBox(font, glyph).xMax, GlyphBox(font, glyph).xMin);
            EXPECT_NE(face->GlyphOf(U'1'), 0u);
            break;
        case TDamage::UnitsPerEm16:
        case TDamage::UnitsPerEm128:
            EXPECT_NE(face->GlyphOf(DamagedCharacter(damage)), 0u);   // its outline reads; only the units lie
            break;
        case TDamage::GlyfCutShort:
            EXPECT_GT(glyf.length, start);
            EXPECT_LT(glyf.length, end);
            EXPECT_EQ(face->GlyphOf(DamagedCharacter(damage)), 0u);
            break;
        case TDamage::LocaPastGlyf:
            EXPECT_GT(start, glyf.length);
            EXPECT_GT(end, start);
            EXPECT_EQ(face->GlyphOf(DamagedCharacter(damage)), 0u);
            break;
        case TDamage::CffPointOutOfRange:
            // "山" reaches past 16 bits as HarfBuzz draws it; the ideographs beside it draw.
            EXPECT_GT(RightOf(font, glyph), 32767);
            for (char32_t c : U"温度报表第页共﨑")
                if (c) {
                    EXPECT_NE(face->GlyphOf(c), 0u) << uint32_t(c);
                }
            EXPECT_EQ(face->GlyphOf(U'山'), 0u);
            break;
        }
    }
}

bool IsOne(const TCell &c) { return c.ch == '1'; }

// Zen Hei Mono with a "1" it cannot draw (a composite of itself) or cannot
// fit into its cell (its box two ems tall, or its box in the cell while it
// draws "0" three ems up), its other glyphs good.
class DamagedDigitTest : public DamagedFaceTest, public ::testing::WithParamInterface<TDamage> {
protected:
    QString Name() const { return QString::fromLatin1(NameOf(GetParam())); }
};

// The damaged face among others: the face ranked first carries the document
// (the damaged one, unless its "1", which counts as missing, ranks it after
// Micro Hei Mono), and "1" is drawn as the next face draws it, whether that
// face lends its "1" or carries the document. Before, a "1" of itself kept
// the font program from being built and every export failed; one glyph
// refused must not cost the face the document either.
TEST_P(DamagedDigitTest, DigitComesFromTheNextFace)
{
    const TFaceFile damaged = WriteDamagedFace(dir.path(), GetParam());
    // A "1" that reads keeps the face's widths, wherever it is drawn.
    const bool keepsEngineWidths = GetParam() != TDamage::SelfCompositeOne;
    // The faces, the one whose own drawing of "1" and "﨑" is expected, and
    // the one that carries the document.
    const struct {
        QString name;
        std::vector<TFaceFile> faces;
        TFaceFile next, carrier;
    } cases[] = {
        {Name() + "_then_mono", {damaged, MicroHeiMono(), MicroHei()}, MicroHeiMono(),
         keepsEngineWidths ? damaged : MicroHeiMono()},
        {Name() + "_then_proportional", {damaged, MicroHei()}, MicroHei(), damaged},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const TWritten w = Write(c.faces, c.name);
        ASSERT_TRUE(w.written);
        EXPECT_EQ(CarrierOf(w), c.carrier.first.toStdString());
        ExpectDrawnInCells(w);
        const TWritten own = Write({c.next}, c.name + "_reference");
        ASSERT_TRUE(own.written);
        ExpectCellsAsIn(w, own, [](const TCell &cell) { return IsOne(cell) || cell.ch == QChar(0xFA11); });
    }
}

// The damaged face alone: it still carries the document, drawn in its
// cells; "1", which no face can draw, stays blank, and so does "﨑", which
// Zen Hei lacks.
TEST_P(DamagedDigitTest, DigitInTheOnlyFaceLeavesTheDocumentReadable)
{
    const TFaceFile damaged = WriteDamagedFace(dir.path(), GetParam());
    const TWritten w = Write({damaged}, Name() + "_alone");
    ASSERT_TRUE(w.written);
    EXPECT_EQ(CarrierOf(w), damaged.first.toStdString());
    std::set<std::pair<int, int>> blank = {{1, 1}};
    for (const TCell &c : CellsOf(w.lines))
        if (IsOne(c))
            blank.insert({c.line, c.index});
    ExpectDrawnInCells(w, blank);
    const auto check = RunTool("qpdf", {"--check", w.pdf});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
    EXPECT_FALSE(check.out.contains("WARNING")) << check.out.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Digits, DamagedDigitTest,
                         ::testing::Values(TDamage::SelfCompositeOne, TDamage::TallOne, TDamage::RaisedOne),
                         [](const ::testing::TestParamInfo<TDamage> &info) { return std::string(NameOf(info.param)); });

// A CFF face whose "山" no TrueType glyph can hold, first: it still carries
// the document, its other glyphs drawn as the face it was made from draws
// them, and "山" comes from the next face as that face draws it; alone, it
// leaves "山" blank. Were "山" taken for readable, the face's program could
// not be built and the document would go to the next face, or unembedded.
TEST_F(DamagedFaceTest, CffGlyphThatNoTrueTypeGlyphHoldsComesFromTheNextFace)
{
    const TFaceFile damaged = WriteDamagedFace(dir.path(), TDamage::CffPointOutOfRange);
    const auto face = TPdfEmbedFace::Open(damaged.first, damaged.second);
    ASSERT_TRUE(face);
    const QRegularExpression carried("^[A-Z]{6}\\+" + QRegularExpression::escape(face->PostScriptName()) +
                                         " +CID TrueType +Custom +yes +yes +yes ",
                                     QRegularExpression::MultilineOption);
    const TWritten own = Write({NotoSansMonoSc()}, "cff_point_out_of_range_source");
    const TWritten next = Write({ZenHeiMono()}, "cff_point_out_of_range_next");
    ASSERT_TRUE(own.written && next.written);
    auto isShan = [](const TCell &c) { return c.ch == QChar(u'山'); };
    const struct {
        QString name;
        std::vector<TFaceFile> faces;
        bool lent;
    } cases[] = {{"cff_point_out_of_range_then_zen_hei", {damaged, ZenHeiMono()}, true}, {"cff_point_out_of_range_alone", {damaged}, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const TWritten w = Write(c.faces, c.name);
        ASSERT_TRUE(w.written);
        EXPECT_EQ(CarrierOf(w), damaged.first.toStdString());
        const QString fonts = RunTool("pdffonts", {w.pdf}).out;
        EXPECT_TRUE(carried.match(fonts).hasMatch()) << fonts.toStdString();
        ExpectCellsAsIn(w, own, [&](const TCell &cell) { return !isShan(cell); });
        if (c.lent) {
            ExpectDrawnInCells(w);
            ExpectCellsAsIn(w, next, isShan);
        } else {
            ExpectDrawnInCells(w, {{1, 0}});
        }
    }
}

// A glyph is kept while its box lies within a quarter of its cell beyond
// either side and from half an em below the baseline to one and a half
// above; one unit further it is refused and, with no other face, its cell
// left blank. Each glyph of a Zen Hei Mono has its box on a bound or a unit
// past it (its outline as it was, so a kept one draws as always); a
// half-width cell shows where a quarter em is not a quarter cell. "▓",
// which reaches above 1 em in Micro Hei, is drawn.
TEST_F(DamagedFaceTest, GlyphsWithinTheBoundsOfTheirCellsAreKeptAndOthersLeftBlank)
{
    constexpr int em = 1024;
    enum TSide { sideLeft, sideRight, sideBottom, sideTop };
    const struct {
        const char *line;   // for each side, one glyph on the bound, then one past it
        int cell;
    } kinds[] = {{"01234567", em / 2}, {"温度报表工艺通道", em}};
    std::map<char32_t, TBox> boxes;
    TLines lines;
    std::set<std::pair<int, int>> blank;
    for (int k = 0; k < int(std::size(kinds)); ++k) {
        const int cell = kinds[k].cell;
        const std::u32string chars = QString::fromUtf8(kinds[k].line).toStdU32String();
        lines.push_back(kinds[k].line);
        for (int side : {sideLeft, sideRight, sideBottom, sideTop})
            for (int past : {0, 1}) {
                TBox box{cell / 8, 0, cell * 7 / 8, em * 3 / 4};
                switch (side) {
                case sideLeft:
                    box.xMin = -cell / 4 - past;
                    break;
                case sideRight:
                    box.xMax = cell + cell / 4 + past;
                    break;
                case sideBottom:
                    box.yMin = -em / 2 - past;
                    break;
                case sideTop:
                    box.yMax = em * 3 / 2 + past;
                    break;
                }
                const int index = 2 * side + past;
                boxes[chars.at(size_t(index))] = box;
                if (past)
                    blank.insert({k, index});
            }
    }
    const TFaceFile bounded = WriteFaceWithBoxes(dir.path(), "boxes_on_bounds", boxes);
    const TWritten w = Write({bounded}, "boxes_on_bounds", lines);
    ASSERT_TRUE(w.written);
    EXPECT_EQ(CarrierOf(w), bounded.first.toStdString());
    ExpectDrawnInCells(w, blank);

    const TWritten shade = Write({MicroHei()}, "tall_shade", {"山▓"});
    ASSERT_TRUE(shade.written);
    EXPECT_EQ(CarrierOf(shade), MicroHei().first.toStdString());
    ExpectDrawnInCells(shade);
}

// A face whose units and outlines disagree, first to carry the document:
// none of its glyphs fits its cell, so the next face carries it as it would
// alone; with no other face the document is written unembedded. Its space,
// a glyph of no outline, fits any cell but draws nothing: a face kept for
// it once drew a page without text.
TEST_F(DamagedFaceTest, FaceThatCanFitNoneOfItsGlyphsGivesWayToTheNext)
{
    for (TDamage damage : {TDamage::UnitsPerEm16, TDamage::UnitsPerEm128}) {
        const TFaceFile damaged = WriteDamagedFace(dir.path(), damage);
        const QString name = QString::fromLatin1(NameOf(damage));
        SCOPED_TRACE(name.toStdString());
        const TWritten w = Write({damaged, MicroHei()}, name + "_first");
        ASSERT_TRUE(w.written);
        EXPECT_EQ(CarrierOf(w), MicroHei().first.toStdString());
        ExpectDrawnInCells(w);
        const TWritten good = Write({MicroHei()}, name + "_next_alone");
        ASSERT_TRUE(good.written);
        ExpectCellsAsIn(w, good, [](const TCell &) { return true; });

        const TWritten alone = Write({damaged}, name + "_alone");
        ASSERT_TRUE(alone.written);
        EXPECT_FALSE(alone.face);
        ExpectDrawnInCells(alone, {}, false);
    }
}

// A lender damaged before good Micro Hei: "﨑" is drawn from Micro Hei as
// Micro Hei alone draws it; without Micro Hei its cell stays blank. Never
// is anything drawn outside the cells: a glyph of 2048 units read as 16
// once ran in streaks down the whole page.
class DamagedLenderTest : public DamagedFaceTest, public ::testing::WithParamInterface<TDamage> {};

TEST_P(DamagedLenderTest, CharacterComesFromTheNextFaceThatHasIt)
{
    const TFaceFile damaged = WriteDamagedFace(dir.path(), GetParam());
    const QString name = QString::fromLatin1(NameOf(GetParam()));
    const TWritten w = Write({ZenHeiMono(), damaged, MicroHei()}, name);
    ASSERT_TRUE(w.written);
    EXPECT_EQ(CarrierOf(w), ZenHeiMono().first.toStdString());
    ExpectDrawnInCells(w);
    const TWritten good = Write({ZenHeiMono(), MicroHei()}, name + "_reference");
    ASSERT_TRUE(good.written);
    ExpectCellsAsIn(w, good, [](const TCell &) { return true; });

    const TWritten alone = Write({ZenHeiMono(), damaged}, name + "_without_lender");
    ASSERT_TRUE(alone.written);
    ExpectDrawnInCells(alone, {{1, 1}});
}

INSTANTIATE_TEST_SUITE_P(Lenders, DamagedLenderTest,
                         ::testing::Values(TDamage::UnitsPerEm16, TDamage::UnitsPerEm128, TDamage::GlyfCutShort,
                                           TDamage::LocaPastGlyf),
                         [](const ::testing::TestParamInfo<TDamage> &info) { return std::string(NameOf(info.param)); });

// A laminator report exported from the report window, as a user does it,
// with names that hold "1" and what Zen Hei lacks.
class DamagedFaceReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        SetCurrentLCID(2052);
        SetMessageSink(&sink);
        SetShellOpenHook([this](const QString &path) {
            opened << path;
            return true;
        });
        data = printfixture::CurveSet();
        data.Company = QStringLiteral("华南电子 Co., Ltd.");
        data.Operator = QStringLiteral("山﨑");
        data.Remark = QStringLiteral("亞並亂 €12");
        chart = printfixture::Chart(data);
        window = std::make_unique<TfHVPrint>();
        window->HandOver = printfixture::HandOver(printfixture::LaminatorProject(), data,
                                                  printfixture::StatGrid(6, 6, true, 80, 2), chart.get(), true);
        window->resize(1200, 800);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->alPrint->UpdateAll();
    }
    void TearDown() override
    {
        window.reset();
        SetMessageSink(nullptr);
        SetShellOpenHook({});
        ResetPdfEmbedFace();
    }
    // The report exported through the window's action with these faces;
    // the user is told of no failure and the viewer opens it.
    QString Export(const std::vector<TFaceFile> &faces, const QString &name)
    {
        SetPdfEmbedFaceFiles(faces);
        const QString pdf = dir.filePath(name + ".pdf");
        sink.Clear();
        opened.clear();
        sink.fileAnswers = {pdf};
        EXPECT_TRUE(window->acExportPDF->Execute()) << name.toStdString();
        EXPECT_EQ(sink.Texts(), QStringList{"导出为PDF文件"}) << name.toStdString();
        EXPECT_EQ(opened, QStringList{pdf}) << name.toStdString();
        return pdf;
    }
    QTemporaryDir dir;
    TRecordingSink sink;
    QStringList opened;
    TDevData data;
    std::unique_ptr<TQVStaticCurve> chart;
    std::unique_ptr<TfHVPrint> window;
};

// Damaged faces first, alone, or lending before good ones: the export
// succeeds, the PDF is sound, its texts come back, and every reader draws
// nothing where the report with good faces has no ink. "﨑", which Zen Hei
// lacks, is drawn as with good faces wherever a face lends it, though the
// first lenders are damaged; with the damaged Zen Hei alone its cell stays
// blank.
TEST_F(DamagedFaceReportTest, ReportIsExportedWhateverFacesAreDamaged)
{
    const QString good = Export({ZenHeiMono(), MicroHeiMono(), MicroHei()}, "good");
    const QString goodText = RunTool("pdftotext", {"-layout", good, "-"}).out;
    // Not "€": unembedded, poppler gives no character for its code.
    const char *const texts[] = {"华南电子 Co., Ltd.", "山﨑", "亞並亂", "公司名称", "2024-03-15 09:30:05",
                                 "10.0-60.0s", "第1页 共1页", "HV Profiler"};
    for (const char *t : texts)
        ASSERT_TRUE(goodText.contains(QString::fromUtf8(t))) << t << "\n" << goodText.toStdString();
    constexpr int dpi = 100;
    std::vector<QImage> goodImages;
    std::vector<pdftools::TDark> goodPages;
    for (TReader reader : kReaders) {
        goodImages.push_back(RenderPage(reader, good, 1, dpi, dir.filePath("good")));
        ASSERT_FALSE(goodImages.back().isNull()) << ReaderName(reader);
        goodPages.push_back(pdftools::DarkOf(goodImages.back(), 2));
    }
    // The cells of "﨑": the second half of each "山﨑".
    std::vector<QRect> lentCells;
    for (const pdftools::TWord &word : pdftools::WordsOf(good, 1))
        if (word.text == QString::fromUtf8("山﨑"))
            lentCells.push_back(pdftools::PixelsOf(word.box.adjusted(word.box.width() / 2, 0, 0, 0), dpi));
    ASSERT_FALSE(lentCells.empty());
    for (const QImage &page : goodImages)
        for (const QRect &cell : lentCells)
            ASSERT_GT(InkIn(page, cell).dark, 0);

    // Zen Hei's subset holds every character of the report it has.
    const TFaceFile self = WriteDamagedFace(dir.path(), TDamage::SelfCompositeOne, goodText);
    // The damaged lenders: three that have "﨑" (two that cannot fit it,
    // then Micro Hei) and two whose "﨑" cannot be read.
    const struct {
        QString name;
        std::vector<TFaceFile> faces;
        bool lent;   // whether "﨑" is drawn
    } cases[] = {
        {"self_composite_first", {self, MicroHeiMono(), MicroHei()}, true},
        {"self_composite_alone", {self}, false},
        {"damaged_lenders",
         {ZenHeiMono(), WriteDamagedFace(dir.path(), TDamage::UnitsPerEm16),
          WriteDamagedFace(dir.path(), TDamage::UnitsPerEm128), WriteDamagedFace(dir.path(), TDamage::GlyfCutShort),
          WriteDamagedFace(dir.path(), TDamage::LocaPastGlyf), MicroHei()},
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString pdf = Export(c.faces, c.name);
        const auto check = RunTool("qpdf", {"--check", pdf});
        EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
        const QString text = RunTool("pdftotext", {"-layout", pdf, "-"}).out.normalized(QString::NormalizationForm_KC);
        for (const char *t : texts)
            EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();
        for (size_t r = 0; r < std::size(kReaders); ++r) {
            const QImage page = RenderPage(kReaders[r], pdf, 1, dpi, pdf.chopped(4));
            ASSERT_FALSE(page.isNull()) << ReaderName(kReaders[r]);
            page.save(printfixture::ArtifactDir() + "/damaged_faces_report_" + c.name + "_" + ReaderName(kReaders[r]) +
                      ".png");
            const double stray = pdftools::Stray(pdftools::DarkOf(page, 2), goodPages[r]);
            EXPECT_LT(stray, 0.002) << ReaderName(kReaders[r]);
            for (const QRect &cell : lentCells) {
                const std::string where = std::string(ReaderName(kReaders[r])) + ": \"﨑\"";
                if (c.lent)
                    ExpectSameInk(InkIn(page, cell), InkIn(goodImages[r], cell), where);
                else
                    EXPECT_EQ(InkIn(page, cell).dark, 0) << where;
            }
        }
    }
}

} // namespace
