// The device, download and monitor windows in English: every text is the
// catalogue's and fits its control.
#include <gtest/gtest.h>

#include <QTest>

#include "english_texts.h"
#include "frame/hv_projectfile.h"
#include "link/ui/hv_datadownload.h"
#include "link/ui/hv_devcfg.h"
#include "link/ui/hv_realtimemon.h"
#include "process_fixtures.h"
#include "window_fixture.h"

namespace {

class EnglishLinkWindowTest : public LinkWindowTest {
protected:
    // Each test first saves one laminator process with two named channels as project file 0, then
    // reloads the project list, so the windows have a process to show.
    void SetUp() override
    {
        LinkWindowTest::SetUp();
        TProjectDef def = linktest::LaminatorProcess("Lam A", {{1, "left"}, {2, "mid"}});
        ASSERT_TRUE(SaveProjectFile(ProjectFileName(def.ProjectName, 0), def));
        LoadProjectList();
    }
    // Checks every text of the window, titled as given, against the English catalogue, then saves
    // a screenshot under the given name.
    static void Check(QWidget &w, const char *title, const QString &shot)
    {
        testutil::ExpectEnglishWindow(w, QString::fromUtf8(title));
        SaveScreenshot(w, shot);
    }
    testutil::TEnglishTexts English;
};

} // namespace

TEST_F(EnglishLinkWindowTest, DeviceSettings)
{
    TfHVDevCfg w;
    w.Pause = [] {};
    Check(w, "Device Settings", "devcfg_en.png");
}

TEST_F(EnglishLinkWindowTest, DataDownload)
{
    TfHVDataDownload w;
    Check(w, "Data Download", "datadownload_en.png");
}

TEST_F(EnglishLinkWindowTest, DataDownloadWithoutAProcess)
{
    // With the loaded list emptied, the window must show its no-project label.
    ProjectList.clear();
    TfHVDataDownload w;
    Check(w, "Data Download", "datadownload_noprocess_en.png");
    EXPECT_TRUE(w.lNoProject->isVisible());
}

TEST_F(EnglishLinkWindowTest, RealtimeMonitor)
{
    TfHVRealtimeMon w;
    Check(w, "Real-time Monitor", "realtimemon_en.png");
}
