// SPDX-License-Identifier: MIT
// The program's run from the main window's creation to its end: exit codes, and the window scaled
// on a screen set to twice the usual density (192 dpi, as X11 reports a desktop at 200 %). The
// start-up before the application object is the program's own.
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <memory>
#include <stdexcept>

#include "app/main_window/form_mc34063.h"
#include "app/platform/application.h"
#include "core/numeric/fp_environment.h"
#include "tests/app/modal_answerer.h"

using corvalen::TForm_MC34063;
using namespace corvalen::test;

class RunTest : public QObject {
    Q_OBJECT

  private slots:
    void init();

    void failedStartShowsTheErrorAndEndsWithOne();
    void closingTheWindowEndsWithZero();
    void applicationCarriesTheVersion();
};

void RunTest::init() {
    // The default title, derived from the executable's name, as before any form was created.
    QCoreApplication::setApplicationName(QString());
}

void RunTest::failedStartShowsTheErrorAndEndsWithOne() {
    const QString defaultTitle = QCoreApplication::applicationName();
    ModalAnswerer answerer;
    const int exitCode = corvalen::RunMainWindow([]() -> std::unique_ptr<QWidget> {
        throw std::runtime_error("The form description cannot be read");
    });

    QCOMPARE(exitCode, 1);
    QCOMPARE(answerer.Seen().size(), 1);
    const SeenBox& box = answerer.Seen().front();
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.title, defaultTitle);
    QCOMPARE(box.text, QStringLiteral("The form description cannot be read."));
}

void RunTest::closingTheWindowEndsWithZero() {
    ModalAnswerer answerer;
    qreal pixelRatio = 0;
    QSize logicalSize;
    QSize pixelSize;
    qreal screenRatio = 0;
    // Once the window shows, close it the way the window system does for the close button, the
    // system menu and Alt+F4.
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        TForm_MC34063* form = corvalen::Form_MC34063;
        if (form == nullptr || form->windowHandle() == nullptr ||
            !form->windowHandle()->isExposed()) {
            return;
        }
        closer.stop();
        pixelRatio = form->devicePixelRatioF();
        logicalSize = form->windowHandle()->size();
        // What the window draws, in the screen's own pixels.
        pixelSize = form->grab().size();
        screenRatio = form->screen()->devicePixelRatio();
        form->windowHandle()->close();
    });
    closer.start(20);

    const int exitCode = corvalen::RunMainWindow([] { return std::make_unique<TForm_MC34063>(); });

    QCOMPARE(exitCode, 0);
    QCOMPARE(answerer.Seen().size(), 0);
    QCOMPARE(corvalen::Form_MC34063, nullptr);
    // The screen asks for twice the scale, and the window takes it.
    QCOMPARE(screenRatio, 2.0);
    QCOMPARE(pixelRatio, 2.0);
    QCOMPARE(logicalSize, QSize(593, 470));
    QCOMPARE(pixelSize, QSize(1186, 940));
}

void RunTest::applicationCarriesTheVersion() {
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("1.1.2.3324"));
}

int main(int argc, char* argv[]) {
    corvalen::RestoreFloatingPointEnvironment();
    const std::unique_ptr<QApplication> application = corvalen::CreateApplication(argc, argv);
    RunTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "run_test.moc"
