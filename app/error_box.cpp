#include "error_box.h"

#include <QGuiApplication>
#include <QMessageBox>

#include "modal_box.h"

namespace corvalen {

std::string ErrorBoxText(std::string message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        message.push_back('.');
    }
    return message;
}

void ShowErrorBox(const std::string& message) {
    // No parent: the box belongs to the application, not to a window that may not exist yet.
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
                    QString::fromStdString(ErrorBoxText(message)), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    RunModalBox(box);
}

}  // namespace corvalen
