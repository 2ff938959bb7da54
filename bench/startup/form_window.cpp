// SPDX-License-Identifier: MIT
// The program's start-up up to its main window shown, then the end.
#include <QApplication>
#include <memory>

#include "app/main_window/form_mc34063.h"
#include "app/platform/application.h"
#include "bench/startup/quit_when_exposed.h"
#include "core/numeric/fp_environment.h"

int main(int argc, char* argv[]) {
    corvalen::RestoreFloatingPointEnvironment();
    const std::unique_ptr<QApplication> application = corvalen::CreateApplication(argc, argv);
    corvalen::TForm_MC34063 form;
    new QuitWhenExposed(form);
    form.show();
    return QApplication::exec();
}
