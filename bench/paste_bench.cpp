// SPDX-License-Identifier: MIT
// A long paste into a parameter edit of the main window, on the offscreen platform: the paste
// (Ctrl+V over the whole text) with every event it posts handled and the window painted, as a
// user waits for the window to answer again; and one paint of the edit afterwards, which each
// blink of its caret costs. Goal: a paste of 200,000 characters within a second. Each case
// reports the characters the edit holds afterwards.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <memory>

#include "app/main_window/form_mc34063.h"

namespace {

// The kinds of text pasted, each of the benchmark's length: a number and then letters, as a slip
// of the clipboard brings (the reader ignores the letters); the same with words of several
// scripts, which take fonts of their own and cost the most to lay out and draw; and one number
// of that many digits, which the reader reads whole.
enum class Kind { Letters, Scripts, Digits };

QString PastedText(Kind kind, qsizetype length) {
    if (kind == Kind::Digits) {
        QString text = QStringLiteral("1.").leftJustified(length - 2, QLatin1Char('0'));
        return text + QStringLiteral("e2");
    }
    const QString filler = kind == Kind::Letters
                               ? QStringLiteral("x")
                               : QString::fromUtf8("Ωmega 中文 ひらがな 한국어 हिन्दी עברית ");
    QString text = QStringLiteral("12");
    while (text.size() < length) text += filler;
    text.truncate(length);
    return text;
}

// The main window shown, with the text on the clipboard.
struct Window {
    explicit Window(const QString& pasted) : form(std::make_unique<corvalen::TForm_MC34063>()) {
        form->show();
        exposed = QTest::qWaitForWindowExposed(form.get());
        QGuiApplication::clipboard()->setText(pasted);
    }
    std::unique_ptr<corvalen::TForm_MC34063> form;
    bool exposed = false;
};

void PasteOver(QLineEdit& edit) {
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    edit.window()->repaint();
    QApplication::processEvents();
}

// Each time from the start-up text, which is put back outside the measured time.
void Paste(benchmark::State& state, Kind kind) {
    const Window window(PastedText(kind, state.range(0)));
    if (!window.exposed) state.SkipWithError("the window did not show");
    QLineEdit* edit = window.form->Edt_Io;
    const QString startup = edit->text();
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        edit->setText(startup);
        edit->setFocus();
        edit->selectAll();
        QApplication::processEvents();
        state.ResumeTiming();
        PasteOver(*edit);
    }
    state.counters["held"] = static_cast<double>(edit->text().size());
}

void PaintAfterPaste(benchmark::State& state, Kind kind) {
    const Window window(PastedText(kind, state.range(0)));
    if (!window.exposed) state.SkipWithError("the window did not show");
    QLineEdit* edit = window.form->Edt_Io;
    edit->setFocus();
    edit->selectAll();
    PasteOver(*edit);
    for ([[maybe_unused]] auto _ : state) edit->repaint();
    state.counters["held"] = static_cast<double>(edit->text().size());
}

void Lengths(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(200'000)->Arg(2'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK_CAPTURE(Paste, Letters, Kind::Letters)->Apply(Lengths);
BENCHMARK_CAPTURE(Paste, Scripts, Kind::Scripts)->Apply(Lengths);
BENCHMARK_CAPTURE(Paste, Digits, Kind::Digits)->Apply(Lengths);
BENCHMARK_CAPTURE(PaintAfterPaste, Letters, Kind::Letters)->Apply(Lengths);
BENCHMARK_CAPTURE(PaintAfterPaste, Scripts, Kind::Scripts)->Apply(Lengths);
BENCHMARK_CAPTURE(PaintAfterPaste, Digits, Kind::Digits)->Apply(Lengths);

}  // namespace
