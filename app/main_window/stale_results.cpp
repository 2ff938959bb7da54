// SPDX-License-Identifier: MIT
// Implements stale_results.h: results shown stay until the next calculation writes new ones.
#include "app/main_window/stale_results.h"

#include <QLineEdit>
#include <QTabWidget>

namespace corvalen {
namespace {

void MarkResultsStale(const ResultLabels& labels) {
    // Every calculation that completes writes all seven fields, so one empty field means none
    // has completed yet.
    if (labels.front()->text().isEmpty()) return;
    for (StaticText* label : labels) label->SetStale(true);
}

}  // namespace

void WatchForStaleResults(const QList<QLineEdit*>& edits, const QTabWidget& pages,
                          const ResultLabels& labels) {
    for (const QLineEdit* edit : edits) {
        QObject::connect(edit, &QLineEdit::textChanged, edit,
                         [labels] { MarkResultsStale(labels); });
    }
    QObject::connect(&pages, &QTabWidget::currentChanged, &pages,
                     [labels] { MarkResultsStale(labels); });
}

void MarkResultsFresh(const ResultLabels& labels) {
    for (StaticText* label : labels) label->SetStale(false);
}

}  // namespace corvalen
