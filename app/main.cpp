// The program: wires the libraries together and runs the start-up.
#include <QApplication>

#include <memory>

#include "analysis/hv_dataanalysis.h"
#include "frame/ui/hv_main.h"
#include "frame/ui/hv_startup.h"
#include "link/ui/hv_datadownload.h"
#include "link/ui/hv_devcfg.h"
#include "link/ui/hv_realtimemon.h"
#include "link/hv_vamir_havrel.h"
#include "process/hv_ovenpresetsman.h"
#include "process/hv_projectman.h"

namespace {

// Creates the window over the launcher, runs it modally and frees it.
template <typename TWindow>
void RunModal()
{
    TWindow window(QApplication::activeWindow());
    window.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("HV Profiler"));
    // Each window the launcher opens is handed to it here once it exists
    // (LauncherWindows() of frame/ui/hv_main.h: devCfg, projectMan, dataDownload,
    // dataAnalysis, realtimeMon); until then its launcher action stays disabled.
    LauncherWindows().devCfg = RunModal<TfHVDevCfg>;
    LauncherWindows().dataDownload = RunModal<TfHVDataDownload>;
    LauncherWindows().projectMan = RunModal<TfHVProjectMan>;
    LauncherWindows().dataAnalysis = OpenDataAnalysis;
    LauncherWindows().realtimeMon = RunModal<TfHVRealtimeMon>;
    // The process editor picks oven presets through the presets manager.
    InstallOvenPresetChooser();
    std::unique_ptr<TVamirHavrel> loggerDevice;
    int code = RunProgram([&loggerDevice] {
        loggerDevice = std::make_unique<TVamirHavrel>();   // opens no port
        LoggerDevice = loggerDevice.get();
    });
    LoggerDevice = nullptr;
    return code;
}
