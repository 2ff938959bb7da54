// SPDX-License-Identifier: MIT
// Implements csv.h: splits delimiter-separated text into records as it arrives, block by block.
#include "cli/csv.h"

#include <algorithm>
#include <array>

#include "service/json_writer.h"

namespace corvalen {
namespace {

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the text is a decimal number without its sign, as a spreadsheet reads one: digits with
// at most one point among them, and an optional exponent.
bool IsUnsignedNumber(std::string_view text) {
    std::size_t i = 0;
    std::size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) ++digits;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && IsDigit(text[i]); ++i) ++digits;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (i == text.size() || !IsDigit(text[i])) return false;
        while (i < text.size() && IsDigit(text[i])) ++i;
    }
    return i == text.size();
}

// A text that a spreadsheet would take for a formula; a signed number stays a number.
bool ReadsAsFormula(std::string_view text) {
    if (text.empty()) return false;
    switch (text.front()) {
        case '+':
        case '-':
            return !IsUnsignedNumber(text.substr(1));
        case '=':
        case '@':
        case '\t':
        case '\r':
            return true;
        default:
            return false;
    }
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

bool CsvRecords::Take(std::string_view& text, std::string& record) {
    std::size_t i = 0;
    // A line end counts one line, an LF right after a CR none: CR LF is one line end.
    const auto advance = [this](char c) {
        if (c == '\r' || (c == '\n' && !afterCr_)) ++line_;
        afterCr_ = c == '\r';
    };
    if (current_.empty()) {
        // Between records: empty lines hold none.
        while (i < text.size() && IsLineEnd(text[i])) advance(text[i++]);
        if (i == text.size()) {
            text = {};
            return false;
        }
        startLine_ = line_;
    }
    const std::size_t start = i;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // A doubled quote inside quotes turns quoting off and on again, so every quote
            // toggles.
            quoted_ = !quoted_;
            if (quoted_) quoteLine_ = line_;
        } else if (IsLineEnd(c) && !quoted_) {
            break;
        }
        advance(c);
    }
    current_.append(text.substr(start, i - start));
    // The line end stays, to be counted with the empty lines before the next record.
    text.remove_prefix(i);
    if (text.empty()) return false;
    record.swap(current_);
    current_.clear();
    recordLine_ = startLine_;
    return true;
}

bool CsvRecords::Finish(std::string& record) {
    if (current_.empty()) return false;
    record.swap(current_);
    current_.clear();
    recordLine_ = startLine_;
    return true;
}

std::optional<std::size_t> CsvRecords::OpenQuoteLine() const {
    if (!quoted_) return std::nullopt;
    return quoteLine_;
}

void ReadFields(std::string& record, char delimiter, std::vector<std::string_view>& fields) {
    fields.clear();
    // The text of a field moves towards the record's start as quotes are left out; nothing
    // written is written over again.
    char* const text = record.data();
    std::size_t written = 0;
    std::size_t start = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < record.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != '"') {
                text[written++] = c;
            } else if (i + 1 < record.size() && text[i + 1] == '"') {
                text[written++] = '"';
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == delimiter) {
            fields.emplace_back(text + start, written - start);
            start = written;
        } else {
            text[written++] = c;
        }
    }
    fields.emplace_back(text + start, written - start);
}

char FindDelimiter(std::string_view record) {
    constexpr std::array<char, 3> kDelimiters{',', ';', '\t'};
    std::array<std::size_t, 3> counts{};
    bool quoted = false;
    for (const char c : record) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        for (std::size_t i = 0; i < kDelimiters.size(); ++i) counts[i] += c == kDelimiters[i];
    }
    const auto* const most = std::max_element(counts.begin(), counts.end());
    return kDelimiters[static_cast<std::size_t>(most - counts.begin())];
}

void AppendCsvField(std::string& out, std::string_view text, CsvText kind) {
    std::string replaced;
    if (!IsAscii(text)) {
        replaced = Utf8Replaced(text);
        text = replaced;
    }
    const bool formula = kind == CsvText::Echoed && ReadsAsFormula(text);
    if (!formula && text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += formula ? "\"'" : "\"";
    for (std::size_t quote = text.find('"'); quote != std::string_view::npos;
         quote = text.find('"')) {
        out += text.substr(0, quote + 1);
        out += '"';
        text.remove_prefix(quote + 1);
    }
    out += text;
    out += '"';
}

}  // namespace corvalen
