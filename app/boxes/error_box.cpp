// SPDX-License-Identifier: MIT
// Implements error_box.h.
#include "app/boxes/error_box.h"

#include <QGuiApplication>
#include <QMessageBox>

#include "app/boxes/modal_box.h"
#include "core/numeric/faults.h"

namespace corvalen {

void ShowErrorBox(const std::string& message) {
    // No parent: the box belongs to the application, not to a window that may not exist yet.
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
                    QString::fromStdString(ErrorBoxText(message)), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    RunModalBox(box);
}

}  // namespace corvalen
