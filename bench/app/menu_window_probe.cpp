// The smallest Qt program that shows a window with a menu bar, its text drawn in the program's
// font: the yardstick for the program's start-up, paying the same font look-up and load.
#include "varnock/window/window_font.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

#include "quit_when_painted.h"

int main(int argc, char* argv[]) {
    QApplication qapp(argc, argv);
    QuitWhenPainted quit_when_painted;
    qapp.installEventFilter(&quit_when_painted);
    QApplication::setFont(varnock::window_font());
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&File"));
    window.show();
    return QApplication::exec();
}
