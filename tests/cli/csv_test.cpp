#include "csv.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvalen {
namespace {

using Records = std::vector<std::vector<std::string>>;

Records ReadFields(std::string_view text) {
    Records records;
    CsvReader reader(text, ',');
    while (std::optional<std::vector<std::string>> fields = reader.Next()) {
        records.push_back(*fields);
    }
    return records;
}

Records ReadRecordsThenFields(std::string_view text) {
    Records records;
    CsvReader reader(text, ',');
    while (const std::optional<std::string_view> record = reader.NextRecord()) {
        records.push_back(CsvReader(*record, ',').Next().value_or(std::vector<std::string>{}));
    }
    return records;
}

// The batch finds the records first and reads their fields later, elsewhere: the fields must be
// the ones a single pass reads, wherever quotes and line ends fall.
TEST(CsvReader, RecordsFoundFirstReadAsTheSameFields) {
    const struct {
        const char* name;
        std::string_view text;
        Records fields;
    } cases[] = {
        {"plain", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
        {"no last line end", "a,b\nc", {{"a", "b"}, {"c"}}},
        {"CR LF and empty lines", "\r\n\na,b\r\n\r\n\nc\r\n", {{"a", "b"}, {"c"}}},
        {"quoted line break", "\"x\ny\",z\nw\n", {{"x\ny", "z"}, {"w"}}},
        {"quoted CR LF", "\"x\r\n\",z\r\nw", {{"x\r\n", "z"}, {"w"}}},
        {"doubled quotes", "\"a\"\"b\n\",c\nd\n", {{"a\"b\n", "c"}, {"d"}}},
        {"CR alone inside a record", "a\rb,c\nd\n", {{"a\rb", "c"}, {"d"}}},
        {"CR before CR LF", "a\r\r\nb\n", {{"a\r"}, {"b"}}},
        {"empty quoted field", "\"\"\n,\n", {{""}, {"", ""}}},
        {"quote never closed", "a,\"b\nc\n", {{"a", "b\nc\n"}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadFields(c.text), c.fields) << c.name;
        EXPECT_EQ(ReadRecordsThenFields(c.text), c.fields) << c.name;
    }
}

}  // namespace
}  // namespace corvalen
