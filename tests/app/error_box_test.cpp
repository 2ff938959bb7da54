// SPDX-License-Identifier: MIT
// The error box's text and the guard that every handler runs through.
#include <QTest>
#include <cfenv>
#include <functional>
#include <new>
#include <stdexcept>

#include "app/boxes/error_box.h"
#include "app/platform/guard.h"
#include "core/numeric/faults.h"
#include "tests/app/modal_answerer.h"

using namespace corvalen::test;

using Handler = std::function<void()>;
Q_DECLARE_METATYPE(Handler)

class ErrorBoxTest : public QObject {
    Q_OBJECT

  private slots:
    void fullStopRule_data();
    void fullStopRule();
    void guardShowsWhatEscapes_data();
    void guardShowsWhatEscapes();
    void guardLetsACompletedHandlerBe();
    void guardRestoresTheFloatingPointEnvironment();
};

void ErrorBoxTest::fullStopRule_data() {
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("shown");

    QTest::newRow("division by zero") << QByteArray("Floating point division by zero")
                                      << QByteArray("Floating point division by zero.");
    QTest::newRow("invalid operation") << QByteArray("Invalid floating point operation")
                                       << QByteArray("Invalid floating point operation.");
    QTest::newRow("overflow") << QByteArray("Floating point overflow")
                              << QByteArray("Floating point overflow.");
    QTest::newRow("ends in '.'") << QByteArray("Done.") << QByteArray("Done.");
    QTest::newRow("ends in '!'") << QByteArray("Invalid Paramater !")
                                 << QByteArray("Invalid Paramater !");
    QTest::newRow("ends in ')'") << QByteArray("(none)") << QByteArray("(none)");
    QTest::newRow("ends in a space") << QByteArray("trailing ") << QByteArray("trailing ");
    QTest::newRow("ends in '-' (0x2D)") << QByteArray("a-") << QByteArray("a-");
    QTest::newRow("ends in '/' (0x2F)") << QByteArray("a/") << QByteArray("a/.");
    QTest::newRow("ends in a digit") << QByteArray("error 0") << QByteArray("error 0.");
    QTest::newRow("ends in a byte above 127")
        << QByteArray("caf\xc3\xa9") << QByteArray("caf\xc3\xa9.");
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void ErrorBoxTest::fullStopRule() {
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, shown);
    QCOMPARE(QByteArray::fromStdString(corvalen::ErrorBoxText(message.toStdString())), shown);
}

void ErrorBoxTest::guardShowsWhatEscapes_data() {
    QTest::addColumn<Handler>("handler");
    QTest::addColumn<QString>("shown");

    QTest::newRow("EZeroDivide") << Handler([] { throw corvalen::EZeroDivide(); })
                                 << "Floating point division by zero.";
    QTest::newRow("EOverflow") << Handler([] { throw corvalen::EOverflow(); })
                               << "Floating point overflow.";
    QTest::newRow("corvalen::Exception")
        << Handler([] { throw corvalen::Exception("Form description unreadable"); })
        << "Form description unreadable.";
    QTest::newRow("std::runtime_error")
        << Handler([] { throw std::runtime_error("Out of handles!"); }) << "Out of handles!";
    QTest::newRow("std::bad_alloc") << Handler([] { throw std::bad_alloc(); })
                                    << QString::fromUtf8(std::bad_alloc().what()) + ".";
}

void ErrorBoxTest::guardShowsWhatEscapes() {
    QFETCH(Handler, handler);
    QFETCH(QString, shown);

    QCoreApplication::setApplicationName(QStringLiteral("Corvalen"));
    ModalAnswerer answerer(Answer::Escape);
    QVERIFY(!corvalen::Guarded(handler));

    QCOMPARE(answerer.Seen().size(), 1);
    QVERIFY2(!answerer.LeftOpen(), "Esc did not close the error box");
    const SeenBox& box = answerer.Seen().front();
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.title, QStringLiteral("Corvalen"));
    QCOMPARE(box.text, shown);
    QCOMPARE(box.buttons, QStringList{"OK"});
}

void ErrorBoxTest::guardLetsACompletedHandlerBe() {
    ModalAnswerer answerer;
    int runs = 0;
    QVERIFY(corvalen::Guarded([&runs] { ++runs; }));
    QCOMPARE(runs, 1);
    QCOMPARE(answerer.Seen().size(), 0);
}

void ErrorBoxTest::guardRestoresTheFloatingPointEnvironment() {
    ModalAnswerer answerer;
    QVERIFY(!corvalen::Guarded([] {
        std::fesetround(FE_UPWARD);
        std::feraiseexcept(FE_DIVBYZERO);
        throw corvalen::EZeroDivide();
    }));
    QCOMPARE(answerer.Seen().size(), 1);
    // Restored before the box showed, and still so afterwards.
    QCOMPARE(answerer.Seen().front().rounding, FE_TONEAREST);
    QCOMPARE(std::fegetround(), FE_TONEAREST);
    QVERIFY(!std::fetestexcept(FE_DIVBYZERO));
}

QTEST_MAIN(ErrorBoxTest)
#include "error_box_test.moc"
