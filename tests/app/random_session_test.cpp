// SPDX-License-Identifier: MIT
// A long random session of real key and mouse input on the window: typing, pasting, editing
// keys, tab switches, clicks and every way of closing a box, and the design sheet: F2, an edit
// of a part, and copying (a table's cells, or the design). After each "Calculate" the outcome
// is checked against the core's own calculate procedure on the same texts, and after every step
// the open sheet against the core's review of the last design with the parts typed there. The seed
// is printed and can be replayed with CORVALEN_SESSION_SEED; CORVALEN_SESSION_STEPS sets the
// length.
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <array>
#include <clocale>
#include <random>
#include <vector>

#include "app/main_window/calc_window.h"
#include "app/widgets/copyable_table.h"
#include "core/analysis/as_built_figures.h"
#include "core/fields/design_text.h"
#include "core/fields/field_texts.h"
#include "core/numeric/faults.h"
#include "core/numeric/fp_environment.h"
#include "core/review/reviewed_design.h"
#include "core/text/chars_text.h"
#include "core/text/parse_number.h"
#include "tests/app/browser_stand_in.h"
#include "tests/app/form_driver.h"
#include "tests/app/modal_answerer.h"
#include "tests/support/random_params.h"

using corvalen::kParamFields;
using corvalen::kTopologies;
using corvalen::ParamField;
using corvalen::ResultField;
using corvalen::TForm_MC34063;
using corvalen::Topology;
using namespace corvalen::test;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultSteps = 800;
#else
constexpr int kDefaultSteps = 3000;
#endif
// The session ends early, not in failure, when it has run this long; QtTest stops a test
// function after 30 s.
constexpr qint64 kTimeBudgetMilliseconds = 20000;

// What the core's calculate procedure does with a set of texts, without a window.
class ModelWindow final : public corvalen::CalcWindow {
  public:
    ModelWindow(QStringList texts, Topology page) : texts_(std::move(texts)), page_(page) {}

    [[nodiscard]] std::string EditText(ParamField field) const override {
        return texts_.at(static_cast<int>(field)).toStdString();
    }
    void SetResultText(ResultField field, const std::string& text) override {
        results[static_cast<std::size_t>(field)] = QString::fromStdString(text);
        ++resultsSet;
    }
    void ShowMessage(const std::string& text) override { messages << QString::fromStdString(text); }
    void FocusEdit(ParamField field) override { focused = field; }
    [[nodiscard]] std::optional<Topology> ActivePage() const override { return page_; }

    std::array<QString, 7> results;
    int resultsSet = 0;
    QStringList messages;
    std::optional<ParamField> focused;

  private:
    QStringList texts_;
    Topology page_;
};

QtMessageHandler testLogHandler = nullptr;

// The offscreen platform warns of every box it cannot size by hints; thousands would bury the
// session's own report.
void QuietSizeHintWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QLatin1String("propagateSizeHints"))) return;
    testLogHandler(type, context, text);
}

quint64 SessionSeed() {
    bool ok = false;
    const quint64 seed = qEnvironmentVariable("CORVALEN_SESSION_SEED").toULongLong(&ok);
    return ok ? seed : std::random_device{}();
}

// The sheet's entries of the parts that need only be positive, with the choice each fills.
struct SheetPart {
    const char* entry;
    std::optional<double> corvalen::PartChoices::*choice;
};
constexpr std::array<SheetPart, 3> kSheetParts{{
    {"L (µH)", &corvalen::PartChoices::L},
    {"CO (µF)", &corvalen::PartChoices::CO},
    {"Rsc (Ω)", &corvalen::PartChoices::Rsc},
}};

// A figure of the as-built table as the sheet writes it.
QString FigureText(const corvalen::OperatingPoint& point, const corvalen::PointFigure& figure) {
    if (!point.regulates) return QStringLiteral("none");
    return QString::fromStdString(
        corvalen::FixedTextNearest(point.*figure.member, figure.decimals));
}

QString FirstText(const QList<SeenBox>& boxes) {
    return boxes.isEmpty() ? QString() : boxes.front().text;
}

int SessionSteps() {
    bool ok = false;
    const int steps = qEnvironmentVariableIntValue("CORVALEN_SESSION_STEPS", &ok);
    return ok && steps > 0 ? steps : kDefaultSteps;
}

}  // namespace

class RandomSessionTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();
    void sessionAgreesWithTheCore();
    // The same session with the sheet's steps. On the offscreen platform, once the sheet exists
    // a box's opening activates it, hidden or not, and the field a refusal names comes back
    // without its selection; that is checked in the session before, without the sheet.
    void sessionWithTheSheetAgreesWithTheCore();

  private:
    void RunSession();
    // One random action, with every box it opens answered in a random way.
    void Step();
    void TypeToken();
    void TypeValidDesign();
    void Paste();
    void EditingKey();
    void FocusKey();
    void SwitchTab();
    void ClickSomewhere();
    void SelectByMouse();
    void Calculate();
    // F2, then a part typed into the sheet, then a copy; the main window is active again after.
    void UseSheet();
    void CheckSheet();

    // Sends a key to the widget with the focus; Enter, keypad Enter and Space on "Calculate"
    // press it, and are then checked as a calculation.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void CheckCalculation(const std::function<void()>& press);

    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    bool Chance(double probability) { return std::bernoulli_distribution(probability)(random_); }
    double Uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }
    QString Where() const { return QStringLiteral("seed %1, step %2: ").arg(seed_).arg(step_); }
    QLineEdit* EditOf(ParamField field) const;
    QLineEdit* RandomEdit() { return EditOf(kParamFields.at(Pick(8))); }
    QStringList ParamTexts() const;
    QString RandomToken();
    QString RandomText(int length);

    std::unique_ptr<TForm_MC34063> form_;
    ModalAnswerer* answerer_ = nullptr;  // the current step's
    std::unique_ptr<BrowserStandIn> browser_;
    std::mt19937_64 random_;
    quint64 seed_ = 0;
    int step_ = 0;
    int calculations_ = 0;
    std::array<int, 3> outcomes_{};  // results, message, error box
    // The last design calculated, and what the sheet's part entries hold since: their texts and
    // the choices of the last time they all read as parts, which the sheet then shows.
    struct LastDesign {
        Topology topology;
        corvalen::CalculatedDesign design;
    };
    std::optional<LastDesign> last_;
    std::array<QString, kSheetParts.size()> sheetTexts_;
    std::array<bool, kSheetParts.size()> sheetEdited_{};
    corvalen::PartChoices sheetChoices_;
    int sheetSteps_ = 0;
    bool withSheet_ = false;
};

void RandomSessionTest::initTestCase() {
    testLogHandler = qInstallMessageHandler(&QuietSizeHintWarnings);
    seed_ = SessionSeed();
    random_.seed(seed_);
    qInfo("random session seed %llu (replay with CORVALEN_SESSION_SEED=%llu)",
          static_cast<unsigned long long>(seed_), static_cast<unsigned long long>(seed_));
    // Every other session runs under a German locale, where the decimal point is a comma.
    if (seed_ % 2 == 1) {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        std::setlocale(LC_ALL, "de_DE.UTF-8");
    }
    browser_ = std::make_unique<BrowserStandIn>();
    form_ = ShowNewForm();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void RandomSessionTest::cleanupTestCase() {
    form_.reset();
    browser_.reset();
    std::setlocale(LC_ALL, "C");
    qInstallMessageHandler(testLogHandler);
}

void RandomSessionTest::sessionAgreesWithTheCore() { RunSession(); }

void RandomSessionTest::sessionWithTheSheetAgreesWithTheCore() {
    withSheet_ = true;
    calculations_ = 0;
    outcomes_ = {};
    RunSession();
}

void RandomSessionTest::RunSession() {
    const int steps = SessionSteps();
    QElapsedTimer clock;
    clock.start();
    for (step_ = 0; step_ < steps && clock.elapsed() < kTimeBudgetMilliseconds; ++step_) {
        Step();
        if (QTest::currentTestFailed()) return;
    }
    qInfo(
        "%d of %d steps in %lld ms; %d calculations: %d with results, %d refused, %d faults; "
        "%d with the sheet",
        step_, steps, clock.elapsed(), calculations_, outcomes_[0], outcomes_[1], outcomes_[2],
        sheetSteps_);
    QVERIFY2(calculations_ > 0, qPrintable(Where() + "no calculation in the whole session"));
}

void RandomSessionTest::Step() {
    const QStringList resultsBefore = ResultTexts(*form_);
    const int calculationsBefore = calculations_;
    ModalAnswerer answerer(static_cast<Answer>(Pick(4)));
    answerer_ = &answerer;
    using Action = void (RandomSessionTest::*)();
    struct Weighted {
        double weight;
        Action action;
    };
    static const std::array<Weighted, 10> kActions{{
        {5, &RandomSessionTest::TypeToken},
        {2, &RandomSessionTest::TypeValidDesign},
        {2, &RandomSessionTest::Paste},
        {3, &RandomSessionTest::EditingKey},
        {2, &RandomSessionTest::FocusKey},
        {1, &RandomSessionTest::SwitchTab},
        {1, &RandomSessionTest::ClickSomewhere},
        {1, &RandomSessionTest::SelectByMouse},
        {3, &RandomSessionTest::Calculate},
        {1, &RandomSessionTest::UseSheet},
    }};
    const auto weightsOf = [](bool withSheet) {
        std::vector<double> weights;
        weights.reserve(kActions.size());
        for (const Weighted& entry : kActions) {
            const bool sheetStep = entry.action == &RandomSessionTest::UseSheet;
            weights.push_back(sheetStep && !withSheet ? 0 : entry.weight);
        }
        return weights;
    };
    static const std::array<std::vector<double>, 2> kWeights{weightsOf(false), weightsOf(true)};
    const std::vector<double>& weights = kWeights.at(withSheet_ ? 1 : 0);
    std::discrete_distribution<std::size_t> choice(weights.begin(), weights.end());
    (this->*kActions.at(choice(random_)).action)();
    answerer_ = nullptr;
    CheckSheet();
    if (QTest::currentTestFailed()) return;
    // As after every box, the main window becomes active again; the window system tells so a
    // moment later, and a user goes on only then.
    if (!answerer.Seen().isEmpty()) {
        QTRY_VERIFY2_WITH_TIMEOUT(QApplication::activeWindow() == form_.get(),
                                  qPrintable(Where() + "the window is not active after the box"),
                                  2000);
    }
    if (QTest::currentTestFailed() || calculations_ != calculationsBefore) return;
    QVERIFY2(answerer.Seen().isEmpty(),
             qPrintable(Where() + "a box opened: " + FirstText(answerer.Seen())));
    QVERIFY2(ResultTexts(*form_) == resultsBefore,
             qPrintable(Where() + "results changed without Calculate"));
}

QLineEdit* RandomSessionTest::EditOf(ParamField field) const {
    const std::array edits{form_->Edt_Vin,  form_->Edt_Vout, form_->Edt_Vrip, form_->Edt_VF,
                           form_->Edt_Vsat, form_->Edt_CT,   form_->Edt_Io,   form_->Edt_R1};
    return edits.at(static_cast<std::size_t>(field));
}

QStringList RandomSessionTest::ParamTexts() const {
    QStringList texts;
    for (const ParamField field : kParamFields) texts << EditOf(field)->text();
    return texts;
}

QString RandomSessionTest::RandomToken() {
    static const QStringList kTokens{
        "0",     "1",      "3",   "5",    "10",   "12.5",  "35",     "-5",      "-12",
        "0.7",   "0.2",    "100", "500",  "1e4",  "1e5",   "1e",     "+INF",    "-INF",
        "+NAN",  "-NAN",   "INF", "nan",  "+inf", "abc",   "-",      "+",       ".",
        "0,7",   "12.5.3", " 10", "- 5",  "0x10", "1e999", "1e-400", "-1e-400", "2.99",
        "35.01", "-35",    "-3",  "3000", "50",   "0.1",   "1000",   "10000",   "V",
        "µ",     "Ω",      "é",   "\t",   "e+",   "E-3",   "9.999",  "1 000"};
    if (Chance(0.7)) return kTokens.at(Pick(static_cast<int>(kTokens.size())));
    return QString::number(Uniform(-50, 12000), 'g', 1 + Pick(8));
}

QString RandomSessionTest::RandomText(int length) {
    QString text;
    text.reserve(length);
    switch (Pick(3)) {
        case 0:  // a number, then printable junk
            text = RandomToken();
            while (text.size() < length) text += QChar(u' ' + Pick(95));
            break;
        case 1:  // any UTF-16 code unit, control characters and lone surrogates included
            while (text.size() < length) text += QChar(static_cast<char16_t>(Pick(0x10000)));
            break;
        default:  // any byte
            while (text.size() < length) text += QChar(static_cast<char16_t>(Pick(256)));
            break;
    }
    return text;
}

void RandomSessionTest::Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* focus = QApplication::focusWidget();
    const auto send = [&] {
        QTest::keyClick(focus != nullptr ? focus : form_.get(), key, modifiers);
    };
    const bool presses = focus == form_->Btn_sdCalc && modifiers == Qt::NoModifier &&
                         (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space);
    if (presses) {
        CheckCalculation(send);
    } else {
        send();
    }
}

void RandomSessionTest::TypeToken() {
    QLineEdit* edit = RandomEdit();
    QTest::mouseClick(edit, Qt::LeftButton, {},
                      QPoint(1 + Pick(edit->width() - 2), edit->height() / 2));
    if (Chance(0.6)) QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    for (const QChar character : RandomToken()) {
        if (character.unicode() < 128) {
            QTest::keyClick(edit, character.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(character),
                                Qt::NoModifier);
        }
    }
}

void RandomSessionTest::TypeValidDesign() {
    const Topology page =
        kTopologies.at(static_cast<std::size_t>(form_->PgCtrl_Mode->currentIndex()));
    const std::array values = RandomValidValues(page, random_);
    for (std::size_t i = 0; i < values.size(); ++i) {
        TypeInto(EditOf(kParamFields.at(i)), QString::number(values.at(i), 'g', 2 + Pick(5)));
    }
}

void RandomSessionTest::Paste() {
    // Long texts are rare: every later keystroke in their edit lays out the whole text again.
    const double kind = Uniform(0, 1);
    const int length = kind < 0.03 ? 100000 : kind < 0.12 ? 5000 : 1 + Pick(40);
    QGuiApplication::clipboard()->setText(RandomText(length));
    QLineEdit* edit = RandomEdit();
    QTest::mouseClick(edit, Qt::LeftButton);
    if (Chance(0.5)) QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

void RandomSessionTest::EditingKey() {
    struct Stroke {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    static const std::array<Stroke, 16> kStrokes{{
        {Qt::Key_Backspace, Qt::NoModifier},
        {Qt::Key_Delete, Qt::NoModifier},
        {Qt::Key_Home, Qt::NoModifier},
        {Qt::Key_End, Qt::NoModifier},
        {Qt::Key_Left, Qt::NoModifier},
        {Qt::Key_Right, Qt::ShiftModifier},
        {Qt::Key_Left, Qt::ShiftModifier},
        {Qt::Key_Z, Qt::ControlModifier},
        {Qt::Key_Y, Qt::ControlModifier},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_A, Qt::ControlModifier},
        {Qt::Key_X, Qt::ControlModifier},
        {Qt::Key_C, Qt::ControlModifier},
        {Qt::Key_V, Qt::ControlModifier},
        {Qt::Key_Insert, Qt::ShiftModifier},
        {Qt::Key_Backspace, Qt::ControlModifier},
    }};
    const Stroke& stroke = kStrokes.at(static_cast<std::size_t>(Pick(kStrokes.size())));
    Key(stroke.key, stroke.modifiers);
}

void RandomSessionTest::FocusKey() {
    static constexpr std::array kKeys{Qt::Key_Tab,   Qt::Key_Backtab, Qt::Key_Return,
                                      Qt::Key_Enter, Qt::Key_Space,   Qt::Key_Escape,
                                      Qt::Key_Left,  Qt::Key_Right};
    const Qt::Key key = kKeys.at(static_cast<std::size_t>(Pick(kKeys.size())));
    Key(key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
}

void RandomSessionTest::SwitchTab() {
    if (Chance(0.5)) {
        ClickTab(*form_, form_->PgCtrl_Mode->tabText(Pick(3)));
    } else {
        QTest::keyClick(form_->PgCtrl_Mode, Qt::Key_Tab, Qt::ControlModifier);
    }
}

void RandomSessionTest::ClickSomewhere() {
    const std::array<QWidget*, 8> targets{form_->Lbl_WebSite,
                                          form_->GrpBx_StepDown,
                                          form_->Label8,
                                          form_->Stxt_CO,
                                          form_->Stxt_Freq,
                                          form_->Img_StepDown,
                                          form_->PgCtrl_Mode->currentWidget(),
                                          form_.get()};
    QWidget* target = targets.at(static_cast<std::size_t>(Pick(targets.size())));
    if (!target->isVisible()) return;
    QPoint point(Pick(target->width()), Pick(target->height()));
    // The window's own blank strip right of the button column, never the button.
    if (target == form_.get()) point = QPoint(588, Pick(form_->height()));
    QTest::mouseClick(target, Chance(0.8) ? Qt::LeftButton : Qt::RightButton, {}, point);
    // A right click in an edit or elsewhere may open a menu; Esc closes it.
    if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
}

void RandomSessionTest::SelectByMouse() {
    QLineEdit* edit = RandomEdit();
    QTest::mouseClick(edit, Qt::LeftButton);
    // Not inside a selection: that would start a drag and drop, which synthetic input on the
    // offscreen platform cannot drop anywhere.
    QTest::keyClick(edit, Qt::Key_End);
    const int y = edit->height() / 2;
    QTest::mousePress(edit, Qt::LeftButton, {}, QPoint(edit->width() - 3, y));
    QTest::mouseMove(edit, QPoint(1 + Pick(edit->width() - 2), y));
    QTest::mouseRelease(edit, Qt::LeftButton, {}, QPoint(1 + Pick(edit->width() - 2), y));
}

void RandomSessionTest::Calculate() {
    if (Chance(0.7) || !form_->Btn_sdCalc->hasFocus()) {
        CheckCalculation([this] { QTest::mouseClick(form_->Btn_sdCalc, Qt::LeftButton); });
    } else {
        static constexpr std::array kKeys{Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space};
        Key(kKeys.at(static_cast<std::size_t>(Pick(3))));
    }
}

void RandomSessionTest::CheckCalculation(const std::function<void()>& press) {
    ++calculations_;
    const QStringList texts = ParamTexts();
    const QStringList resultsBefore = ResultTexts(*form_);
    const Topology page =
        kTopologies.at(static_cast<std::size_t>(form_->PgCtrl_Mode->currentIndex()));

    ModelWindow model(texts, page);
    std::optional<std::string> fault;
    std::optional<corvalen::CalculatedDesign> design;
    try {
        design = corvalen::Calculate(model, page);
    } catch (const corvalen::EMathError& error) {
        corvalen::RestoreFloatingPointEnvironment();
        fault = corvalen::ErrorBoxText(error.Message());
    }

    const qsizetype boxesBefore = answerer_->Seen().size();
    press();
    const QList<SeenBox> seen = answerer_->Seen().mid(boxesBefore);
    QVERIFY2(!answerer_->LeftOpen(), qPrintable(Where() + "a box stayed open"));
    QVERIFY2(ParamTexts() == texts, qPrintable(Where() + "Calculate changed a parameter text"));

    if (fault) {
        ++outcomes_[2];
        QVERIFY2(seen.size() == 1, qPrintable(Where() + "expected the error box alone"));
        QCOMPARE(seen.front().icon, QMessageBox::Critical);
        QCOMPARE(seen.front().text, QString::fromStdString(*fault));
        QVERIFY2(ResultTexts(*form_) == resultsBefore,
                 qPrintable(Where() + "a fault changed a result"));
    } else if (model.focused) {
        ++outcomes_[1];
        QVERIFY2(seen.size() == 1, qPrintable(Where() + "expected the message box alone"));
        QCOMPARE(seen.front().icon, QMessageBox::NoIcon);
        QCOMPARE(seen.front().text, model.messages.front());
        QLineEdit* failing = EditOf(*model.focused);
        QTRY_VERIFY2_WITH_TIMEOUT(QApplication::focusWidget() == failing,
                                  qPrintable(Where() + "focus not on " + failing->accessibleName()),
                                  2000);
        QVERIFY2(failing->selectedText() == failing->text(),
                 qPrintable(Where() + "the failing field's text is not selected"));
        QVERIFY2(ResultTexts(*form_) == resultsBefore,
                 qPrintable(Where() + "a refusal changed a result"));
    } else {
        ++outcomes_[0];
        QVERIFY2(seen.isEmpty(), qPrintable(Where() + "a box opened: " + FirstText(seen)));
        QCOMPARE(model.resultsSet, 7);
        const QStringList expected(model.results.begin(), model.results.end());
        QVERIFY2(ResultTexts(*form_) == expected,
                 qPrintable(Where() + ResultTexts(*form_).join(' ') + " instead of " +
                            expected.join(' ')));
        // The sheet shows the new design with the standard parts.
        last_ = LastDesign{page, *design};
        sheetEdited_ = {};
        sheetChoices_ = {};
    }
}

void RandomSessionTest::UseSheet() {
    ++sheetSteps_;
    QTest::keyClick(form_.get(), Qt::Key_F2);
    QWidget* sheet = WindowTitled(QStringLiteral("Corvalen - design sheet"));
    QVERIFY2(sheet != nullptr && sheet->isVisible(), qPrintable(Where() + "F2 shows no sheet"));
    QVERIFY2(sheet->findChild<QLabel*>(QStringLiteral("waiting"))->isVisible() == !last_,
             qPrintable(Where() + "the sheet does not say whether it has a design"));
    if (last_) {
        // A part, mostly one that reads as a number.
        const std::size_t part = static_cast<std::size_t>(Pick(kSheetParts.size()));
        const QString text =
            Chance(0.8) ? QString::number(Uniform(0.01, 2000), 'g', 1 + Pick(4)) : RandomToken();
        // Pasted over the whole text: one edit, which the sheet reads once.
        QLineEdit* edit = Named<QLineEdit>(*sheet, kSheetParts.at(part).entry);
        QGuiApplication::clipboard()->setText(text);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        sheetTexts_.at(part) = edit->text();
        sheetEdited_.at(part) = true;
        // The sheet takes the parts only when every edited one reads as a part.
        corvalen::PartChoices choices;
        bool refused = false;
        for (std::size_t i = 0; i < kSheetParts.size(); ++i) {
            if (!sheetEdited_.at(i)) continue;
            const std::optional<double> value =
                corvalen::WholeNumber(sheetTexts_.at(i).toStdString());
            refused = refused || !value || !corvalen::IsUsablePart(*value);
            if (!refused) choices.*kSheetParts.at(i).choice = *value;
        }
        if (!refused) sheetChoices_ = choices;
    }
    if (Chance(0.5)) {
        // Some cells of one of its tables.
        const QList<QTableWidget*> tables = sheet->findChildren<QTableWidget*>();
        QTableWidget* table = tables.at(Pick(static_cast<int>(tables.size())));
        if (table->rowCount() > 0) {
            table->setFocus();
            table->clearSelection();
            const int top = Pick(table->rowCount());
            const int left = Pick(table->columnCount());
            table->setRangeSelected(
                QTableWidgetSelectionRange(top, left, top + Pick(table->rowCount() - top),
                                           left + Pick(table->columnCount() - left)),
                true);
            QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
            QVERIFY2(QGuiApplication::clipboard()->text() == corvalen::SelectedText(*table),
                     qPrintable(Where() + "the copied cells differ"));
        }
    }
    form_->activateWindow();
    QTRY_VERIFY2_WITH_TIMEOUT(QApplication::activeWindow() == form_.get(),
                              qPrintable(Where() + "the window is not active after the sheet"),
                              2000);
    if (last_ && Chance(0.5)) {
        // Copy design, with no edit in focus: the design of the results on the screen.
        form_->Btn_sdCalc->setFocus();
        QTest::keyClick(form_->Btn_sdCalc, Qt::Key_C, Qt::ControlModifier);
        QVERIFY2(QGuiApplication::clipboard()->text().toStdString() ==
                     corvalen::DesignPlainText(last_->topology, last_->design),
                 qPrintable(Where() + "Copy design copied another design"));
    }
}

void RandomSessionTest::CheckSheet() {
    QWidget* sheet = WindowTitled(QStringLiteral("Corvalen - design sheet"));
    if (sheet == nullptr || !last_) return;
    const corvalen::ReviewedDesign expected =
        corvalen::ReviewDesign(last_->topology, last_->design, std::nullopt, sheetChoices_);
    const auto* table = sheet->findChild<QTableWidget*>(QStringLiteral("asBuilt"));
    int row = 0;
    for (const corvalen::PointFigure& figure : corvalen::kPointFigures) {
        const QTableWidgetItem* cell = table->item(row, 1);
        const QString want = FigureText(expected.partsReview.asBuilt.atVinMin, figure);
        QVERIFY2(cell != nullptr && cell->text() == want,
                 qPrintable(Where() + "the sheet's " + table->item(row, 0)->text() + " is " +
                            (cell != nullptr ? cell->text() : QString()) + ", not " + want));
        ++row;
    }
    const auto* losses = sheet->findChild<QTableWidget*>(QStringLiteral("losses"));
    const corvalen::Losses& end = expected.losses.given.atVinMin;
    const QString total =
        end.regulates ? QString::fromStdString(corvalen::FixedTextNearest(end.total, 3)) : "none";
    QVERIFY2(losses->item(7, 1)->text() == total,
             qPrintable(Where() + "the sheet's total loss is " + losses->item(7, 1)->text() +
                        ", not " + total));
}

QTEST_MAIN(RandomSessionTest)
#include "core/parts/given_parts.h"
#include "random_session_test.moc"
