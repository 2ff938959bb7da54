#include "application.h"

#include <QApplication>
#include <QWidget>

#include "guard.h"

namespace corvalen {

std::unique_ptr<QApplication> CreateApplication(int& argc, char** argv) {
    // Qt 6 offers no other switch, and reads it only while the application object is built.
    // Afterwards the environment is left as it was, so that programs started from here, such as
    // the web browser, scale as usual.
    static constexpr char kScaling[] = "QT_ENABLE_HIGHDPI_SCALING";
    const bool wasSet = qEnvironmentVariableIsSet(kScaling);
    const QByteArray previous = qgetenv(kScaling);
    qputenv(kScaling, "0");
    auto application = std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(CORVALEN_VERSION));
    if (wasSet) {
        qputenv(kScaling, previous);
    } else {
        qunsetenv(kScaling);
    }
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
