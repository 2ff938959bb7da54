#include "json_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "bit_cast.h"
#include "number_text.h"

namespace corvalen {
namespace {

// The bytes a JSON string may hold as they stand and that are plain ASCII: a table, because the
// test runs on every byte of some 2 KB per batch row.
constexpr std::array<bool, 256> kCopiesAsItStands = [] {
    std::array<bool, 256> table{};
    for (int c = ' '; c <= '~'; ++c) table[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return table;
}();

bool CopiesAsItStands(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return kCopiesAsItStands[static_cast<unsigned char>(c)]; });
}

}  // namespace

void JsonWriter::Separate() {
    if (afterKey_) {
        afterKey_ = false;
    } else if (!first_) {
        out_ += ',';
    }
    first_ = false;
}

void JsonWriter::Open(char bracket) {
    Separate();
    out_ += bracket;
    first_ = true;
}

void JsonWriter::Close(char bracket) {
    out_ += bracket;
    first_ = false;
}

void JsonWriter::BeginObject() { Open('{'); }
void JsonWriter::EndObject() { Close('}'); }
void JsonWriter::BeginArray() { Open('['); }
void JsonWriter::EndArray() { Close(']'); }

void JsonWriter::Key(std::string_view name) {
    Separate();
    Text(name);
    out_ += ':';
    afterKey_ = true;
}

void JsonWriter::String(std::string_view text) {
    Separate();
    Text(text);
}

void JsonWriter::Text(std::string_view text) {
    if (CopiesAsItStands(text)) {
        // One growth of the buffer for the quotes and the text: most texts are short keys.
        const std::size_t start = out_.size();
        out_.resize(start + text.size() + 2);
        char* const at = out_.data() + start;
        at[0] = '"';
        text.copy(at + 1, text.size());
        at[text.size() + 1] = '"';
        return;
    }
    out_ += nlohmann::json(std::string(text))
                .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonWriter::Number(double value) {
    if (!std::isfinite(value)) {
        Null();
        return;
    }
    Separate();
    const auto bits = BitCast<std::uint64_t>(value);
    NumberText& recent = recent_[(bits ^ (bits >> 23) ^ (bits >> 47)) % kRecentNumbers];
    if (recent.length != 0 && recent.bits == bits) {
        out_.append(recent.text.data(), recent.length);
        return;
    }
    const std::size_t start = out_.size();
    AppendShortest(out_, value);
    // "86" would read back as an integer in many languages; the value is a double.
    const auto written = std::string_view(out_).substr(start);
    if (std::none_of(written.begin(), written.end(), [](char c) { return c == '.' || c == 'e'; })) {
        out_ += ".0";
    }
    const auto text = std::string_view(out_).substr(start);
    recent.bits = bits;
    recent.length = static_cast<std::uint8_t>(text.copy(recent.text.data(), recent.text.size()));
}

void JsonWriter::Count(std::size_t value) {
    Separate();
    std::array<char, 24> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    out_.append(digits.data(), end);
}

void JsonWriter::Bool(bool value) {
    Separate();
    out_ += value ? "true" : "false";
}

void JsonWriter::Null() {
    Separate();
    out_ += "null";
}

}  // namespace corvalen
