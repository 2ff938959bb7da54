// SPDX-License-Identifier: MIT
// Implements sheet_module_loader.h: loads the sheet's module once, the first time it is asked for.
#include "app/sheet/sheet_module_loader.h"

#include <QLibrary>
#include <QString>
#include <QThreadPool>
#include <functional>
#include <mutex>

#include "app/platform/installed_file.h"
#include "app/sheet/module/sheet_module.h"
#include "installed_paths.h"

namespace corvalen {
namespace {

struct LoadedModule {
    const SheetModuleFunctions* functions = nullptr;
    QString error;  // why it could not be loaded
};

// Only on the thread of the application: QCoreApplication finds the program's folder there.
QString ModulePath() {
    return InstalledFile(QString::fromUtf8(kSheetModuleFromProgram),
                         QString::fromUtf8(kSheetModuleInBuildTree));
}

LoadedModule Load(const QString& path) {
    if (path.isEmpty()) {
        return {nullptr, QStringLiteral("The program's library %1 is missing.")
                             .arg(QString::fromUtf8(kSheetModuleFromProgram))};
    }
    QLibrary library(path);
    using Entry = const SheetModuleFunctions* (*)();
    const auto entry = reinterpret_cast<Entry>(library.resolve("CorvalenSheetModule"));
    if (entry == nullptr) return {nullptr, library.errorString()};
    return {entry(), {}};
}

// The process's one load, from the path that `path` gives; a caller that comes while it is under
// way waits for it, and every caller after it gets its result.
const LoadedModule& LoadOnce(const std::function<QString()>& path) {
    static std::once_flag once;
    static LoadedModule loaded;
    std::call_once(once, [&] { loaded = Load(path()); });
    return loaded;
}

}  // namespace

const SheetModuleFunctions* SheetModule(QString& error) {
    const LoadedModule& loaded = LoadOnce(ModulePath);
    if (loaded.functions == nullptr) error = loaded.error;
    return loaded.functions;
}

void PreloadSheetModule() {
    QThreadPool::globalInstance()->start(
        [path = ModulePath()] { LoadOnce([&path] { return path; }); });
}

}  // namespace corvalen
