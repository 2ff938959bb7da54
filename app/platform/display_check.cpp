// SPDX-License-Identifier: MIT
// Implements display_check.h: qt aborts (exit 134) when its platform finds no display.
#include "app/platform/display_check.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace corvalen {
namespace {

[[noreturn]] void ExitWithoutDisplay() {
    std::fputs("corvalen: cannot open a display (is DISPLAY set?)\n", stderr);
    std::exit(1);
}

bool IsSet(const char* variable) { return !qEnvironmentVariableIsEmpty(variable); }

// The platform Qt will load: -platform NAME on the command line, else QT_QPA_PLATFORM.
std::string_view PlatformName(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) == "-platform") return argv[i + 1];
    }
    const char* const variable = std::getenv("QT_QPA_PLATFORM");
    return variable != nullptr ? variable : "";
}

QtMessageHandler previousHandler = nullptr;

// Qt's messages while the application object is made, held back: if the platform fails, its
// messages say only what the one line above says; otherwise they are passed on afterwards.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::vector<HeldMessage> heldMessages;

void WhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) ExitWithoutDisplay();
    heldMessages.push_back({type, QByteArray(context.category), message});
}

}  // namespace

DisplayCheck::DisplayCheck(int argc, char** argv) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const std::string_view platform = PlatformName(argc, argv);
    // Where none is named, Qt takes Wayland in a Wayland session and X11 otherwise.
    const bool needsX11 =
        platform.empty() ? !IsSet("WAYLAND_DISPLAY") : platform.starts_with("xcb");
    const bool needsWayland = platform.starts_with("wayland");
    if ((needsX11 && !IsSet("DISPLAY")) || (needsWayland && !IsSet("WAYLAND_DISPLAY"))) {
        ExitWithoutDisplay();
    }
    previousHandler = qInstallMessageHandler(WhileStarting);
#else
    static_cast<void>(argc);
    static_cast<void>(argv);
#endif
}

DisplayCheck::~DisplayCheck() {
    if (previousHandler == nullptr) return;
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& held : heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, held.category.constData());
        previousHandler(held.type, context, held.text);
    }
    heldMessages.clear();
    previousHandler = nullptr;
}

}  // namespace corvalen
