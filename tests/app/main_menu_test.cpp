// SPDX-License-Identifier: MIT
// The main window's context menu: where it opens, its entries with their shortcuts, Copy design
// (menu and Ctrl+C outside an edit) in both formats, the About box, and F1's user guide.
#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QTabBar>
#include <QTest>

#include "tests/app/browser_stand_in.h"
#include "tests/app/form_driver.h"
#include "tests/app/modal_answerer.h"
#include "website_url.h"

using corvalen::TForm_MC34063;
using namespace corvalen::test;

class MainMenuTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void menuOutsideTheEdits_data();
    void menuOutsideTheEdits();
    void copyDesignGivesTextAndMarkdown_data();
    void copyDesignGivesTextAndMarkdown();
    void ctrlCInAnEditCopiesItsText();
    void aboutBox();
    void f1OpensTheUserGuide();

  private:
    std::unique_ptr<TForm_MC34063> form_;
};

void MainMenuTest::init() {
    form_ = ShowNewForm();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QGuiApplication::clipboard()->clear();
}

void MainMenuTest::cleanup() { form_.reset(); }

void MainMenuTest::menuOutsideTheEdits_data() {
    QTest::addColumn<QString>("target");
    for (const char* target : {"result", "label", "schematic", "tab strip", "button", "window"}) {
        QTest::newRow(target) << target;
    }
}

void MainMenuTest::menuOutsideTheEdits() {
    QFETCH(QString, target);
    QWidget* widget = form_.get();
    if (target == "result") widget = Result(*form_, "L(uH)");
    if (target == "label") widget = form_->Label3;
    if (target == "schematic") widget = form_->Img_StepDown;
    if (target == "tab strip") widget = form_->PgCtrl_Mode->tabBar();
    if (target == "button") widget = CalculateButton(*form_);

    // Nothing to copy, save or print before the first design.
    const QStringList before{"Design sheet\tF2", "Copy design\tCtrl+C (off)",
                             "Save report...\tCtrl+S (off)", "Print...\tCtrl+P (off)",
                             "About Corvalen"};
    QCOMPARE(ContextMenuEntries(widget), before);
    QTest::mouseClick(CalculateButton(*form_), Qt::LeftButton);
    const QStringList after{"Design sheet\tF2", "Copy design\tCtrl+C", "Save report...\tCtrl+S",
                            "Print...\tCtrl+P", "About Corvalen"};
    QCOMPARE(ContextMenuEntries(widget), after);
}

void MainMenuTest::copyDesignGivesTextAndMarkdown_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("menu") << "menu";
    QTest::newRow("Ctrl+C on the button") << "button";
    QTest::newRow("Ctrl+C on the tab strip") << "tab strip";
}

void MainMenuTest::copyDesignGivesTextAndMarkdown() {
    QFETCH(QString, how);
    ClickTab(*form_, "StepUp");
    TypeInto(Edit(*form_, "Vin (min.)"), "5");
    TypeInto(Edit(*form_, "Vout"), "12,5");
    QTest::mouseClick(CalculateButton(*form_), Qt::LeftButton);
    const QStringList results = ResultTexts(*form_);
    QCOMPARE(results.front(), QStringLiteral("49.28"));
    // Stale results are still those of the design they came from: that design is copied.
    ClickTab(*form_, "Inverter");

    if (how == "menu") {
        MenuAction(*form_, "Copy design")->trigger();
    } else {
        QWidget* focus = how == "button" ? static_cast<QWidget*>(CalculateButton(*form_))
                                         : form_->PgCtrl_Mode->tabBar();
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier);
    }

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data != nullptr);
    const QString text = data->text();
    const QString markdown = QString::fromUtf8(data->data("text/markdown"));
    QVERIFY2(text.startsWith("MC34063 step-up design\n"), qPrintable(text));
    QVERIFY2(markdown.startsWith("**MC34063 step-up design**\n"), qPrintable(markdown));
    // The values read (12 of "12,5"), and every result as the window shows it.
    QVERIFY2(text.contains("\nOutput voltage, Vout: 12 V\n"), qPrintable(text));
    QVERIFY2(markdown.contains("| Parameter | Output voltage | Vout | 12 | V |\n"),
             qPrintable(markdown));
    const QStringList symbols{"Freq", "Ton", "Toff", "L", "CO", "Rsc", "R2"};
    for (int i = 0; i < symbols.size(); ++i) {
        QVERIFY2(text.contains(QStringLiteral(", %1: %2 ").arg(symbols[i], results[i])),
                 qPrintable(symbols[i]));
        QVERIFY2(markdown.contains(QStringLiteral(" | %1 | %2 | ").arg(symbols[i], results[i])),
                 qPrintable(symbols[i]));
    }
}

void MainMenuTest::ctrlCInAnEditCopiesItsText() {
    QTest::mouseClick(CalculateButton(*form_), Qt::LeftButton);
    QLineEdit* vin = Edit(*form_, "Vin (min.)");
    TypeInto(vin, "12.5");
    QTest::keyClick(vin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(vin, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("12.5"));
    QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasFormat("text/markdown"));
    // An edit's right click opens its own menu, not the window's.
    QVERIFY(!ContextMenuEntries(vin).contains("About Corvalen"));
}

void MainMenuTest::aboutBox() {
    BrowserStandIn browser;
    ModalAnswerer answerer;
    MenuAction(*form_, "About Corvalen")->trigger();
    QTRY_COMPARE(answerer.Seen().size(), 1);
    const SeenBox& box = answerer.Seen().front();
    QCOMPARE(box.title, QStringLiteral("About Corvalen"));
    QVERIFY2(box.text.contains(QStringLiteral("Corvalen</b> " CORVALEN_VERSION)),
             qPrintable(box.text));
    QVERIFY2(box.text.contains("Licence: MIT"), qPrintable(box.text));
    QVERIFY2(box.text.contains(QString::fromUtf8(corvalen::kWebSiteUrl)), qPrintable(box.text));
    QCOMPARE(box.buttons, (QStringList{"OK", "About Qt"}));
    QCOMPARE(form_->windowTitle(), QStringLiteral("Corvalen V1.1"));
}

void MainMenuTest::f1OpensTheUserGuide() {
    BrowserStandIn browser(QStringLiteral("file"));
    CalculateButton(*form_)->setFocus();
    QTest::keyClick(CalculateButton(*form_), Qt::Key_F1);
    QCOMPARE(browser.Requests().size(), 1);
    const QUrl url = browser.Requests().front();
    QVERIFY2(url.isLocalFile(), qPrintable(url.toString()));
    QFile guide(url.toLocalFile());
    QVERIFY2(guide.open(QIODevice::ReadOnly), qPrintable(url.toString()));
    // The README's part for users, and not the developers' part.
    const QString page = QString::fromUtf8(guide.readAll());
    QVERIFY(page.contains("<h2>The command line</h2>"));
    QVERIFY(page.contains("<code>corvalen-cli</code>"));
    QVERIFY(!page.contains("Development"));
}

QTEST_MAIN(MainMenuTest)
#include "main_menu_test.moc"
