// SPDX-License-Identifier: MIT
// The parameter edits' undo history: ordinary edits can be undone, and large pastes cannot make
// the program's memory grow without end.
#include <unistd.h>
#include <QClipboard>
#include <QFile>
#include <QTest>

#include "app/main_window/undo_budget.h"
#include "tests/app/form_driver.h"

using corvalen::TForm_MC34063;
using namespace corvalen::test;

namespace {

// The resident memory of this process in bytes, or -1 where /proc is not there.
qint64 ResidentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    if (fields.size() < 2) return -1;
    return fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

void SelectAll(QLineEdit* edit) { QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier); }

}  // namespace

class UndoBudgetTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void changedCharacters_data();
    void changedCharacters();
    void ordinaryEditsCanBeUndone();
    void largePasteKeepsTextSelectionAndCaret();
    void everyEditHasTheBudget();
    void repeatedLargePastesLeaveMemoryFlat();

  private:
    std::unique_ptr<TForm_MC34063> form_;
};

void UndoBudgetTest::init() {
    form_ = ShowNewForm();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void UndoBudgetTest::cleanup() { form_.reset(); }

void UndoBudgetTest::changedCharacters_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<qsizetype>("changed");

    QTest::newRow("same") << "10"
                          << "10" << qsizetype(0);
    QTest::newRow("typed at the end") << "10"
                                      << "105" << qsizetype(1);
    QTest::newRow("typed in the middle") << "10"
                                         << "150" << qsizetype(1);
    QTest::newRow("typed into repeats") << "aaa"
                                        << "aaaa" << qsizetype(1);
    QTest::newRow("deleted everything") << "0.7"
                                        << "" << qsizetype(3);
    QTest::newRow("pasted into nothing") << ""
                                         << "12345" << qsizetype(5);
    QTest::newRow("middle replaced") << "abcdef"
                                     << "abXYZef" << qsizetype(5);
    QTest::newRow("all replaced") << "abc"
                                  << "xyz" << qsizetype(6);
}

void UndoBudgetTest::changedCharacters() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(qsizetype, changed);
    QCOMPARE(corvalen::ChangedCharacters(before, after), changed);
}

void UndoBudgetTest::ordinaryEditsCanBeUndone() {
    QLineEdit* vin = form_->Edt_Vin;
    TypeInto(vin, "12345");
    QTest::qWait(0);
    QVERIFY(vin->isUndoAvailable());
    for (int step = 0; step < 10 && vin->isUndoAvailable(); ++step) {
        QTest::keyClick(vin, Qt::Key_Z, Qt::ControlModifier);
    }
    QCOMPARE(vin->text(), DefaultEditTexts().front());
}

void UndoBudgetTest::largePasteKeepsTextSelectionAndCaret() {
    QLineEdit* vout = form_->Edt_Vout;
    const QString large = "7" + QString(corvalen::kUndoBudgetCharacters + 10, QLatin1Char('0'));
    QGuiApplication::clipboard()->setText(large);
    QTest::mouseClick(vout, Qt::LeftButton);
    QTest::keyClick(vout, Qt::Key_End);
    QTest::keyClick(vout, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(vout, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(vout, Qt::Key_Left, Qt::ShiftModifier);
    QTest::qWait(0);

    QCOMPARE(vout->text(), "5" + large);
    QVERIFY(!vout->isUndoAvailable());
    QCOMPARE(vout->selectedText(), QStringLiteral("00"));
    QCOMPARE(vout->cursorPosition(), vout->text().size() - 2);
    QVERIFY(vout->isModified());

    // The history starts again from there.
    QTest::keyClick(vout, Qt::Key_Delete);
    QTest::keyClick(vout, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(vout->text(), "5" + large);
}

void UndoBudgetTest::everyEditHasTheBudget() {
    QGuiApplication::clipboard()->setText(
        QString(corvalen::kUndoBudgetCharacters + 1, QLatin1Char('1')));
    for (const QString& name : EditNames()) {
        QLineEdit* edit = Edit(*form_, name);
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QTest::qWait(0);
        QVERIFY2(!edit->isUndoAvailable(), qPrintable(name));
    }
}

void UndoBudgetTest::repeatedLargePastesLeaveMemoryFlat() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the address sanitizer holds freed memory back, so resident memory says nothing here");
#endif
    if (ResidentBytes() < 0) QSKIP("no /proc/self/statm on this system");

    QString large;
    for (int i = 0; large.size() < 100000; ++i) large += QString::number(i) + QChar(0x3a9) + ' ';
    QGuiApplication::clipboard()->setText(large);
    QLineEdit* edit = form_->Edt_CT;
    QTest::mouseClick(edit, Qt::LeftButton);
    const auto pasteAndDelete = [&] {
        SelectAll(edit);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        SelectAll(edit);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::qWait(0);
    };

    for (int round = 0; round < 5; ++round) pasteAndDelete();
    const qint64 before = ResidentBytes();
    constexpr int kRounds = 40;
    for (int round = 0; round < kRounds; ++round) pasteAndDelete();
    const qint64 growth = ResidentBytes() - before;

    // Each round would keep at least 2 MB of undo steps for good; 8 MB over all of them leaves
    // room for the allocator's own ways.
    QVERIFY2(
        growth < qint64{8} * 1024 * 1024,
        qPrintable(QStringLiteral("grew by %1 kB over %2 rounds").arg(growth / 1024).arg(kRounds)));
    QVERIFY(edit->text().isEmpty());
}

QTEST_MAIN(UndoBudgetTest)
#include "undo_budget_test.moc"
