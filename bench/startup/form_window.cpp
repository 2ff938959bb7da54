// The program's start-up up to its main window shown, then the end.
#include <QApplication>
#include <memory>

#include "application.h"
#include "form_mc34063.h"
#include "fp_environment.h"
#include "quit_when_exposed.h"

int main(int argc, char* argv[]) {
    corvalen::RestoreFloatingPointEnvironment();
    const std::unique_ptr<QApplication> application = corvalen::CreateApplication(argc, argv);
    corvalen::TForm_MC34063 form;
    new QuitWhenExposed(form);
    form.show();
    return QApplication::exec();
}
