// The windows and the chart pictures on machines whose Chinese faces come in
// collections with a face for each region (Noto CJK, AR PL UMing): outside a
// Chinese locale Qt's fallback for "直" and "骨" was the Japanese or Hong Kong
// face; once the installed faces are looked for, a label, a grid cell and a
// chart picture draw them as the set's simplified-Chinese face alone does,
// in both interface languages, their Latin letters in the face they had.
// Each set runs in a process of its own with its font configuration and
// locale (ctest's test_report.screenfaces.*); without one these are skipped.
#include "print_fixture.h"

#include "controls/ui/qv_compext.h"
#include "frame/hv_common_units.h"
#include "frame/qvul_i18n.h"
#include "platform/qv_canvas_qpainter.h"
#include "platform/qv_screenfonts.h"
#include "platform/ui/qv_stringgrid.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QFontInfo>
#include <QGuiApplication>
#include <QGlyphRun>
#include <QLabel>
#include <QPainter>
#include <QRawFont>
#include <QTableWidget>
#include <QTextLayout>

#include <map>

using namespace printfixture;

namespace {

struct TScreenSet {
    const char *name;
    const char *locale;    // LANG
    const char *chinese;   // the face "直骨" is drawn in
    const char *before;    // the face Qt drew them in before the faces were looked for
};
const TScreenSet kScreenSets[] = {
    {"noto", "C.UTF-8", "Noto Sans CJK SC", "Noto Sans CJK JP"},
    {"noto", "en_US.UTF-8", "Noto Sans CJK SC", "Noto Sans CJK JP"},
    {"noto", "zh_CN.UTF-8", "Noto Sans CJK SC", "Noto Sans CJK SC"},   // the package's rule for zh-cn
    {"noto-own", "C.UTF-8", "Noto Sans CJK SC", "Noto Sans CJK JP"},
    {"noto-own", "en_US.UTF-8", "Noto Sans CJK SC", "Noto Sans CJK JP"},
    {"noto-own", "zh_CN.UTF-8", "Noto Sans CJK SC", "Noto Sans CJK JP"},   // no rule for zh-cn: the file's order
    {"noto-droid-own", "C.UTF-8", "Noto Sans CJK SC", "Noto Sans CJK JP"},
    {"serif", "C.UTF-8", "Noto Serif CJK SC", "Noto Serif CJK JP"},
    {"serif", "en_US.UTF-8", "Noto Serif CJK SC", "Noto Serif CJK JP"},
    {"uming", "C.UTF-8", "AR PL UMing CN", "AR PL UMing HK"},
    {"uming", "en_US.UTF-8", "AR PL UMing CN", "AR PL UMing HK"},
    // The collection's own face, though AR PL UMing CN ranks before it.
    {"noto-uming-ja", "C.UTF-8", "Noto Sans CJK SC", "Noto Sans CJK JP"},
    {"droid", "C.UTF-8", "Droid Sans Fallback", "Droid Sans Fallback"},   // no face made for Simplified Chinese
};

const TScreenSet *CurrentSet()
{
    const QByteArray name = qgetenv("HV_FACE_SET"), locale = qgetenv("LANG");
    for (const TScreenSet &set : kScreenSets)
        if (name == set.name && locale == set.locale)
            return &set;
    return nullptr;
}

const int kLanguages[] = {2052, 1033};   // "新宋体" and "Helvetica"

// The faces Qt draws a text's characters in, in their order.
QStringList FacesDrawing(const QFont &font, const QString &text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList faces;
    for (const QGlyphRun &run : layout.glyphRuns())
        faces << run.rawFont().familyName();
    return faces;
}

// Qt names a family as it was asked for: a substitute in lower case.
std::string Lower(const QStringList &families)
{
    return families.join(QStringLiteral(", ")).toLower().toStdString();
}

struct TDrawnIn {
    QString latin;
    QStringList chinese;
};
TDrawnIn DrawnIn(const QString &family)
{
    return {QFontInfo(QFont(family)).family(), FacesDrawing(QFont(family), QString::fromUtf8("直骨"))};
}

// The faces as Qt chose them before and after the faces were looked for,
// by interface language.
std::map<int, TDrawnIn> g_before, g_after;

// The part of an image with ink.
QImage Ink(const QImage &image, const QRect &within)
{
    QRect box;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 250)
                box |= QRect(x, y, 1, 1);
    return image.copy(box).convertToFormat(QImage::Format_RGB32);
}

// The text as one face alone draws it, at the size given.
QImage DrawnAlone(const QString &family, int pixelSize, const QString &text)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::NoFontMerging);
    QImage image(pixelSize * (int(text.size()) + 2), pixelSize * 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(pixelSize, pixelSize * 2, text);
    p.end();
    return Ink(image, image.rect());
}

class ScreenFacesTest : public ::testing::TestWithParam<int> {
public:
    static void SetUpTestSuite()
    {
        if (!CurrentSet())
            return;
        for (int lcid : kLanguages)
            g_before[lcid] = DrawnIn(UiFontNameFor(lcid));
        for (int lcid : kLanguages)
            qv::NoteScreenFamilies({UiFontNameFor(lcid)});
        qv::PreferSimplifiedChineseOnScreen();
        for (int lcid : kLanguages)
            g_after[lcid] = DrawnIn(UiFontNameFor(lcid));
    }

protected:
    void SetUp() override
    {
        set = CurrentSet();
        if (!set)
            GTEST_SKIP() << "runs with a set of faces: ctest -R test_report.screenfaces";
        ASSERT_TRUE(QFileInfo::exists(qEnvironmentVariable("FONTCONFIG_FILE")))
            << "no font configuration for " << set->name << ": run scripts/testfonts.sh";
        SetCurrentLCID(GetParam());
        family = UiFontName();
    }
    void TearDown() override { SetCurrentLCID(2052); }
    // A drawn text's ink is the set's simplified-Chinese face's, not the
    // face Qt fell back on before.
    void ExpectDrawnInTheChineseFace(const QImage &ink, int pixelSize, const QString &text, const char *what)
    {
        EXPECT_TRUE(ink == DrawnAlone(set->chinese, pixelSize, text)) << what;
        if (QString::fromUtf8(set->before) != QString::fromUtf8(set->chinese)) {
            EXPECT_FALSE(ink == DrawnAlone(set->before, pixelSize, text)) << what;
        }
    }
    const TScreenSet *set = nullptr;
    QString family;
};

// The Latin letters stay in their face; the Chinese characters come from the
// simplified-Chinese one, where before they came from another region's.
TEST_P(ScreenFacesTest, ChineseCharactersComeFromTheSimplifiedChineseFace)
{
    const TDrawnIn &before = g_before.at(GetParam()), &after = g_after.at(GetParam());
    EXPECT_EQ(Lower(before.chinese), Lower({set->before}));
    EXPECT_EQ(Lower(after.chinese), Lower({set->chinese}));
    if (!before.chinese.contains(before.latin)) {
        EXPECT_EQ(Lower({after.latin}), Lower({before.latin}));
    }
    EXPECT_EQ(qv::ScreenSubstitutesOf(family).isEmpty(), before.chinese == after.chinese)
        << qv::ScreenSubstitutesOf(family).join(", ").toStdString();
}

// The application's font, which message boxes and file dialogs draw in,
// and a family first met after the faces were looked for (a chart's font
// read from a file, drawn on a canvas) take them from there too.
TEST_P(ScreenFacesTest, TheApplicationsFontAndAFamilyMetLaterToo)
{
    EXPECT_EQ(Lower(DrawnIn(QGuiApplication::font().family()).chinese), Lower({set->chinese}));
    const QString later = GetParam() == 2052 ? QString::fromUtf8("黑体") : QStringLiteral("Tahoma");
    const QString text = QString::fromUtf8("直骨");
    QImage image(200, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        qv::TQPainterCanvas canvas(painter, 96, 96);
        canvas.SetFont({.Name = later, .PixelSize = 20});
        canvas.TextOut(10, 10, text, false);
    }
    ExpectDrawnInTheChineseFace(Ink(image, image.rect()), 20, text, "canvas");
}

TEST_P(ScreenFacesTest, ALabelDrawsThemAsTheFaceAlone)
{
    QLabel label(QString::fromUtf8("直骨"));
    label.setFont(QFont(family));
    label.setAutoFillBackground(true);
    label.setPalette(QPalette(Qt::black, Qt::white));
    label.adjustSize();
    const QImage image = label.grab().toImage();
    image.save(ArtifactDir() + QStringLiteral("/screenfaces_%1_%2_%3_label.png")
                                   .arg(set->name, set->locale)
                                   .arg(GetParam()));
    ExpectDrawnInTheChineseFace(Ink(image, image.rect()), QFontInfo(label.font()).pixelSize(),
                                QString::fromUtf8("直骨"), "label");
}

TEST_P(ScreenFacesTest, AGridCellDrawsThemAsTheFaceAlone)
{
    qv::TQVStringGrid grid;
    grid.setFont(QFont(family));
    grid.SetColCount(2);
    grid.SetRowCount(3);
    grid.SetFixedRows(1);
    grid.SetFixedCols(0);
    grid.SetCells(0, 2, QString::fromUtf8("直骨"));   // not the current cell's row, drawn black on white
    grid.resize(300, 120);
    grid.show();
    const QImage image = grid.viewport()->grab().toImage();
    image.save(ArtifactDir() + QStringLiteral("/screenfaces_%1_%2_%3_grid.png")
                                   .arg(set->name, set->locale)
                                   .arg(GetParam()));
    // Inside the cell's lines.
    const QRect cell = grid.CellRect(0, 2).adjusted(2, 2, -2, -2);
    ExpectDrawnInTheChineseFace(Ink(image, cell), QFontInfo(grid.font()).pixelSize(), QString::fromUtf8("直骨"),
                                "grid cell");
}

// The report's chart picture, its title in the chart's font set to the
// interface font as the analysis window sets it.
TEST_P(ScreenFacesTest, AChartPictureDrawsThemAsTheFaceAlone)
{
    const QString title = QString::fromUtf8("直骨直骨直骨");
    const TDevData data = CurveSet();
    auto chart = Chart(data, title);
    SetChartFontName(*chart, family);
    const THVPrintHandOver handOver = HandOver(LaminatorProject(), data, StatGrid(4, 2, false), chart.get(), false);
    QImage picture(800, 400, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        qv::TQPainterCanvas canvas(painter, 96, 96);
        handOver.DrawChart(canvas, 96, picture.width(), picture.height(), title);
    }
    picture.save(ArtifactDir() + QStringLiteral("/screenfaces_%1_%2_%3_chart.png")
                                     .arg(set->name, set->locale)
                                     .arg(GetParam()));
    QFont titleFont(family);
    titleFont.setPointSize(chart->TitleFont().Size());
    const int pixelSize = QFontInfo(titleFont).pixelSize();
    // The title stands alone over the plot, which starts a quarter down.
    ExpectDrawnInTheChineseFace(Ink(picture, QRect(0, 0, picture.width(), picture.height() / 4)), pixelSize, title,
                                "chart title");
}

INSTANTIATE_TEST_SUITE_P(InterfaceLanguages, ScreenFacesTest, ::testing::ValuesIn(kLanguages));

} // namespace
