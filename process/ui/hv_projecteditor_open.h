#pragma once
// How other windows open the process editor: the process manager for a new
// or an existing process, the analysis window for the process of a curve
// set. Each creates the editor, hands it a copy, runs it modally and reads
// back what it saved.
#include <QString>

#include <functional>
#include <optional>

#include "frame/hv_common_project.h"
#include "frame/hv_xmlstore_preset.h"

class QWidget;
class TfHVProjectEditor;

namespace pe {

// Runs an editor modally (exec); tests drive it instead.
std::function<void(TfHVProjectEditor &)> &EditorRunner();
// Opens the oven-presets manager as a chooser for a machine kind and answers
// the chosen preset; empty until the presets manager is installed.
std::function<std::optional<TOvenPreset>(QWidget *parent, int32_t kind)> &OvenPresetChooser();

// A new process named `name`; true when it was saved (the process list is
// then reloaded).
bool EditNewProject(QWidget *parent, const QString &name);
// An existing process of the process folder, read from `fileName`; true
// when saved (the process list is then reloaded). The save goes back to that
// file, whatever name the process stores: an edit never writes over a file it
// did not load (an unreadable one of the stored name, say).
bool EditExistingProject(QWidget *parent, const TProjectDef &def, const QString &fileName);
// The process of a curve set, written to its companion file; the saved
// process when the user saved, else nothing. Without a process the copy's
// kind is the first the edition enables.
std::optional<TProjectDef> EditCurveSetProject(QWidget *parent, const TProjectDef &def, bool hasProject,
                                               const QString &companionPath);

} // namespace pe
