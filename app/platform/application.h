// SPDX-License-Identifier: MIT
// The application object.
#pragma once

#include <functional>
#include <memory>

class QApplication;
class QWidget;

namespace corvalen {

// The application object. Qt scales the window to the screen by its exact factor, so that every
// size of the form is in device-independent pixels. `argc` must outlive the object. Without a
// display the program ends here with a message and exit code 1.
std::unique_ptr<QApplication> CreateApplication(int& argc, char** argv);

// Creates the main window under the guard, shows it and runs the message loop until it closes,
// then returns 0. A main window that cannot be created is reported in the error box and returns
// 1. Needs the application object.
int RunMainWindow(const std::function<std::unique_ptr<QWidget>()>& createMainWindow);

}  // namespace corvalen
