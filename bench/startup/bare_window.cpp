// SPDX-License-Identifier: MIT
// The baseline: a bare Qt window of the main window's size.
#include <QApplication>
#include <QWidget>

#include "bench/startup/quit_when_exposed.h"

int main(int argc, char* argv[]) {
    const QApplication application(argc, argv);
    QWidget window;
    window.resize(593, 470);
    new QuitWhenExposed(window);
    window.show();
    return QApplication::exec();
}
