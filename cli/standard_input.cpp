// SPDX-License-Identifier: MIT
// Standard input read with read(2) as it arrives, waiting with poll(2) for it or for a stop.
#include "cli/standard_input.h"

#include <array>
#include <cerrno>
#include <iostream>
#include <streambuf>

#include "cli/stop_signals.h"

#ifndef _WIN32
#include <poll.h>
#include <unistd.h>
#endif

namespace corvalen {

#ifndef _WIN32
class StandardInput::Buffer : public std::streambuf {
  protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        for (;;) {
            std::array<pollfd, 2> waits{{{STDIN_FILENO, POLLIN, 0}, {StopDescriptor(), POLLIN, 0}}};
            const nfds_t count = waits[1].fd >= 0 ? 2 : 1;
            if (::poll(waits.data(), count, -1) < 0) {
                if (errno == EINTR) continue;
                return traits_type::eof();
            }
            if (count == 2 && waits[1].revents != 0) return traits_type::eof();
            const ssize_t read = ::read(STDIN_FILENO, block_.data(), block_.size());
            // Standard input may have been left non-blocking by whoever started the program.
            if (read < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (read <= 0) return traits_type::eof();
            setg(block_.data(), block_.data(), block_.data() + read);
            return traits_type::to_int_type(*gptr());
        }
    }

    // 1 when a read would not wait, 0 when it would; -1 at an end already seen by poll.
    std::streamsize showmanyc() override {
        pollfd wait{STDIN_FILENO, POLLIN, 0};
        if (::poll(&wait, 1, 0) <= 0) return 0;
        return (wait.revents & POLLIN) != 0 ? 1 : -1;
    }

  private:
    std::array<char, 65536> block_{};
};

StandardInput::StandardInput()
    : buffer_(std::make_unique<Buffer>()), stream_(std::make_unique<std::istream>(buffer_.get())) {}

std::istream& StandardInput::Stream() { return *stream_; }
#else
class StandardInput::Buffer {};

StandardInput::StandardInput() = default;

std::istream& StandardInput::Stream() { return std::cin; }
#endif

StandardInput::~StandardInput() = default;

}  // namespace corvalen
