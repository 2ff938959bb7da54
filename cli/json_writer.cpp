#include "json_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "bit_cast.h"
#include "number_text.h"

namespace corvalen {
namespace {

// The bytes a JSON string may hold as they stand and that are plain ASCII: a table, because the
// test runs on every byte of some 7 KB per batch row.
constexpr std::array<bool, 256> kCopiesAsItStands = [] {
    std::array<bool, 256> table{};
    for (int c = ' '; c <= '~'; ++c) table[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return table;
}();

constexpr std::uint64_t kEveryByte = 0x0101010101010101;
constexpr std::uint64_t kTopBits = 0x8080808080808080;

// Whether any byte of the word is below n (at most 128), eight bytes at a time.
constexpr bool HasByteBelow(std::uint64_t word, std::uint64_t n) {
    return ((word - kEveryByte * n) & ~word & kTopBits) != 0;
}
constexpr bool HasByte(std::uint64_t word, unsigned char c) {
    return HasByteBelow(word ^ (kEveryByte * c), 1);
}

// Whether eight bytes hold one that must be escaped or is not plain ASCII.
constexpr bool NeedsEscape(std::uint64_t word) {
    return HasByteBelow(word, ' ') || (word & kTopBits) != 0 || HasByte(word, 0x7F) ||
           HasByte(word, '"') || HasByte(word, '\\');
}

bool CopiesAsItStands(std::string_view text) {
    std::size_t i = 0;
    for (; i + sizeof(std::uint64_t) <= text.size(); i += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + i, sizeof word);
        if (NeedsEscape(word)) return false;
    }
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i), text.end(),
                       [](char c) { return kCopiesAsItStands[static_cast<unsigned char>(c)]; });
}

}  // namespace

bool JsonWriter::TakeComma() {
    const bool comma = !first_ && !afterKey_;
    first_ = false;
    afterKey_ = false;
    return comma;
}

void JsonWriter::Separate() {
    if (TakeComma()) out_ += ',';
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
    Quote(name, ":");
    afterKey_ = true;
}

void JsonWriter::String(std::string_view text) { Quote(text, {}); }

void JsonWriter::Quote(std::string_view text, std::string_view after) {
    const bool comma = TakeComma();
    if (!CopiesAsItStands(text)) {
        if (comma) out_ += ',';
        out_ += nlohmann::json(std::string(text))
                    .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        out_ += after;
        return;
    }
    // One growth of the buffer for the comma, the quotes, the text and what follows it.
    const std::size_t start = out_.size();
    out_.resize(start + (comma ? 1 : 0) + text.size() + 2 + after.size());
    char* at = out_.data() + start;
    if (comma) *at++ = ',';
    *at++ = '"';
    at += text.copy(at, text.size());
    *at++ = '"';
    after.copy(at, after.size());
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
