#pragma once

#include <string>

namespace corvalen {

// The error's message as the box shows it: a full stop is appended when the message is not empty
// and its last byte, taken unsigned, lies above that of ".".
std::string ErrorBoxText(std::string message);

// The modal critical message box with the application title as caption and one OK button.
void ShowErrorBox(const std::string& message);

}  // namespace corvalen
