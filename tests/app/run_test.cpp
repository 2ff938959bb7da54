// The program's run from the main window's creation to its end: exit codes, and sizes in device
// pixels on a screen of twice the usual density. The start-up before the application object is
// the program's own.
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <memory>
#include <stdexcept>

#include "application.h"
#include "form_mc34063.h"
#include "fp_environment.h"
#include "modal_answerer.h"

using corvalen::TForm_MC34063;
using namespace corvalen::test;

class RunTest : public QObject {
    Q_OBJECT

  private slots:
    void init();

    void failedStartShowsTheErrorAndEndsWithOne();
    void closingTheWindowEndsWithZero();
    void environmentLeftAsItWas();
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
    QSize pixelSize;
    qreal screenDpi = 0;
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
        pixelSize = form->windowHandle()->size() * pixelRatio;
        screenDpi = form->screen()->logicalDotsPerInch();
        form->windowHandle()->close();
    });
    closer.start(20);

    const int exitCode = corvalen::RunMainWindow([] { return std::make_unique<TForm_MC34063>(); });

    QCOMPARE(exitCode, 0);
    QCOMPARE(answerer.Seen().size(), 0);
    QCOMPARE(corvalen::Form_MC34063, nullptr);
    // The screen asks for scaling, and the program switched it off.
    QCOMPARE(screenDpi, 192.0);
    QCOMPARE(pixelRatio, 1.0);
    QCOMPARE(pixelSize, QSize(593, 470));
}

void RunTest::environmentLeftAsItWas() {
    // Programs started from the window, such as the web browser, scale as usual.
    QVERIFY(!qEnvironmentVariableIsSet("QT_ENABLE_HIGHDPI_SCALING"));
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
