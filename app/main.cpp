// The program: wires the libraries together and runs the start-up.
#include <QApplication>

#include <memory>

#include "app/hv_program.h"
#include "frame/ui/hv_startup.h"
#include "link/hv_vamir_havrel.h"
#include "platform/qv_fontsahead.h"

int main(int argc, char *argv[])
{
    qv::ReadFontsAhead();   // while Qt and the start-up get ready
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("HV Profiler"));
    InstallProgramWindows();
    std::unique_ptr<TVamirHavrel> loggerDevice;
    int code = RunProgram([&loggerDevice] {
        loggerDevice = std::make_unique<TVamirHavrel>();   // opens no port
        LoggerDevice = loggerDevice.get();
    });
    LoggerDevice = nullptr;
    return code;
}
