#include "platform/qv_screenfonts.h"

#include "platform/qv_chinesefaces.h"

#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace qv {
namespace {

struct TScreenFaces {
    std::recursive_mutex Lock;
    bool Active = false;
    QSet<QString> Noted;   // case-folded, as Qt compares families
    QStringList Pending;
    QHash<QString, QStringList> Substitutes;   // by case-folded family
    std::map<std::pair<QString, int>, TFaceNames> Names;
};

TScreenFaces &State()
{
    static TScreenFaces state;
    return state;
}

const TFaceNames &NamesOf(TScreenFaces &s, const TFontconfigFace &face)
{
    const auto key = std::make_pair(face.File, face.Index);
    auto it = s.Names.find(key);
    if (it == s.Names.end())
        it = s.Names.emplace(key, NamesOfFace(face.File, face.Index, face.Families.value(0))).first;
    return it->second;
}

// Qt names a family of several foundries "Nimbus Sans [urw]".
QString WithoutFoundry(const QString &family)
{
    const qsizetype bracket = family.indexOf(QLatin1String(" ["));
    return bracket > 0 && family.endsWith(QLatin1Char(']')) ? family.left(bracket) : family;
}

bool Names(const TFontconfigFace &face, const QString &family)
{
    return std::any_of(face.Families.begin(), face.Families.end(),
                       [&](const QString &f) { return f.compare(family, Qt::CaseInsensitive) == 0; });
}

// The faces with Chinese characters that Qt falls back on for text in the
// primary family, in its order: fontconfig's for that family in the
// machine's language, a typewriter face's where the family is one; a face
// of each family, as Qt falls back on families.
std::vector<TFontconfigFace> ChineseFallbacks(const QString &primary, bool fixedPitch)
{
    TFontconfigRequest request;
    request.Family = primary;
    request.WeakFamily = fixedPitch ? QStringLiteral("monospace") : QString();
    request.Roman = true;
    std::vector<TFontconfigFace> faces;
    QSet<QString> families;
    for (TFontconfigFace &face : SortedFontconfigFaces(request, kChineseTextCharacters))
        if (!face.Families.isEmpty() && !families.contains(face.Families.front().toCaseFolded())) {
            families.insert(face.Families.front().toCaseFolded());
            faces.push_back(std::move(face));
        }
    return faces;
}

void SeeTo(TScreenFaces &s, const QString &family)
{
    const QFontInfo info{QFont(family)};
    const QString primary = WithoutFoundry(info.family());
    std::vector<TFontconfigFace> faces = ChineseFallbacks(primary, info.fixedPitch());
    if (faces.empty() || NamesOf(s, faces.front()).SimplifiedChinese)
        return;
    // As the report ranks them: a collection's or family's simplified-Chinese
    // face in the first place its faces hold.
    std::vector<TFontconfigFace> preferred = faces;
    PreferSimplifiedChinese(preferred, [&](const TFontconfigFace &f) {
        const TFaceNames &names = NamesOf(s, f);
        return TFaceGroupKey{f.File, names.RegionlessFamily, names.SimplifiedChinese};
    });
    const auto chinese = std::find_if(preferred.begin(), preferred.end(),
                                      [&](const TFontconfigFace &f) { return NamesOf(s, f).SimplifiedChinese; });
    if (chinese == preferred.end())
        return;
    // A primary face with Chinese characters draws them itself: it gives way
    // to its sibling, whose Latin letters are its own; another family's would
    // change them, so such a family stays as it is.
    const bool primaryIsChinese = Names(faces.front(), primary);
    if (primaryIsChinese && chinese != preferred.begin())
        return;
    // Qt's own name of the primary family keeps the foundry it chose.
    QStringList substitutes{primaryIsChinese ? chinese->Families.front() : info.family()};
    if (!substitutes.contains(chinese->Families.front()))
        substitutes << chinese->Families.front();
    // First of any the machine has, which the primary face came from.
    const QStringList earlier = QFont::substitutes(family);
    QFont::removeSubstitutions(family);
    QFont::insertSubstitutions(family, substitutes + earlier);
    s.Substitutes.insert(family.toCaseFolded(), substitutes);
}

} // namespace

void NoteScreenFamilies(const QStringList &families)
{
    TScreenFaces &s = State();
    std::lock_guard<std::recursive_mutex> guard(s.Lock);
    for (const QString &family : families) {
        const QString folded = family.toCaseFolded();
        if (family.isEmpty() || s.Noted.contains(folded))
            continue;
        s.Noted.insert(folded);
        if (s.Active)
            SeeTo(s, family);
        else
            s.Pending << family;
    }
}

void PreferSimplifiedChineseOnScreen()
{
    if (!qGuiApp)
        return;   // no fonts to draw with
    TScreenFaces &s = State();
    std::lock_guard<std::recursive_mutex> guard(s.Lock);
    if (s.Active)
        return;
    s.Active = true;
    NoteScreenFamilies(QGuiApplication::font().families().mid(0, 1));   // seen to at once
    for (const QString &family : std::exchange(s.Pending, {}))
        SeeTo(s, family);
}

bool ScreenFacesLookedFor()
{
    TScreenFaces &s = State();
    std::lock_guard<std::recursive_mutex> guard(s.Lock);
    return s.Active;
}

void ForgetScreenFaces()
{
    TScreenFaces &s = State();
    std::lock_guard<std::recursive_mutex> guard(s.Lock);
    for (auto it = s.Substitutes.cbegin(); it != s.Substitutes.cend(); ++it) {
        QStringList kept = QFont::substitutes(it.key());
        for (const QString &substitute : it.value())
            kept.removeOne(substitute.toLower());
        QFont::removeSubstitutions(it.key());
        QFont::insertSubstitutions(it.key(), kept);
    }
    s.Active = false;
    s.Noted.clear();
    s.Pending.clear();
    s.Substitutes.clear();
}

QStringList ScreenSubstitutesOf(const QString &family)
{
    TScreenFaces &s = State();
    std::lock_guard<std::recursive_mutex> guard(s.Lock);
    return s.Substitutes.value(family.toCaseFolded());
}

} // namespace qv
