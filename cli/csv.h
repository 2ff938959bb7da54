#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvalen {

// Reads records of comma-separated values: a field in double quotes may hold commas, line
// breaks and doubled quotes; CR LF ends a record like LF. Empty lines hold no record.
class CsvReader {
  public:
    explicit CsvReader(std::string_view text) : text_(text) {}

    // The next record's fields, or nothing at the end of the text.
    std::optional<std::vector<std::string>> Next();

  private:
    std::string_view text_;
    std::size_t position_ = 0;
};

// A field as CSV writes it: quoted when it holds a comma, a quote or a line break.
std::string CsvField(std::string_view text);

}  // namespace corvalen
