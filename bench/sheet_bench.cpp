// The design sheet on the offscreen platform: opened the first time (made, filled with the
// design and shown), opened again, and brought up to date by the main window's Calculate.
// Goal: each within one frame, 16 ms. The sheet's module loads on the first open of the process,
// which the first benchmark measures alone.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <algorithm>
#include <memory>
#include <optional>

#include "form_mc34063.h"
#include "fp_environment.h"

namespace {

QAction* SheetAction(const QWidget& form) {
    const QList<QAction*> actions = form.actions();
    const auto found = std::find_if(actions.begin(), actions.end(), [](const QAction* action) {
        return action->text() == QStringLiteral("&Design sheet");
    });
    return found != actions.end() ? *found : nullptr;
}

// A main window with a design calculated, and the action that opens its sheet.
struct Window {
    Window() : form(std::make_unique<corvalen::TForm_MC34063>()), open(SheetAction(*form)) {
        form->show();
        form->Btn_sdCalc->click();
        QApplication::processEvents();
    }
    std::unique_ptr<corvalen::TForm_MC34063> form;
    QAction* open;
};

// Opens the sheet and lets it show and paint.
void OpenSheet(const Window& window) {
    window.open->trigger();
    QApplication::processEvents();
}

// Each time a new main window, whose sheet is made when first opened; the windows are made and
// closed outside the measured time.
void FirstOpens(benchmark::State& state) {
    std::optional<Window> window;
    for (auto _ : state) {
        state.PauseTiming();
        window.reset();
        window.emplace();
        state.ResumeTiming();
        OpenSheet(*window);
    }
}

void SheetFirstOpenInProcess(benchmark::State& state) { FirstOpens(state); }
BENCHMARK(SheetFirstOpenInProcess)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void SheetFirstOpen(benchmark::State& state) { FirstOpens(state); }
BENCHMARK(SheetFirstOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

void SheetOpenAgain(benchmark::State& state) {
    const Window window;
    OpenSheet(window);
    QWidget* sheet = QApplication::activeWindow();
    for (auto _ : state) {
        state.PauseTiming();
        if (sheet != nullptr) sheet->hide();
        QApplication::processEvents();
        state.ResumeTiming();
        OpenSheet(window);
    }
}
BENCHMARK(SheetOpenAgain)->Unit(benchmark::kMillisecond)->UseRealTime();

void SheetUpdateAfterCalculate(benchmark::State& state) {
    const Window window;
    OpenSheet(window);
    // Two designs in turns, so that every Calculate changes the sheet.
    bool other = false;
    for (auto _ : state) {
        state.PauseTiming();
        window.form->Edt_Vin->setText(other ? QStringLiteral("12") : QStringLiteral("10"));
        other = !other;
        state.ResumeTiming();
        window.form->Btn_sdCalc->click();
        QApplication::processEvents();
    }
}
BENCHMARK(SheetUpdateAfterCalculate)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char* argv[]) {
    corvalen::RestoreFloatingPointEnvironment();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
