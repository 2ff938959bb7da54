// SPDX-License-Identifier: MIT
// The window's look at 100 %, pixel for pixel: grabs of each tab before and after a calculation
// and of results made stale by an edit, and the font every control resolves to, against
// references in tests/app/look/. Set CORVALEN_WRITE_LOOK_REFERENCES to a folder to write new
// references there instead (scripts/regenerate-look-references).
#include <map>
#include <memory>

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

#include "tests/app/form_driver.h"

using corvalen::TForm_MC34063;
using namespace corvalen::test;

namespace {

constexpr char kReferenceDir[] = CORVALEN_LOOK_DIR;
constexpr char kWriteVariable[] = "CORVALEN_WRITE_LOOK_REFERENCES";
constexpr char kMetricsFile[] = "font_metrics.txt";

// One line per control: what its font resolves to on this machine, and how it measures.
QStringList FontMetricsLines(const QWidget& form) {
    QList<const QWidget*> widgets{&form};
    for (const QWidget* child : form.findChildren<QWidget*>()) widgets << child;
    QStringList lines;
    for (const QWidget* widget : widgets) {
        const QFont font = widget->font();
        const QFontInfo info(font);
        const QFontMetrics metrics(font);
        lines << QStringLiteral(
                     "%1: %2 %3px bold=%4 height=%5 ascent=%6 descent=%7 leading=%8 "
                     "advance=%9")
                     .arg(widget->objectName(), info.family())
                     .arg(info.pixelSize())
                     .arg(info.bold())
                     .arg(metrics.height())
                     .arg(metrics.ascent())
                     .arg(metrics.descent())
                     .arg(metrics.leading())
                     .arg(metrics.horizontalAdvance(QStringLiteral("Vin (min.) Freq.(KHz) 0.79")));
    }
    return lines;
}

}  // namespace

class FormLookTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();

    void fontOfEveryControl();
    void tabs_data();
    void tabs();

  private:
    // Grabs of the whole client area, by file name.
    std::map<QString, QImage> grabs_;
    QStringList metrics_;
    QString writeDir_;
};

void FormLookTest::initTestCase() {
    writeDir_ = qEnvironmentVariable(kWriteVariable);
    const QFont defaultFont = QGuiApplication::font();
    const std::unique_ptr<TForm_MC34063> form = ShowNewForm();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // The form's font is its own: the boxes and everything else keep the default font.
    QCOMPARE(QGuiApplication::font(), defaultFont);
    QCOMPARE(form->devicePixelRatioF(), 1.0);
    metrics_ = FontMetricsLines(*form);

    const auto grabTabs = [&](const QString& when) {
        for (int page = 0; page < form->PgCtrl_Mode->count(); ++page) {
            form->PgCtrl_Mode->setCurrentIndex(page);
            const QString name =
                QStringLiteral("%1_%2.png").arg(form->PgCtrl_Mode->tabText(page).toLower(), when);
            grabs_[name] = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        }
        form->PgCtrl_Mode->setCurrentIndex(0);
    };
    grabTabs(QStringLiteral("start"));
    form->Btn_sdCalc->click();
    QCOMPARE(form->Stxt_Freq->text(), QStringLiteral("43.43"));
    // On the other tabs the step-down's results show as stale: they are not those tabs' designs.
    grabTabs(QStringLiteral("calculated"));
    // An edit makes them stale on their own tab too.
    form->Edt_Vout->setText(QStringLiteral("6"));
    grabs_[QStringLiteral("stepdown_stale.png")] =
        form->grab().toImage().convertToFormat(QImage::Format_RGB32);

    if (!writeDir_.isEmpty()) {
        QVERIFY(QDir().mkpath(writeDir_));
        for (const auto& [name, image] : grabs_) {
            QVERIFY(image.save(QDir(writeDir_).filePath(name)));
        }
        QFile file(QDir(writeDir_).filePath(kMetricsFile));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(metrics_.join(u'\n').toUtf8() + '\n');
    }
}

void FormLookTest::cleanupTestCase() {
    if (!writeDir_.isEmpty()) {
        qWarning("References written to %s; nothing was compared", qPrintable(writeDir_));
    }
}

void FormLookTest::fontOfEveryControl() {
    if (!writeDir_.isEmpty()) QSKIP("writing references");
    QFile file(QDir(QString::fromUtf8(kReferenceDir)).filePath(kMetricsFile));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList expected = QString::fromUtf8(file.readAll()).trimmed().split(u'\n');
    // Line by line, so that a failure names the first control that measures differently.
    for (qsizetype i = 0; i < std::min(expected.size(), metrics_.size()); ++i) {
        QCOMPARE(metrics_.at(i), expected.at(i));
    }
    QCOMPARE(metrics_.size(), expected.size());
}

void FormLookTest::tabs_data() {
    QTest::addColumn<QString>("name");
    for (const char* tab : {"stepdown", "stepup", "inverter"}) {
        for (const char* when : {"start", "calculated"}) {
            const QString name = QStringLiteral("%1_%2.png").arg(QLatin1String(tab), when);
            QTest::newRow(qPrintable(name)) << name;
        }
    }
    QTest::newRow("stepdown_stale.png") << QStringLiteral("stepdown_stale.png");
}

void FormLookTest::tabs() {
    QFETCH(QString, name);
    if (!writeDir_.isEmpty()) QSKIP("writing references");
    const QImage expected(QDir(QString::fromUtf8(kReferenceDir)).filePath(name));
    QVERIFY2(!expected.isNull(), qPrintable(name));
    const QImage& actual = grabs_.at(name);
    QCOMPARE(actual.size(), expected.size());
    // The first pixel that differs says where the look moved.
    const QImage reference = expected.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) != reference.pixel(x, y)) {
                QFAIL(qPrintable(QStringLiteral("first difference at %1, %2: #%3, expected #%4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(actual.pixel(x, y), 6, 16, QChar(u'0'))
                                     .arg(reference.pixel(x, y), 6, 16, QChar(u'0'))));
            }
        }
    }
}

QTEST_MAIN(FormLookTest)
#include "form_look_test.moc"
