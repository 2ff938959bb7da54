// SPDX-License-Identifier: MIT
// A file the package installs, found relative to the program's folder.
#pragma once

class QString;

namespace corvalen {

// A file the package installs, found by its path relative to the program's folder, so that the
// program finds its own files wherever the package is installed; or, for a program run from the
// build tree, where the build made it. Empty when neither exists.
QString InstalledFile(const QString& fromProgram, const QString& inBuildTree);

}  // namespace corvalen
