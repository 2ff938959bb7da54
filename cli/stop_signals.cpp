// SPDX-License-Identifier: MIT
// The handlers of SIGINT and SIGTERM: they note the signal and wake whoever waits for input.
#include "cli/stop_signals.h"
#include "cli/run_status.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <iterator>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace corvalen {
namespace {

// Written by the handler, which may only touch lock-free atomics.
std::atomic<int> requested{0};
static_assert(std::atomic<int>::is_always_lock_free);

constexpr int kStopSignals[] = {SIGINT, SIGTERM};

#ifndef _WIN32
// The handler writes a byte into this pipe, so that a wait for input together with its read end
// ends without a race between looking at `requested` and starting to wait.
int wakeRead = -1;
int wakeWrite = -1;
struct sigaction previous[std::size(kStopSignals)];
bool installed[std::size(kStopSignals)] = {};

extern "C" void NoteStop(int signal) {
    const int saved = errno;
    requested.store(signal);
    if (wakeWrite >= 0) {
        const char byte = 0;
        [[maybe_unused]] const auto written = ::write(wakeWrite, &byte, 1);
    }
    errno = saved;
}

void OpenWakePipe() {
    int ends[2];
    if (::pipe(ends) != 0) return;
    for (const int end : ends) {
        ::fcntl(end, F_SETFD, FD_CLOEXEC);
        ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
    }
    wakeRead = ends[0];
    wakeWrite = ends[1];
}
#else
extern "C" void NoteStop(int signal) { requested.store(signal); }
using Handler = void (*)(int);
Handler previous[std::size(kStopSignals)];
#endif

}  // namespace

StopSignals::StopSignals() {
    requested.store(0);
#ifndef _WIN32
    OpenWakePipe();
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
        struct sigaction now {};
        sigaction(kStopSignals[i], nullptr, &now);
        if (now.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = NoteStop;
        sigemptyset(&action.sa_mask);
        // A write that a signal interrupts goes on, so that no row is cut; the second signal
        // ends the program.
        action.sa_flags = SA_RESTART | SA_RESETHAND;
        installed[i] = sigaction(kStopSignals[i], &action, &previous[i]) == 0;
    }
#else
    // Windows calls a handler once and then restores the default itself.
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
        previous[i] = std::signal(kStopSignals[i], NoteStop);
        if (previous[i] == SIG_IGN) std::signal(kStopSignals[i], SIG_IGN);
    }
#endif
}

StopSignals::~StopSignals() {
#ifndef _WIN32
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
        if (installed[i]) sigaction(kStopSignals[i], &previous[i], nullptr);
        installed[i] = false;
    }
    for (int* end : {&wakeRead, &wakeWrite}) {
        if (*end >= 0) ::close(*end);
        *end = -1;
    }
#else
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
        if (previous[i] != SIG_ERR) std::signal(kStopSignals[i], previous[i]);
    }
#endif
}

int StopRequest() { return requested.load(); }

int StopDescriptor() {
#ifndef _WIN32
    return wakeRead;
#else
    return -1;
#endif
}

RunStatus StoppedStatus(int signal) {
    // The exit status is the status's value; a scoped enum holds every value of its int.
    constexpr int kSignalled = 128;
    return static_cast<RunStatus>(kSignalled + signal);
}

std::string_view SignalName(int signal) { return signal == SIGINT ? "SIGINT" : "SIGTERM"; }

}  // namespace corvalen
