// SPDX-License-Identifier: MIT
// The modal critical message box with the application title as caption and one OK button.
#pragma once

#include <string>

namespace corvalen {

// The modal critical message box with the application title as caption and one OK button.
void ShowErrorBox(const std::string& message);

}  // namespace corvalen
