// SPDX-License-Identifier: MIT
// What a modal box showed, and the state of the program while it was open.
#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace corvalen::test {

// What a modal box showed, and the state of the program while it was open.
struct SeenBox {
    QString title;
    QString text;  // a message box's text; for another dialog, its labels' texts, a line each
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;  // captions without their mnemonic marks
    // Where the first button stands: its centre's distance from the box's middle, whether it
    // lies wholly below the text, and whether it shows an icon.
    int buttonOffCentre = 0;
    bool buttonBelowText = false;
    bool buttonHasIcon = false;
    QPointer<QWidget> formFocus;
    int rounding = -1;  // the floating-point rounding mode while it was open
};

enum class Answer { Return, Escape, ClickOk, CloseButton };

// Answers every modal box that opens while it lives, with real input, so that no test can hang
// on a box. A box that its answer did not close is closed by force and reported.
class ModalAnswerer : public QObject {
    Q_OBJECT

  public:
    explicit ModalAnswerer(Answer answer = Answer::Return);

    [[nodiscard]] const QList<SeenBox>& Seen() const { return seen_; }
    [[nodiscard]] bool LeftOpen() const { return leftOpen_; }

  private:
    void Poll();

    Answer answer_;
    QTimer timer_;
    QPointer<QWidget> answered_;
    QList<SeenBox> seen_;
    bool leftOpen_ = false;
};

}  // namespace corvalen::test
