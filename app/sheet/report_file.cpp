// SPDX-License-Identifier: MIT
// Implements report_file.h: writes the page as an editor writes a file.
#include "app/sheet/report_file.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>

#include "app/boxes/message_box.h"
#include "app/sheet/module/sheet_module.h"
#include "app/sheet/sheet_module_loader.h"
#include "core/fields/field_texts.h"
#include "core/review/reviewed_design.h"
#include "report/html_report.h"

namespace corvalen {

std::optional<QString> WriteReportFile(const QString& path, const std::string& page) {
    // QSaveFile would put a regular file in place of a FIFO or a device; a folder it refuses
    // itself. A link counts as what it leads to, as it does for QSaveFile.
    const QFileInfo target(path);
    if (target.exists() && !target.isFile() && !target.isDir()) {
        return QStringLiteral("not a regular file");
    }
    QSaveFile file(path);
    const auto size = static_cast<qint64>(page.size());
    if (file.open(QIODevice::WriteOnly) && file.write(page.data(), size) == size && file.commit()) {
        return std::nullopt;
    }
    return file.errorString();
}

void SaveReportFile(QWidget& parent, const ReviewedDesign& design) {
    QFileDialog dialog(&parent, QStringLiteral("Save the design report"));
    dialog.setObjectName(QStringLiteral("saveReport"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(QStringLiteral("HTML pages (*.html *.htm)"));
    dialog.setDefaultSuffix(QStringLiteral("html"));
    const std::string_view topology = TopologyName(design.topology);
    dialog.selectFile(
        QStringLiteral("mc34063-%1.html")
            .arg(QString::fromUtf8(topology.data(), static_cast<qsizetype>(topology.size()))));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().constFirst();
    if (const auto error = WriteReportFile(path, HtmlReport(design))) {
        ShowMessageBox(QStringLiteral("Cannot write %1:\n%2").arg(path, *error));
    }
}

void PrintReportPages(QWidget& parent, const ReviewedDesign& design) {
    QString error;
    const SheetModuleFunctions* module = SheetModule(error);
    if (module == nullptr) {
        ShowMessageBox(QStringLiteral("Cannot print: ") + error);
        return;
    }
    module->printWithDialog(&parent, QString::fromStdString(HtmlReport(design)));
}

}  // namespace corvalen
