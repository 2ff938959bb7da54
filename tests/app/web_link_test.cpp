// SPDX-License-Identifier: MIT
// The web-site label: its looks, and that each click makes one request to open the address and
// does nothing else.
#include <QTest>
#include <QUrl>
#include <cstdlib>

#include "tests/app/browser_stand_in.h"
#include "tests/app/form_driver.h"
#include "tests/app/modal_answerer.h"
#include "website_url.h"

using corvalen::TForm_MC34063;
using namespace corvalen::test;

class WebLinkTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void looks();
    void eachClickRequestsTheAddressOnce();
    void sizedToItsCaption();

  private:
    std::unique_ptr<TForm_MC34063> form_;
};

void WebLinkTest::init() {
    form_ = ShowNewForm();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void WebLinkTest::cleanup() { form_.reset(); }

void WebLinkTest::looks() {
    const QLabel* link = form_->Lbl_WebSite;
    const QUrl address(QString::fromUtf8(corvalen::kWebSiteUrl));
    QVERIFY(address.isValid());
    QCOMPARE(link->text(), address.host());
    QCOMPARE(link->pos(), QPoint(448, 8));
    QCOMPARE(link->palette().color(QPalette::Active, link->foregroundRole()), QColor(Qt::blue));
    QVERIFY(!link->font().underline());
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(link->toolTip(), QStringLiteral("Goto Website"));
    QCOMPARE(link->focusPolicy(), Qt::NoFocus);
}

void WebLinkTest::eachClickRequestsTheAddressOnce() {
    // The last results and a focused edit must survive the clicks.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::mouseClick(form_->Edt_Vout, Qt::LeftButton);
    const QStringList edits = EditTexts(*form_);
    const QStringList results = ResultTexts(*form_);
    QVERIFY(!results.front().isEmpty());

    BrowserStandIn browser;
    ModalAnswerer answerer;

    QTest::mouseClick(form_->Lbl_WebSite, Qt::LeftButton);
    QCOMPARE(browser.Requests().size(), 1);
    QTest::mouseClick(form_->Lbl_WebSite, Qt::LeftButton);

    QCOMPARE(browser.Requests(), QList<QUrl>(2, QUrl(QString::fromUtf8(corvalen::kWebSiteUrl))));
    QCOMPARE(answerer.Seen().size(), 0);
    QCOMPARE(EditTexts(*form_), edits);
    QCOMPARE(ResultTexts(*form_), results);
    QCOMPARE(FocusName(*form_), QStringLiteral("Vout"));
}

void WebLinkTest::sizedToItsCaption() {
    const QLabel* link = form_->Lbl_WebSite;
    const int caption = link->fontMetrics().horizontalAdvance(link->text());
    QVERIFY2(std::abs(link->width() - caption) <= 1,
             qPrintable(QStringLiteral("%1 for %2").arg(link->width()).arg(caption)));
    QVERIFY(link->height() >= link->fontMetrics().height());

    // Beside the caption, where a label of the fixed width would still reach, there is only the
    // window: no hand, and a click opens nothing.
    const QPoint beside(link->geometry().right() + 3, link->geometry().center().y());
    QCOMPARE(form_->childAt(beside), nullptr);
    BrowserStandIn browser;
    QTest::mouseClick(form_.get(), Qt::LeftButton, {}, beside);
    QCOMPARE(browser.Requests().size(), 0);
}

QTEST_MAIN(WebLinkTest)
#include "web_link_test.moc"
