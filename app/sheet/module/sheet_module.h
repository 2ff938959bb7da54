// SPDX-License-Identifier: MIT
// What the design sheet loads when it is first needed.
#pragma once

class QByteArray;
class QString;
class QWidget;

namespace corvalen {

// What the design sheet loads when it is first needed: the parts that use Qt SVG and Qt Print
// Support, which a library of their own keeps out of the program's start-up.
struct SheetModuleFunctions {
    // A view of an SVG drawing that keeps the drawing's proportions at any width.
    QWidget* (*newDrawingView)(QWidget* parent);
    // Shows the drawing, a whole SVG document.
    void (*showDrawing)(QWidget& view, const QByteArray& svg);
    // Asks for a printer, then prints the report page on it unless the user cancels.
    void (*printWithDialog)(QWidget* parent, const QString& html);
};

}  // namespace corvalen

// The library's one entry point, found by its name.
extern "C" const corvalen::SheetModuleFunctions* CorvalenSheetModule();
