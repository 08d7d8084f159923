// Of a collection or family with faces for several regions, the report font
// takes the one made for Simplified Chinese: faces say so by a region in
// their English family name or, without one, by naming their family in
// Chinese (PRC). Uses the faces scripts/testfonts.sh unpacks.
#include "fixture_doc.h"

#include "report/qv_pdfembedface.h"

#include <gtest/gtest.h>

#include <QFileInfo>

using namespace qv;

namespace {

TEST(PdfFaceRegions, FamilyNamesSayTheirRegionAfterTheFirstWord)
{
    struct TCase {
        const char *family;
        TFamilyRegion region;
        const char *regionless;
    };
    const TCase cases[] = {
        {"AR PL UMing CN", TFamilyRegion::SimplifiedChinese, "AR PL UMing"},
        {"AR PL UMing HK", TFamilyRegion::Other, "AR PL UMing"},
        {"AR PL UMing TW MBE", TFamilyRegion::Other, "AR PL UMing MBE"},
        {"Noto Sans Mono CJK JP", TFamilyRegion::Other, "Noto Sans Mono CJK"},
        {"Noto Serif CJK SC", TFamilyRegion::SimplifiedChinese, "Noto Serif CJK"},
        {"Source Han Sans K", TFamilyRegion::Other, "Source Han Sans"},
        {"Sarasa Mono SC", TFamilyRegion::SimplifiedChinese, "Sarasa Mono"},
        {"Sarasa Mono HC", TFamilyRegion::Other, "Sarasa Mono"},
        {"AR PL KaitiM GB", TFamilyRegion::SimplifiedChinese, "AR PL KaitiM"},
        {"AR PL KaitiM Big5", TFamilyRegion::Other, "AR PL KaitiM"},
        {"  Noto  Sans CJK   TC ", TFamilyRegion::Other, "Noto Sans CJK"},
        {"WenQuanYi Zen Hei Mono", TFamilyRegion::Unnamed, "WenQuanYi Zen Hei Mono"},
        {"Droid Sans Fallback", TFamilyRegion::Unnamed, "Droid Sans Fallback"},
        {"SC Mono", TFamilyRegion::Unnamed, "SC Mono"},   // a first word is the family's own
        {"Noto Sans CJK sc", TFamilyRegion::Unnamed, "Noto Sans CJK sc"},
        {"", TFamilyRegion::Unnamed, ""},
    };
    for (const TCase &c : cases) {
        EXPECT_EQ(RegionOfFamily(QString::fromUtf8(c.family)), c.region) << c.family;
        EXPECT_EQ(RegionlessFamily(QString::fromUtf8(c.family)).toStdString(), c.regionless) << c.family;
    }
}

class PdfFaceRegionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo::exists(Fonts("opentype/noto/NotoSansCJK-Regular.ttc")))
            << "no unpacked faces: run scripts/testfonts.sh";
    }
    static QString Fonts(const char *file)
    {
        return qEnvironmentVariable("HV_TEST_FONTS_DIR") + QStringLiteral("/root/usr/share/fonts/") +
               QString::fromUtf8(file);
    }
    static QString Made(const char *file)
    {
        return qEnvironmentVariable("HV_TEST_FONTS_DIR") + QStringLiteral("/made/") + QString::fromUtf8(file);
    }
    test::TInstalledFacesAtEnd reset;
};

const char *const kNotoSans = "opentype/noto/NotoSansCJK-Regular.ttc";
const char *const kNotoSerif = "opentype/noto/NotoSerifCJK-Regular.ttc";
const char *const kUMing = "truetype/arphic/uming.ttc";
const char *const kDroid = "truetype/droid/DroidSansFallbackFull.ttf";
const QString kZenHei = QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc");

// Noto's and AR PL UMing's faces by their region words, WenQuanYi's by its
// family named in Chinese (PRC) beside the traditional Chinese names.
TEST_F(PdfFaceRegionsTest, FacesSayWhetherTheyAreMadeForSimplifiedChinese)
{
    struct TCase {
        QString file;
        int index;
        bool simplified;
        const char *regionless;
    };
    const TCase cases[] = {
        {Fonts(kNotoSans), 5, false, "Noto Sans Mono CJK"},   // JP
        {Fonts(kNotoSans), 6, false, "Noto Sans Mono CJK"},   // KR
        {Fonts(kNotoSans), 7, true, "Noto Sans Mono CJK"},
        {Fonts(kNotoSans), 9, false, "Noto Sans Mono CJK"},   // HK
        {Fonts(kNotoSerif), 2, true, "Noto Serif CJK"},
        {Fonts(kNotoSerif), 3, false, "Noto Serif CJK"},      // TC
        {Made("NotoSansMonoCJKsc-CFF2.otf"), 0, true, "Noto Sans Mono CJK"},
        {Fonts(kUMing), 0, true, "AR PL UMing"},
        {Fonts(kUMing), 1, false, "AR PL UMing"},
        {Fonts(kUMing), 3, false, "AR PL UMing MBE"},
        {Fonts(kDroid), 0, false, "Droid Sans Fallback"},
        {kZenHei, 1, true, "WenQuanYi Zen Hei Mono"},
    };
    for (const TCase &c : cases) {
        const auto face = TPdfEmbedFace::Open(c.file, c.index);
        ASSERT_TRUE(face) << c.file.toStdString() << " " << c.index;
        EXPECT_EQ(face->SimplifiedChinese(), c.simplified) << face->PostScriptName().toStdString();
        EXPECT_EQ(face->RegionlessFamily().toStdString(), c.regionless) << face->PostScriptName().toStdString();
    }
}

// Each collection's or family's faces keep the places they hold among the
// others, the simplified-Chinese one taking the first of them; faces of
// other families stay where they are, made for whichever region.
TEST_F(PdfFaceRegionsTest, TheSimplifiedChineseFaceTakesTheFirstPlaceOfItsCollectionOrFamily)
{
    struct TFace {
        QString file;
        int index;
    };
    const TFace monoJp{Fonts(kNotoSans), 5}, monoKr{Fonts(kNotoSans), 6}, monoSc{Fonts(kNotoSans), 7},
        cff2Sc{Made("NotoSansMonoCJKsc-CFF2.otf"), 0}, zenHeiMono{kZenHei, 1}, umingCn{Fonts(kUMing), 0},
        umingHk{Fonts(kUMing), 1}, umingMbe{Fonts(kUMing), 3}, serifJp{Fonts(kNotoSerif), 0},
        sansSc{Fonts(kNotoSans), 2}, droid{Fonts(kDroid), 0};
    struct TCase {
        const char *what;
        std::vector<TFace> given, served;
    };
    const TCase cases[] = {
        {"a collection around another face", {monoJp, zenHeiMono, monoKr, monoSc}, {monoSc, zenHeiMono, monoJp, monoKr}},
        {"a family across files", {monoJp, cff2Sc}, {cff2Sc, monoJp}},
        {"a collection whose family names differ", {umingHk, umingMbe, umingCn}, {umingCn, umingHk, umingMbe}},
        {"faces of other families", {serifJp, droid, sansSc}, {serifJp, droid, sansSc}},
        {"already first", {monoSc, monoJp}, {monoSc, monoJp}},
    };
    for (const TCase &c : cases) {
        std::vector<std::shared_ptr<const TPdfEmbedFace>> faces;
        for (const TFace &f : c.given)
            faces.push_back(TPdfEmbedFace::Open(f.file, f.index));
        ASSERT_TRUE(std::all_of(faces.begin(), faces.end(), [](const auto &f) { return f != nullptr; })) << c.what;
        PreferSimplifiedChinese(faces);
        std::vector<std::pair<QString, int>> served, wanted;
        for (const auto &f : faces)
            served.emplace_back(f->File(), f->Index());
        for (const TFace &f : c.served)
            wanted.emplace_back(f.file, f.index);
        EXPECT_EQ(served, wanted) << c.what;
    }
}

// The preference holds within each kind of face: a Japanese face of the
// engine's widths still serves before a simplified-Chinese one of another
// kind in its collection.
TEST_F(PdfFaceRegionsTest, KindsComeFirstAndTheRegionWithinEach)
{
    SetPdfEmbedFaceFiles({{Fonts(kNotoSans), 2}, {Fonts(kNotoSans), 0}, {Fonts(kNotoSans), 5},
                          {Fonts(kNotoSans), 7}});
    std::vector<int> served;
    for (const auto &f : PdfEmbedFaces())
        served.push_back(f->Index());
    EXPECT_EQ(served, (std::vector<int>{7, 5, 2, 0}));
    SetPdfEmbedFaceFiles({{Fonts(kNotoSans), 5}, {Fonts(kNotoSans), 2}});
    EXPECT_EQ(PdfEmbedFace()->Index(), 5);
}

} // namespace
