// SPDX-License-Identifier: MIT
// Implements message_box.h: the modal message box.
#include "app/boxes/message_box.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

#include "app/boxes/modal_box.h"

namespace corvalen {

void ShowMessageBox(const QString& text) {
    // With a single button, QMessageBox makes it both the default and the escape button.
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text,
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    // A plain "OK" centred below the text, whatever the platform's style puts at the right or
    // gives an icon.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    if (auto* buttons = box.findChild<QDialogButtonBox*>()) buttons->setCenterButtons(true);
    RunModalBox(box);
}

}  // namespace corvalen
