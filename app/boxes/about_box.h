// SPDX-License-Identifier: MIT
// The modal "About Corvalen" box.
#pragma once

namespace corvalen {

// The modal "About Corvalen" box: the program's version (the build's one version number), its
// licence and its web address, with "About Qt" beside the OK button.
void ShowAboutBox();

}  // namespace corvalen
