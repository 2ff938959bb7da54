#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvalen {

// Reads records of delimiter-separated values: a field in double quotes may hold delimiters,
// line breaks and doubled quotes; CR LF ends a record like LF. Empty lines hold no record.
class CsvReader {
  public:
    CsvReader(std::string_view text, char delimiter) : text_(text), delimiter_(delimiter) {}

    // The next record's fields, or nothing at the end of the text.
    std::optional<std::vector<std::string>> Next();
    // The next record's text without its line end, or nothing at the end of the text: found
    // without reading its fields, which CsvReader(record, delimiter).Next() then reads.
    std::optional<std::string_view> NextRecord();

  private:
    // Moves past empty lines; whether a record follows.
    bool SkipEmptyLines();

    std::string_view text_;
    char delimiter_;
    std::size_t position_ = 0;
};

// The delimiter of a text's first record: the most frequent of comma, semicolon and tab outside
// quotes there, a comma when none occurs (a single column) or on a tie.
char FindDelimiter(std::string_view text);

// A field as RFC 4180 writes it: quoted when it holds a comma, a quote or a line break.
std::string CsvField(std::string_view text);

}  // namespace corvalen
