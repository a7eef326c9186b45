// The smallest Qt program that shows a window with a menu bar, its text drawn in the desktop's
// font as the program's is: the yardstick for the program's start-up.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

#include "quit_when_painted.h"

int main(int argc, char* argv[]) {
    QApplication qapp(argc, argv);
    QuitWhenPainted quit_when_painted;
    qapp.installEventFilter(&quit_when_painted);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&File"));
    window.show();
    return QApplication::exec();
}
