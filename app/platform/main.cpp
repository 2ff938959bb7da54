// SPDX-License-Identifier: MIT
// First of all, before Qt sets anything up.
#include <QApplication>
#include <memory>

#include "app/main_window/form_mc34063.h"
#include "app/platform/application.h"
#include "core/numeric/fp_environment.h"

int main(int argc, char* argv[]) {
    // First of all, before Qt sets anything up.
    corvalen::RestoreFloatingPointEnvironment();
    const std::unique_ptr<QApplication> application = corvalen::CreateApplication(argc, argv);
    return corvalen::RunMainWindow([] { return std::make_unique<corvalen::TForm_MC34063>(); });
}
