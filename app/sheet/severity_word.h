// SPDX-License-Identifier: MIT
// How the window names a severity to the user.
#pragma once

#include <QString>

#include "core/review/advice.h"

namespace corvalen {

// How the window names a severity to the user: "Error", "Warning", "Note".
QString SeverityWord(Severity severity);

}  // namespace corvalen
