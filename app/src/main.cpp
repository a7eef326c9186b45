#include "varnock/app/application.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication qapp(argc, argv);
    varnock::Application app;
    app.start();
    return QApplication::exec();
}
