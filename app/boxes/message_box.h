// SPDX-License-Identifier: MIT
// The modal message box.
#pragma once

class QString;

namespace corvalen {

// The modal message box: the application title as caption, no icon, the text exactly as given and
// one plain "OK" centred below it, which Enter, Esc, a click and the title bar's close button all
// press. Returns when it has been closed.
void ShowMessageBox(const QString& text);

}  // namespace corvalen
