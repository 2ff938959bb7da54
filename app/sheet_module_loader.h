#pragma once

class QString;

namespace corvalen {

struct SheetModuleFunctions;

// The sheet's module, loaded the first time it is asked for and kept for the program's life;
// null, with the reason in `error`, when it cannot be loaded.
const SheetModuleFunctions* SheetModule(QString& error);

}  // namespace corvalen
