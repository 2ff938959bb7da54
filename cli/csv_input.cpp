// SPDX-License-Identifier: MIT
// Reading a stream's CSV records block by block, waiting only when told to.
#include "cli/csv_input.h"

#include <algorithm>

namespace corvalen {

bool CsvInput::Read(bool wait) {
    if (!wait && in_.rdbuf()->in_avail() == 0) return false;
    // Waits for at least one byte, or the end, and fills the stream's buffer, which readsome
    // then takes whole.
    if (std::istream::traits_type::eq_int_type(in_.peek(), std::istream::traits_type::eof())) {
        ended_ = true;
        return false;
    }
    const auto size = static_cast<std::streamsize>(block_.size());
    std::streamsize got = in_.readsome(block_.data(), size);
    if (got == 0 && in_.good()) {
        // A stream that cannot tell what has arrived: a whole block, or to the end.
        in_.read(block_.data(), size);
        got = in_.gcount();
    }
    if (got == 0) {
        ended_ = true;
        return false;
    }
    rest_ = {block_.data(), static_cast<std::size_t>(got)};
    return true;
}

CsvInput::Got CsvInput::Next(std::string& record, bool wait) {
    for (;;) {
        if (records_.Take(rest_, record)) return Got::Record;
        if (ended_ || !Read(wait)) {
            if (!ended_) return Got::Wait;
            return records_.Finish(record) ? Got::Record : Got::End;
        }
    }
}

}  // namespace corvalen
