#pragma once
// The program's start-up: the shared unit's initialisation, the main block
// from the edition to the launcher window, and the exit status of each end.
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

#include "platform/qv_resstr.h"

namespace hv_startup_res {
inline constexpr qv::TResString hint_fatalerror{"hv_common.hint_fatalerror", "出现致命错误，请联系供应商。"};
}

// Fixed name of the single-instance lock.
extern const QString kInstanceName;

enum class TStartUpEnd {
    Ready,            // folders ready, settings and skin loaded: show the launcher
    NoEdition,        // no machine kind enabled: silent end
    SecondInstance,   // another instance runs: silent end
    Fatal             // a data folder could not be created: error shown
};

// Initialisation before the main block: empty log and recent-name lists,
// the settings file name, the settings.
void InitCommon(const QString &settingsFileName);
// Main block from the edition up to the process list, for the program in
// ProgramFolder; InstanceName names the single-instance lock.
TStartUpEnd StartUp(const QString &programFolder, const QString &instanceName);
// The process exit status of an end other than Ready.
int ExitCodeOf(TStartUpEnd end);

// The configured interface language, else the system's.
void StartUpApplyLanguage();
// The launcher window, made right after StartUp, whose language it takes.
std::unique_ptr<QWidget> CreateLauncherWindow();

// The whole program after QApplication was created; returns the exit status.
// InitShared runs once the settings are loaded, before the main block
// (the program creates its logger driver there).
int RunProgram(const std::function<void()> &initShared = {});
