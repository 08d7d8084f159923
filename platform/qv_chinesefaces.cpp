/*
 * Decides, from a face's name table, whether the face is made for Simplified Chinese and which
 * family it shares with its siblings for other regions. It also reorders candidate faces so that,
 * within each group of related faces, those made for Simplified Chinese take the group's earliest
 * places. Region words in an English family name decide first; only a name without one falls back
 * to the table's Chinese-language family records. The fontconfig half builds a pattern from a
 * request and has fontconfig sort every installed face for it, then keeps those that cover all the
 * wanted characters, each file and index once.
 */
#include "platform/qv_chinesefaces.h"

#include <fontconfig/fontconfig.h>
#include <hb-ot.h>
#include <hb.h>

#include <QFile>

#include <iterator>
#include <set>
#include <utility>

namespace qv {

// ---- regions -----------------------------------------------------------------

namespace {

// Words after the family's first; the region words among them.
const char *const kSimplifiedChineseWords[] = {"SC", "CN", "GB"};
const char *const kOtherRegionWords[] = {"TC", "HK", "HC", "TW", "MO", "Big5", "JP", "J", "KR", "K", "CL"};

template <size_t N> bool OneOf(const QString &word, const char *const (&words)[N])
{
    return std::any_of(std::begin(words), std::end(words), [&](const char *w) { return word == QLatin1String(w); });
}

QStringList WordsOf(const QString &family) { return family.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// The family in English: the typographic one, which weights share, where
// the face has one.
QString EnglishFamilyOf(hb_face_t *face)
{
    // Empty when the face has no typographic family record, and then the basic family record is
    // read; when both are empty the result is empty, and NamesOfFace puts the family it was given
    // in its place.
    std::string name = FaceName(face, HB_OT_NAME_ID_TYPOGRAPHIC_FAMILY);
    if (name.empty())
        name = FaceName(face, HB_OT_NAME_ID_FONT_FAMILY);
    return QString::fromStdString(name).simplified();
}

// Whether the face names its family in Chinese as written in the PRC or
// Singapore, as faces made for Simplified Chinese do.
bool NamesFamilyInSimplifiedChinese(hb_face_t *face)
{
    // Static, so the tags are made once; hb_language_t values are interned, so the find below can
    // compare them as pointers.
    static const hb_language_t simplified[] = {hb_language_from_string("zh-cn", -1),
                                               hb_language_from_string("zh-sg", -1),
                                               hb_language_from_string("zh-hans", -1)};
    unsigned count = 0;
    const hb_ot_name_entry_t *entries = hb_ot_name_list_names(face, &count);
    for (unsigned i = 0; i < count; ++i)
        if ((entries[i].name_id == HB_OT_NAME_ID_FONT_FAMILY ||
             entries[i].name_id == HB_OT_NAME_ID_TYPOGRAPHIC_FAMILY) &&
            std::find(std::begin(simplified), std::end(simplified), entries[i].language) != std::end(simplified))
            return true;
    return false;
}

} // namespace

TFamilyRegion RegionOfFamily(const QString &family)
{
    const QStringList words = WordsOf(family);
    // The scan starts at the second word, so a family whose first word happens to be a region word
    // is not read as one, and the first region word found wins: "Foo Sans CJK SC" gives
    // SimplifiedChinese, "Foo Sans CJK JP" Other, and "Foo Zen Hei" Unnamed.
    for (qsizetype i = 1; i < words.size(); ++i) {
        if (OneOf(words[i], kSimplifiedChineseWords))
            return TFamilyRegion::SimplifiedChinese;
        if (OneOf(words[i], kOtherRegionWords))
            return TFamilyRegion::Other;
    }
    return TFamilyRegion::Unnamed;
}

QString RegionlessFamily(const QString &family)
{
    QStringList words = WordsOf(family);
    // The walk runs backwards so that removeAt leaves the indices still to visit unchanged; "Foo
    // Sans CJK SC" and "Foo Sans CJK JP" both become "Foo Sans CJK".
    for (qsizetype i = words.size() - 1; i >= 1; --i)
        if (OneOf(words[i], kSimplifiedChineseWords) || OneOf(words[i], kOtherRegionWords))
            words.removeAt(i);
    return words.join(QLatin1Char(' '));
}

std::string FaceName(hb_face_t *face, unsigned nameId)
{
    unsigned length = 0;
    // The first call only measures: with no buffer, harfbuzz returns the name's length in bytes
    // without the terminating zero, or 0 when the face has no record of this id. The second call
    // gets room for the terminator and sets size to the bytes it wrote, so the resize drops the
    // trailing zero.
    length = hb_ot_name_get_utf8(face, nameId, HB_LANGUAGE_INVALID, &length, nullptr);
    std::string name(length + 1, '\0');
    unsigned size = length + 1;
    hb_ot_name_get_utf8(face, nameId, HB_LANGUAGE_INVALID, &size, name.data());
    name.resize(size);
    return name;
}

TFaceNames NamesOfFace(hb_face_t *face, const QString &family)
{
    const QString english = EnglishFamilyOf(face);
    const TFamilyRegion region = RegionOfFamily(english);
    TFaceNames names;
    // A region word decides outright, even against Chinese-language records: "Foo Mono SC" is true
    // and "Foo Mono TC" is false. Only a name with no region word falls back to the name table.
    names.SimplifiedChinese = region == TFamilyRegion::Unnamed ? NamesFamilyInSimplifiedChinese(face)
                                                               : region == TFamilyRegion::SimplifiedChinese;
    names.RegionlessFamily = RegionlessFamily(english.isEmpty() ? family : english);
    return names;
}

TFaceNames NamesOfFace(const QString &file, int index, const QString &family)
{
    hb_blob_t *blob = hb_blob_create_from_file_or_fail(QFile::encodeName(file).constData());
    // A file that cannot be read gives a null blob, and an index past the collection's faces gives
    // no face; both return false with the given family stripped of region words.
    if (!blob || index < 0 || unsigned(index) >= hb_face_count(blob)) {
        hb_blob_destroy(blob);
        return {false, RegionlessFamily(family)};
    }
    hb_face_t *face = hb_face_create(blob, unsigned(index));
    TFaceNames names = NamesOfFace(face, family);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return names;
}

std::vector<size_t> SimplifiedChineseFirstOrder(const std::vector<TFaceGroupKey> &faces)
{
    const size_t n = faces.size();
    auto related = [&](size_t i, size_t j) {
        return faces[i].File == faces[j].File ||
               faces[i].RegionlessFamily.compare(faces[j].RegionlessFamily, Qt::CaseInsensitive) == 0;
    };
    // Collections and families that share a face form one group.
    std::vector<size_t> group(n);
    // Groups are merged by relabelling. When face i meets an earlier related face j, every face up
    // to i that carries j's label takes i's label, and group[i] stays i during its own pass. So
    // for A and B sharing a family, and B and C sharing a file, all three end up with C's label.
    for (size_t i = 0; i < n; ++i) {
        group[i] = i;
        for (size_t j = 0; j < i; ++j)
            if (related(i, j)) {
                const size_t joined = group[j];
                for (size_t k = 0; k <= i; ++k)
                    if (group[k] == joined)
                        group[k] = group[i];
            }
    }
    std::vector<size_t> order(n);
    std::vector<bool> done(n, false);
    // Each group is handled once, at its first face. places lists the indices its faces hold, in
    // order, and the stable partition moves the Simplified Chinese faces to the front without
    // changing their relative order. Those faces are then written back into the same places, so
    // other groups keep theirs.
    for (size_t i = 0; i < n; ++i) {
        if (done[i])
            continue;
        std::vector<size_t> places;
        for (size_t k = i; k < n; ++k)
            if (group[k] == group[i]) {
                places.push_back(k);
                done[k] = true;
            }
        std::vector<size_t> members = places;
        std::stable_partition(members.begin(), members.end(), [&](size_t k) { return faces[k].SimplifiedChinese; });
        // For example, take face 0 (file A, not SC), face 1 (file B, unrelated, SC) and face 2
        // (file A, SC). The group {0,2} has places [0,2] and members [2,0], so order becomes
        // [2,1,0].
        for (size_t k = 0; k < places.size(); ++k)
            order[places[k]] = members[k];
    }
    return order;
}

// ---- fontconfig ----------------------------------------------------------------

namespace {

QString FileOf(FcPattern *font, int &index)
{
    FcChar8 *file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch ||
        FcPatternGetInteger(font, FC_INDEX, 0, &index) != FcResultMatch)
        return {};
    return QFile::decodeName(reinterpret_cast<const char *>(file));
}

QStringList FamiliesOf(FcPattern *font)
{
    QStringList families;
    FcChar8 *family = nullptr;
    for (int k = 0; FcPatternGetString(font, FC_FAMILY, k, &family) == FcResultMatch; ++k)
        families << QString::fromUtf8(reinterpret_cast<const char *>(family));
    return families;
}

// The pointer is valid only while bytes lives; the fontconfig adders it feeds copy the string.
const FcChar8 *Utf8(const QByteArray &bytes) { return reinterpret_cast<const FcChar8 *>(bytes.constData()); }

} // namespace

std::vector<TFontconfigFace> SortedFontconfigFaces(const TFontconfigRequest &request,
                                                   const std::u32string &characters)
{
    FcCharSet *wanted = FcCharSetCreate();
    for (char32_t c : characters)
        FcCharSetAddChar(wanted, FcChar32(c));
    FcPattern *pattern = FcPatternCreate();
    // This only adds the characters to the ranking; the filter below applies whether it is set or
    // not.
    if (request.CharactersInRequest)
        FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    if (!request.Family.isEmpty())
        FcPatternAddString(pattern, FC_FAMILY, Utf8(request.Family.toUtf8()));
    if (request.Roman)
        FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    if (!request.Language.isEmpty()) {
        FcLangSet *lang = FcLangSetCreate();
        FcLangSetAdd(lang, Utf8(request.Language.toUtf8()));
        FcPatternAddLangSet(pattern, FC_LANG, lang);
        FcLangSetDestroy(lang);
    } else {
        // The machine's own language, as fontconfig's defaults give it.
        FcPattern *defaults = FcPatternCreate();
        FcDefaultSubstitute(defaults);
        FcChar8 *lang = nullptr;
        if (FcPatternGetString(defaults, FC_LANG, 0, &lang) == FcResultMatch)
            FcPatternAddString(pattern, FC_LANG, lang);
        FcPatternDestroy(defaults);
    }
    if (!request.WeakFamily.isEmpty()) {
        const QByteArray weak = request.WeakFamily.toUtf8();
        FcValue value;
        value.type = FcTypeString;
        value.u.s = Utf8(weak);
        FcPatternAddWeak(pattern, FC_FAMILY, value, FcTrue);
    }
    // Configuration rules and then defaults must be applied to the pattern before FcFontSort. With
    // trim set to FcFalse, every installed face is returned, not just those that add coverage.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet *set = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    std::vector<TFontconfigFace> found;
    std::set<std::pair<QString, int>> seen;
    // set is null when sorting fails, and then the result is empty. A face is kept only if it has
    // every wanted character, so an empty string keeps every face that lists a character set. A
    // repeat of a file and index is dropped, which keeps the first and highest-ranked one.
    for (int i = 0; set && i < set->nfont; ++i) {
        FcCharSet *has = nullptr;
        if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch || !FcCharSetIsSubset(wanted, has))
            continue;
        TFontconfigFace face;
        face.File = FileOf(set->fonts[i], face.Index);
        if (face.File.isEmpty() || !seen.emplace(face.File, face.Index).second)
            continue;
        face.Families = FamiliesOf(set->fonts[i]);
        found.push_back(std::move(face));
    }
    if (set)
        FcFontSetDestroy(set);
    FcCharSetDestroy(wanted);
    return found;
}

QString FontconfigFamilyOf(const QString &file, int index)
{
    // Lists the installed faces that match this file and index, asking for the family property
    // alone, and takes the first family of the first listed face.
    FcPattern *pattern = FcPatternCreate();
    const QByteArray path = QFile::encodeName(file);
    FcPatternAddString(pattern, FC_FILE, Utf8(path));
    FcPatternAddInteger(pattern, FC_INDEX, index);
    FcObjectSet *objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet *set = FcFontList(nullptr, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    FcChar8 *family = nullptr;
    QString found;
    if (set && set->nfont > 0 && FcPatternGetString(set->fonts[0], FC_FAMILY, 0, &family) == FcResultMatch)
        found = QString::fromUtf8(reinterpret_cast<const char *>(family));
    if (set)
        FcFontSetDestroy(set);
    return found;
}

} // namespace qv
