// The program: wires the libraries together and runs the start-up.
#include <QApplication>

#include "frame/hv_startup.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("HV Profiler"));
    // Each window the launcher opens is handed to it here once it exists
    // (LauncherWindows() of frame/hv_main.h: devCfg, projectMan, dataDownload,
    // dataAnalysis, realtimeMon); until then its launcher action stays disabled.
    return RunProgram();
}
