// SPDX-License-Identifier: MIT
// Results shown stay until the next calculation writes new ones.
#pragma once

#include <QList>

#include "app/main_window/result_advice.h"

class QLineEdit;
class QTabWidget;

namespace corvalen {

// Results shown stay until the next calculation writes new ones; once an edit's text changes or
// another tab comes to the front they are marked stale (StaticText::SetStale), as they no longer
// belong to what is on the screen. Before the first results there is nothing to mark.
void WatchForStaleResults(const QList<QLineEdit*>& edits, const QTabWidget& pages,
                          const ResultLabels& labels);

// After a calculation that completed: the results on show are its own.
void MarkResultsFresh(const ResultLabels& labels);

}  // namespace corvalen
