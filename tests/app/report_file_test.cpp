// SPDX-License-Identifier: MIT
// Save report and Print: the saved page is the command line's, byte for byte, for the design the
// sheet shows, also after a fault in the sheet; it replaces the old file only once it is
// complete, and a file that cannot be written says so; the printed PDF holds the seven results on
// one or two A4 pages.
#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/mount.h>
#include <sys/stat.h>

#include "app/sheet/module/report_printing.h"
#include "app/sheet/report_file.h"
#include "tests/app/form_driver.h"
#include "tests/app/modal_answerer.h"

using corvalen::TForm_MC34063;
using namespace corvalen::test;

namespace {

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What a file held before a save.
constexpr const char* kOldPage = "the old page\n";

// The output of one of poppler's tools on a PDF file.
QString PopplerOutput(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(20000)) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

class ReportFileTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void savesTheCommandLinesPage_data();
    void savesTheCommandLinesPage();
    void saysWhenTheFileCannotBeWritten();
    void aFaultInTheSheetKeepsTheDesignItSaves();
    void replacesTheOldFileWholeOrLeavesIt_data();
    void replacesTheOldFileWholeOrLeavesIt();
    void aFullDiskLeavesTheOldFile();
    void printsTheResultsOnA4();

  private:
    // Saves the report through the menu and its file dialog; returns the boxes that opened after.
    QList<SeenBox> SaveReportAs(const QString& path);

    std::unique_ptr<TForm_MC34063> form_;
    std::unique_ptr<QTemporaryDir> folder_;
};

void ReportFileTest::init() {
    folder_ = std::make_unique<QTemporaryDir>();
    if (qEnvironmentVariableIsSet("KEEP_REPORTS")) folder_->setAutoRemove(false);
    form_ = ShowNewForm();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void ReportFileTest::cleanup() { form_.reset(); }

QList<SeenBox> ReportFileTest::SaveReportAs(const QString& path) {
    std::unique_ptr<ModalAnswerer> answerer;
    bool dialogSeen = false;
    // Runs in the dialog's own event loop, until the dialog shows.
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        poll.stop();
        dialogSeen = true;
        // Typed into its name field, as a user would: selectFile leaves a focused field alone.
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
        answerer = std::make_unique<ModalAnswerer>();
        static_cast<QDialog*>(dialog)->accept();  // as the Save button does
    });
    poll.start();
    MenuAction(*form_, "Save report...")->trigger();
    if (!dialogSeen) QTest::qFail("no file dialog", __FILE__, __LINE__);
    if (answerer) {
        QTest::qWait(300);  // a box the write opens
        return answerer->Seen();
    }
    return {};
}

void ReportFileTest::savesTheCommandLinesPage_data() {
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QStringList>("sheetEdits");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("step-down at start-up, the sheet never opened")
        << "StepDown" << QStringList{} << QStringList{} << QStringList{"step-down"};
    QTest::newRow("step-up with the sheet's inductor and Vin(max)")
        << "StepUp" << QStringList{"Vin (min.)", "5", "Vout", "12", "Iout (mA)", "200"}
        << QStringList{"L (µH)", "33", "Vin(max) (V)", "9"}
        << QStringList{"step-up", "--vin",   "5",  "--vout",    "12", "--iout",
                       "200",     "--use-l", "33", "--vin-max", "9"};
    QTest::newRow("step-down with the inductor's resistance")
        << "StepDown" << QStringList{} << QStringList{"L resistance (Ω)", "0.35"}
        << QStringList{"step-down", "--l-dcr", "0.35"};
    QTest::newRow("inverter with its errors")
        << "Inverter" << QStringList{"Vin (min.)", "5", "Vout", "-12"} << QStringList{}
        << QStringList{"inverter", "--vin", "5", "--vout", "-12"};
}

void ReportFileTest::savesTheCommandLinesPage() {
    QFETCH(QString, tab);
    QFETCH(QStringList, edits);
    QFETCH(QStringList, sheetEdits);
    QFETCH(QStringList, arguments);
    const QString expected = folder_->filePath(QStringLiteral("cli.html"));
    QCOMPARE(QProcess::execute(QStringLiteral(CORVALEN_CLI_PATH),
                               QStringList{"report"} + arguments + QStringList{"--html", expected}),
             0);
    CalculateOn(*form_, tab, edits);
    if (!sheetEdits.isEmpty()) {
        QTest::keyClick(form_.get(), Qt::Key_F2);
        QWidget* sheet = WindowTitled(QStringLiteral("Corvalen - design sheet"));
        QVERIFY(sheet != nullptr);
        for (qsizetype i = 0; i + 1 < sheetEdits.size(); i += 2)
            TypeInto(Named<QLineEdit>(*sheet, sheetEdits[i]), sheetEdits[i + 1]);
        form_->activateWindow();
    }
    const QString saved = folder_->filePath(QStringLiteral("window.html"));
    QCOMPARE(SaveReportAs(saved).size(), 0);
    const QByteArray page = FileBytes(saved);
    QVERIFY(page.startsWith("<!DOCTYPE html>"));
    QVERIFY(page == FileBytes(expected));
}

void ReportFileTest::saysWhenTheFileCannotBeWritten() {
    CalculateOn(*form_, "StepDown", {});
    // A name that leads nowhere: a link into a folder that does not exist.
    const QString path = folder_->filePath(QStringLiteral("nowhere.html"));
    QVERIFY(QFile::link(QStringLiteral("/nonexistent-folder/report.html"), path));
    const QList<SeenBox> boxes = SaveReportAs(path);
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.front().text.startsWith(QStringLiteral("Cannot write %1:").arg(path)),
             qPrintable(boxes.front().text));
}

// A part whose waveforms overflow: the error box says so, the sheet stays on the last design it
// computed, and Save report writes that design's page.
void ReportFileTest::aFaultInTheSheetKeepsTheDesignItSaves() {
    const QString expected = folder_->filePath(QStringLiteral("cli.html"));
    QCOMPARE(QProcess::execute(QStringLiteral(CORVALEN_CLI_PATH),
                               {"report", "step-up", "--vin", "5", "--vout", "12", "--use-l", "33",
                                "--html", expected}),
             0);
    CalculateOn(*form_, "StepUp", {"Vin (min.)", "5", "Vout", "12"});
    QTest::keyClick(form_.get(), Qt::Key_F2);
    QWidget* sheet = WindowTitled(QStringLiteral("Corvalen - design sheet"));
    QVERIFY(sheet != nullptr);
    TypeInto(Named<QLineEdit>(*sheet, "L (µH)"), "33");
    const auto* parts = sheet->findChild<QTableWidget*>(QStringLiteral("parts"));
    const QString coUsed = parts->item(2, 3)->text();
    QWidget* plot = Named<QWidget>(*sheet, "Ideal waveforms");
    QVERIFY(plot != nullptr);
    const QImage drawn = plot->grab().toImage();
    {
        ModalAnswerer answerer;
        QLineEdit* co = Named<QLineEdit>(*sheet, "CO (µF)");
        co->setFocus();
        QTest::keyClick(co, Qt::Key_A, Qt::ControlModifier);
        QGuiApplication::clipboard()->setText(QStringLiteral("1e-308"));
        QTest::keyClick(co, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(answerer.Seen().size(), 1);
        QCOMPARE(answerer.Seen().front().text, QStringLiteral("Floating point overflow."));
    }
    QCOMPARE(parts->item(2, 3)->text(), coUsed);
    QVERIFY(plot->grab().toImage() == drawn);
    form_->activateWindow();
    const QString saved = folder_->filePath(QStringLiteral("window.html"));
    QCOMPARE(SaveReportAs(saved).size(), 0);
    QVERIFY(FileBytes(saved) == FileBytes(expected));
}

void ReportFileTest::replacesTheOldFileWholeOrLeavesIt_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("replaced");  // the file that takes the page; empty: refused
    const auto row = [](const char* what, const char* name, const char* replaced) {
        QTest::newRow(what) << QString::fromUtf8(name) << QString::fromUtf8(replaced);
    };
    row("a new file", "new.html", "new.html");
    row("the old file", "old.html", "old.html");
    row("a link to the old file: the file replaced, the link kept", "link.html", "old.html");
    row("a FIFO without a reader", "fifo", "");
    row("a folder", "folder", "");
    row("a file in a missing folder", "missing/new.html", "");
}

void ReportFileTest::replacesTheOldFileWholeOrLeavesIt() {
    QFETCH(QString, name);
    QFETCH(QString, replaced);
    const QDir folder(folder_->path());
    QVERIFY(WriteBytes(folder.filePath(QStringLiteral("old.html")), kOldPage));
    QVERIFY(QFile::link(QStringLiteral("old.html"), folder.filePath(QStringLiteral("link.html"))));
    QCOMPARE(::mkfifo(qPrintable(folder.filePath(QStringLiteral("fifo"))), 0600), 0);
    QVERIFY(folder.mkdir(QStringLiteral("folder")));
    const QStringList before = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System);

    const std::string page = "<!DOCTYPE html>\n<p>the new page</p>\n";
    const std::optional<QString> error = corvalen::WriteReportFile(folder.filePath(name), page);
    QStringList expected = before;
    if (replaced.isEmpty()) {
        QVERIFY(error.has_value() && !error->isEmpty());
        QCOMPARE(FileBytes(folder.filePath(QStringLiteral("old.html"))), QByteArray(kOldPage));
    } else {
        QVERIFY2(!error, qPrintable(error.value_or(QString())));
        QCOMPARE(FileBytes(folder.filePath(replaced)), QByteArray::fromStdString(page));
        if (!expected.contains(replaced)) expected.append(replaced);
        expected.sort();
    }
    QCOMPARE(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System), expected);
    QVERIFY(QFileInfo(folder.filePath(QStringLiteral("link.html"))).isSymLink());
    QCOMPARE(QFileInfo(folder.filePath(QStringLiteral("fifo"))).isFile(), false);
}

void ReportFileTest::aFullDiskLeavesTheOldFile() {
    // A file system of 16 KiB of its own, which only root may mount.
    const QString small = folder_->filePath(QStringLiteral("small"));
    QVERIFY(QDir().mkdir(small));
    if (::mount("tmpfs", qPrintable(small), "tmpfs", 0, "size=16k") != 0) {
        QSKIP("cannot mount a file system here");
    }
    const auto unmount = qScopeGuard([&] { ::umount2(qPrintable(small), MNT_DETACH); });
    const QString path = small + QStringLiteral("/old.html");
    QVERIFY(WriteBytes(path, kOldPage));
    const std::optional<QString> error =
        corvalen::WriteReportFile(path, std::string(std::size_t{64} * 1024, 'x'));
    QVERIFY(error.has_value());
    QCOMPARE(FileBytes(path), QByteArray(kOldPage));
    QCOMPARE(QDir(small).entryList(QDir::Files | QDir::Hidden), QStringList{"old.html"});
}

void ReportFileTest::printsTheResultsOnA4() {
    CalculateOn(*form_, "StepUp", {"Vin (min.)", "5", "Vout", "12"});
    const QString html = folder_->filePath(QStringLiteral("page.html"));
    QCOMPARE(SaveReportAs(html).size(), 0);
    const QString pdf = folder_->filePath(QStringLiteral("page.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        corvalen::PrintReport(printer, QString::fromUtf8(FileBytes(html)));
    }
    const QString text = PopplerOutput(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    for (const QString& result : ResultTexts(*form_)) {
        QVERIFY2(text.contains(result), qPrintable(result));
    }
    const QString info = PopplerOutput(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY2(info.contains(QRegularExpression("Pages: +[12]\\n")), qPrintable(info));
    QVERIFY2(info.contains("(A4)"), qPrintable(info));
}

QTEST_MAIN(ReportFileTest)
#include "report_file_test.moc"
