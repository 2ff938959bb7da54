// SPDX-License-Identifier: MIT
// Loads the sheet's module once, the first time it is asked for.
#pragma once

class QString;

namespace corvalen {

struct SheetModuleFunctions;

// The sheet's module, loaded once, the first time it is asked for, and kept for the program's
// life; null, with the reason in `error`, when it cannot be loaded. While a load started by
// PreloadSheetModule is under way, this waits for it.
const SheetModuleFunctions* SheetModule(QString& error);

// Starts loading the module on a thread of Qt's global pool, which the application waits for as
// it ends, so that the sheet first opened finds it loaded; a later call's thread finds it loaded.
void PreloadSheetModule();

}  // namespace corvalen
