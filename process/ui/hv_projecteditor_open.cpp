/*
 * Opens the process editor for a new process, an existing process or the process of a curve set.
 * Each builds a TfHVProjectEditor on the stack and wires its preset chooser with Prepare. It then
 * fills the definition, file name and title, and calls LoadProjectToEditor before running the
 * editor. That order matters: the controls show whatever the definition holds when
 * LoadProjectToEditor runs. Afterwards each reads back whether the user saved.
 */
#include "process/ui/hv_projecteditor_open.h"

#include "frame/hv_projectfile.h"
#include "process/ui/hv_projecteditor.h"
#include "process/hv_projecteditor_res.h"
#include "process/hv_projecteditor_validators.h"

namespace pe {

namespace res = hv_projecteditor_res;

std::function<void(TfHVProjectEditor &)> &EditorRunner()
{
    // A function-local static returned by reference, so one assignment replaces the runner for
    // every later editor; by default the editor runs modally through exec.
    static std::function<void(TfHVProjectEditor &)> runner = [](TfHVProjectEditor &w) { w.exec(); };
    return runner;
}

std::function<std::optional<TOvenPreset>(QWidget *, int32_t)> &OvenPresetChooser()
{
    // Starts empty; Prepare's lambda looks the chooser up at each call, so a chooser installed
    // after the editor was built still takes effect.
    static std::function<std::optional<TOvenPreset>(QWidget *, int32_t)> chooser;
    return chooser;
}

namespace {

void Prepare(TfHVProjectEditor &w)
{
    // The editor holds this lambda, so the captured reference to it stays valid for as long as the
    // lambda can be called.
    w.OvenPresetChooser = [&w](int32_t kind) -> std::optional<TOvenPreset> {
        if (!OvenPresetChooser())
            return std::nullopt;
        return OvenPresetChooser()(&w, kind);
    };
}

} // namespace

bool EditNewProject(QWidget *parent, const QString &name)
{
    TfHVProjectEditor w(parent);
    Prepare(w);
    w.InitNewProject();
    w.ProjectDef().ProjectName = name;
    w.IsNew() = true;
    // The new process's file name is derived from the name just given, so the first save writes a
    // file of that name.
    w.FileName() = ProjectFileName(name, 0);
    w.setWindowTitle(FillFormat(res::caption_newproject, {name}));
    w.LoadProjectToEditor();
    EditorRunner()(w);
    // A cancelled edit leaves the process list as it was; only a save reloads it.
    if (w.Saved())
        LoadProjectList();
    return w.Saved();
}

bool EditExistingProject(QWidget *parent, const TProjectDef &def, const QString &fileName)
{
    TfHVProjectEditor w(parent);
    Prepare(w);
    w.ProjectDef() = def;
    w.FileName() = fileName;
    w.setWindowTitle(FillFormat(res::caption_editproject, {def.ProjectName}));
    w.LoadProjectToEditor();
    EditorRunner()(w);
    if (w.Saved())
        LoadProjectList();
    return w.Saved();
}

std::optional<TProjectDef> EditCurveSetProject(QWidget *parent, const TProjectDef &def, bool hasProject,
                                               const QString &companionPath)
{
    TfHVProjectEditor w(parent);
    Prepare(w);
    w.ProjectDef() = def;
    if (!hasProject)
        w.ProjectDef().OvenType = FirstEnabledMachineKind();
    // The save goes to the curve set's companion file rather than to a file named after the
    // process.
    w.FileName() = companionPath;
    w.setWindowTitle(FillFormat(res::caption_editproject, {def.ProjectName}));
    w.LoadProjectToEditor();
    EditorRunner()(w);
    if (!w.Saved())
        return std::nullopt;
    // Answers what the editor recorded at its last save, not the controls' current state.
    return w.LastSavedProject();
}

} // namespace pe
