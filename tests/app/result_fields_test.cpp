// SPDX-License-Identifier: MIT
// The result fields after a calculation: the widest results of each design show whole, a longer
// one shows its start and its whole text in the tooltip, and screen readers read each text as the
// field's value under the field's fixed name.
#include <QAccessible>
#include <QPainter>
#include <QTest>

#include "app/widgets/static_text.h"
#include "tests/app/form_driver.h"
#include "tests/app/modal_answerer.h"

using corvalen::TForm_MC34063;
using namespace corvalen::test;

namespace {

// The first and the last column of `area` that hold a pixel of text, or (-1, -1).
std::pair<int, int> InkColumns(const QImage& image, const QRect& area) {
    int first = -1;
    int last = -1;
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            if (QColor(image.pixel(x, y)).lightness() < 160) {
                if (first < 0) first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

// Where the text's pixels lie when it is drawn whole, from x = 0, in the field's font and colours.
std::pair<int, int> WholeTextInk(const QLabel& field) {
    QImage image(400, field.height(), QImage::Format_RGB32);
    image.fill(field.palette().color(field.backgroundRole()));
    QPainter painter(&image);
    painter.setFont(field.font());
    painter.setPen(field.palette().color(field.foregroundRole()));
    painter.drawText(QRect(0, 0, image.width(), image.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     field.text());
    painter.end();
    return InkColumns(image, image.rect());
}

}  // namespace

class ResultFieldsTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void widestResultsOfEachDesign_data();
    void widestResultsOfEachDesign();
    void cutTextOutlivesTheAdviceOfAFailedCalculation();

  private:
    void Calculate(const QString& tab, const QStringList& texts);

    std::unique_ptr<TForm_MC34063> form_;
};

void ResultFieldsTest::init() {
    form_ = ShowNewForm();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void ResultFieldsTest::cleanup() { form_.reset(); }

void ResultFieldsTest::Calculate(const QString& tab, const QStringList& texts) {
    ModalAnswerer answerer;
    ClickTab(*form_, tab);
    for (qsizetype i = 0; i < EditNames().size(); ++i)
        TypeInto(Edit(*form_, EditNames().at(i)), texts.at(i));
    QTest::mouseClick(CalculateButton(*form_), Qt::LeftButton);
    QCOMPARE(answerer.Seen().size(), 0);
}

void ResultFieldsTest::widestResultsOfEachDesign_data() {
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QStringList>("texts");  // screen order: Vin, Vout, VF, Vsat, Io, Vrip, CT, R1
    QTest::addColumn<QString>("widest");     // the field with the longest text
    QTest::addColumn<int>("length");         // that text's length

    // In-range parameters for which each design gives its longest results.
    QTest::newRow("StepDown L") << "StepDown" << QStringList{"30.4",  "4.5",   "0",     "0.7",
                                                             "190.6", "358.5", "10000", "614.2"}
                                << "L(uH)" << 8;
    QTest::newRow("StepDown R2") << "StepDown" << QStringList{"35",    "21.9", "0.2",  "0.4",
                                                              "958.5", "500",  "6685", "1000"}
                                 << "R2(Kom)" << 8;
    QTest::newRow("StepDown Freq")
        << "StepDown" << QStringList{"23.2", "21.3", "0.2", "0.5", "853", "294.5", "100", "0.1"}
        << "Freq.(KHz)" << 6;
    QTest::newRow("StepDown CO past eight characters")
        << "StepDown" << QStringList{"32.4", "3", "0.2", "0.6", "3000", "10", "7409.2", "1000"}
        << "CO(uF)" << 10;
    QTest::newRow("StepUp Toff, R2")
        << "StepUp" << QStringList{"35", "35", "0.7", "0.7", "50", "36.4", "9543.1", "587.8"}
        << "Toff(us)" << 8;
    QTest::newRow("StepUp L") << "StepUp" << QStringList{"20.5", "30.3",  "0.9",    "0",
                                                         "70.7", "364.8", "8121.1", "0.1"}
                              << "L(uH)" << 8;
    QTest::newRow("StepUp CO past eight characters")
        << "StepUp" << QStringList{"3", "32.8", "0.6", "0", "3000", "10", "6659.1", "272.9"}
        << "CO(uF)" << 9;
    QTest::newRow("Inverter L") << "Inverter"
                                << QStringList{"11.3", "-3", "1", "0", "50", "10", "10000", "0.1"}
                                << "L(uH)" << 8;
    QTest::newRow("Inverter R2, Toff")
        << "Inverter" << QStringList{"25.3", "-35", "0.5", "1", "3000", "500", "3171.5", "835.1"}
        << "R2(Kom)" << 8;
}

void ResultFieldsTest::widestResultsOfEachDesign() {
    QFETCH(QString, tab);
    QFETCH(QStringList, texts);
    QFETCH(QString, widest);
    QFETCH(int, length);

    Calculate(tab, texts);
    QCOMPARE(Result(*form_, widest)->text().size(), length);

    for (const QString& name : ResultNames()) {
        auto* field = qobject_cast<corvalen::StaticText*>(Result(*form_, name));
        QVERIFY2(field != nullptr, qPrintable(name));
        const QString text = field->text();
        QVERIFY(!text.isEmpty());
        const QRect inside = field->contentsRect();
        const auto [wholeFirst, wholeLast] = WholeTextInk(*field);
        const auto [first, last] = InkColumns(field->grab().toImage(), inside);
        const QString what = name + ": " + text;
        // Its start stands right inside the frame, with no indent.
        QVERIFY2(first == inside.left() + wholeFirst, qPrintable(what));
        if (text.size() <= 8) {
            QVERIFY2(last == inside.left() + wholeLast, qPrintable(what + " is cut"));
            QVERIFY2(!ToolTipLines(*field).contains(text), qPrintable(what));
        } else {
            QVERIFY2(last >= inside.right() - 2, qPrintable(what + " should run to the edge"));
            // The whole text leads the tooltip, before the notes on the value.
            QCOMPARE(ToolTipLines(*field).value(0), text);
        }
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
        QCOMPARE(accessible->text(QAccessible::Name), name);
        QCOMPARE(accessible->text(QAccessible::Value), text);
    }
}

void ResultFieldsTest::cutTextOutlivesTheAdviceOfAFailedCalculation() {
    Calculate("StepDown", {"32.4", "3", "0.2", "0.6", "3000", "10", "7409.2", "1000"});
    QLabel* co = Result(*form_, "CO(uF)");
    const QString whole = co->text();
    QCOMPARE(whole.size(), 10);
    QVERIFY(ToolTipLines(*co).size() > 1);

    ModalAnswerer answerer;
    TypeInto(Edit(*form_, "Vout"), "40");
    QTest::mouseClick(CalculateButton(*form_), Qt::LeftButton);
    QTRY_COMPARE(answerer.Seen().size(), 1);
    QCOMPARE(co->text(), whole);
    QCOMPARE(ToolTipLines(*co),
             (QStringList{whole, "F2 or a double click opens the design sheet."}));
}

QTEST_MAIN(ResultFieldsTest)
#include "result_fields_test.moc"
