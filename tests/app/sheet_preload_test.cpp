// SPDX-License-Identifier: MIT
// The design sheet's module loads in the background once the main window is active, before any
// sheet is asked for. A process of its own: nothing may have loaded the module before.
#include <dlfcn.h>
#include <QTest>

#include "app/main_window/form_mc34063.h"
#include "installed_paths.h"

namespace {

bool ModuleLoaded() {
    void* module = dlopen(kSheetModuleInBuildTree, RTLD_LAZY | RTLD_NOLOAD);
    if (module == nullptr) return false;
    dlclose(module);
    return true;
}

}  // namespace

class SheetPreloadTest : public QObject {
    Q_OBJECT

  private slots:
    void loadsOnceTheWindowIsActive();
};

void SheetPreloadTest::loadsOnceTheWindowIsActive() {
    corvalen::TForm_MC34063 form;
    QVERIFY(!ModuleLoaded());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTRY_VERIFY(ModuleLoaded());
}

QTEST_MAIN(SheetPreloadTest)
#include "sheet_preload_test.moc"
