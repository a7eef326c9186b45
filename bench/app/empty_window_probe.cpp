// The smallest Qt program that shows one window: the yardstick for the program's start-up.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication qapp(argc, argv);
    QMainWindow window;
    window.show();
    QTimer::singleShot(0, &qapp, &QCoreApplication::quit);
    return QApplication::exec();
}
