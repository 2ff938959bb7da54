// SPDX-License-Identifier: MIT
// Standard input as a stream that hands out what has arrived, for reading it as it comes.
#pragma once

#include <istream>
#include <memory>

namespace corvalen {

// Standard input for a command that works on it as it arrives: a read returns what has come
// without waiting for a whole block, the stream's in_avail() tells without waiting whether more
// is there (0: reading would wait), and the input ends where a stop is asked (stop_signals.h).
// Where the system offers no such reading (Windows), it is std::cin.
class StandardInput {
  public:
    StandardInput();
    ~StandardInput();
    StandardInput(const StandardInput&) = delete;
    StandardInput& operator=(const StandardInput&) = delete;

    std::istream& Stream();

  private:
    class Buffer;
    std::unique_ptr<Buffer> buffer_;
    std::unique_ptr<std::istream> stream_;
};

}  // namespace corvalen
