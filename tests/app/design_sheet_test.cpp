// SPDX-License-Identifier: MIT
// The design sheet: the ways it opens, that it shows what the command line computes for the same
// texts (its losses too), that its own edits recompute it (its waveform plot too) and leave the
// main window alone.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>

#include "core/analysis/as_built_figures.h"
#include "core/text/chars_text.h"
#include "core/text/percent_text.h"
#include "tests/app/form_driver.h"
#include "tests/app/modal_answerer.h"

Q_DECLARE_METATYPE(corvalen::test::Answer)

using corvalen::TForm_MC34063;
using namespace corvalen::test;

namespace {

constexpr QLatin1StringView kCaption("Corvalen - design sheet");
constexpr QLatin1StringView kHint("F2 or a double click opens the design sheet.");

QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QWidget* Sheet() { return WindowTitled(kCaption); }

QTableWidget* Table(const QString& name) { return Sheet()->findChild<QTableWidget*>(name); }

QLabel* Label(const QString& name) { return Sheet()->findChild<QLabel*>(name); }

QString Cell(const QString& table, int row, int column) {
    const QTableWidgetItem* item = Table(table)->item(row, column);
    return item != nullptr ? item->text() : QString();
}

// The command line's JSON object for a design, or an empty one when it fails.
QJsonObject CommandLineJson(const QStringList& arguments) {
    QProcess cli;
    cli.start(QStringLiteral(CORVALEN_CLI_PATH), arguments + QStringList{"--json"});
    if (!cli.waitForFinished(20000) || cli.exitCode() != 0) return {};
    return QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
}

QString Figure(const QJsonObject& point, const corvalen::PointFigure& figure) {
    if (!point["regulates"].toBool()) return QStringLiteral("none");
    const double value = point[FromView(figure.key)].toDouble();
    return QString::fromStdString(corvalen::FixedTextNearest(value, figure.decimals));
}

// The loss table's rows under the command line's keys, with how each is written.
struct LossRow {
    const char* caption;
    const char* key;
    enum { Volts, Watts, Percent } kind;
};
const std::array<LossRow, 10> kLossRows{{
    {"Vin (V)", "Vin", LossRow::Volts},
    {"Vsat (V)", "Vsat", LossRow::Volts},
    {"Output", "output", LossRow::Watts},
    {"Switch (Vsat)", "switch", LossRow::Watts},
    {"Diode (VF)", "diode", LossRow::Watts},
    {"Rsc", "rsc", LossRow::Watts},
    {"Chip supply", "chip_supply", LossRow::Watts},
    {"Total loss", "total", LossRow::Watts},
    {"Efficiency", "efficiency", LossRow::Percent},
    {"Upper bound", "efficiency_bound", LossRow::Percent},
}};

QString LossText(const QJsonObject& end, const LossRow& row) {
    const double value = end[QLatin1StringView(row.key)].toDouble();
    switch (row.kind) {
        case LossRow::Volts:
            return QString::fromStdString(corvalen::FixedTextNearest(value, 2));
        case LossRow::Watts:
            if (!end["regulates"].toBool()) return QStringLiteral("none");
            return QString::fromStdString(corvalen::FixedTextNearest(value, 3));
        case LossRow::Percent:
            break;
    }
    if (!end["regulates"].toBool()) return QStringLiteral("none");
    return QString::fromStdString(corvalen::PercentText(value, 1));
}

// The WCAG contrast ratio of two colours, from 1 to 21.
double Contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What keeps a sheet's table from showing its rows whole, each as high as its texts need at the
// columns' widths and no higher, and all of them without scrolling, with nothing below them;
// empty when nothing does.
QString UnfittedRows(const QTableWidget& table) {
    // The hint of a row's texts at the columns' widths; QTableView hides it.
    const QAbstractItemView& view = table;
    int rows = 0;
    for (int row = 0; row < table.rowCount(); ++row) {
        // A row is never lower than a line of the vertical header, hidden as it is.
        const int needed =
            std::max(view.sizeHintForRow(row), table.verticalHeader()->sectionSizeHint(row));
        if (table.rowHeight(row) != needed) {
            return QStringLiteral("%1: row %2 is %3 pixels high for a text of %4")
                .arg(table.objectName())
                .arg(row)
                .arg(table.rowHeight(row))
                .arg(needed);
        }
        rows += table.rowHeight(row);
    }
    if (rows != table.viewport()->height()) {
        return QStringLiteral("%1: %2 pixels of rows in %3")
            .arg(table.objectName())
            .arg(rows)
            .arg(table.viewport()->height());
    }
    return {};
}

QString Plural(qsizetype count, const QString& noun) {
    return QStringLiteral("%1 %2%3").arg(count).arg(noun, count == 1 ? "" : "s");
}

}  // namespace

class DesignSheetTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void opens_data();
    void opens();
    void resultTooltipsEndNamingF2();
    void sayingSoBeforeTheFirstCalculate();
    void agreesWithTheCommandLine_data();
    void agreesWithTheCommandLine();
    void waveformPlotFollowsTheDesign();
    void editsRecomputeAndLeaveTheMainWindow();
    void refusesATextThatIsNotANumber_data();
    void refusesATextThatIsNotANumber();
    void followsEachCalculate();
    void refusalReturnsToTheFailingEdit_data();
    void refusalReturnsToTheFailingEdit();
    void tableSelectionCopies();
    void tablesShowTheirRowsWhole_data();
    void tablesShowTheirRowsWhole();
    void tablesRefitAsTheSheetResizes_data();
    void tablesRefitAsTheSheetResizes();
    void verdictStandsOutOnLightAndDark_data();
    void verdictStandsOutOnLightAndDark();

  private:
    std::unique_ptr<TForm_MC34063> form_;
};

void DesignSheetTest::init() {
    form_ = ShowNewForm();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void DesignSheetTest::cleanup() {
    form_.reset();
    QVERIFY(Sheet() == nullptr);
}

void DesignSheetTest::opens_data() {
    QTest::addColumn<QString>("how");
    for (const char* how : {"F2", "Ctrl+D", "menu", "double click"}) QTest::newRow(how) << how;
}

void DesignSheetTest::opens() {
    QFETCH(QString, how);
    QVERIFY(Sheet() == nullptr);
    QWidget* button = CalculateButton(*form_);
    button->setFocus();
    if (how == "F2") QTest::keyClick(button, Qt::Key_F2);
    if (how == "Ctrl+D") QTest::keyClick(button, Qt::Key_D, Qt::ControlModifier);
    QAction* menuEntry = MenuAction(*form_, "Design sheet");
    QVERIFY(menuEntry != nullptr);
    if (how == "menu") menuEntry->trigger();
    if (how == "double click") QTest::mouseDClick(Result(*form_, "L(uH)"), Qt::LeftButton);
    QWidget* sheet = Sheet();
    if (sheet == nullptr) QFAIL("no design sheet");
    QVERIFY(sheet->isVisible());
    QVERIFY(sheet->isWindow());
    QVERIFY(!sheet->isModal());
    QVERIFY(sheet->screen() == form_->screen());
    // Once made, the same window comes to the front again.
    QTest::keyClick(button, Qt::Key_F2);
    int sheets = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        sheets += window->windowTitle() == kCaption ? 1 : 0;
    }
    QCOMPARE(sheets, 1);
}

void DesignSheetTest::resultTooltipsEndNamingF2() {
    for (const QString& name : ResultNames()) {
        QCOMPARE(ToolTipLines(*Result(*form_, name)), QStringList{QString(kHint)});
    }
    CalculateOn(*form_, "StepUp", {"Vin (min.)", "5", "Vout", "12"});
    for (const QString& name : ResultNames()) {
        QCOMPARE(ToolTipLines(*Result(*form_, name)).back(), kHint);
    }
    // After the notes on the value.
    const QStringList lines = ToolTipLines(*Result(*form_, "L(uH)"));
    QVERIFY(lines.front().startsWith("Standard part: "));
    QCOMPARE(lines.back(), kHint);
}

void DesignSheetTest::sayingSoBeforeTheFirstCalculate() {
    QTest::keyClick(form_.get(), Qt::Key_F2);
    QVERIFY(Label("waiting")->isVisible());
    QVERIFY(!Label("verdict")->isVisible());
    CalculateOn(*form_, "StepDown", {});
    QVERIFY(!Label("waiting")->isVisible());
    QVERIFY(Label("verdict")->isVisible());
}

void DesignSheetTest::agreesWithTheCommandLine_data() {
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QStringList>("sheetEdits");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("step-down at start-up")
        << "StepDown" << QStringList{} << QStringList{} << QStringList{"step-down"};
    QTest::newRow("step-down 12 V to 5 V, up to 24 V")
        << "StepDown" << QStringList{"Vin (min.)", "12", "Vout", "5"}
        << QStringList{"Vin(max) (V)", "24"}
        << QStringList{"step-down", "--vin", "12", "--vout", "5", "--vin-max", "24"};
    QTest::newRow("step-up 5 V to 12 V at 200 mA, own L and CO")
        << "StepUp" << QStringList{"Vin (min.)", "5", "Vout", "12", "Iout (mA)", "200"}
        << QStringList{"L (µH)", "33", "CO (µF)", "470"}
        << QStringList{"step-up", "--vin",   "5",  "--vout",   "12", "--iout",
                       "200",     "--use-l", "33", "--use-co", "470"};
    QTest::newRow("step-up with the data sheet's Vsat: no typical columns")
        << "StepUp"
        << QStringList{"Vin (min.)", "5", "Vout", "12", "Vsat(Q1)", "1", "Iout (mA)", "100"}
        << QStringList{"Vin(max) (V)", "9"}
        << QStringList{"step-up", "--vin",  "5",   "--vout",    "12", "--vsat",
                       "1",       "--iout", "100", "--vin-max", "9"};
    QTest::newRow("step-up with the errors of 5 V to 12 V at 500 mA")
        << "StepUp" << QStringList{"Vin (min.)", "5", "Vout", "12"} << QStringList{}
        << QStringList{"step-up", "--vin", "5", "--vout", "12"};
    QTest::newRow("step-down with the inductor's resistance")
        << "StepDown" << QStringList{} << QStringList{"L resistance (Ω)", "0.4"}
        << QStringList{"step-down", "--l-dcr", "0.4"};
    QTest::newRow("step-up with the inductor's resistance, typed and taken out again")
        << "StepUp" << QStringList{"Vin (min.)", "5", "Vout", "12", "Iout (mA)", "200"}
        << QStringList{"L resistance (Ω)", "0.1", "L resistance (Ω)", ""}
        << QStringList{"step-up", "--vin", "5", "--vout", "12", "--iout", "200"};
    QTest::newRow("inverter -12 V from 5 V, own divider and CT")
        << "Inverter" << QStringList{"Vin (min.)", "5", "Vout", "-12", "Iout (mA)", "100"}
        << QStringList{"R1 (kΩ)", "10", "R2 (kΩ)", "86.6", "CT (pF)", "470", "Vin(max) (V)", "6"}
        << QStringList{"inverter",   "--vin",   "5",        "--vout", "-12",       "--iout", "100",
                       "--use-r1r2", "10,86.6", "--use-ct", "470",    "--vin-max", "6"};
}

void DesignSheetTest::agreesWithTheCommandLine() {
    QFETCH(QString, tab);
    QFETCH(QStringList, edits);
    QFETCH(QStringList, sheetEdits);
    QFETCH(QStringList, arguments);
    const QJsonObject json = CommandLineJson(arguments);
    QVERIFY2(!json.isEmpty(), qPrintable(arguments.join(' ')));
    CalculateOn(*form_, tab, edits);
    QTest::keyClick(form_.get(), Qt::Key_F2);
    for (qsizetype i = 0; i + 1 < sheetEdits.size(); i += 2) {
        QLineEdit* edit = Named<QLineEdit>(*Sheet(), sheetEdits[i]);
        QVERIFY2(edit != nullptr, qPrintable(sheetEdits[i]));
        TypeInto(edit, sheetEdits[i + 1]);
    }

    const QJsonObject built = json["as_built"].toObject();
    int row = 0;
    for (const corvalen::PointFigure& figure : corvalen::kPointFigures) {
        const QString caption = FromView(figure.caption);
        QCOMPARE(Cell("asBuilt", row, 0), caption);
        QCOMPARE(Cell("asBuilt", row, 1), Figure(built["at_vin_min"].toObject(), figure));
        QCOMPARE(Cell("asBuilt", row, 2), Figure(built["at_vin_max"].toObject(), figure));
        ++row;
    }
    // The parts it is built with, as the core's shortest texts.
    const QJsonObject parts = built["parts"].toObject();
    for (int part = 0; part < 6; ++part) {
        const auto& [name, member] = corvalen::kBuildParts.at(part);
        const double value = parts[FromView(name)].toDouble();
        QCOMPARE(Cell("parts", part, 3), QString::fromStdString(corvalen::ShortestText(value)));
    }

    const QJsonArray advice = json["advice"].toArray();
    QCOMPARE(Table("advice")->rowCount(), advice.size());
    qsizetype errors = 0;
    qsizetype warnings = 0;
    for (int i = 0; i < advice.size(); ++i) {
        const QJsonObject a = advice[i].toObject();
        const QString severity = a["severity"].toString();
        errors += severity == "error" ? 1 : 0;
        warnings += severity == "warning" ? 1 : 0;
        const QString word = severity == "error"     ? "Error"
                             : severity == "warning" ? "Warning"
                                                     : "Note";
        QCOMPARE(Cell("advice", i, 0), word);
        QCOMPARE(Cell("advice", i, 1), a["message"].toString());
    }
    QString verdict;
    if (errors == 0 && warnings == 0) {
        verdict = QStringLiteral("Within every rating from %1 V to %2 V")
                      .arg(built["vin_min"].toDouble(), 0, 'f', 1)
                      .arg(built["vin_max"].toDouble(), 0, 'f', 1);
    } else {
        QStringList counts;
        if (errors > 0) counts << Plural(errors, "error");
        if (warnings > 0) counts << Plural(warnings, "warning");
        verdict = counts.join(", ");
    }
    QCOMPARE(Label("verdict")->text(), verdict);

    // The losses at both ends, then at the typical Vsat where the command line gives them.
    const QJsonObject losses = json["losses"].toObject();
    QList<QJsonObject> ends{losses["at_vin_min"].toObject(), losses["at_vin_max"].toObject()};
    const QJsonObject typical = losses["typical_vsat"].toObject();
    if (!typical.isEmpty()) {
        ends << typical["at_vin_min"].toObject() << typical["at_vin_max"].toObject();
    }
    // The inductor's share, after the total that includes it, where its resistance is given.
    QList<LossRow> rows(kLossRows.begin(), kLossRows.end());
    if (!losses["inductor_resistance"].isNull()) {
        const auto total = std::find_if(rows.begin(), rows.end(), [](const LossRow& row) {
            return QLatin1StringView(row.key) == QLatin1StringView("total");
        });
        rows.insert(total + 1, {"Inductor", "inductor", LossRow::Watts});
    }
    QCOMPARE(Table("losses")->columnCount(), ends.size() + 1);
    QCOMPARE(Table("losses")->rowCount(), rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        QCOMPARE(Cell("losses", r, 0), QString::fromUtf8(rows.at(r).caption));
        for (int end = 0; end < ends.size(); ++end) {
            QCOMPARE(Cell("losses", r, end + 1), LossText(ends[end], rows.at(r)));
        }
    }
    QCOMPARE(Label("lossNote")->isVisibleTo(Sheet()), !typical.isEmpty());
}

void DesignSheetTest::waveformPlotFollowsTheDesign() {
    CalculateOn(*form_, "StepUp", {"Vin (min.)", "5", "Vout", "12", "Iout (mA)", "200"});
    QTest::keyClick(form_.get(), Qt::Key_F2);
    QWidget* plot = Named<QWidget>(*Sheet(), "Ideal waveforms");
    QVERIFY(plot != nullptr);
    QVERIFY(plot->isVisible());
    QVERIFY(plot->height() > 0);
    QCOMPARE(plot->height(), plot->heightForWidth(plot->width()));
    const QImage before = plot->grab().toImage();
    // A larger inductor lowers the ripple of the currents drawn.
    TypeInto(Named<QLineEdit>(*Sheet(), "L (µH)"), "220");
    QVERIFY(plot->grab().toImage() != before);
    // So does the main window's next design.
    const QImage edited = plot->grab().toImage();
    CalculateOn(*form_, "StepUp", {"Vout", "15"});
    QVERIFY(plot->grab().toImage() != edited);
}

void DesignSheetTest::editsRecomputeAndLeaveTheMainWindow() {
    CalculateOn(*form_, "StepUp", {"Vin (min.)", "5", "Vout", "12", "Iout (mA)", "200"});
    const QStringList edits = EditTexts(*form_);
    const QStringList results = ResultTexts(*form_);
    QStringList tips;
    for (const QString& name : ResultNames()) tips << Result(*form_, name)->toolTip();
    QTest::keyClick(form_.get(), Qt::Key_F2);
    const QString peak = Cell("asBuilt", 10, 1);

    TypeInto(Named<QLineEdit>(*Sheet(), "L (µH)"), "10");
    QCOMPARE(Cell("parts", 1, 3), QStringLiteral("10"));
    QVERIFY2(Cell("asBuilt", 10, 1) != peak, qPrintable(peak));
    TypeInto(Named<QLineEdit>(*Sheet(), "Vin(max) (V)"), "9");
    QCOMPARE(Cell("asBuilt", 0, 2), QStringLiteral("9.00"));

    QCOMPARE(EditTexts(*form_), edits);
    QCOMPARE(ResultTexts(*form_), results);
    QStringList tipsAfter;
    for (const QString& name : ResultNames()) tipsAfter << Result(*form_, name)->toolTip();
    QCOMPARE(tipsAfter, tips);
    for (const QString& name : ResultNames())
        QVERIFY(!static_cast<corvalen::StaticText*>(Result(*form_, name))->IsStale());
}

void DesignSheetTest::refusesATextThatIsNotANumber_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");
    QTest::newRow("decimal comma") << "L (µH)"
                                   << "4,7"
                                   << "Not a number";
    QTest::newRow("unit after") << "R1 (kΩ)"
                                << "4k7"
                                << "Not a number";
    QTest::newRow("empty") << "CO (µF)"
                           << ""
                           << "Not a number";
    QTest::newRow("zero") << "Rsc (Ω)"
                          << "0"
                          << "Refused: must be above 0";
    QTest::newRow("inductor's resistance of zero") << "L resistance (Ω)"
                                                   << "0"
                                                   << "Refused: must be above 0";
    QTest::newRow("inductor's resistance with a unit") << "L resistance (Ω)"
                                                       << "0.2 Ohm"
                                                       << "Not a number";
    QTest::newRow("below the range") << "Vin(max) (V)"
                                     << "3"
                                     << "Refused: must lie from 10 to 40";
    QTest::newRow("above the chip's supply") << "Vin(max) (V)"
                                             << "41"
                                             << "Refused: must lie from 10 to 40";
}

void DesignSheetTest::refusesATextThatIsNotANumber() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, word);
    CalculateOn(*form_, "StepDown", {});
    QTest::keyClick(form_.get(), Qt::Key_F2);
    const QString verdict = Label("verdict")->text();
    const QString peak = Cell("asBuilt", 10, 1);
    QLabel* refusal = Named<QLabel>(*Sheet(), field + " refused");
    QVERIFY(refusal->text().isEmpty());

    // One edit, as a paste makes it: typed a key at a time, "4,7" would be read at "4" first.
    QLineEdit* edit = Named<QLineEdit>(*Sheet(), field);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Backspace);
    } else {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }
    QCOMPARE(edit->text(), text);
    QCOMPARE(refusal->text(), word);
    QVERIFY(refusal->isVisible());
    // The sheet keeps the last design it could compute; no box opens.
    QCOMPARE(Label("verdict")->text(), verdict);
    QCOMPARE(Cell("asBuilt", 10, 1), peak);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    TypeInto(Named<QLineEdit>(*Sheet(), field), "20");
    QVERIFY(refusal->text().isEmpty());
}

void DesignSheetTest::followsEachCalculate() {
    CalculateOn(*form_, "StepDown", {});
    QTest::keyClick(form_.get(), Qt::Key_F2);
    QLineEdit* inductor = Named<QLineEdit>(*Sheet(), "L (µH)");
    TypeInto(inductor, "1000");
    QCOMPARE(Cell("parts", 1, 3), QStringLiteral("1000"));

    // A new design brings the suggested parts back.
    CalculateOn(*form_, "StepDown", {"Vin (min.)", "12"});
    QCOMPARE(Cell("asBuilt", 0, 1), QStringLiteral("12.00"));
    QCOMPARE(Named<QLineEdit>(*Sheet(), "Vin(max) (V)")->text(), QStringLiteral("12"));
    QVERIFY(inductor->text() != QStringLiteral("1000"));
    QCOMPARE(Cell("parts", 1, 3), inductor->text());
    // A refused calculation leaves the sheet on the last design.
    ModalAnswerer answerer;
    CalculateOn(*form_, "StepDown", {"Vin (min.)", "1000"});
    QTRY_COMPARE(answerer.Seen().size(), 1);
    QCOMPARE(Cell("asBuilt", 0, 1), QStringLiteral("12.00"));
}

void DesignSheetTest::refusalReturnsToTheFailingEdit_data() {
    QTest::addColumn<bool>("closeSheet");
    QTest::addColumn<Answer>("answer");
    for (const bool closeSheet : {false, true}) {
        const char* sheet = closeSheet ? "sheet closed" : "sheet open";
        QTest::addRow("%s, Return", sheet) << closeSheet << Answer::Return;
        QTest::addRow("%s, Escape", sheet) << closeSheet << Answer::Escape;
        QTest::addRow("%s, click", sheet) << closeSheet << Answer::ClickOk;
        QTest::addRow("%s, close button", sheet) << closeSheet << Answer::CloseButton;
    }
}

void DesignSheetTest::refusalReturnsToTheFailingEdit() {
    QFETCH(bool, closeSheet);
    QFETCH(Answer, answer);
    CalculateOn(*form_, "StepDown", {});
    QLineEdit* vout = Edit(*form_, "Vout");
    TypeInto(vout, "10");
    // The sheet opens and the main window is brought back at once: the window system reports
    // both activations only while the box is open.
    QTest::keyClick(form_.get(), Qt::Key_F2);
    QWidget* sheet = Sheet();
    QVERIFY(sheet != nullptr);
    if (closeSheet) sheet->close();
    form_->activateWindow();

    // Enter on the button, which unlike a click lets no events through before the box opens.
    QWidget* calculate = CalculateButton(*form_);
    calculate->setFocus();
    ModalAnswerer answerer(answer);
    // The answer is due as soon as the box opens, ahead of what the activations left to do.
    QTest::qSleep(100);
    QTest::keyClick(calculate, Qt::Key_Return);
    QCOMPARE(answerer.Seen().size(), 1);
    QCOMPARE(answerer.Seen().front().text, QStringLiteral("Invalid Paramater !"));

    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), form_.get(), 2000);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), vout, 2000);
    // Whatever else the event loop still had to do.
    QTest::qWait(50);
    QCOMPARE(QApplication::activeWindow(), form_.get());
    QCOMPARE(vout->selectedText(), vout->text());
    QCOMPARE(sheet->isVisible(), !closeSheet);
}

void DesignSheetTest::tableSelectionCopies() {
    CalculateOn(*form_, "StepDown", {});
    QTest::keyClick(form_.get(), Qt::Key_F2);
    QTableWidget* table = Table("asBuilt");
    table->setFocus();
    table->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 2), true);
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    const QString expected =
        QStringList{Cell("asBuilt", 0, 0), Cell("asBuilt", 0, 1), Cell("asBuilt", 0, 2)}.join(
            '\t') +
        '\n' +
        QStringList{Cell("asBuilt", 1, 0), Cell("asBuilt", 1, 1), Cell("asBuilt", 1, 2)}.join('\t');
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
}

void DesignSheetTest::tablesShowTheirRowsWhole_data() {
    QTest::addColumn<QString>("after");
    for (const char* after : {"opening", "Calculate", "Calculate while closed"}) {
        QTest::newRow(after) << after;
    }
}

void DesignSheetTest::tablesShowTheirRowsWhole() {
    QFETCH(QString, after);
    CalculateOn(*form_, "StepDown", {});
    QTest::keyClick(form_.get(), Qt::Key_F2);
    QWidget* sheet = Sheet();
    // Another design, with other advice and other texts to wrap.
    const QStringList other{"Vin (min.)", "6", "Vout", "5", "Iout (mA)", "500"};
    if (after == "Calculate") CalculateOn(*form_, "StepDown", other);
    if (after == "Calculate while closed") {
        sheet->close();
        CalculateOn(*form_, "StepDown", other);
        MenuAction(*form_, "Design sheet")->trigger();
    }
    QVERIFY(sheet->isVisible());
    for (const char* table : {"advice", "parts", "asBuilt", "losses"}) {
        QTRY_COMPARE(UnfittedRows(*Table(table)), QString());
    }
}

void DesignSheetTest::tablesRefitAsTheSheetResizes_data() {
    QTest::addColumn<QList<int>>("widths");
    QTest::newRow("narrower") << QList<int>{520};
    QTest::newRow("much narrower") << QList<int>{380};
    QTest::newRow("wider") << QList<int>{1100};
    QTest::newRow("narrower, then wider") << QList<int>{450, 900};
    QTest::newRow("wider, then narrower") << QList<int>{1100, 500};
    QTest::newRow("narrower by steps") << QList<int>{680, 640, 600, 560};
}

void DesignSheetTest::tablesRefitAsTheSheetResizes() {
    QFETCH(QList<int>, widths);
    // Long advice and rating texts, which wrap into more lines as their columns narrow.
    CalculateOn(*form_, "StepDown", {"Vin (min.)", "6", "Vout", "5", "Iout (mA)", "500"});
    QTest::keyClick(form_.get(), Qt::Key_F2);
    QWidget* sheet = Sheet();
    QVERIFY(QTest::qWaitForWindowExposed(sheet));
    for (const int width : widths) {
        sheet->resize(width, sheet->height());
        QTRY_COMPARE(sheet->width(), width);
        for (const char* table : {"advice", "parts", "asBuilt", "losses"}) {
            QTRY_COMPARE(UnfittedRows(*Table(table)), QString());
        }
    }
}

void DesignSheetTest::verdictStandsOutOnLightAndDark_data() {
    QTest::addColumn<QColor>("window");
    QTest::addColumn<QString>("vout");
    QTest::addColumn<QString>("verdict");
    for (const auto& [theme, colour] :
         {std::pair{"light", QColor(239, 239, 239)}, std::pair{"dark", QColor(45, 45, 45)}}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, errors").arg(theme))) << colour << "12"
                                                                           << "1 error, 2 warnings";
        QTest::newRow(qPrintable(QStringLiteral("%1, warnings").arg(theme))) << colour << "9"
                                                                             << "1 warning";
    }
}

void DesignSheetTest::verdictStandsOutOnLightAndDark() {
    QFETCH(QColor, window);
    QFETCH(QString, vout);
    QFETCH(QString, verdict);
    const QPalette before = QApplication::palette();
    QPalette theme = before;
    theme.setColor(QPalette::Window, window);
    QApplication::setPalette(theme);
    CalculateOn(*form_, "StepUp", {"Vin (min.)", "5", "Vout", vout, "Iout (mA)", "300"});
    QTest::keyClick(form_.get(), Qt::Key_F2);
    QLabel* line = Label("verdict");
    const QColor text = line->palette().color(QPalette::WindowText);
    const QColor background = line->palette().color(QPalette::Window);
    QApplication::setPalette(before);
    QCOMPARE(line->text(), verdict);
    QCOMPARE(background, window);
    QVERIFY2(Contrast(text, background) >= 4.5, qPrintable(text.name()));
}

QTEST_MAIN(DesignSheetTest)
#include "design_sheet_test.moc"
