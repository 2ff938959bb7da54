// SPDX-License-Identifier: MIT
// Bounds the undo steps an edit keeps, so that large pastes do not hold megabytes.
#pragma once

#include <QtGlobal>

class QLineEdit;
class QString;

namespace corvalen {

// Qt keeps one undo step for every character that an edit inserts or removes, for as long as the
// edit lives, so a few large pastes would hold megabytes for good. Past this many changed
// characters the edit's undo history starts afresh.
inline constexpr qsizetype kUndoBudgetCharacters = 32768;

// The characters that turning `before` into `after` removes and inserts, counting only what lies
// between their common start and their common end.
qsizetype ChangedCharacters(const QString& before, const QString& after);

// Bounds the undo history of `edit` by kUndoBudgetCharacters. The text, the selection and the
// caret stay as they are; only undo and redo forget what came before.
void BoundUndoHistory(QLineEdit& edit);

}  // namespace corvalen
