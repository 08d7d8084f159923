#include "report/qv_pdfembedface.h"

#include "report/qv_pdftypes.h"

#include <fontconfig/fontconfig.h>
#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <QFile>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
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

// Half-width Latin 500, ideographs (and the report's full-width
// punctuation) 1000 thousandths of an em: the widths the engine measures.
bool HasEngineWidths(hb_font_t *font, unsigned upem)
{
    auto widthOf = [&](char32_t c) -> int {
        hb_codepoint_t glyph = 0;
        if (!hb_font_get_nominal_glyph(font, c, &glyph))
            return -1;
        return int(hb_font_get_glyph_h_advance(font, glyph));
    };
    for (char32_t c = 0x20; c < 0x7F; ++c)
        if (widthOf(c) * 2 != int(upem))
            return false;
    for (char32_t c : U"温度报表工艺通道第页共，。：（）")
        if (c != 0 && widthOf(c) != int(upem))
            return false;
    return true;
}

QString PostScriptNameOf(hb_face_t *face)
{
    unsigned length = 0;
    length = hb_ot_name_get_utf8(face, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &length, nullptr);
    std::string name(length + 1, '\0');
    unsigned size = length + 1;
    hb_ot_name_get_utf8(face, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &size, name.data());
    name.resize(size);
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
    // CID fonts of TrueType outlines only.
    if (!HasTable(f->FFace, HB_TAG('g', 'l', 'y', 'f')))
        return {};
    f->FKeepsEngineWidths = HasEngineWidths(f->FFont, upem);
    f->FPostScriptName = PostScriptNameOf(f->FFace);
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
    hb_font_destroy(FFont);
    hb_face_destroy(FFace);
    hb_blob_destroy(FBlob);
}

unsigned TPdfEmbedFace::UnitsPerEm() const { return hb_face_get_upem(FFace); }

uint32_t TPdfEmbedFace::GlyphOf(char32_t c) const
{
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(FFont, c, &glyph) ? glyph : 0;
}

QByteArray TPdfEmbedFace::Subset(const std::vector<uint32_t> &glyphs, const std::vector<char32_t> &characters,
                                 std::vector<uint16_t> &newGlyphs) const
{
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

// ---- the face the documents use ------------------------------------------------

namespace {

std::mutex g_faceLock;
std::optional<std::shared_ptr<const TPdfEmbedFace>> g_face;   // empty: not looked for yet
std::map<char32_t, std::shared_ptr<const TPdfEmbedFace>> g_fallbacks;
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

QString FileOf(FcPattern *font, int &index)
{
    FcChar8 *file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch ||
        FcPatternGetInteger(font, FC_INDEX, 0, &index) != FcResultMatch)
        return {};
    return QFile::decodeName(reinterpret_cast<const char *>(file));
}

std::shared_ptr<const TPdfEmbedFace> FindInstalledFace()
{
    FcPattern *pattern = FcPatternCreate();
    FcLangSet *lang = FcLangSetCreate();
    FcLangSetAdd(lang, reinterpret_cast<const FcChar8 *>("zh-cn"));
    FcPatternAddLangSet(pattern, FC_LANG, lang);
    FcLangSetDestroy(lang);
    FcObjectSet *objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
    FcFontSet *set = FcFontList(nullptr, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    std::vector<std::pair<QString, int>> faces;
    for (int i = 0; set && i < set->nfont; ++i) {
        int index = 0;
        const QString file = FileOf(set->fonts[i], index);
        if (!file.isEmpty())
            faces.emplace_back(file, index);
    }
    if (set)
        FcFontSetDestroy(set);
    std::sort(faces.begin(), faces.end());
    std::shared_ptr<const TPdfEmbedFace> other;
    for (const auto &[file, index] : faces)
        if (auto face = OpenOnce(file, index)) {
            if (face->KeepsEngineWidths())
                return face;
            if (!other)
                other = face;
        }
    return other;
}

std::shared_ptr<const TPdfEmbedFace> FindFallbackFace(char32_t c)
{
    FcPattern *pattern = FcPatternCreate();
    FcCharSet *wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, FcChar32(c));
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcCharSetDestroy(wanted);
    FcLangSet *lang = FcLangSetCreate();
    FcLangSetAdd(lang, reinterpret_cast<const FcChar8 *>("zh-cn"));
    FcPatternAddLangSet(pattern, FC_LANG, lang);
    FcLangSetDestroy(lang);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet *set = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    std::shared_ptr<const TPdfEmbedFace> found;
    for (int i = 0; set && i < set->nfont && !found; ++i) {
        FcCharSet *has = nullptr;
        if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch || !FcCharSetHasChar(has, c))
            continue;
        int index = 0;
        const QString file = FileOf(set->fonts[i], index);
        if (auto face = file.isEmpty() ? nullptr : OpenOnce(file, index); face && face->GlyphOf(c))
            found = face;
    }
    if (set)
        FcFontSetDestroy(set);
    return found;
}

} // namespace

std::shared_ptr<const TPdfEmbedFace> PdfEmbedFace()
{
    std::lock_guard<std::mutex> guard(g_faceLock);
    if (!g_face)
        g_face = FindInstalledFace();
    return *g_face;
}

std::shared_ptr<const TPdfEmbedFace> PdfFallbackFace(char32_t c)
{
    std::lock_guard<std::mutex> guard(g_faceLock);
    auto it = g_fallbacks.find(c);
    if (it == g_fallbacks.end())
        it = g_fallbacks.emplace(c, FindFallbackFace(c)).first;
    return it->second;
}

void SetPdfEmbedFaceFile(const QString &file, int index)
{
    auto face = TPdfEmbedFace::Open(file, index);
    std::lock_guard<std::mutex> guard(g_faceLock);
    g_face = face;
}

void ResetPdfEmbedFace()
{
    std::lock_guard<std::mutex> guard(g_faceLock);
    g_face.reset();
}

} // namespace qv
