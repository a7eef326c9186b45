// The smallest Qt program that shows one window: the yardstick for the program's start-up.
#include <QApplication>
#include <QMainWindow>

#include "quit_when_painted.h"

int main(int argc, char* argv[]) {
    QApplication qapp(argc, argv);
    QuitWhenPainted quit_when_painted;
    qapp.installEventFilter(&quit_when_painted);
    QMainWindow window;
    window.show();
    return QApplication::exec();
}
