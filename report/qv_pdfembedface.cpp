#include "report/qv_pdfembedface.h"

#include "report/qv_pdfoutlines.h"
#include "report/qv_pdfttfglyphs.h"
#include "report/qv_pdftypes.h"

#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <QFile>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace qv {
namespace {

bool HasTable(hb_face_t *face, hb_tag_t tag)
{
    hb_blob_t *table = hb_face_reference_table(face, tag);
    const bool present = hb_blob_get_length(table) > 0;
    hb_blob_destroy(table);
    return present;
}

// A character's advance in the face's units; -1 when the face cannot draw it.
int WidthOf(const TPdfEmbedFace &face, hb_font_t *font, char32_t c)
{
    const uint32_t glyph = face.GlyphOf(c);
    return glyph == 0 ? -1 : int(hb_font_get_glyph_h_advance(font, glyph));
}

// Half-width Latin 500, ideographs (and the report's full-width
// punctuation) 1000 thousandths of an em: the widths the engine measures.
bool HasEngineWidths(const TPdfEmbedFace &face, hb_font_t *font, unsigned upem)
{
    auto widthOf = [&](char32_t c) { return WidthOf(face, font, c); };
    for (char32_t c = 0x20; c < 0x7F; ++c)
        if (widthOf(c) * 2 != int(upem))
            return false;
    for (char32_t c : U"温度报表工艺通道第页共，。：（）")
        if (c != 0 && widthOf(c) != int(upem))
            return false;
    return true;
}

// Letters and digits of one width, as in a typewriter face.
bool HasOneLatinWidth(const TPdfEmbedFace &face, hb_font_t *font)
{
    int width = -1;
    for (char32_t c : U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789") {
        if (c == 0)
            break;
        const int w = WidthOf(face, font, c);
        if (w <= 0 || (width >= 0 && w != width))
            return false;
        width = w;
    }
    return true;
}

// The family by which fontconfig, and so Qt, knows the face; else the one
// its own name table gives.
QString FamilyOf(const QString &file, int index, hb_face_t *face)
{
    const QString found = FontconfigFamilyOf(file, index);
    return found.isEmpty() ? QString::fromStdString(FaceName(face, HB_OT_NAME_ID_FONT_FAMILY)) : found;
}

QString PostScriptNameOf(hb_face_t *face)
{
    const std::string name = FaceName(face, HB_OT_NAME_ID_POSTSCRIPT_NAME);
    // A PDF name of printable ASCII without delimiters.
    QString clean;
    for (char c : name)
        if (c > 32 && c < 127 && !std::strchr("[](){}<>/%#", c))
            clean += QLatin1Char(c);
    return clean.isEmpty() ? QStringLiteral("ChineseFont") : clean;
}

} // namespace

std::shared_ptr<const TPdfEmbedFace> TPdfEmbedFace::Open(const QString &file, int index)
{
    if (file.isEmpty() || index < 0)
        return {};
    std::shared_ptr<TPdfEmbedFace> f(new TPdfEmbedFace);
    f->FFile = file;
    f->FIndex = index;
    f->FBlob = hb_blob_create_from_file_or_fail(QFile::encodeName(file).constData());
    if (!f->FBlob || unsigned(index) >= hb_face_count(f->FBlob))
        return {};
    f->FFace = hb_face_create(f->FBlob, unsigned(index));
    f->FFont = hb_font_create(f->FFace);
    const unsigned upem = hb_face_get_upem(f->FFace);
    hb_font_set_scale(f->FFont, int(upem), int(upem));
    // Outlines that HarfBuzz draws: TrueType ones go in as they are, CFF
    // ones are drawn into TrueType glyphs.
    f->FCffOutlines = !HasTable(f->FFace, HB_TAG('g', 'l', 'y', 'f'));
    if (f->FCffOutlines && !HasTable(f->FFace, HB_TAG('C', 'F', 'F', ' ')) &&
        !HasTable(f->FFace, HB_TAG('C', 'F', 'F', '2')))
        return {};
    f->FLocaBlob = hb_face_reference_table(f->FFace, HB_TAG('l', 'o', 'c', 'a'));
    f->FGlyfBlob = hb_face_reference_table(f->FFace, HB_TAG('g', 'l', 'y', 'f'));
    auto view = [](hb_blob_t *blob) {
        unsigned length = 0;
        const char *data = hb_blob_get_data(blob, &length);
        return QByteArray::fromRawData(data, qsizetype(length));
    };
    f->FLoca = view(f->FLocaBlob);
    f->FGlyf = view(f->FGlyfBlob);
    hb_blob_t *head = hb_face_reference_table(f->FFace, HB_TAG('h', 'e', 'a', 'd'));
    unsigned headLength = 0;
    const char *headData = hb_blob_get_data(head, &headLength);
    f->FLongLoca = headLength >= 52 && (headData[50] != 0 || headData[51] != 0);
    hb_blob_destroy(head);
    f->FKeepsEngineWidths = HasEngineWidths(*f, f->FFont, upem);
    f->FSharesLatinWidth = HasOneLatinWidth(*f, f->FFont);
    f->FPostScriptName = PostScriptNameOf(f->FFace);
    f->FFamily = FamilyOf(file, index, f->FFace);
    const TFaceNames names = NamesOfFace(f->FFace, f->FFamily);
    f->FSimplifiedChinese = names.SimplifiedChinese;
    f->FRegionlessFamily = names.RegionlessFamily;
    // A face that cannot be subset would fail every export: take none.
    try {
        std::vector<uint16_t> newGlyphs;
        f->Subset({f->GlyphOf(U'0')}, {U'0'}, newGlyphs);
    } catch (const EPdfError &) {
        return {};
    }
    return f;
}

TPdfEmbedFace::~TPdfEmbedFace()
{
    hb_blob_destroy(FGlyfBlob);
    hb_blob_destroy(FLocaBlob);
    hb_font_destroy(FFont);
    hb_face_destroy(FFace);
    hb_blob_destroy(FBlob);
}

unsigned TPdfEmbedFace::UnitsPerEm() const { return hb_face_get_upem(FFace); }

uint32_t TPdfEmbedFace::GlyphOf(char32_t c) const
{
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(FFont, c, &glyph) && OutlineReadable(glyph) ? glyph : 0;
}

// A damaged face may claim a character whose outline lies past the end of
// its tables, or cannot be followed through its components.
bool TPdfEmbedFace::OutlineReadable(uint32_t glyph) const
{
    const unsigned count = hb_face_get_glyph_count(FFace);
    if (glyph >= count || count > 0xFFFF)
        return false;
    if (FCffOutlines)
        return TrueTypeGlyphOf(FFont, glyph, OutlineTolerance(UnitsPerEm())).has_value();
    TOutlineReader reader(int(count), [this](uint16_t g) { return GlyphInTables(FLoca, FGlyf, FLongLoca, g); });
    return reader.SizeOf(uint16_t(glyph)).has_value();
}

QByteArray TPdfEmbedFace::Subset(const std::vector<uint32_t> &glyphs, const std::vector<char32_t> &characters,
                                 std::vector<uint16_t> &newGlyphs) const
{
    if (FCffOutlines)
        return TrueTypeFontOf(FFace, glyphs, characters, newGlyphs);
    hb_subset_input_t *input = hb_subset_input_create_or_fail();
    if (!input)
        throw EPdfError("Subset --out of memory.");
    hb_set_t *glyphSet = hb_subset_input_glyph_set(input);
    for (uint32_t g : glyphs)
        hb_set_add(glyphSet, g);
    hb_set_t *unicodes = hb_subset_input_unicode_set(input);
    for (char32_t c : characters)
        hb_set_add(unicodes, c);
    // A PDF viewer reads outlines and horizontal metrics only: no layout,
    // vertical or bitmap tables, no hinting.
    hb_set_t *drop = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const char *tag : {"GSUB", "GPOS", "GDEF", "BASE", "JSTF", "MATH", "EBDT", "EBLC", "EBSC", "bdat", "bloc",
                            "CBDT", "CBLC", "sbix", "vhea", "vmtx", "VORG", "kern", "morx", "mort", "DSIG", "hdmx",
                            "LTSH", "VDMX"})
        hb_set_add(drop, hb_tag_from_string(tag, 4));
    hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_NO_HINTING);

    hb_subset_plan_t *plan = hb_subset_plan_create_or_fail(FFace, input);
    hb_subset_input_destroy(input);
    if (!plan)
        throw EPdfError("Subset --the font cannot be subset.");
    const hb_map_t *mapping = hb_subset_plan_old_to_new_glyph_mapping(plan);
    newGlyphs.clear();
    for (uint32_t g : glyphs) {
        const hb_codepoint_t n = hb_map_get(mapping, g);
        newGlyphs.push_back(n == HB_MAP_VALUE_INVALID ? 0 : uint16_t(n));
    }
    hb_face_t *subset = hb_subset_plan_execute_or_fail(plan);
    hb_subset_plan_destroy(plan);
    if (!subset)
        throw EPdfError("Subset --the font cannot be subset.");
    hb_blob_t *blob = hb_face_reference_blob(subset);
    unsigned length = 0;
    const char *data = hb_blob_get_data(blob, &length);
    QByteArray bytes(data, qsizetype(length));
    hb_blob_destroy(blob);
    hb_face_destroy(subset);
    if (bytes.isEmpty())
        throw EPdfError("Subset --the font cannot be subset.");
    return bytes;
}

void PreferSimplifiedChinese(std::vector<std::shared_ptr<const TPdfEmbedFace>> &faces)
{
    PreferSimplifiedChinese(faces, [](const auto &f) {
        return TFaceGroupKey{f->File(), f->RegionlessFamily(), f->SimplifiedChinese()};
    });
}

// ---- the face the documents use ------------------------------------------------

namespace {

std::mutex g_faceLock;
using TFaces = std::vector<std::shared_ptr<const TPdfEmbedFace>>;
std::optional<TFaces> g_faces;   // empty: not looked for yet
// The screen's families, for the face they were found for; every label
// drawn asks for them.
std::shared_ptr<const TPdfEmbedFace> g_screenFace;
QStringList g_screenFamilies;
std::optional<TFaces> g_chosenLenders;   // tests: the faces that lend, in order
std::map<char32_t, TFaces> g_lenders;
std::map<std::pair<QString, int>, std::shared_ptr<const TPdfEmbedFace>> g_opened;

// Each font file is read once however many characters it serves.
std::shared_ptr<const TPdfEmbedFace> OpenOnce(const QString &file, int index)
{
    const auto key = std::make_pair(file, index);
    auto it = g_opened.find(key);
    if (it == g_opened.end())
        it = g_opened.emplace(key, TPdfEmbedFace::Open(file, index)).first;
    return it->second;
}

int RankOf(const TPdfEmbedFace &face) { return face.KeepsEngineWidths() ? 0 : face.SharesLatinWidth() ? 1 : 2; }

// Faces sorted into kinds by rank, each kind's simplified-Chinese faces
// before the other regions' of their collection or family.
TFaces Ranked(TFaces faces, int (*rank)(const TPdfEmbedFace &))
{
    std::stable_sort(faces.begin(), faces.end(), [&](const auto &a, const auto &b) { return rank(*a) < rank(*b); });
    TFaces ranked;
    for (auto from = faces.begin(); from != faces.end();) {
        const auto to = std::find_if(from, faces.end(), [&](const auto &f) { return rank(*f) != rank(**from); });
        TFaces kind(from, to);
        PreferSimplifiedChinese(kind);
        ranked.insert(ranked.end(), kind.begin(), kind.end());
        from = to;
    }
    return ranked;
}

TFaces Ranked(TFaces faces) { return Ranked(std::move(faces), RankOf); }


// Whether a face fontconfig lists is of the collection or family of one of
// the faces: the same file, or one of its families the same without region.
bool RelatedToAny(const TFontconfigFace &listed, std::span<const std::shared_ptr<const TPdfEmbedFace>> faces)
{
    std::vector<QString> families;
    for (const QString &family : listed.Families)
        families.push_back(RegionlessFamily(family));
    return std::any_of(faces.begin(), faces.end(), [&](const auto &face) {
        return face->File() == listed.File || std::any_of(families.begin(), families.end(), [&](const QString &f) {
                   return f.compare(face->RegionlessFamily(), Qt::CaseInsensitive) == 0;
               });
    });
}

// The installed faces that have all the characters, as fontconfig ranks them
// for a Chinese typewriter face (so that a machine's preferences, such as
// the simplified-Chinese face of a collection and the regular weight, come
// first); each face once, opened. Past the first most, only the faces of
// their collections and families follow, which may be made for Simplified
// Chinese where the first are not.
TFaces SortedFaces(const std::u32string &characters, size_t most)
{
    TFontconfigRequest request;
    request.Family = QStringLiteral("monospace");
    request.Language = QStringLiteral("zh-cn");
    request.CharactersInRequest = true;
    TFaces found;
    for (const TFontconfigFace &listed : SortedFontconfigFaces(request, characters)) {
        if (found.size() >= most && !RelatedToAny(listed, std::span(found).first(most)))
            continue;
        if (auto face = OpenOnce(listed.File, listed.Index);
            face && std::all_of(characters.begin(), characters.end(), [&](char32_t c) { return face->GlyphOf(c) != 0; }))
            found.push_back(face);
    }
    return found;
}

TFaces FindInstalledFaces() { return Ranked(SortedFaces(kChineseTextCharacters, SIZE_MAX)); }

constexpr size_t kLenders = 3;   // faces tried for one character

// Faces whose letters share one width lend first, so that lent letters and
// digits stand as evenly in their cells as the face's own.
TFaces FindLendingFaces(char32_t c)
{
    TFaces found;
    if (g_chosenLenders) {
        for (const auto &face : *g_chosenLenders)
            if (found.size() < kLenders && face->GlyphOf(c))
                found.push_back(face);
        return found;
    }
    constexpr size_t kLooked = 8;
    found = Ranked(SortedFaces(std::u32string(1, c), kLooked),
                   [](const TPdfEmbedFace &face) { return RankOf(face) < 2 ? 0 : 1; });
    found.resize(std::min(found.size(), kLenders));
    return found;
}

} // namespace

std::vector<std::shared_ptr<const TPdfEmbedFace>> PdfEmbedFaces()
{
    std::lock_guard<std::mutex> guard(g_faceLock);
    if (!g_faces)
        g_faces = FindInstalledFaces();
    return *g_faces;
}

std::shared_ptr<const TPdfEmbedFace> PdfEmbedFace()
{
    const TFaces faces = PdfEmbedFaces();
    return faces.empty() ? nullptr : faces.front();
}

std::vector<std::shared_ptr<const TPdfEmbedFace>> PdfLendingFaces(char32_t c)
{
    std::lock_guard<std::mutex> guard(g_faceLock);
    auto it = g_lenders.find(c);
    if (it == g_lenders.end())
        it = g_lenders.emplace(c, FindLendingFaces(c)).first;
    return it->second;
}

QStringList PdfScreenFamilies()
{
    const TFaces faces = PdfEmbedFaces();
    if (faces.empty())
        return {};
    {
        std::lock_guard<std::mutex> guard(g_faceLock);
        if (g_screenFace == faces.front())
            return g_screenFamilies;
    }
    QStringList families{faces.front()->Family()};
    if (!faces.front()->GlyphOf(U'A') || !faces.front()->GlyphOf(U'0'))
        for (const auto &lender : PdfLendingFaces(U'A'))
            if (!families.contains(lender->Family())) {
                families << lender->Family();
                break;
            }
    std::lock_guard<std::mutex> guard(g_faceLock);
    g_screenFace = faces.front();
    g_screenFamilies = families;
    return families;
}

void SetPdfEmbedFaceFile(const QString &file, int index)
{
    auto face = TPdfEmbedFace::Open(file, index);
    std::lock_guard<std::mutex> guard(g_faceLock);
    g_faces = face ? TFaces{face} : TFaces{};
    g_screenFace.reset();
}

void SetPdfEmbedFaceFiles(const std::vector<std::pair<QString, int>> &files)
{
    TFaces faces;
    for (const auto &[file, index] : files)
        if (auto face = TPdfEmbedFace::Open(file, index))
            faces.push_back(face);
    std::lock_guard<std::mutex> guard(g_faceLock);
    g_faces = Ranked(faces);
    g_chosenLenders = faces;
    g_lenders.clear();
    g_screenFace.reset();
}

void ResetPdfEmbedFace()
{
    std::lock_guard<std::mutex> guard(g_faceLock);
    g_faces.reset();
    g_screenFace.reset();
    if (g_chosenLenders) {
        g_chosenLenders.reset();
        g_lenders.clear();
    }
}

} // namespace qv
