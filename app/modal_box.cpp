#include "modal_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace corvalen {

void RunModalBox(QMessageBox& box) {
    const QPointer<QWidget> active = QApplication::activeWindow();
    box.exec();
    if (active != nullptr && active->isVisible()) active->activateWindow();
}

}  // namespace corvalen
