// SPDX-License-Identifier: MIT
// Opens the user guide installed with the program in the web browser.
#pragma once

namespace corvalen {

// Opens the user guide installed with the program in the web browser; says so in a box when it
// is not there.
void OpenUserGuide();

}  // namespace corvalen
