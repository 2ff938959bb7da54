// SPDX-License-Identifier: MIT
// Implements severity_word.h: how the window names a severity to the user.
#include "app/sheet/severity_word.h"

namespace corvalen {

QString SeverityWord(Severity severity) {
    switch (severity) {
        case Severity::Error:
            return QStringLiteral("Error");
        case Severity::Warning:
            return QStringLiteral("Warning");
        case Severity::Information:
            break;
    }
    return QStringLiteral("Note");
}

}  // namespace corvalen
