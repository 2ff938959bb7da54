// SPDX-License-Identifier: MIT
// Writes the page as an editor writes a file.
#pragma once

#include <QString>
#include <optional>
#include <string>

class QWidget;

namespace corvalen {

struct ReviewedDesign;

// Writes the page as an editor writes a file: into a new file beside it, which replaces the old
// one only once it is complete, so that a failure leaves the old file as it was. A FIFO, a device
// or a folder is refused. Gives the reason when the page was not written.
std::optional<QString> WriteReportFile(const QString& path, const std::string& page);

// Asks for a file name and writes the design's HTML report there, the same bytes as the command
// line's `report --html`; a file that cannot be written is reported in a box.
void SaveReportFile(QWidget& parent, const ReviewedDesign& design);

// Asks for a printer (or a PDF file) and prints the design's report on it.
void PrintReportPages(QWidget& parent, const ReviewedDesign& design);

}  // namespace corvalen
