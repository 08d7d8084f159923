// Alt and the letter of every caption the process and oven-preset windows
// show with one runs its action, in Chinese and in English.
#include <gtest/gtest.h>

#include "manager_fixture.h"
#include "mnemonic_keys.h"
#include "process/hv_customstatcolshowing_cols.h"
#include "process/hv_ovenpresets_res.h"
#include "process/hv_projectman_res.h"
#include "process/ui/hv_customstatcolshowing.h"
#include "process/ui/hv_ovenpreseteditor.h"
#include "process/ui/hv_ovenpresetsman.h"
#include "process/ui/hv_projecteditor_form.h"
#include "process/ui/hv_projectman.h"

TEST_F(ManagerTest, EveryCaptionAnswersToAltAndItsLetter)
{
    // A saved process and a saved preset give the managers something to list while the captions
    // are checked.
    SaveProcess(QStringLiteral("a.hvsp"), QStringLiteral("Line A"));
    LoadProjectList();
    ASSERT_TRUE(SaveOvenPresetTo(PresetFile("a1.vmop"), MakePreset("a1", "ACME", "L-100", 2)));
    namespace pm = hv_projectman_res;
    namespace om = hv_ovenpresetsman_res;
    namespace oe = hv_ovenpreseteditor_res;
    namespace ed = hv_projecteditor_form;
    namespace sc = hv_customstatcolshowing_res;
    // Each entry names a window, supplies a factory that builds a fresh one, and lists the action
    // ids whose captions need a working Alt-letter in both languages.
    testutil::ExpectMnemonicsAnswerInBothLanguages({
        {"process manager", [] { return std::make_unique<TfHVProjectMan>(); },
         {pm::acnewtech, pm::acedittech, pm::acduptech, pm::acclose}},
        {"process editor",
         [this] {
             auto w = std::make_unique<TfHVProjectEditor>();
             // The editor needs a definition and a file name before LoadProjectToEditor fills it.
             w->ProjectDef() = SampleLMProject(QString());
             w->FileName() = Tech(QStringLiteral("a.hvsp"));
             w->LoadProjectToEditor();
             return std::unique_ptr<QWidget>(std::move(w));
         },
         {ed::acsave, ed::accancel, ed::acclose}},
        {"report columns", [] { return std::make_unique<TfHVCustomStatColShowing>(); },
         {sc::action_ok, sc::action_cancel, sc::action_selectall, sc::action_selectnone}},
        {"oven presets",
         [] {
             auto w = std::make_unique<TfHVOvenPresetsMan>();
             // OvenType 2 matches the saved preset's kind.
             w->OvenType = 2;
             return std::unique_ptr<QWidget>(std::move(w));
         },
         {om::acselect, om::acnew, om::acedit, om::acdelete, om::accancel, om::acrefresh}},
        {"oven settings",
         [] {
             auto w = std::make_unique<TfHVOvenPresetEditor>();
             w->Preset = MakePreset("x", "ACME", "M-1", 2, 1, 3);
             // The laminator page is shown, whose OK and Cancel are the actions checked.
             w->ShowLaminatorPreset();
             return std::unique_ptr<QWidget>(std::move(w));
         },
         {oe::acok, oe::accancel}},
    });
}
