// SPDX-License-Identifier: MIT
// Implements undo_budget.h.
#include "app/main_window/undo_budget.h"

#include <QLineEdit>
#include <QObject>
#include <QString>
#include <QTimer>
#include <algorithm>

namespace corvalen {
namespace {

class UndoBudget : public QObject {
  public:
    explicit UndoBudget(QLineEdit& edit) : QObject(&edit), edit_(edit), previous_(edit.text()) {
        connect(&edit, &QLineEdit::textChanged, this, &UndoBudget::Count);
        // Later, not at once: the edit is still inside the change that emitted the signal.
        drop_.setSingleShot(true);
        drop_.setInterval(0);
        connect(&drop_, &QTimer::timeout, this, &UndoBudget::DropHistory);
    }

  private:
    void Count(const QString& text) {
        spent_ += ChangedCharacters(previous_, text);
        previous_ = text;
        if (spent_ <= kUndoBudgetCharacters) return;
        spent_ = 0;
        drop_.start();
    }

    void DropHistory() {
        const int start = edit_.selectionStart();
        const int length = edit_.selectionLength();
        const int caret = edit_.cursorPosition();
        const bool modified = edit_.isModified();
        // Setting the text clears the undo and redo history, and nothing else can.
        edit_.setText(edit_.text());
        if (length > 0) {
            // The caret stays at whichever end of the selection it was.
            if (caret == start) {
                edit_.setSelection(start + length, -length);
            } else {
                edit_.setSelection(start, length);
            }
        } else {
            edit_.setCursorPosition(caret);
        }
        edit_.setModified(modified);
    }

    QLineEdit& edit_;
    QString previous_;  // the text as last seen
    qsizetype spent_ = 0;
    QTimer drop_;
};

}  // namespace

qsizetype ChangedCharacters(const QString& before, const QString& after) {
    const qsizetype shorter = std::min(before.size(), after.size());
    const auto* firstDifference =
        std::mismatch(before.begin(), before.begin() + shorter, after.begin()).first;
    const qsizetype prefix = firstDifference - before.begin();
    const qsizetype rest = shorter - prefix;
    const auto lastDifference =
        std::mismatch(before.rbegin(), before.rbegin() + rest, after.rbegin()).first;
    const qsizetype suffix = lastDifference - before.rbegin();
    return (before.size() - prefix - suffix) + (after.size() - prefix - suffix);
}

void BoundUndoHistory(QLineEdit& edit) { new UndoBudget(edit); }

}  // namespace corvalen
