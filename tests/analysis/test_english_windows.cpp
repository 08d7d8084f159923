// The analysis window and its dialogs in English: every text is the
// catalogue's and fits its control.
#include <QCheckBox>
#include <QTest>

#include "analysis/ui/hv_datasel.h"
#include "analysis/ui/hv_fileinf.h"
#include "analysis/ui/hv_guideline.h"
#include "analysis/ui/hv_namelistman.h"
#include "analysis/ui/hv_profileprediction.h"
#include "analysis/ui/hv_setcurvecoord.h"
#include "analysis_window_fixture.h"
#include "controls/ui/qv_compext_labeledit.h"
#include "english_texts.h"
#include "platform/qv_edition.h"
#include "platform/ui/qv_actionlist.h"
#include "platform/ui/qv_stringgrid.h"
#include "reflow_demo.h"
#include "reflow_oven_demo.h"

using namespace fixtures;

namespace {

// Builds on AnalysisWindowFixture, which supplies the temporary dir, the sample dataFile, Show and
// Artifacts used below; each test checks one window's English texts and keeps a screenshot of it.
class EnglishAnalysisTest : public AnalysisWindowFixture {
protected:
    // Runs the English-window expectation against the expected title, then grabs the widget's
    // pixels and saves them as a PNG under Artifacts(); a failed save is an EXPECT, so the test
    // goes on to its remaining checks.
    static void Check(QWidget &w, const char *title, const QString &shot)
    {
        testutil::ExpectEnglishWindow(w, QString::fromUtf8(title));
        EXPECT_TRUE(w.grab().save(Artifacts() + u'/' + shot));
    }
    // Kept as a member so its object exists for the whole of each test, not only for one Check.
    testutil::TEnglishTexts English;
};

} // namespace

TEST_F(EnglishAnalysisTest, LaminatorSet)
{
    TfHVDataAnalysis w;
    ASSERT_TRUE(w.LoadDataFile(dataFile));
    // Ticked after loading but before Show, so the screenshot includes the reference values.
    w.cbShowRefValue->setChecked(true);
    Show(w);
    EXPECT_EQ(w.sgStatData->TitleText(0), "Channel");
    EXPECT_TRUE(w.scTempCurve->Title().contains("Name: "));
    Check(w, "Data Analysis", "dataanalysis_en.png");
}

// EnableAll comes before any window is built; in the listing test, a reflow process set is hidden
// until the reflow-oven bit is set.
TEST_F(EnglishAnalysisTest, ReflowSetWithItsZoneTable)
{
    qv::Edition().EnableAll();
    const QString board = dir.filePath("board.png");
    ASSERT_TRUE(ReflowDemoPicture().save(board));
    const QString file = dir.filePath("reflow 20240301 081500.hvsd");
    TProjectDef def = ReflowDemoProject(board);
    ASSERT_TRUE(SaveCurveDataFile(file, ReflowDemoSet(def)));
    ASSERT_TRUE(SaveProjectFile(CompanionProjectFile(file), def));
    TfHVDataAnalysis w;
    // Here both boxes are ticked before LoadDataFile, unlike the laminator set where loading comes
    // first.
    w.cbShowRefValue->setChecked(true);
    w.cbShowPWI->setChecked(true);
    ASSERT_TRUE(w.LoadDataFile(file));
    Show(w);
    EXPECT_EQ(w.sgStatData->TitleText(6), "Peak temp.");
    Check(w, "Data Analysis", "dataanalysis_reflow_en.png");
    // Events are processed after the switch so the zone grid has been filled before its cell is
    // read.
    w.acSwitchROStatGrid->Execute();
    QApplication::processEvents();
    EXPECT_EQ(w.ZoneStatGrid()->Cells(0, 3), "Uniformity");
    EXPECT_TRUE(w.grab().save(Artifacts() + "/dataanalysis_reflow_zones_en.png"));
}

// Each dialog lives in its own block, so it is destroyed before the next one is built.
TEST_F(EnglishAnalysisTest, Dialogs)
{
    {
        TfHVGuideLine d;
        d.MaxIndex = 1799;
        d.PointIndex = 600;
        d.SamplePeriod = 0.5f;
        d.ConveyorSpeed = 10;
        d.MaxTemp = 200;
        // The fields above must be set before NewGuideLine, which lays the dialog out from them.
        d.NewGuideLine(true, true);
        Check(d, "New Guide Line", "guideline_en.png");
        // "min" keeps a gap to the seconds edit.
        EXPECT_GE(d.leTimeSec->x() - d.leTimeMin->SubLabelB()->geometry().right(), 6);
    }
    {
        TfHVSetCurveCoord d;
        d.SamplePeriod = 0.5f;
        Check(d, "Axis Settings", "setcurvecoord_en.png");
    }
    {
        const QString folder = dir.filePath("data");
        QDir().mkpath(folder);
        // The data browser needs the last data path to name an existing folder, with its trailing
        // slash, before it is constructed.
        SysCfg.LASTHISDATAPATH = folder + "/";
        TfHVDataSel d;
        Check(d, "Load Recorded Data", "datasel_en.png");
    }
    {
        TfHVFileInf d;
        d.DevData = CurveSet({{20, 21}});
        Check(d, "File Information", "fileinf_en.png");
    }
    {
        TfHVNameListMan d;
        Check(d, "Names", "namelistman_en.png");
    }
}

TEST_F(EnglishAnalysisTest, ProfilePrediction)
{
    qv::Edition().EnableAll();
    const QString file = dir.filePath("board 20240301 081500.hvsd");
    ASSERT_TRUE(SaveCurveDataFile(file, ReflowOvenDemoSet()));
    TProjectDef def = ReflowOvenDemoProject();
    ASSERT_TRUE(SaveProjectFile(CompanionProjectFile(file), def));
    TfHVDataAnalysis w;
    ASSERT_TRUE(w.LoadDataFile(file));
    Show(w);
    // The action list is refreshed after loading and showing, before the prediction action runs.
    w.alMain->UpdateAll();
    ASSERT_TRUE(w.acProfilePrediction->Execute());
    QApplication::processEvents();
    ASSERT_NE(fHVProfilePrediction, nullptr);
    Check(*fHVProfilePrediction, "Profile prediction", "profileprediction_en.png");
    // Closed explicitly because the global window pointer outlives this test's own window.
    fHVProfilePrediction->close();
}
