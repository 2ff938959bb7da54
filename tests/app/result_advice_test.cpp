// SPDX-License-Identifier: MIT
// The advice on the result fields: tooltips, accessible descriptions and the tint of an error.
#include <QTest>

#include "app/main_window/result_advice.h"
#include "tests/app/form_driver.h"
#include "tests/app/modal_answerer.h"

using corvalen::HasErrorMark;
using corvalen::test::kStaleDescription;

using corvalen::TForm_MC34063;
using namespace corvalen::test;

class ResultAdviceTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void stepUpBreakingTheSwitchRatingMarksRsc();
    void stepDownAtStartUpMarksNothing();
    void failuresTakeTheAdviceAndLeaveTheResults_data();
    void failuresTakeTheAdviceAndLeaveTheResults();

  private:
    void CalculateStepUpFiveToTwelve();
    [[nodiscard]] QList<QLabel*> Results() const;

    std::unique_ptr<TForm_MC34063> form_;
};

void ResultAdviceTest::init() {
    form_ = ShowNewForm();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void ResultAdviceTest::cleanup() { form_.reset(); }

QList<QLabel*> ResultAdviceTest::Results() const {
    QList<QLabel*> labels;
    for (const QString& name : ResultNames()) labels << Result(*form_, name);
    return labels;
}

void ResultAdviceTest::CalculateStepUpFiveToTwelve() {
    ClickTab(*form_, "StepUp");
    TypeInto(Edit(*form_, "Vin (min.)"), "5");
    TypeInto(Edit(*form_, "Vout"), "12");
    QTest::mouseClick(CalculateButton(*form_), Qt::LeftButton);
    QCOMPARE(Result(*form_, "Rsc(om)")->text(), QStringLiteral("0.12"));
}

void ResultAdviceTest::stepUpBreakingTheSwitchRatingMarksRsc() {
    const QRect before = Result(*form_, "Rsc(om)")->geometry();
    CalculateStepUpFiveToTwelve();

    QLabel* rsc = Result(*form_, "Rsc(om)");
    QVERIFY(HasErrorMark(*rsc));
    QCOMPARE(rsc->geometry(), before);
    // The mark shows: red tints the field beside its short text.
    const QImage grab = rsc->grab().toImage();
    const QColor tint = grab.pixelColor(grab.width() - 4, grab.height() / 2);
    QVERIFY2(tint.red() > tint.green() + 20, qPrintable(tint.name()));
    const QString description = rsc->accessibleDescription();
    QVERIFY2(description.startsWith("Standard part: 0.11 (E24 down, -4.5 %)\n"),
             qPrintable(description));
    QVERIFY2(description.contains("\nError: The switch peak current of 2604 mA"),
             qPrintable(description));
    QVERIFY2(description.contains("1.5 A"), qPrintable(description));
    // The tooltip carries the same words, one paragraph a line, and ends naming the sheet.
    QStringList tip = ToolTipLines(*rsc);
    QCOMPARE(tip.takeLast(), QStringLiteral("F2 or a double click opens the design sheet."));
    QCOMPARE(tip.join('\n'), description);

    // The other fields get their own parts and advice, and no tint.
    QVERIFY(
        ToolTipLines(*Result(*form_, "L(uH)")).value(0).startsWith("Standard part: 22 (E12 up"));
    QVERIFY(
        ToolTipLines(*Result(*form_, "CO(uF)")).value(0).startsWith("Standard part: 680 (E6 up"));
    QVERIFY(ToolTipLines(*Result(*form_, "R2(Kom)"))
                .join('\n')
                .contains("Standard pair R1 / R2: 15 / 130"));
    for (QLabel* label : Results()) {
        if (label != rsc) QVERIFY2(!HasErrorMark(*label), qPrintable(label->accessibleName()));
    }
}

void ResultAdviceTest::stepDownAtStartUpMarksNothing() {
    QTest::mouseClick(CalculateButton(*form_), Qt::LeftButton);
    QCOMPARE(Result(*form_, "Freq.(KHz)")->text(), QStringLiteral("43.43"));
    for (QLabel* label : Results()) {
        QVERIFY2(!HasErrorMark(*label), qPrintable(label->accessibleName()));
        QVERIFY(!label->toolTip().contains("Error:"));
    }
    const QString co = Result(*form_, "CO(uF)")->accessibleDescription();
    QVERIFY2(co.contains("factor of 10"), qPrintable(co));
}

void ResultAdviceTest::failuresTakeTheAdviceAndLeaveTheResults_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("boxText");

    QTest::newRow("field out of range") << "Vout"
                                        << "40"
                                        << "Invalid Paramater !";
    QTest::newRow("floating-point fault") << "Vrip(mV)"
                                          << "+NAN"
                                          << "Invalid floating point operation.";
}

void ResultAdviceTest::failuresTakeTheAdviceAndLeaveTheResults() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, boxText);

    CalculateStepUpFiveToTwelve();
    const QStringList results = ResultTexts(*form_);
    QVERIFY(HasErrorMark(*Result(*form_, "Rsc(om)")));

    ModalAnswerer answerer;
    TypeInto(Edit(*form_, field), text);
    const QStringList edits = EditTexts(*form_);
    QTest::mouseClick(CalculateButton(*form_), Qt::LeftButton);
    QTRY_COMPARE(answerer.Seen().size(), 1);
    QCOMPARE(answerer.Seen().front().text, boxText);

    QCOMPARE(ResultTexts(*form_), results);
    QCOMPARE(EditTexts(*form_), edits);
    // The edit made the results stale, and that is all that is left to say of them.
    for (QLabel* label : Results()) {
        QVERIFY2(!HasErrorMark(*label), qPrintable(label->accessibleName()));
        QCOMPARE(ToolTipLines(*label), QStringList{"F2 or a double click opens the design sheet."});
        QCOMPARE(label->accessibleDescription(), kStaleDescription);
    }
}

QTEST_MAIN(ResultAdviceTest)
#include "result_advice_test.moc"
