// The process editor, the process manager and the oven-preset windows in
// English: every text is the catalogue's and fits its control.
#include <QCheckBox>
#include <QRadioButton>

#include "editor_kind_fixtures.h"
#include "editor_window_fixture.h"
#include "english_texts.h"
#include "manager_fixture.h"
#include "process/ui/hv_customstatcolshowing.h"
#include "process/ui/hv_ovenpreseteditor.h"
#include "process/ui/hv_ovenpresetsman.h"
#include "process/ui/hv_projectman.h"

namespace {

class EnglishEditorTest : public EditorWindowTest {
protected:
    // The English text catalogue is held for the whole test, so every window under test shows
    // English.
    testutil::TEnglishTexts English;
};

class EnglishManagerTest : public ManagerTest {
protected:
    // Check checks a window's title and texts against the English catalogue, then saves a
    // screenshot.
    void Check(QWidget &w, const char *title, const QString &shot)
    {
        testutil::ExpectEnglishWindow(w, QString::fromUtf8(title));
        SaveScreenshot(w, shot);
    }
    testutil::TEnglishTexts English;
};

} // namespace

TEST_F(EnglishEditorTest, EveryKindAndPage)
{
    // Every edition feature is turned on, so each kind shows all its pages.
    qv::Edition().EnableAll();
    struct TKind {
        TProjectDef def;
        const char *shot;
    };
    TProjectDef wave = FullWSProject();
    // Double wave is turned on so the sub-wave controls are shown and checked too.
    wave.WaveSolder.DoubleWave = true;
    const TKind kinds[] = {{FullROProject(), "projecteditor_reflow_en.png"},
                           {wave, "projecteditor_wave_en.png"},
                           {SampleLMProject(QString()), "projecteditor_laminator_en.png"}};
    for (const TKind &kind : kinds) {
        SCOPED_TRACE(kind.shot);
        TfHVProjectEditor &w = Open(kind.def, Tech(QStringLiteral("p.hvsp")));
        EXPECT_EQ(w.gbOvenType->title(), QStringLiteral("Machine type"));
        testutil::ExpectTextsFitOnEveryPage(w);
        // The reflow and wave pages all fit in the built-in texts; in English too.
        for (const QTabWidget *tabs : {w.pcReflowProject, w.pcWaveProject})
            EXPECT_TRUE(!tabs->isVisible() || testutil::AllTabsInSight(*tabs));
        // Each kind gets its own screenshot artifact, named by shot.
        EXPECT_TRUE(w.grab().save(Artifact(QString::fromLatin1(kind.shot))));
    }
}

TEST_F(EnglishEditorTest, ReportColumnChooser)
{
    TfHVProjectEditor &w = Open(SampleLMProject(QString()), Tech(QStringLiteral("c.hvsp")));
    // The runner stands in for running the chooser modally: it shows the dialog, checks its title
    // and texts, saves a picture and cancels.
    w.StatColChooserRunner = [this](TfHVCustomStatColShowing &c) {
        c.show();
        QApplication::processEvents();
        EXPECT_EQ(c.windowTitle(), QStringLiteral("Report Columns"));
        testutil::ExpectTextsFit(c);
        EXPECT_TRUE(c.grab().save(Artifact(QStringLiteral("statcolchooser_en.png"))));
        c.acCancel->Execute();
    };
    // Execute is expected to return true even though the chooser itself was cancelled.
    ASSERT_TRUE(w.acLMCustomStatColShowing->Execute());
}

TEST_F(EnglishManagerTest, ProcessManager)
{
    SaveProcess(QStringLiteral("a.hvsp"), QStringLiteral("Line A"));
    LoadProjectList();
    TfHVProjectMan w;
    Check(w, "Process Manager", "projectman_en.png");
}

TEST_F(EnglishManagerTest, OvenPresets)
{
    qv::Edition().EnableAll();
    ASSERT_TRUE(SaveOvenPresetTo(PresetFile("a1.vmop"), MakePreset("a1", "ACME", "L-100", 2)));
    TfHVOvenPresetsMan m;
    // OvenType 2 matches the kind MakePreset was given, so the saved preset is listed.
    m.OvenType = 2;
    Check(m, "Oven Presets", "ovenpresetsman_en.png");

    // Kinds 0, 1 and 2 are shown as reflow, wave and laminator. Only reflow gets three zones, so
    // its zone table has rows.
    for (int kind = 0; kind < 3; ++kind) {
        TfHVOvenPresetEditor e;
        e.Preset = MakePreset("x", "ACME", "M-1", kind, 1, 3);
        if (kind == 0) {
            e.Preset.ReflowOven = {3, 1, 4.5f, 2, 1, 0, true, {{300}, {400}, {300}}};
            e.ShowReflowPreset();
        } else if (kind == 1) {
            e.ShowWavePreset();
        } else {
            e.ShowLaminatorPreset();
        }
        SCOPED_TRACE(kind);
        Check(e, "Oven Settings", QStringLiteral("ovenpreseteditor%1_en.png").arg(kind));
    }
}
