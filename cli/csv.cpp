#include "csv.h"

#include <algorithm>
#include <array>

namespace corvalen {

std::optional<std::vector<std::string>> CsvReader::Next() {
    // Skip empty lines, which hold no record.
    while (position_ < text_.size() && (text_[position_] == '\n' || text_[position_] == '\r')) {
        ++position_;
    }
    if (position_ >= text_.size()) return std::nullopt;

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
