// SPDX-License-Identifier: MIT
// Implements modal_answerer.h.
#include "tests/app/modal_answerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QWindow>
#include <cfenv>
#include <cstdlib>

#include "app/main_window/form_mc34063.h"

namespace corvalen::test {
namespace {

constexpr int kPollMilliseconds = 20;

SeenBox Record(QWidget* modal) {
    SeenBox seen;
    seen.title = modal->windowTitle();
    seen.formFocus = Form_MC34063 != nullptr ? Form_MC34063->focusWidget() : nullptr;
    seen.rounding = std::fegetround();
    if (const auto* box = qobject_cast<QMessageBox*>(modal)) {
        seen.text = box->text();
        seen.icon = box->icon();
        for (const QAbstractButton* button : box->buttons()) {
            seen.buttons << button->text().remove(QLatin1Char('&'));
        }
        if (const QAbstractButton* button = box->buttons().value(0)) {
            const QRect place(button->mapTo(box, QPoint(0, 0)), button->size());
            seen.buttonOffCentre = std::abs(place.center().x() - box->rect().center().x());
            const auto* text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            seen.buttonBelowText =
                text != nullptr && place.top() >= text->mapTo(box, text->rect().bottomLeft()).y();
            seen.buttonHasIcon = !button->icon().isNull();
        }
    } else {
        // A dialog of our own: the words of its labels and its buttons.
        QStringList texts;
        for (const QLabel* label : modal->findChildren<QLabel*>()) texts << label->text();
        seen.text = texts.join(QLatin1Char('\n'));
        for (const QAbstractButton* button : modal->findChildren<QAbstractButton*>()) {
            seen.buttons << button->text().remove(QLatin1Char('&'));
        }
    }
    return seen;
}

void Send(Answer answer, QWidget* modal) {
    QWidget* target = modal->focusWidget() != nullptr ? modal->focusWidget() : modal;
    switch (answer) {
        case Answer::Return:
            QTest::keyClick(target, Qt::Key_Return);
            return;
        case Answer::Escape:
            QTest::keyClick(target, Qt::Key_Escape);
            return;
        case Answer::ClickOk:
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
                    QTest::mouseClick(ok, Qt::LeftButton);
                }
            }
            return;
        case Answer::CloseButton:
            // What the window system sends for the title bar's close button, its menu and Alt+F4.
            modal->windowHandle()->close();
            return;
    }
}

}  // namespace

ModalAnswerer::ModalAnswerer(Answer answer) : answer_(answer) {
    connect(&timer_, &QTimer::timeout, this, &ModalAnswerer::Poll);
    timer_.start(kPollMilliseconds);
}

void ModalAnswerer::Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    if (modal == answered_) {
        leftOpen_ = true;
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(QDialog::Rejected);
        return;
    }
    seen_ << Record(modal);
    answered_ = modal;
    Send(answer_, modal);
}

}  // namespace corvalen::test
