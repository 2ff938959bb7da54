#include "sheet_module_loader.h"

#include <QLibrary>
#include <QString>

#include "installed_file.h"
#include "installed_paths.h"
#include "sheet_module.h"

namespace corvalen {

const SheetModuleFunctions* SheetModule(QString& error) {
    static const SheetModuleFunctions* functions = nullptr;
    if (functions != nullptr) return functions;
    const QString path = InstalledFile(QString::fromUtf8(kSheetModuleFromProgram),
                                       QString::fromUtf8(kSheetModuleInBuildTree));
    if (path.isEmpty()) {
        error = QStringLiteral("The program's library %1 is missing.")
                    .arg(QString::fromUtf8(kSheetModuleFromProgram));
        return nullptr;
    }
    QLibrary library(path);
    using Entry = const SheetModuleFunctions* (*)();
    const auto entry = reinterpret_cast<Entry>(library.resolve("CorvalenSheetModule"));
    if (entry == nullptr) {
        error = library.errorString();
        return nullptr;
    }
    functions = entry();
    return functions;
}

}  // namespace corvalen
