// SPDX-License-Identifier: MIT
// The "Calculate" command on the real window: keys, typed parameters on each tab, the message
// for a field out of range and the error box for floating-point faults.
#include <QClipboard>
#include <QTest>

#include "core/converter/design.h"
#include "core/converter/designs.h"
#include "core/text/fixed_text_nearest19.h"
#include "core/text/parse_number.h"
#include "tests/app/form_driver.h"
#include "tests/app/modal_answerer.h"

using corvalen::TForm_MC34063;
using namespace corvalen::test;

Q_DECLARE_METATYPE(corvalen::test::Answer)

namespace {

// The seven results of the default texts on the "StepDown" tab.
QStringList DefaultStepDown() {
    return {"43.43", "12.50", "10.53", "60.00", "287.83", "0.30", "30.00"};
}

// The results that the core designs for these parameter texts (screen order), as shown.
QStringList Expected(const QString& tab, const QStringList& texts) {
    const auto read = [&](const QString& name) {
        return corvalen::ParseNumber(texts.at(EditNames().indexOf(name)).toStdString());
    };
    const corvalen::DesignParams params{read("Vin (min.)"), read("Vout"),     read("Vrip(mV)"),
                                        read("VF(5819)"),   read("Vsat(Q1)"), read("CT (pF)"),
                                        read("Iout (mA)"),  read("R1(Kom)")};
    const corvalen::DesignResults results = tab == "StepDown" ? corvalen::DesignStepDown(params)
                                            : tab == "StepUp" ? corvalen::DesignStepUp(params)
                                                              : corvalen::DesignInverter(params);
    QStringList shown;
    for (const double value : {results.Freq, results.Ton, results.Toff, results.L, results.CO,
                               results.Rsc, results.R2}) {
        shown << QString::fromStdString(corvalen::FixedTextNearest19(value, 2));
    }
    return shown;
}

}  // namespace

class CalculateCommandTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void keysOnTheFocusedButton_data();
    void keysOnTheFocusedButton();
    void typedTextsOnEachTab_data();
    void typedTextsOnEachTab();
    void switchingTabsKeepsEveryText();
    void pastedTextOfAnyLength();
    void fieldOutOfRange_data();
    void fieldOutOfRange();
    void floatingPointFault_data();
    void floatingPointFault();
    void secondBoxAtOnceReturnsToTheWindow();

  private:
    // Computes the default step-down, so that a later failure has results to leave alone.
    void CalculateDefaults();
    void TypeAll(const QStringList& namesAndTexts);
    void ClickCalculate();

    std::unique_ptr<TForm_MC34063> form_;
};

void CalculateCommandTest::init() {
    form_ = ShowNewForm();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void CalculateCommandTest::cleanup() { form_.reset(); }

void CalculateCommandTest::CalculateDefaults() {
    QCOMPARE(FocusName(*form_), QStringLiteral("Calculate"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(ResultTexts(*form_), DefaultStepDown());
}

void CalculateCommandTest::TypeAll(const QStringList& namesAndTexts) {
    for (qsizetype i = 0; i + 1 < namesAndTexts.size(); i += 2) {
        QLineEdit* edit = Edit(*form_, namesAndTexts.at(i));
        QVERIFY2(edit != nullptr, qPrintable(namesAndTexts.at(i)));
        TypeInto(edit, namesAndTexts.at(i + 1));
        QCOMPARE(edit->text(), namesAndTexts.at(i + 1));
    }
}

void CalculateCommandTest::ClickCalculate() {
    QTest::mouseClick(CalculateButton(*form_), Qt::LeftButton);
}

void CalculateCommandTest::keysOnTheFocusedButton_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("results");

    const QStringList empty(ResultNames().size(), QString());
    QTest::newRow("Enter on Calculate") << "Calculate" << int(Qt::Key_Return) << DefaultStepDown();
    QTest::newRow("keypad Enter on Calculate")
        << "Calculate" << int(Qt::Key_Enter) << DefaultStepDown();
    QTest::newRow("Space on Calculate") << "Calculate" << int(Qt::Key_Space) << DefaultStepDown();
    // Not the window's default button: Enter elsewhere does not press it.
    QTest::newRow("Enter in an edit") << "Vout" << int(Qt::Key_Return) << empty;
    QTest::newRow("Space in an edit") << "Vout" << int(Qt::Key_Space) << empty;
}

void CalculateCommandTest::keysOnTheFocusedButton() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(QStringList, results);

    if (focus != "Calculate") QTest::mouseClick(Edit(*form_, focus), Qt::LeftButton);
    QCOMPARE(FocusName(*form_), focus);
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
    QCOMPARE(ResultTexts(*form_), results);
    QCOMPARE(FocusName(*form_), focus);
}

void CalculateCommandTest::typedTextsOnEachTab_data() {
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QStringList>("texts");  // screen order: Vin, Vout, VF, Vsat, Io, Vrip, CT, R1

    QTest::newRow("StepDown") << "StepDown"
                              << QStringList{"12", "3.3", "0.45", "0.3", "250", "50", "470", "4.7"};
    QTest::newRow("StepUp") << "StepUp"
                            << QStringList{"5", "12", "0.4", "0.25", "100", "80", "1000", "2.2"};
    QTest::newRow("Inverter") << "Inverter"
                              << QStringList{"9", "-12", "0.5", "0.3", "150", "120", "680", "1.5"};
}

void CalculateCommandTest::typedTextsOnEachTab() {
    QFETCH(QString, tab);
    QFETCH(QStringList, texts);

    ModalAnswerer answerer;
    ClickTab(*form_, tab);
    QCOMPARE(form_->PgCtrl_Mode->tabText(form_->PgCtrl_Mode->currentIndex()), tab);
    for (qsizetype i = 0; i < EditNames().size(); ++i) {
        TypeAll({EditNames().at(i), texts.at(i)});
    }
    ClickCalculate();

    QCOMPARE(answerer.Seen().size(), 0);
    QCOMPARE(ResultTexts(*form_), Expected(tab, texts));
    QCOMPARE(EditTexts(*form_), texts);
}

void CalculateCommandTest::switchingTabsKeepsEveryText() {
    CalculateDefaults();
    TypeAll({"Vin (min.)", "12"});
    const QStringList edits = EditTexts(*form_);

    const std::array<std::pair<QString, QLabel*>, 3> pictures{{{"StepUp", form_->Img_StepUp},
                                                               {"Inverter", form_->Img_Inverter},
                                                               {"StepDown", form_->Img_StepDown}}};
    for (const auto& [tab, picture] : pictures) {
        ClickTab(*form_, tab);
        QVERIFY2(picture->isVisible(), qPrintable(tab));
        QCOMPARE(EditTexts(*form_), edits);
        QCOMPARE(ResultTexts(*form_), DefaultStepDown());
    }
}

void CalculateCommandTest::pastedTextOfAnyLength() {
    QString text = QStringLiteral("12.5 V");
    text += QString(100000 - text.size(), QLatin1Char('x'));
    QGuiApplication::clipboard()->setText(text);
    QLineEdit* vin = Edit(*form_, "Vin (min.)");
    QTest::mouseClick(vin, Qt::LeftButton);
    QTest::keyClick(vin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(vin, Qt::Key_V, Qt::ControlModifier);
    // The edit keeps the text's start, with all that the reader reads (long_paste_test).
    QVERIFY(text.startsWith(vin->text()));
    QVERIFY(vin->text().size() > QStringLiteral("12.5 V").size());

    ModalAnswerer answerer;
    ClickCalculate();
    QCOMPARE(answerer.Seen().size(), 0);
    QCOMPARE(ResultTexts(*form_), Expected("StepDown", EditTexts(*form_)));
    QVERIFY(ResultTexts(*form_) != DefaultStepDown());
}

void CalculateCommandTest::fieldOutOfRange_data() {
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QStringList>("typed");  // pairs of field name and text
    QTest::addColumn<QString>("failing");
    QTest::addColumn<Answer>("answer");

    QTest::newRow("Vin below 3, Enter")
        << "StepDown" << QStringList{"Vin (min.)", "2.99"} << "Vin (min.)" << Answer::Return;
    QTest::newRow("Vin above 35, Esc")
        << "StepDown" << QStringList{"Vin (min.)", "35.01"} << "Vin (min.)" << Answer::Escape;
    QTest::newRow("step-up default Vout below Vin, click OK")
        << "StepUp" << QStringList{} << "Vout" << Answer::ClickOk;
    QTest::newRow("inverter default Vout above -3, close button")
        << "Inverter" << QStringList{} << "Vout" << Answer::CloseButton;
    QTest::newRow("step-down Vout equal to Vin leaves no off-time")
        << "StepDown" << QStringList{"Vout", "10"} << "Vout" << Answer::Return;
    QTest::newRow("VF and Vrip out of range: Vrip is read first")
        << "StepDown" << QStringList{"VF(5819)", "2", "Vrip(mV)", "5"} << "Vrip(mV)"
        << Answer::Escape;
    QTest::newRow("+INF in Io") << "StepUp" << QStringList{"Vout", "15", "Iout (mA)", "+INF"}
                                << "Iout (mA)" << Answer::Return;
    QTest::newRow("empty R1") << "Inverter" << QStringList{"Vout", "-5", "R1(Kom)", ""} << "R1(Kom)"
                              << Answer::Return;
}

void CalculateCommandTest::fieldOutOfRange() {
    QFETCH(QString, tab);
    QFETCH(QStringList, typed);
    QFETCH(QString, failing);
    QFETCH(Answer, answer);

    CalculateDefaults();
    TypeAll(typed);
    ClickTab(*form_, tab);

    ModalAnswerer answerer(answer);
    ClickCalculate();

    QCOMPARE(answerer.Seen().size(), 1);
    QVERIFY2(!answerer.LeftOpen(), "the answer did not close the box");
    const SeenBox& box = answerer.Seen().front();
    QCOMPARE(box.title, QStringLiteral("Corvalen"));
    QCOMPARE(box.text, QStringLiteral("Invalid Paramater !"));
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttons, QStringList{"OK"});
    QVERIFY2(box.buttonOffCentre <= 1, qPrintable(QString::number(box.buttonOffCentre)));
    QVERIFY(box.buttonBelowText);
    QVERIFY(!box.buttonHasIcon);
    // The focus moves only once the box has closed.
    QCOMPARE(box.formFocus.data(), CalculateButton(*form_));

    QLineEdit* field = Edit(*form_, failing);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), field, 2000);
    QCOMPARE(field->selectedText(), field->text());
    QCOMPARE(ResultTexts(*form_), DefaultStepDown());
}

void CalculateCommandTest::floatingPointFault_data() {
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QStringList>("typed");  // pairs of field name and text
    QTest::addColumn<QString>("message");

    QTest::newRow("+NAN in Vin") << "StepDown" << QStringList{"Vin (min.)", "+NAN"}
                                 << "Invalid floating point operation.";
    QTest::newRow("-NAN in R1, read last")
        << "Inverter" << QStringList{"Vout", "-5", "R1(Kom)", "-NAN"}
        << "Invalid floating point operation.";
    QTest::newRow("step-up division by zero")
        << "StepUp" << QStringList{"Vin (min.)", "5", "Vout", "5", "VF(5819)", "0"}
        << "Floating point division by zero.";
}

void CalculateCommandTest::floatingPointFault() {
    QFETCH(QString, tab);
    QFETCH(QStringList, typed);
    QFETCH(QString, message);

    CalculateDefaults();
    TypeAll(typed);
    ClickTab(*form_, tab);
    const QStringList edits = EditTexts(*form_);

    {
        ModalAnswerer answerer(Answer::Return);
        ClickCalculate();

        // The error box alone: no message box before it.
        QCOMPARE(answerer.Seen().size(), 1);
        QVERIFY2(!answerer.LeftOpen(), "the answer did not close the box");
        const SeenBox& box = answerer.Seen().front();
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.title, QStringLiteral("Corvalen"));
        QCOMPARE(box.text, message);
        QCOMPARE(box.buttons, QStringList{"OK"});
    }
    QTRY_COMPARE_WITH_TIMEOUT(FocusName(*form_), QStringLiteral("Calculate"), 2000);
    QCOMPARE(ResultTexts(*form_), DefaultStepDown());
    QCOMPARE(EditTexts(*form_), edits);

    // The next calculation runs as in a fresh program.
    for (qsizetype i = 0; i + 1 < typed.size(); i += 2) {
        const QString& name = typed.at(i);
        TypeAll({name, DefaultEditTexts().at(EditNames().indexOf(name))});
    }
    ClickTab(*form_, "StepUp");
    TypeAll({"Vout", "15"});
    ClickCalculate();
    QCOMPARE(ResultTexts(*form_), Expected("StepUp", EditTexts(*form_)));
    TypeAll({"Vout", "5"});
    ClickTab(*form_, "StepDown");
    ClickCalculate();
    QCOMPARE(ResultTexts(*form_), DefaultStepDown());
}

void CalculateCommandTest::secondBoxAtOnceReturnsToTheWindow() {
    TypeAll({"Vin (min.)", "+NAN"});
    ModalAnswerer answerer(Answer::Escape);
    ClickCalculate();
    // At once, before the window system has made the window active again.
    ClickCalculate();
    QCOMPARE(answerer.Seen().size(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), form_.get(), 2000);
}

QTEST_MAIN(CalculateCommandTest)
#include "calculate_command_test.moc"
