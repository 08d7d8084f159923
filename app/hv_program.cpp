#include "app/hv_program.h"

#include <QApplication>

#include "analysis/ui/hv_dataanalysis.h"
#include "frame/ui/hv_main.h"
#include "link/ui/hv_datadownload.h"
#include "link/ui/hv_devcfg.h"
#include "link/ui/hv_realtimemon.h"
#include "process/ui/hv_ovenpresetsman.h"
#include "process/ui/hv_projectman.h"

namespace {

// Creates the window over the launcher, runs it modally and frees it.
template <typename TWindow>
void RunModal()
{
    TWindow window(QApplication::activeWindow());
    window.exec();
}

} // namespace

void InstallProgramWindows()
{
    // Until an opener is installed its launcher action stays disabled.
    LauncherWindows().devCfg = RunModal<TfHVDevCfg>;
    LauncherWindows().dataDownload = RunModal<TfHVDataDownload>;
    LauncherWindows().projectMan = RunModal<TfHVProjectMan>;
    LauncherWindows().dataAnalysis = OpenDataAnalysis;
    LauncherWindows().realtimeMon = RunModal<TfHVRealtimeMon>;
    // The process editor picks oven presets through the presets manager.
    InstallOvenPresetChooser();
}
