// SPDX-License-Identifier: MIT
// An error that travels to the guard around an event handler, which shows its message.
#pragma once

#include <exception>
#include <string>

namespace corvalen {

// An error that travels to the guard around an event handler, which shows its message.
class Exception : public std::exception {
  public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    [[nodiscard]] const char* what() const noexcept override { return message_.c_str(); }
    [[nodiscard]] const std::string& Message() const noexcept { return message_; }

  private:
    std::string message_;
};

// A floating-point fault: the guard restores the floating-point environment before reporting it.
class EMathError : public Exception {
  public:
    using Exception::Exception;
};

class EInvalidOp : public EMathError {
  public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
};

class EZeroDivide : public EMathError {
  public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
};

class EOverflow : public EMathError {
  public:
    EOverflow() : EMathError("Floating point overflow") {}
};

// The error's message as the error box shows it: a full stop is appended when the message is not
// empty and its last byte, taken unsigned, lies above that of ".".
inline std::string ErrorBoxText(std::string message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        message.push_back('.');
    }
    return message;
}

}  // namespace corvalen
