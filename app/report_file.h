#pragma once

class QWidget;

namespace corvalen {

struct ReviewedDesign;

// Asks for a file name and writes the design's HTML report there, the same bytes as the command
// line's `report --html`; a file that cannot be written is reported in a box.
void SaveReportFile(QWidget& parent, const ReviewedDesign& design);

// Asks for a printer (or a PDF file) and prints the design's report on it.
void PrintReportPages(QWidget& parent, const ReviewedDesign& design);

}  // namespace corvalen
