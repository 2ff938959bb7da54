// SPDX-License-Identifier: MIT
// The floor for any window that shows text: a Qt window of the main window's size holding one
// label.
#include <QApplication>
#include <QLabel>

#include "bench/startup/quit_when_exposed.h"

int main(int argc, char* argv[]) {
    const QApplication application(argc, argv);
    QLabel window(QStringLiteral("Corvalen"));
    window.resize(593, 470);
    new QuitWhenExposed(window);
    window.show();
    return QApplication::exec();
}
