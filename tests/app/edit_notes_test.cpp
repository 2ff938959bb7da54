// SPDX-License-Identifier: MIT
// The parameter edits' notes: the misread mark and its "Read as" tooltip while the reader
// ignores part of a text, and each field's quantity, unit and range for the tab in front.
#include <QTest>

#include "app/main_window/misread_frame.h"
#include "tests/app/form_driver.h"

using corvalen::HasMisreadMark;
using corvalen::TForm_MC34063;
using namespace corvalen::test;

class EditNotesTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void misreadTexts_data();
    void misreadTexts();
    void theMarkShowsOnTheFrame_data();
    void theMarkShowsOnTheFrame();
    void rangesFollowTheTabAndTheInputVoltage();

  private:
    std::unique_ptr<TForm_MC34063> form_;
};

void EditNotesTest::init() {
    form_ = ShowNewForm();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void EditNotesTest::cleanup() { form_.reset(); }

void EditNotesTest::misreadTexts_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("readAs");  // the tooltip's first line up to ";", or empty: no mark

    QTest::newRow("decimal comma") << "Vin (min.)"
                                   << "12,5"
                                   << "Read as 12";
    QTest::newRow("resistor code") << "R1(Kom)"
                                   << "4k7"
                                   << "Read as 4";
    QTest::newRow("unit") << "Iout (mA)"
                          << "0.5A"
                          << "Read as 0.5";
    QTest::newRow("digit group") << "Iout (mA)"
                                 << "1 000"
                                 << "Read as 1";
    QTest::newRow("SI prefix") << "CT (pF)"
                               << "100u"
                               << "Read as 100";
    QTest::newRow("plain") << "Vin (min.)"
                           << "12"
                           << "";
    QTest::newRow("spaces around") << "Vin (min.)"
                                   << " 12 "
                                   << "";
    QTest::newRow("empty") << "Vin (min.)"
                           << ""
                           << "";
}

void EditNotesTest::misreadTexts() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, readAs);

    QLineEdit* edit = Edit(*form_, field);
    // Each row starts from a misread text, so that a text read whole must take the mark away.
    TypeInto(edit, "9x");
    QVERIFY(HasMisreadMark(*edit));
    TypeInto(edit, text);
    QCOMPARE(edit->text(), text);

    QCOMPARE(HasMisreadMark(*edit), !readAs.isEmpty());
    const QStringList lines = ToolTipLines(*edit);
    QCOMPARE(edit->accessibleDescription(), lines.join('\n'));
    if (readAs.isEmpty()) {
        // The range alone.
        QCOMPARE(lines.size(), 1);
        QVERIFY2(!lines.front().startsWith("Read as"), qPrintable(lines.front()));
    } else {
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.front().section(';', 0, 0), readAs);
        QVERIFY2(lines.front().contains(" on is ignored"), qPrintable(lines.front()));
    }
}

void EditNotesTest::theMarkShowsOnTheFrame_data() {
    QTest::addColumn<QColor>("base");  // the edits' background; none: the style's own
    QTest::newRow("style's palette") << QColor();
    QTest::newRow("light") << QColor(Qt::white);
    QTest::newRow("dark") << QColor(30, 30, 30);
}

void EditNotesTest::theMarkShowsOnTheFrame() {
    QFETCH(QColor, base);
    QLineEdit* edit = Edit(*form_, "Vin (min.)");
    if (base.isValid()) {
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, base);
        palette.setColor(QPalette::Text, base.lightness() > 128 ? Qt::black : Qt::white);
        edit->setPalette(palette);
    }
    const QImage before = edit->grab().toImage();
    TypeInto(edit, "12,5");
    QCOMPARE(ToolTipLines(*edit).front(),
             QStringLiteral(
                 "Read as 12; the text from \",\" on is ignored (a decimal comma? write 12.5)"));
    const QImage marked = edit->grab().toImage();
    // Amber on the left border, where the field had its plain frame, and it stands out from
    // the field's background, light or dark.
    const QColor border = marked.pixelColor(1, marked.height() / 2);
    QVERIFY2(border.red() > border.blue() + 80, qPrintable(border.name()));
    QVERIFY(before.pixelColor(1, before.height() / 2) != border);
    const int field = edit->palette().color(QPalette::Base).lightness();
    QVERIFY2(std::abs(border.lightness() - field) > 60,
             qPrintable(QStringLiteral("%1 on %2").arg(border.name()).arg(field)));
    // Nothing moved, and a click still reaches the edit beneath the mark.
    QCOMPARE(edit->size(), QSize(49, 24));
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(2, edit->height() / 2));
    QCOMPARE(QApplication::focusWidget(), edit);

    TypeInto(edit, "12.5");
    QVERIFY(!HasMisreadMark(*edit));
}

void EditNotesTest::rangesFollowTheTabAndTheInputVoltage() {
    const auto rangeOf = [this](const QString& field) {
        return ToolTipLines(*Edit(*form_, field)).value(0);
    };
    QCOMPARE(rangeOf("Vout"),
             QStringLiteral("Output voltage in V: 3 to Vin (min.), now 10, for the step-down, and "
                            "below Vin − Vsat"));
    QCOMPARE(rangeOf("CT (pF)"),
             QStringLiteral("Timing capacitor in pF: 100 to 10000 for the step-down"));
    ClickTab(*form_, "StepUp");
    QCOMPARE(rangeOf("Vout"),
             QStringLiteral("Output voltage in V: Vin (min.), now 10, to 35 for the step-up"));
    TypeInto(Edit(*form_, "Vin (min.)"), "5");
    QCOMPARE(rangeOf("Vout"),
             QStringLiteral("Output voltage in V: Vin (min.), now 5, to 35 for the step-up"));
    ClickTab(*form_, "Inverter");
    QCOMPARE(rangeOf("Vout"), QStringLiteral("Output voltage in V: -35 to -3 for the inverter"));
    QCOMPARE(rangeOf("Vin (min.)"),
             QStringLiteral("Minimum input voltage in V: 3 to 35 for the inverter"));
    QCOMPARE(rangeOf("R1(Kom)"),
             QStringLiteral("Feedback resistor R1 in kΩ: 0.1 to 1000 for the inverter"));
}

QTEST_MAIN(EditNotesTest)
#include "edit_notes_test.moc"
