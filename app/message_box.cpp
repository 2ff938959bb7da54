#include "message_box.h"

#include <QGuiApplication>
#include <QMessageBox>

#include "modal_box.h"

namespace corvalen {

void ShowMessageBox(const QString& text) {
    // With a single button, QMessageBox makes it both the default and the escape button.
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text,
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    RunModalBox(box);
}

}  // namespace corvalen
