// SPDX-License-Identifier: MIT
// The records of CSV text on a stream, read block by block as the text arrives.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "cli/csv.h"

namespace corvalen {

class CsvInput {
  public:
    explicit CsvInput(std::istream& in) : in_(in), block_(kBlockBytes) {}

    enum class Got {
        Record,  // a record, in the string given
        Wait,    // no whole record yet, and reading on would wait for the stream
        End,     // the end of the text
    };
    // The next record into `record`, reading the stream as long as that does not wait for it;
    // with `wait`, until a record or the end comes.
    Got Next(std::string& record, bool wait);

    // The records' lines and quotes, as CsvRecords tells them of the record last given.
    [[nodiscard]] const CsvRecords& Records() const { return records_; }

  private:
    static constexpr std::size_t kBlockBytes = 65536;

    // Reads the next block into `rest_`: false when that would wait and `wait` is false, or at
    // the end (`ended_`).
    bool Read(bool wait);

    std::istream& in_;
    CsvRecords records_;
    std::vector<char> block_;
    std::string_view rest_;  // of the block, not taken yet
    bool ended_ = false;
};

}  // namespace corvalen
