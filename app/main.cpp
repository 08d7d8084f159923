// The program: wires the libraries together and runs the start-up.
#include <QApplication>
#include <QMainWindow>

#include "platform/qv_edition.h"
#include "platform/ui/qv_msgbox.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("HV Profiler"));
    qv::Edition().SetProduction();
    qv::InstallWidgetMessageSink();

    QMainWindow window;
    window.setWindowTitle(QApplication::applicationDisplayName());
    window.showMaximized();
    return app.exec();
}
