// SPDX-License-Identifier: MIT
// Splits delimiter-separated text into records as it arrives, block by block.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvalen {

// Splits delimiter-separated text into records as it arrives, block by block: a field in double
// quotes may hold delimiters, line breaks and doubled quotes; outside quotes LF, CR LF and a CR
// alone (as old spreadsheets on a Mac write) each end a record. Empty lines hold no record. The
// records come out the same however the text is cut into blocks.
class CsvRecords {
  public:
    // Takes bytes from the front of `text` up to the end of the next record: true when a record
    // ended, which then is in `record` without its line end; false when `text` ran out first (the
    // record so far is kept for the next block).
    bool Take(std::string_view& text, std::string& record);
    // At the end of the text: true when a record without a line end was left, now in `record`.
    bool Finish(std::string& record);

    // The line, from 1, on which the record last given begins.
    [[nodiscard]] std::size_t Line() const { return recordLine_; }
    // For a record given by Finish that ends inside quotes, the line of the quote never closed:
    // the rest of the text went into its last field.
    [[nodiscard]] std::optional<std::size_t> OpenQuoteLine() const;

  private:
    std::string current_;         // the record being read
    std::size_t line_ = 1;        // of the next byte
    std::size_t startLine_ = 0;   // of the record being read
    std::size_t recordLine_ = 0;  // of the record last given
    std::size_t quoteLine_ = 0;   // of the quote that opened quoting last
    bool quoted_ = false;
    bool afterCr_ = false;  // the last byte was a CR, so an LF now ends no further line
};

// Reads a record's fields in place: the quotes are taken out of `record`, whose text `fields`
// then points into. A quote opens quoting anywhere in a field; inside quotes a doubled quote is
// one quote and a single one closes them.
void ReadFields(std::string& record, char delimiter, std::vector<std::string_view>& fields);

// The delimiter of a header record: the most frequent of comma, semicolon and tab outside quotes,
// a comma when none occurs (a single column) or on a tie.
char FindDelimiter(std::string_view record);

// What a CSV field of the output holds: a figure of the program's, or a text echoed from the
// input, which a spreadsheet must not take for a formula.
enum class CsvText { Own, Echoed };

// Appends `text` as a field as RFC 4180 writes it, quoted when it holds a comma, a quote or a
// line break, with bytes that are not UTF-8 replaced as the JSON output replaces them. An echoed
// text that a spreadsheet would read as a formula (one that starts with "=", "+", "-", "@", a tab
// or a CR and is not a number) is quoted with a single quote first, as OWASP's advice on CSV
// injection has it.
void AppendCsvField(std::string& out, std::string_view text, CsvText kind = CsvText::Own);

}  // namespace corvalen
