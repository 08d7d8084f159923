// The yardstick of the start-up benchmark: a Qt Widgets program that shows
// one window and ends once the window has painted, as the program does when
// started for the benchmark.
#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

class TWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!FPainted) {
            FPainted = true;
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        }
    }

private:
    bool FPainted = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TWindow window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.showMaximized();
    return QApplication::exec();
}
