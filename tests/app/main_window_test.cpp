// SPDX-License-Identifier: MIT
// The main window as it starts: caption, size, title bar, layout, texts, pictures and focus.
#include <algorithm>
#include <array>

#include <QGroupBox>
#include <QScreen>
#include <QTabBar>
#include <QTest>

#include "tests/app/form_driver.h"

using corvalen::TForm_MC34063;
using namespace corvalen::test;

class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void startState();
    void titleBarAndSize();
    void parameterPanel_data();
    void parameterPanel();
    void pictureFrames_data();
    void pictureFrames();
    void tabCycle_data();
    void tabCycle();
    void clickIntoEditSelectsNothing_data();
    void clickIntoEditSelectsNothing();

  private:
    std::unique_ptr<TForm_MC34063> form_;
};

void MainWindowTest::init() {
    form_ = ShowNewForm();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void MainWindowTest::cleanup() { form_.reset(); }

void MainWindowTest::startState() {
    QCOMPARE(corvalen::Form_MC34063, form_.get());
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Corvalen"));
    QCOMPARE(form_->windowTitle(), QStringLiteral("Corvalen V1.1"));
    QCOMPARE(
        form_->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32),
        QImage(CORVALEN_RESOURCES_DIR "/icon/corvalen.png").convertToFormat(QImage::Format_ARGB32));

    QTabWidget* pages = form_->PgCtrl_Mode;
    QCOMPARE(pages->count(), 3);
    QCOMPARE(pages->tabText(0), QStringLiteral("StepDown"));
    QCOMPARE(pages->tabText(1), QStringLiteral("StepUp"));
    QCOMPARE(pages->tabText(2), QStringLiteral("Inverter"));
    QCOMPARE(pages->currentWidget(), form_->TbSht_StepDown);
    QVERIFY(form_->Img_StepDown->isVisible());
    // The hidden tabs' pictures wait until their tabs are first shown.
    QVERIFY(!form_->Img_StepDown->pixmap().isNull());
    QVERIFY(form_->Img_StepUp->pixmap().isNull());
    QVERIFY(form_->Img_Inverter->pixmap().isNull());

    QCOMPARE(EditTexts(*form_), DefaultEditTexts());
    QCOMPARE(ResultTexts(*form_), QStringList(ResultNames().size(), QString()));
    QCOMPARE(FocusName(*form_), QStringLiteral("Calculate"));

    // Every control takes the window's 13-pixel font.
    for (const QWidget* widget : form_->findChildren<QWidget*>()) {
        QCOMPARE(widget->font().pixelSize(), 13);
    }
}

void MainWindowTest::titleBarAndSize() {
    QCOMPARE(form_->size(), QSize(593, 470));
    QCOMPARE(form_->minimumSize(), QSize(593, 470));
    QCOMPARE(form_->maximumSize(), QSize(593, 470));

    const Qt::WindowFlags flags = form_->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint offCentre = form_->geometry().center() - screen.center();
    QVERIFY2(offCentre.manhattanLength() <= 1,
             qPrintable(QStringLiteral("%1, %2").arg(offCentre.x()).arg(offCentre.y())));
}

void MainWindowTest::parameterPanel_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("isEdit");

    QTest::newRow("Vin") << "Vin (min.)" << QRect(72, 20, 49, 24) << true;
    QTest::newRow("Vout") << "Vout" << QRect(72, 44, 49, 24) << true;
    QTest::newRow("VF") << "VF(5819)" << QRect(72, 68, 49, 24) << true;
    QTest::newRow("Vsat") << "Vsat(Q1)" << QRect(72, 92, 49, 24) << true;
    QTest::newRow("Io") << "Iout (mA)" << QRect(72, 116, 49, 24) << true;
    QTest::newRow("Vrip") << "Vrip(mV)" << QRect(72, 140, 49, 24) << true;
    QTest::newRow("CT") << "CT (pF)" << QRect(72, 164, 49, 24) << true;
    QTest::newRow("R1") << "R1(Kom)" << QRect(72, 188, 49, 24) << true;
    QTest::newRow("Freq") << "Freq.(KHz)" << QRect(80, 222, 41, 20) << false;
    QTest::newRow("Ton") << "Ton(us)" << QRect(72, 246, 49, 20) << false;
    QTest::newRow("Toff") << "Toff(us)" << QRect(72, 270, 49, 20) << false;
    QTest::newRow("L") << "L(uH)" << QRect(72, 294, 49, 20) << false;
    QTest::newRow("CO") << "CO(uF)" << QRect(72, 318, 49, 20) << false;
    QTest::newRow("Rsc") << "Rsc(om)" << QRect(72, 342, 49, 20) << false;
    QTest::newRow("R2") << "R2(Kom)" << QRect(72, 366, 49, 20) << false;
}

void MainWindowTest::parameterPanel() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(bool, isEdit);

    QWidget* field = isEdit ? static_cast<QWidget*>(Edit(*form_, name))
                            : static_cast<QWidget*>(Result(*form_, name));
    QVERIFY2(field != nullptr, "no field with that accessible name");
    QCOMPARE(field->parentWidget(), form_->GrpBx_StepDown);
    QCOMPARE(field->geometry(), geometry);

    // Its caption stands to its left, on the same row.
    const auto labels = form_->GrpBx_StepDown->findChildren<QLabel*>();
    const auto caption = std::find_if(labels.begin(), labels.end(),
                                      [&](const QLabel* label) { return label->text() == name; });
    QVERIFY2(caption != labels.end(), "no label with the field's name");
    QCOMPARE((*caption)->x(), 16);
    QVERIFY((*caption)->geometry().center().y() - geometry.center().y() <= 2);

    if (!isEdit) {
        const auto* result = static_cast<QLabel*>(field);
        QCOMPARE(result->frameShape(), QFrame::Panel);
        QCOMPARE(result->frameShadow(), QFrame::Sunken);
        QCOMPARE(result->lineWidth(), 1);
        QVERIFY(result->alignment().testFlag(Qt::AlignLeft));
        QCOMPARE(result->focusPolicy(), Qt::NoFocus);
        QCOMPARE(result->minimumSize(), geometry.size());
        QCOMPARE(result->maximumSize(), geometry.size());
    }
}

void MainWindowTest::pictureFrames_data() {
    QTest::addColumn<int>("page");
    QTest::newRow("StepDown") << 0;
    QTest::newRow("StepUp") << 1;
    QTest::newRow("Inverter") << 2;
}

void MainWindowTest::pictureFrames() {
    QFETCH(int, page);
    const std::array panels{form_->Pnl_StepDown, form_->Pnl_StepUp, form_->Pnl_Inverter};
    const std::array images{form_->Img_StepDown, form_->Img_StepUp, form_->Img_Inverter};
    QFrame* panel = panels.at(page);
    const QLabel* image = images.at(page);

    QCOMPARE(panel->parentWidget(), form_->PgCtrl_Mode->widget(page));
    QCOMPARE(panel->geometry(), QRect(8, 8, 404, 404));
    // A raised outer and a lowered inner bevel leave exactly 400 x 400 inside.
    QCOMPARE(panel->contentsRect(), QRect(2, 2, 400, 400));
    QCOMPARE(image->parentWidget(), panel);
    QCOMPARE(image->geometry(), QRect(2, 2, 400, 400));
    QVERIFY(!image->hasScaledContents());

    // A calculation first: it must leave every picture as it was.
    form_->Btn_sdCalc->click();
    QVERIFY(!form_->Stxt_Freq->text().isEmpty());

    // The panel's own pixels: light then dark at the top left, dark then light at the bottom
    // right, and inside the bevel the picture of this tab, 1:1.
    form_->PgCtrl_Mode->setCurrentIndex(page);
    QCOMPARE(image->pixmap().size(), QSize(400, 400));
    const QImage pixels = panel->grab().toImage();
    const std::array rasters{CORVALEN_RESOURCES_DIR "/schematics/step_down.png",
                             CORVALEN_RESOURCES_DIR "/schematics/step_up.png",
                             CORVALEN_RESOURCES_DIR "/schematics/inverter.png"};
    QCOMPARE(pixels.copy(2, 2, 400, 400).convertToFormat(QImage::Format_RGB32),
             QImage(rasters.at(page)).convertToFormat(QImage::Format_RGB32));
    const auto lightness = [&](int x, int y) { return QColor(pixels.pixel(x, y)).lightness(); };
    QVERIFY(lightness(0, 0) > lightness(1, 1));
    QVERIFY(lightness(403, 403) < lightness(402, 402));
}

void MainWindowTest::tabCycle_data() {
    QTest::addColumn<Qt::KeyboardModifier>("modifier");
    QTest::addColumn<QStringList>("expected");

    const QStringList forward = QStringList{"tab strip"} + EditNames() + QStringList{"Calculate"};
    QStringList backward(EditNames().rbegin(), EditNames().rend());
    backward << "tab strip"
             << "Calculate";
    QTest::newRow("Tab") << Qt::NoModifier << forward;
    QTest::newRow("Shift+Tab") << Qt::ShiftModifier << backward;
}

void MainWindowTest::tabCycle() {
    QFETCH(Qt::KeyboardModifier, modifier);
    QFETCH(QStringList, expected);

    QStringList visited;
    for (qsizetype step = 0; step < expected.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(),
                        modifier == Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab, modifier);
        visited << FocusName(*form_);
        if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
            // An edit entered by the Tab key comes with its whole text selected.
            QVERIFY(!edit->text().isEmpty());
            QCOMPARE(edit->selectedText(), edit->text());
        }
    }
    QCOMPARE(visited, expected);
}

void MainWindowTest::clickIntoEditSelectsNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("Vin") << "Vin (min.)";
    QTest::newRow("VF") << "VF(5819)";
    QTest::newRow("R1") << "R1(Kom)";
}

void MainWindowTest::clickIntoEditSelectsNothing() {
    QFETCH(QString, name);
    QLineEdit* edit = Edit(*form_, name);
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(4, edit->height() / 2));
    QCOMPARE(QApplication::focusWidget(), edit);
    QVERIFY(!edit->hasSelectedText());
    QCOMPARE(edit->cursorPosition(), 0);
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
