// SPDX-License-Identifier: MIT
// Tests of cli/csv.h.
#include "cli/csv.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "service/json_writer.h"

namespace corvalen {
namespace {

using Records = std::vector<std::vector<std::string>>;

// What the reader made of a text: each record's fields and line, and the line of a quote that
// the text ended inside.
struct Reading {
    Records fields;
    std::vector<std::size_t> lines;
    std::optional<std::size_t> openQuoteLine;
};

// The text handed over in blocks of `block` bytes, as standard input may bring it.
Reading Read(std::string_view text, std::size_t block) {
    Reading reading;
    CsvRecords records;
    std::string record;
    std::vector<std::string_view> fields;
    const auto add = [&] {
        ReadFields(record, ',', fields);
        reading.fields.emplace_back(fields.begin(), fields.end());
        reading.lines.push_back(records.Line());
        reading.openQuoteLine = records.OpenQuoteLine();
    };
    for (std::size_t at = 0; at < text.size(); at += block) {
        std::string_view part = text.substr(at, block);
        while (records.Take(part, record)) add();
    }
    if (records.Finish(record)) add();
    return reading;
}

// The records and their fields are the same however the text is cut into blocks, wherever the
// quotes and the line ends fall: LF, CR LF and a CR alone each end a line.
TEST(CsvRecords, ReadTheSameFieldsAndLinesWhereverTheBlocksEnd) {
    const struct {
        const char* name;
        std::string_view text;
        Records fields;
        std::vector<std::size_t> lines;
        std::optional<std::size_t> openQuoteLine;
    } cases[] = {
        {"LF", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}, {1, 2}, {}},
        {"no last line end", "a,b\nc", {{"a", "b"}, {"c"}}, {1, 2}, {}},
        {"CR LF and empty lines", "\r\n\na,b\r\n\r\n\nc\r\n", {{"a", "b"}, {"c"}}, {3, 6}, {}},
        {"CR alone, as old spreadsheets on a Mac write",
         "a,b\rc,d\r\re\r",
         {{"a", "b"}, {"c", "d"}, {"e"}},
         {1, 2, 4},
         {}},
        {"CR alone inside a record", "a\rb,c\nd\n", {{"a"}, {"b", "c"}, {"d"}}, {1, 2, 3}, {}},
        {"CR before CR LF", "a\r\r\nb\n", {{"a"}, {"b"}}, {1, 3}, {}},
        {"mixed line ends", "a\nb\r\nc\rd", {{"a"}, {"b"}, {"c"}, {"d"}}, {1, 2, 3, 4}, {}},
        {"quoted line break", "\"x\ny\",z\nw\n", {{"x\ny", "z"}, {"w"}}, {1, 3}, {}},
        {"quoted CR alone", "\"x\ry\",z\rw\r", {{"x\ry", "z"}, {"w"}}, {1, 3}, {}},
        {"quoted CR LF", "\"x\r\n\",z\r\nw", {{"x\r\n", "z"}, {"w"}}, {1, 3}, {}},
        {"doubled quotes", "\"a\"\"b\n\",c\nd\n", {{"a\"b\n", "c"}, {"d"}}, {1, 3}, {}},
        {"empty quoted field", "\"\"\n,\n", {{""}, {"", ""}}, {1, 2}, {}},
        {"quote in an unquoted field", "a\"b,c\"d\ne\n", {{"ab,cd"}, {"e"}}, {1, 2}, {}},
        {"quote never closed", "a,\"b\nc\n", {{"a", "b\nc\n"}}, {1}, 1},
        {"quote never closed, after records",
         "h\nx\n\ny,\"z\"\"\nw,v",
         {{"h"}, {"x"}, {"y", "z\"\nw,v"}},
         {1, 2, 4},
         4},
        {"quote closed, reopened on a later line", "\"a\nb\" \"c\n\nd", {{"a\nb c\n\nd"}}, {1}, 2},
    };
    for (const auto& c : cases) {
        for (const std::size_t block :
             {std::size_t{1}, std::size_t{2}, std::size_t{3}, c.text.size()}) {
            const Reading reading = Read(c.text, block);
            EXPECT_EQ(reading.fields, c.fields) << c.name << ", blocks of " << block;
            EXPECT_EQ(reading.lines, c.lines) << c.name << ", blocks of " << block;
            EXPECT_EQ(reading.openQuoteLine, c.openQuoteLine) << c.name << ", blocks of " << block;
        }
    }
}

TEST(CsvRecords, FindTheDelimiterOutsideQuotes) {
    EXPECT_EQ(FindDelimiter("a;b;c"), ';');
    EXPECT_EQ(FindDelimiter("a\tb,\"c;d;e\""), ',');  // a tie: the comma
    EXPECT_EQ(FindDelimiter("a\tb\"c;d;e\""), '\t');
    EXPECT_EQ(FindDelimiter("single"), ',');
}

// A field of the output: quoted as RFC 4180 asks, an echoed text that a spreadsheet would read
// as a formula made text with a single quote, numbers left as they are, and bytes that are not
// UTF-8 replaced as the JSON writer replaces them.
TEST(CsvOutput, FieldsAreQuotedMadeSafeForSpreadsheetsAndValidUtf8) {
    const struct {
        std::string_view text;
        CsvText kind;
        std::string_view written;
    } cases[] = {
        {"plain", CsvText::Echoed, "plain"},
        {"a,b", CsvText::Own, "\"a,b\""},
        {"say \"hi\"", CsvText::Own, "\"say \"\"hi\"\"\""},
        {"two\nlines", CsvText::Own, "\"two\nlines\""},
        {"=1+1", CsvText::Echoed, "\"'=1+1\""},
        {"=1+1", CsvText::Own, "=1+1"},
        {"@SUM(A1)", CsvText::Echoed, "\"'@SUM(A1)\""},
        {"+cmd", CsvText::Echoed, "\"'+cmd\""},
        {"-2+3", CsvText::Echoed, "\"'-2+3\""},
        {"-12 V", CsvText::Echoed, "\"'-12 V\""},
        {"-", CsvText::Echoed, "\"'-\""},
        {"-INF", CsvText::Echoed, "\"'-INF\""},
        {"\tx", CsvText::Echoed, "\"'\tx\""},
        {"\rx", CsvText::Echoed, "\"'\rx\""},
        {"=HYPERLINK(\"a,b\")", CsvText::Echoed, "\"'=HYPERLINK(\"\"a,b\"\")\""},
        {"-5", CsvText::Echoed, "-5"},
        {"+3.3", CsvText::Echoed, "+3.3"},
        {"-.5", CsvText::Echoed, "-.5"},
        {"-1e-3", CsvText::Echoed, "-1e-3"},
        {"+2.5E+4", CsvText::Echoed, "+2.5E+4"},
        {"-1e", CsvText::Echoed, "\"'-1e\""},
        {"a=b", CsvText::Echoed, "a=b"},
        {"", CsvText::Echoed, ""},
        {"buck\xFF", CsvText::Echoed, "buck\xEF\xBF\xBD"},
        {"\xC3(", CsvText::Own, "\xEF\xBF\xBD("},
        {"\xC2\xB5H", CsvText::Echoed, "\xC2\xB5H"},
    };
    for (const auto& c : cases) {
        std::string out = "x,";
        AppendCsvField(out, c.text, c.kind);
        EXPECT_EQ(out, "x," + std::string(c.written)) << c.text;
    }
    // Any broken sequence comes out as the JSON output has it.
    for (const std::string_view broken :
         {"\xFF", "a\x80z", "\xE2\x82", "\xE2\x82(", "\xF0\x9F\x98", "\xED\xA0\x80", "\xC0\xAF",
          "\xF4\x90\x80\x80", "ok \xC2\xB5 \xC2"}) {
        std::string json;
        JsonWriter(json).String(broken);
        std::string csv;
        AppendCsvField(csv, broken);
        EXPECT_EQ(csv, nlohmann::json::parse(json).get<std::string>()) << broken;
    }
}

}  // namespace
}  // namespace corvalen
