// SPDX-License-Identifier: MIT
// Gives each parameter edit its notes, as its tooltip and its accessible description.
#pragma once

class QTabWidget;

namespace corvalen {

class FormCalcWindow;

// Gives each parameter edit its notes, as its tooltip and its accessible description: first,
// while the reader ignores more than white space at the end of its text, what it reads (and the
// edit shows its misread mark); then the field's quantity, unit and range for the tab in front.
// The notes follow every change of the texts and of the tab; what is read stays as it is.
void WatchEditNotes(const FormCalcWindow& window, const QTabWidget& pages);

}  // namespace corvalen
