#include "csv.h"

#include <algorithm>
#include <array>

namespace corvalen {

bool CsvReader::SkipEmptyLines() {
    while (position_ < text_.size() && (text_[position_] == '\n' || text_[position_] == '\r')) {
        ++position_;
    }
    return position_ < text_.size();
}

std::optional<std::string_view> CsvReader::NextRecord() {
    if (!SkipEmptyLines()) return std::nullopt;
    const std::size_t start = position_;
    // A doubled quote inside quotes turns quoting off and on again, so every quote toggles.
    bool quoted = false;
    while (position_ < text_.size()) {
        const char c = text_[position_++];
        if (c == '"') {
            quoted = !quoted;
        } else if (c == '\n' && !quoted) {
            std::size_t end = position_ - 1;
            if (end > start && text_[end - 1] == '\r') --end;
            return text_.substr(start, end - start);
        }
    }
    return text_.substr(start);
}

std::optional<std::vector<std::string>> CsvReader::Next() {
    if (!SkipEmptyLines()) return std::nullopt;

    std::vector<std::string> fields(1);
    bool quoted = false;
    while (position_ < text_.size()) {
        const char c = text_[position_++];
        if (quoted) {
            if (c != '"') {
                fields.back() += c;
            } else if (position_ < text_.size() && text_[position_] == '"') {
                fields.back() += '"';
                ++position_;
            } else {
                quoted = false;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == delimiter_) {
            fields.emplace_back();
        } else if (c == '\n') {
            break;
        } else if (c == '\r' && position_ < text_.size() && text_[position_] == '\n') {
            ++position_;
            break;
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

char FindDelimiter(std::string_view text) {
    constexpr std::array<char, 3> kDelimiters{',', ';', '\t'};
    std::array<std::size_t, 3> counts{};
    bool quoted = false;
    for (const char c : text) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\n' || c == '\r') break;
        for (std::size_t i = 0; i < kDelimiters.size(); ++i) counts[i] += c == kDelimiters[i];
    }
    const auto* const most = std::max_element(counts.begin(), counts.end());
    return kDelimiters[static_cast<std::size_t>(most - counts.begin())];
}

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

}  // namespace corvalen
