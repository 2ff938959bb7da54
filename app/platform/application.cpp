// SPDX-License-Identifier: MIT
// Implements application.h: the application object.
#include "app/platform/application.h"

#include <QApplication>
#include <QWidget>

#include "app/platform/display_check.h"
#include "app/platform/guard.h"

namespace corvalen {

std::unique_ptr<QApplication> CreateApplication(int& argc, char** argv) {
    // Every pixel figure of the form is device-independent: Qt scales the window by the screen's
    // own factor, 125 % and 150 % as well, rather than rounding it to a whole number.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    const DisplayCheck display(argc, argv);
    auto application = std::make_unique<QApplication>(argc, argv);
    // The desktop entry's name: Wayland's application id, by which a desktop finds the launcher.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.corvalen"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CORVALEN_VERSION));
    return application;
}

int RunMainWindow(const std::function<std::unique_ptr<QWidget>()>& createMainWindow) {
    std::unique_ptr<QWidget> mainWindow;
    const bool started = Guarded([&] {
        mainWindow = createMainWindow();
        mainWindow->show();
    });
    if (!started) return 1;
    // Closing the last window ends the loop; nothing asks first.
    return QApplication::exec();
}

}  // namespace corvalen
