// SPDX-License-Identifier: MIT
// Results that no longer belong to the screen: the disabled text colour and the word for screen
// readers after an edit or a tab switch, kept through a refused calculation, gone after the next
// calculation that completes; the texts themselves never change.
#include <QTest>

#include "app/widgets/static_text.h"
#include "tests/app/form_driver.h"
#include "tests/app/modal_answerer.h"

using corvalen::StaticText;
using corvalen::TForm_MC34063;
using namespace corvalen::test;

namespace {

// The darkest pixel of a field's grab: its text, on any light theme.
int DarkestLightness(QWidget& field) {
    const QImage image = field.grab().toImage();
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            darkest = std::min(darkest, image.pixelColor(x, y).lightness());
        }
    }
    return darkest;
}

}  // namespace

class StaleResultsTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void changesMarkTheResultsUntilTheNextCalculation_data();
    void changesMarkTheResultsUntilTheNextCalculation();
    void nothingIsStaleBeforeTheFirstResults();

  private:
    [[nodiscard]] QList<StaticText*> Results() const;
    void Calculate();
    // Every result field's colour and description say stale (or fresh), and its text is `texts`.
    void ExpectResults(bool stale, const QStringList& texts);

    std::unique_ptr<TForm_MC34063> form_;
};

void StaleResultsTest::init() {
    form_ = ShowNewForm();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void StaleResultsTest::cleanup() { form_.reset(); }

QList<StaticText*> StaleResultsTest::Results() const {
    QList<StaticText*> fields;
    for (const QString& name : ResultNames()) fields << Named<StaticText>(*form_, name);
    return fields;
}

void StaleResultsTest::Calculate() { QTest::mouseClick(CalculateButton(*form_), Qt::LeftButton); }

void StaleResultsTest::ExpectResults(bool stale, const QStringList& texts) {
    const QPalette& palette = form_->palette();
    const QColor disabled = palette.color(QPalette::Disabled, QPalette::WindowText);
    const QColor normal = palette.color(QPalette::Active, QPalette::WindowText);
    QVERIFY(disabled != normal);
    QCOMPARE(ResultTexts(*form_), texts);
    for (StaticText* field : Results()) {
        const QString name = field->accessibleName();
        QCOMPARE(field->palette().color(QPalette::Active, QPalette::WindowText),
                 stale ? disabled : normal);
        const QString description = field->accessibleDescription();
        QVERIFY2(description.startsWith(kStaleDescription) == stale, qPrintable(name));
    }
}

void StaleResultsTest::changesMarkTheResultsUntilTheNextCalculation_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("edit") << "edit";
    QTest::newRow("tab switch") << "tab switch";
    QTest::newRow("paste") << "paste";
}

void StaleResultsTest::changesMarkTheResultsUntilTheNextCalculation() {
    QFETCH(QString, change);
    ModalAnswerer answerer;
    Calculate();
    const QStringList calculated = ResultTexts(*form_);
    QCOMPARE(calculated.front(), QStringLiteral("43.43"));
    ExpectResults(false, calculated);
    QWidget* freq = Result(*form_, "Freq.(KHz)");
    const int freshText = DarkestLightness(*freq);

    if (change == "edit") {
        TypeInto(Edit(*form_, "Vout"), "6");
    } else if (change == "tab switch") {
        ClickTab(*form_, "StepUp");
    } else {
        QLineEdit* vrip = Edit(*form_, "Vrip(mV)");
        QTest::mouseClick(vrip, Qt::LeftButton);
        vrip->insert(QStringLiteral("0"));
    }
    ExpectResults(true, calculated);
    // The colour shows: the text is lighter than before.
    QVERIFY2(
        DarkestLightness(*freq) > freshText + 40,
        qPrintable(QStringLiteral("%1 against %2").arg(DarkestLightness(*freq)).arg(freshText)));

    // A refused calculation leaves them as they are: stale.
    TypeInto(Edit(*form_, "Vout"), "40");
    Calculate();
    QTRY_COMPARE(answerer.Seen().size(), 1);
    QCOMPARE(answerer.Seen().front().text, QStringLiteral("Invalid Paramater !"));
    ExpectResults(true, calculated);

    // The next calculation that completes shows its own results, fresh.
    ClickTab(*form_, "StepDown");
    TypeInto(Edit(*form_, "Vout"), "6");
    TypeInto(Edit(*form_, "Vrip(mV)"), "100");
    Calculate();
    QVERIFY(ResultTexts(*form_) != calculated);
    ExpectResults(false, ResultTexts(*form_));
    QCOMPARE(DarkestLightness(*freq), freshText);
    QCOMPARE(answerer.Seen().size(), 1);
}

void StaleResultsTest::nothingIsStaleBeforeTheFirstResults() {
    TypeInto(Edit(*form_, "Vin (min.)"), "12");
    ClickTab(*form_, "Inverter");
    for (StaticText* field : Results()) {
        QVERIFY(!field->IsStale());
        QVERIFY(field->accessibleDescription().isEmpty());
        QCOMPARE(field->palette().color(QPalette::WindowText),
                 form_->palette().color(QPalette::WindowText));
    }
}

QTEST_MAIN(StaleResultsTest)
#include "stale_results_test.moc"
