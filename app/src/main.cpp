#include "varnock/app/run.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication qapp(argc, argv);
    return varnock::run(qapp);
}
