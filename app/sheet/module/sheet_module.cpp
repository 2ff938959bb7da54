// SPDX-License-Identifier: MIT
// Implements sheet_module.h: what the design sheet loads when it is first needed.
#include "app/sheet/module/sheet_module.h"

#include <QPrintDialog>
#include <QPrinter>

#include "app/sheet/module/drawing_view.h"
#include "app/sheet/module/report_printing.h"

namespace corvalen {
namespace {

QWidget* NewDrawingView(QWidget* parent) { return new DrawingView(parent); }

void ShowDrawing(QWidget& view, const QByteArray& svg) {
    auto& drawing = static_cast<DrawingView&>(view);
    drawing.load(svg);
    drawing.updateGeometry();
}

void PrintWithDialog(QWidget* parent, const QString& html) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print the design report"));
    if (dialog.exec() == QDialog::Accepted) PrintReport(printer, html);
}

constexpr SheetModuleFunctions kFunctions{NewDrawingView, ShowDrawing, PrintWithDialog};

}  // namespace
}  // namespace corvalen

extern "C" Q_DECL_EXPORT const corvalen::SheetModuleFunctions* CorvalenSheetModule() {
    return &corvalen::kFunctions;
}
