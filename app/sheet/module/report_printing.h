// SPDX-License-Identifier: MIT
// Prints the report page on A4 sheets of the printer.
#pragma once

class QPrinter;
class QString;

namespace corvalen {

// Prints the report page on A4 sheets of the printer: its text and tables by QTextDocument, its
// drawings (inline SVG, which QTextDocument does not draw) rendered by Qt SVG.
void PrintReport(QPrinter& printer, const QString& html);

}  // namespace corvalen
