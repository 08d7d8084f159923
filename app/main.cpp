// The program: wires the libraries together and runs the start-up.
#include <QApplication>

#include "frame/hv_startup.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("HV Profiler"));
    return RunProgram();
}
