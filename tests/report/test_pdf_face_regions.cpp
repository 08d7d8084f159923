// Of a collection or family with faces for several regions, the report font
// takes the one made for Simplified Chinese: faces say so by a region in
// their English family name or, without one, by naming their family in
// Chinese (PRC). Uses the faces scripts/testfonts.sh unpacks and makes.
#include "fixture_doc.h"
#include "fixture_faces.h"

#include "report/qv_pdfembedface.h"

#include <gtest/gtest.h>

#include <QFileInfo>

using namespace qv;
using facefixture::MadeFont;
using facefixture::UnpackedFont;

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
        {"Sarasa Gothic J", TFamilyRegion::Other, "Sarasa Gothic"},
        {"Sarasa Gothic CL", TFamilyRegion::Other, "Sarasa Gothic"},
        {"Probe Sans MO", TFamilyRegion::Other, "Probe Sans"},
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
        ASSERT_TRUE(QFileInfo::exists(UnpackedFont("opentype/noto/NotoSansCJK-Regular.ttc")))
            << "no unpacked faces: run scripts/testfonts.sh";
    }
    test::TInstalledFacesAtEnd reset;
};

const char *const kNotoSans = "opentype/noto/NotoSansCJK-Regular.ttc";
const char *const kNotoSerif = "opentype/noto/NotoSerifCJK-Regular.ttc";
const char *const kUMing = "truetype/arphic/uming.ttc";
const char *const kDroid = "truetype/droid/DroidSansFallbackFull.ttf";

// Noto's and AR PL UMing's faces by their region words, WenQuanYi's by its
// family named in Chinese (PRC) beside the traditional Chinese names; the
// made "Probe Sans" faces, whose English family says no region, by which
// of their names are written in which Chinese. A family is the typographic
// one where a face has it, so that its weights share it.
TEST_F(PdfFaceRegionsTest, FacesSayWhetherTheyAreMadeForSimplifiedChinese)
{
    struct TCase {
        QString file;
        int index;
        bool simplified;
        const char *regionless;
    };
    const TCase cases[] = {
        {UnpackedFont(kNotoSans), 5, false, "Noto Sans Mono CJK"},   // JP
        {UnpackedFont(kNotoSans), 6, false, "Noto Sans Mono CJK"},   // KR
        {UnpackedFont(kNotoSans), 7, true, "Noto Sans Mono CJK"},
        {UnpackedFont(kNotoSans), 9, false, "Noto Sans Mono CJK"},   // HK
        {UnpackedFont(kNotoSerif), 2, true, "Noto Serif CJK"},
        {UnpackedFont(kNotoSerif), 3, false, "Noto Serif CJK"},      // TC
        {MadeFont("NotoSansMonoCJKsc-CFF2.otf"), 0, true, "Noto Sans Mono CJK"},
        {UnpackedFont(kUMing), 0, true, "AR PL UMing"},
        {UnpackedFont(kUMing), 1, false, "AR PL UMing"},
        {UnpackedFont(kUMing), 3, false, "AR PL UMing MBE"},
        {UnpackedFont(kDroid), 0, false, "Droid Sans Fallback"},
        {facefixture::ZenHeiMono().first, 1, true, "WenQuanYi Zen Hei Mono"},
        {MadeFont("ProbeSans-PRC.otf"), 0, true, "Probe Sans"},
        {MadeFont("ProbeSans-Singapore.otf"), 0, true, "Probe Sans"},
        {MadeFont("ProbeSans-PRCTypographic.otf"), 0, true, "Probe Sans"},
        {MadeFont("ProbeSans-Traditional.otf"), 0, false, "Probe Sans"},   // Taiwan, Hong Kong, Macao
        {MadeFont("ProbeSans-PRCCopyright.otf"), 0, false, "Probe Sans"},  // its copyright alone in Chinese (PRC)
        {MadeFont("ProbeSansJP-Medium.otf"), 0, false, "Probe Sans"},      // family "Probe Sans JP Medium"
        {MadeFont("ProbeSansSC.otf"), 0, true, "Probe Sans"},
        {MadeFont("PROBESansSC.otf"), 0, true, "PROBE Sans"},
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
    using facefixture::TFaceFile;
    const TFaceFile monoJp{UnpackedFont(kNotoSans), 5}, monoKr{UnpackedFont(kNotoSans), 6},
        monoSc = facefixture::NotoSansMonoSc(), cff2Sc = facefixture::NotoSansMonoScCff2(),
        zenHeiMono = facefixture::ZenHeiMono(), umingCn{UnpackedFont(kUMing), 0}, umingHk{UnpackedFont(kUMing), 1},
        umingMbe{UnpackedFont(kUMing), 3}, serifJp{UnpackedFont(kNotoSerif), 0}, sansSc{UnpackedFont(kNotoSans), 2},
        sansJp{UnpackedFont(kNotoSans), 0}, droid{UnpackedFont(kDroid), 0},
        probeJpMedium{MadeFont("ProbeSansJP-Medium.otf"), 0}, probeSc{MadeFont("ProbeSansSC.otf"), 0},
        probeScInCapitals{MadeFont("PROBESansSC.otf"), 0};
    struct TCase {
        const char *what;
        std::vector<TFaceFile> given, served;
    };
    const TCase cases[] = {
        {"a collection around another face", {monoJp, zenHeiMono, monoKr, monoSc}, {monoSc, zenHeiMono, monoJp, monoKr}},
        {"a family across files", {monoJp, cff2Sc}, {cff2Sc, monoJp}},
        {"a collection whose family names differ", {umingHk, umingMbe, umingCn}, {umingCn, umingHk, umingMbe}},
        {"faces of other families", {serifJp, droid, sansSc}, {serifJp, droid, sansSc}},
        {"already first", {monoSc, monoJp}, {monoSc, monoJp}},
        // Sans JP and the CFF2 face share no file or family; Mono JP ties them.
        {"a collection and a family sharing a face", {sansJp, cff2Sc, monoJp}, {cff2Sc, sansJp, monoJp}},
        {"a family by the name its weights share", {probeJpMedium, probeSc}, {probeSc, probeJpMedium}},
        {"a family whose names differ in case", {probeJpMedium, probeScInCapitals}, {probeScInCapitals, probeJpMedium}},
    };
    for (const TCase &c : cases) {
        std::vector<std::shared_ptr<const TPdfEmbedFace>> faces;
        for (const auto &[file, index] : c.given)
            faces.push_back(TPdfEmbedFace::Open(file, index));
        ASSERT_TRUE(std::all_of(faces.begin(), faces.end(), [](const auto &f) { return f != nullptr; })) << c.what;
        PreferSimplifiedChinese(faces);
        std::vector<TFaceFile> served;
        for (const auto &f : faces)
            served.emplace_back(f->File(), f->Index());
        EXPECT_EQ(served, c.served) << c.what;
    }
}

// The preference holds within each kind of face: a Japanese face of the
// engine's widths still serves before a simplified-Chinese one of another
// kind in its collection, and a simplified-Chinese face takes no place its
// collection holds among another kind: Zen Hei Mono stays first of its kind.
TEST_F(PdfFaceRegionsTest, KindsComeFirstAndTheRegionWithinEach)
{
    SetPdfEmbedFaceFiles({{UnpackedFont(kNotoSans), 2}, {UnpackedFont(kNotoSans), 0}, {UnpackedFont(kNotoSans), 5},
                          {UnpackedFont(kNotoSans), 7}});
    std::vector<int> served;
    for (const auto &f : PdfEmbedFaces())
        served.push_back(f->Index());
    EXPECT_EQ(served, (std::vector<int>{7, 5, 2, 0}));
    SetPdfEmbedFaceFiles({{UnpackedFont(kNotoSans), 5}, {UnpackedFont(kNotoSans), 2}});
    EXPECT_EQ(PdfEmbedFace()->Index(), 5);

    using facefixture::TFaceFile;
    const TFaceFile sansJp{UnpackedFont(kNotoSans), 0}, monoJp{UnpackedFont(kNotoSans), 5},
        monoSc = facefixture::NotoSansMonoSc(), zenHeiMono = facefixture::ZenHeiMono();
    SetPdfEmbedFaceFiles({sansJp, zenHeiMono, monoJp, monoSc});
    std::vector<TFaceFile> faces;
    for (const auto &f : PdfEmbedFaces())
        faces.emplace_back(f->File(), f->Index());
    EXPECT_EQ(faces, (std::vector<TFaceFile>{zenHeiMono, monoSc, monoJp, sansJp}));
}

} // namespace
