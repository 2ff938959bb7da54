// SPDX-License-Identifier: MIT
// Runs one handler of ours.
#pragma once

#include <exception>
#include <utility>

#include "app/boxes/error_box.h"
#include "core/numeric/faults.h"
#include "core/numeric/fp_environment.h"

namespace corvalen {

// Runs one handler of ours. An exception that left a slot through Qt's own frames would be
// undefined behaviour, so every handler is caught here, at its boundary, and shown in the error
// box; the program goes on with every field as the handler left it. Returns whether the handler
// ran to its end.
template <class Handler>
bool Guarded(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (const EMathError& error) {
        // The next calculation must run as in a fresh program, and so must the box itself.
        RestoreFloatingPointEnvironment();
        ShowErrorBox(error.Message());
    } catch (const std::exception& error) {
        // corvalen::Exception and the standard library's errors alike.
        ShowErrorBox(error.what());
    }
    return false;
}

}  // namespace corvalen
