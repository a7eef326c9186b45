// The program's own start, ended as soon as its window has been painted.
#include "varnock/app/run.h"

#include <QApplication>

#include "quit_when_painted.h"

int main(int argc, char* argv[]) {
    QApplication qapp(argc, argv);
    QuitWhenPainted quit_when_painted;
    qapp.installEventFilter(&quit_when_painted);
    return varnock::run(qapp);
}
