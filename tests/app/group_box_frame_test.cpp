// SPDX-License-Identifier: MIT
// A group box framed without Qt's image-format plugins looks exactly as the style draws it,
// with a title or without, in the form's style sheet or not, at the screen's scale.
#include <QGroupBox>
#include <QLabel>
#include <QTest>

#include "app/widgets/group_box_frame.h"

namespace {

QImage Grab(const QString& title, const QString& styleSheet, bool ownFrame) {
    QWidget window;
    window.resize(200, 300);
    auto* box = new QGroupBox(title, &window);
    box->setStyleSheet(styleSheet);
    box->setGeometry(20, 20, 137, 250);
    new QLabel(QStringLiteral("Vin (V)"), box);
    if (ownFrame) corvalen::DrawFrameWithoutImagePlugins(*box);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return {};
    return window.grab().toImage();
}

}  // namespace

class GroupBoxFrameTest : public QObject {
    Q_OBJECT

  private slots:
    void drawsAsTheStyle_data();
    void drawsAsTheStyle();
};

void GroupBoxFrameTest::drawsAsTheStyle_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("styleSheet");

    const QString formFont = QStringLiteral("* { font: 13px \"Liberation Sans\", sans-serif; }");
    QTest::newRow("titled") << QStringLiteral("  Parameters  ") << QString();
    QTest::newRow("titled, style sheet") << QStringLiteral("  Parameters  ") << formFont;
    QTest::newRow("untitled") << QString() << QString();
    QTest::newRow("untitled, style sheet") << QString() << formFont;
}

void GroupBoxFrameTest::drawsAsTheStyle() {
    QFETCH(QString, title);
    QFETCH(QString, styleSheet);
    const QImage style = Grab(title, styleSheet, false);
    const QImage own = Grab(title, styleSheet, true);
    QVERIFY(!style.isNull());
    QCOMPARE(own, style);
}

QTEST_MAIN(GroupBoxFrameTest)
#include "group_box_frame_test.moc"
