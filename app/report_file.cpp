#include "report_file.h"

#include <QFile>
#include <QFileDialog>

#include "field_texts.h"
#include "html_report.h"
#include "message_box.h"
#include "reviewed_design.h"
#include "sheet_module.h"
#include "sheet_module_loader.h"

namespace corvalen {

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
    const std::string page = HtmlReport(design);
    QFile file(path);
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                         file.write(page.data(), static_cast<qint64>(page.size())) ==
                             static_cast<qint64>(page.size()) &&
                         file.flush();
    if (!written) {
        ShowMessageBox(QStringLiteral("Cannot write %1:\n%2").arg(path, file.errorString()));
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
