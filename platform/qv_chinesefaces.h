#pragma once
// The installed Chinese faces as the report and the windows both see them:
// the region a face is made for, the collections and families faces form,
// and fontconfig's ranking of the faces that have some characters. Many
// desktops' Chinese faces come in collections or families with a face for
// each region (Japan, Korea, Taiwan, Hong Kong, the PRC) that all cover
// Chinese; many characters ("直", "骨", "度") are written differently in
// each, and Chinese readers take the other regions' forms for wrong.
#include <QString>
#include <QStringList>

#include <algorithm>
#include <string>
#include <vector>

struct hb_face_t;

namespace qv {

// Characters of every Chinese report and window: a face that has them
// serves for Chinese text, whatever languages fontconfig tags it with.
inline constexpr char32_t kChineseTextCharacters[] = U"温度报表工艺通道第页共";

// What an English family name says of the region its face is made for, by
// the words after its first: SC, CN or GB for Simplified Chinese; TC, HK,
// HC, TW, MO, Big5, JP, J, KR, K or CL for another; none of them, nothing.
enum class TFamilyRegion { Unnamed, SimplifiedChinese, Other };
TFamilyRegion RegionOfFamily(const QString &family);
// The family without those words, which the faces of a family made for
// several regions share ("Noto Sans Mono CJK").
QString RegionlessFamily(const QString &family);

// What a face's own names say of it.
struct TFaceNames {
    // Made for Simplified Chinese: a region in its English family name says
    // so ("AR PL UMing CN", "Sarasa Mono SC"), or without one, the face names
    // its family in Chinese as written in the PRC or Singapore.
    bool SimplifiedChinese = false;
    // Its English family (the typographic one, which weights share, where
    // it has one) without region words.
    QString RegionlessFamily;
};
// A name of the face's name table (its first record of the id), in UTF-8.
std::string FaceName(hb_face_t *face, unsigned nameId);
// Read from the face's name table; family stands in for a face that names
// no family of its own.
TFaceNames NamesOfFace(hb_face_t *face, const QString &family);
// The same of a face of a font file; a file that cannot be read says
// nothing more than family.
TFaceNames NamesOfFace(const QString &file, int index, const QString &family);

// A face as the preference below groups it: the faces of one file form a
// collection, the faces whose regionless families agree (ignoring case) a
// family; collections and families that share a face form one group.
struct TFaceGroupKey {
    QString File;
    QString RegionlessFamily;
    bool SimplifiedChinese = false;
};
// Of faces in the order they would serve, the order in which they serve
// with each group's faces keeping the places they hold among the others,
// those made for Simplified Chinese taking the first of them: order[k] is
// the index of the face that serves k-th.
std::vector<size_t> SimplifiedChineseFirstOrder(const std::vector<TFaceGroupKey> &faces);

template <typename T, typename KeyOf>
void PreferSimplifiedChinese(std::vector<T> &faces, KeyOf keyOf)
{
    std::vector<TFaceGroupKey> keys;
    keys.reserve(faces.size());
    for (const T &face : faces)
        keys.push_back(keyOf(face));
    const std::vector<size_t> order = SimplifiedChineseFirstOrder(keys);
    std::vector<T> ordered;
    ordered.reserve(faces.size());
    for (size_t i : order)
        ordered.push_back(faces[i]);
    faces = std::move(ordered);
}

// A face fontconfig lists: its file, its index in it and its families, the
// first being the one Qt knows it by.
struct TFontconfigFace {
    QString File;
    int Index = 0;
    QStringList Families;
};
// What fontconfig is asked for.
struct TFontconfigRequest {
    QString Family;                 // named first ("monospace", "DejaVu Sans")
    QString WeakFamily;             // named after the machine's rules' families
    QString Language;               // empty: the machine's own, as Qt asks for it
    bool Roman = false;             // an upright face, as Qt asks for it
    bool CharactersInRequest = false;   // ranked too by how many of the characters a face has
};
// The installed faces that have all the characters, as fontconfig ranks
// them for the request (so that a machine's preferences come first); each
// face once.
std::vector<TFontconfigFace> SortedFontconfigFaces(const TFontconfigRequest &request,
                                                   const std::u32string &characters);
// The family by which fontconfig, and so Qt, knows a face; empty when
// fontconfig does not list it.
QString FontconfigFamilyOf(const QString &file, int index);

} // namespace qv
