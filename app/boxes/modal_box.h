// SPDX-License-Identifier: MIT
// Shows the box modally and returns when it has closed.
#pragma once

class QDialog;

namespace corvalen {

// Shows the box modally and returns when it has closed. The window that was active before
// becomes active again, as the box's owner would on Windows: the boxes have no parent window.
void RunModalBox(QDialog& box);

}  // namespace corvalen
