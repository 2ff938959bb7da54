// SPDX-License-Identifier: MIT
// The design sheet on the offscreen platform: opened the first time (made, filled with the
// design and shown), opened again, and brought up to date by the main window's Calculate.
// Goal: each within one frame, 16 ms. The sheet's module is loaded once in a process: in the
// background once the main window has become active, or by the sheet if it comes first. The
// first opening of a process is measured as a user meets it, a second after the window appeared,
// and at once, as the window appears; each needs a process of its own, so the second runs only
// when asked for alone (--benchmark_filter=SheetFirstOpenInProcessAtOnce). Each also reports
// new_pages, the pages of memory the process touched for the first time in the measured part.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include "app/main_window/form_mc34063.h"

namespace {

QAction* SheetAction(const QWidget& form) {
    const QList<QAction*> actions = form.actions();
    const auto found = std::find_if(actions.begin(), actions.end(), [](const QAction* action) {
        return action->text() == QStringLiteral("&Design sheet");
    });
    return found != actions.end() ? *found : nullptr;
}

// Whether this process has made a main window, whose sheet's module may have loaded since.
bool windowMade = false;

// A main window with a design calculated, and the action that opens its sheet.
struct Window {
    Window() : form(std::make_unique<corvalen::TForm_MC34063>()), open(SheetAction(*form)) {
        windowMade = true;
        form->show();
        form->Btn_sdCalc->click();
        QApplication::processEvents();
    }
    std::unique_ptr<corvalen::TForm_MC34063> form;
    QAction* open;
};

// Opens the sheet and lets it show and paint. Never inlined, so that a profiler can collect
// this call alone (valgrind --toggle-collect).
[[gnu::noinline]] void OpenSheet(const Window& window) {
    window.open->trigger();
    QApplication::processEvents();
}

// The pages the process has touched for the first time so far (minor page faults). A new
// window's image and the memory its widgets take are such pages, and on a virtual machine each
// can cost as much as tens of thousands of instructions.
long NewPagesSoFar() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Runs `step`, adding the pages it touched for the first time to `pages`.
template <typename Step>
void CountingNewPages(long& pages, Step step) {
    const long before = NewPagesSoFar();
    step();
    pages += NewPagesSoFar() - before;
}

void ReportPages(benchmark::State& state, long pages) {
    state.counters["new_pages"] =
        benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kAvgIterations);
}

// Each time a new main window, whose sheet is made when first opened; the windows are made and
// closed outside the measured time.
void FirstOpens(benchmark::State& state) {
    std::optional<Window> window;
    long pages = 0;
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        window.reset();
        window.emplace();
        state.ResumeTiming();
        CountingNewPages(pages, [&] { OpenSheet(*window); });
    }
    ReportPages(state, pages);
}

// The first opening of the process, `idle` after the window was made and shown, while the event
// loop runs as it does for a user looking at the window; the window is made, and closed, outside
// the measured time.
void FirstOpenInProcess(benchmark::State& state, std::chrono::milliseconds idle) {
    if (windowMade) state.SkipWithError("not the process's first main window: run it alone");
    std::optional<Window> window;
    long pages = 0;
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        window.emplace();
        if (idle.count() > 0) {
            QEventLoop loop;
            QTimer::singleShot(idle, &loop, &QEventLoop::quit);
            loop.exec();
        }
        state.ResumeTiming();
        CountingNewPages(pages, [&] { OpenSheet(*window); });
    }
    ReportPages(state, pages);
}

// As a user meets it: the first F2 comes a second after the window appeared.
void SheetFirstOpenInProcess(benchmark::State& state) {
    FirstOpenInProcess(state, std::chrono::seconds(1));
}
BENCHMARK(SheetFirstOpenInProcess)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// F2 as soon as the window has appeared: the sheet loads the module, or waits for the load that
// has just started in the background.
void SheetFirstOpenInProcessAtOnce(benchmark::State& state) {
    FirstOpenInProcess(state, std::chrono::milliseconds(0));
}
BENCHMARK(SheetFirstOpenInProcessAtOnce)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void SheetFirstOpen(benchmark::State& state) { FirstOpens(state); }
BENCHMARK(SheetFirstOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

void SheetOpenAgain(benchmark::State& state) {
    const Window window;
    OpenSheet(window);
    QWidget* sheet = QApplication::activeWindow();
    long pages = 0;
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        if (sheet != nullptr) sheet->hide();
        QApplication::processEvents();
        state.ResumeTiming();
        CountingNewPages(pages, [&] { OpenSheet(window); });
    }
    ReportPages(state, pages);
}
BENCHMARK(SheetOpenAgain)->Unit(benchmark::kMillisecond)->UseRealTime();

void SheetUpdateAfterCalculate(benchmark::State& state) {
    const Window window;
    OpenSheet(window);
    // Two designs in turns, so that every Calculate changes the sheet.
    bool other = false;
    long pages = 0;
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        window.form->Edt_Vin->setText(other ? QStringLiteral("12") : QStringLiteral("10"));
        other = !other;
        state.ResumeTiming();
        CountingNewPages(pages, [&] {
            window.form->Btn_sdCalc->click();
            QApplication::processEvents();
        });
    }
    ReportPages(state, pages);
}
BENCHMARK(SheetUpdateAfterCalculate)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the machine takes to touch as many new pages as the sheet's first opening touches
// (new_pages above): memory mapped afresh each time, one byte written in each page.
void MachineNewPages(benchmark::State& state) {
    constexpr std::size_t kPages = 780;
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t size = kPages * page;
    for ([[maybe_unused]] auto _ : state) {
        void* memory =
            mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) {
            state.SkipWithError("no memory");
            break;
        }
        auto* bytes = static_cast<volatile char*>(memory);
        for (std::size_t offset = 0; offset < size; offset += page) bytes[offset] = 1;
        munmap(memory, size);
    }
}
BENCHMARK(MachineNewPages)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
