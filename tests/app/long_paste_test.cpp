// SPDX-License-Identifier: MIT
// Long pastes into the parameter edits: the edit keeps the start of the text, and the value read,
// the misread mark with its note, and the calculation stay as the whole pasted text gives them.
#include <QClipboard>
#include <QTest>

#include "app/main_window/misread_frame.h"
#include "core/fields/param_notes.h"
#include "core/text/chars_text.h"
#include "core/text/parse_number.h"
#include "tests/app/form_driver.h"
#include "tests/support/bits.h"

using corvalen::HasMisreadMark;
using corvalen::ParamField;
using corvalen::TForm_MC34063;
using namespace corvalen::test;

class LongPasteTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void pastedTextIsReadAsAWhole_data();
    void pastedTextIsReadAsAWhole();

  private:
    std::unique_ptr<TForm_MC34063> form_;
};

void LongPasteTest::init() {
    form_ = ShowNewForm();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void LongPasteTest::cleanup() { form_.reset(); }

void LongPasteTest::pastedTextIsReadAsAWhole_data() {
    // The text is `head`, then `filler` repeated, then `tail`, `length` UTF-16 units in all.
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("param");  // the field as the core names it
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("filler");
    QTest::addColumn<QString>("tail");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("cut");  // whether the edit keeps only a part of it

    const auto vin = static_cast<int>(ParamField::Vin);
    QTest::newRow("letters after a number, 200,000") << "Vin (min.)" << vin << "12"
                                                     << "x"
                                                     << "" << 200'000 << true;
    QTest::newRow("letters after a number, 2,000,000") << "Vin (min.)" << vin << "12"
                                                       << "x"
                                                       << "" << 2'000'000 << true;
    QTest::newRow("blanks alone after a number") << "Vin (min.)" << vin << "12"
                                                 << " "
                                                 << "" << 200'000 << true;
    // Only the unit at the very end makes the text misread, and gives the note its hint.
    QTest::newRow("blanks, then the unit") << "Vout" << static_cast<int>(ParamField::Vout) << "4"
                                           << " "
                                           << "V" << 200'000 << false;
    // The exponent at the end triples the number's scale: the reader reads all of it.
    QTest::newRow("a number of 200,000 digits")
        << "Iout (mA)" << static_cast<int>(ParamField::Io) << "1."
        << "0"
        << "e3" << 200'000 << false;
    // Each of these characters is two UTF-16 units, and the part the edit keeps would end inside
    // one of them.
    QTest::newRow("characters of two units after a number")
        << "CT (pF)" << static_cast<int>(ParamField::CT) << "470" << QString::fromUtf8("😀") << ""
        << 200'001 << true;
    QTest::newRow("blanks, then a character of two units")
        << "R1(Kom)" << static_cast<int>(ParamField::R1) << "12"
        << " " << QString::fromUtf8("😀 and more") << 3000 << true;
}

void LongPasteTest::pastedTextIsReadAsAWhole() {
    QFETCH(QString, field);
    QFETCH(int, param);
    QFETCH(QString, head);
    QFETCH(QString, filler);
    QFETCH(QString, tail);
    QFETCH(int, length);
    QFETCH(bool, cut);
    QString pasted = head;
    while (pasted.size() < length - tail.size()) pasted += filler;
    pasted += tail;
    const std::string whole = pasted.toStdString();
    const double value = corvalen::ParseNumber(whole);
    const std::optional<std::string> note =
        corvalen::MisreadNote(static_cast<ParamField>(param), whole);

    // The results of the same design with the value typed plainly.
    QLineEdit* edit = Edit(*form_, field);
    TypeInto(edit, QString::fromStdString(corvalen::ShortestText(value)));
    QTest::mouseClick(CalculateButton(*form_), Qt::LeftButton);
    const QStringList typed = ResultTexts(*form_);
    QVERIFY(!typed.front().isEmpty());
    // Other results stand in the fields before the paste, so that only a calculation that reads
    // the pasted text as the typed one brings those back.
    TypeInto(Edit(*form_, "Vrip(mV)"), "90");
    QTest::mouseClick(CalculateButton(*form_), Qt::LeftButton);
    TypeInto(Edit(*form_, "Vrip(mV)"), "100");

    QGuiApplication::clipboard()->setText(pasted);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QTest::qWait(0);

    const QString held = edit->text();
    QVERIFY(pasted.startsWith(held));
    QCOMPARE(held.size() < pasted.size(), cut);
    QVERIFY(held.isEmpty() || !held.back().isHighSurrogate());
    QCOMPARE(Bits(corvalen::ParseNumber(held.toStdString())), Bits(value));
    QCOMPARE(HasMisreadMark(*edit), note.has_value());
    const QStringList lines = ToolTipLines(*edit);
    if (note) QCOMPARE(lines.front(), QString::fromStdString(*note));
    QCOMPARE(lines.size(), note ? 2 : 1);
    QTest::mouseClick(CalculateButton(*form_), Qt::LeftButton);
    QCOMPARE(ResultTexts(*form_), typed);
}

QTEST_MAIN(LongPasteTest)
#include "long_paste_test.moc"
