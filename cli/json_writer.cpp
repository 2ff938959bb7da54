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

// The bytes a JSON string may hold as they stand and that are plain ASCII.
constexpr std::array<bool, 256> kCopiesAsItStands = [] {
    std::array<bool, 256> table{};
    for (int c = ' '; c < 0x80; ++c) table[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return table;
}();

constexpr std::uint64_t kEveryByte = 0x0101010101010101;
constexpr std::uint64_t kTopBits = 0x8080808080808080;

// The top bit of each byte of the word that is zero; others may be set by a borrow, but only
// above a zero byte, so the word is flagged exactly when it holds one.
constexpr std::uint64_t ZeroBytes(std::uint64_t word) { return (word - kEveryByte) & ~word; }

// Flags, in the top bits, eight bytes at once that must be escaped or are not ASCII: below ' '
// or from 0x80 on (a borrow only follows a byte below ' ', itself flagged), '"' and '\\'.
constexpr std::uint64_t NeedsEscape(std::uint64_t word) {
    return ((word - kEveryByte * ' ') | word | ZeroBytes(word ^ (kEveryByte * '"')) |
            ZeroBytes(word ^ (kEveryByte * '\\'))) &
           kTopBits;
}

std::uint64_t LoadWord(const char* at) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    return word;
}

void StoreWord(char* at, std::uint64_t word) { std::memcpy(at, &word, sizeof word); }

// Copies the text to `to`, which has room for it and eight bytes more, a word at a time; returns
// whether it copied as it stands.
bool CopyPlain(std::string_view text, char* to) {
    const char* from = text.data();
    const std::size_t size = text.size();
    if (size < sizeof(std::uint64_t)) {
        bool plain = true;
        for (std::size_t i = 0; i < size; ++i) {
            to[i] = from[i];
            plain &= kCopiesAsItStands[static_cast<unsigned char>(from[i])];
        }
        return plain;
    }
    std::uint64_t flags = 0;
    std::size_t i = 0;
    for (; i + sizeof(std::uint64_t) <= size; i += sizeof(std::uint64_t)) {
        const std::uint64_t word = LoadWord(from + i);
        flags |= NeedsEscape(word);
        StoreWord(to + i, word);
    }
    // The last word, which may overlap the ones before.
    const std::size_t last = size - sizeof(std::uint64_t);
    const std::uint64_t word = LoadWord(from + last);
    flags |= NeedsEscape(word);
    StoreWord(to + last, word);
    return flags == 0;
}

// The text of a finite double as written, with ".0" where it would read as an integer: "86"
// reads back as an integer in many languages, and the value is a double.
char* WriteNumber(char* at, double value) {
    char* const end = WriteShortest(at, value);
    if (std::none_of(at, end, [](char c) { return c == '.' || c == 'e'; })) {
        std::memcpy(end, ".0", 2);
        return end + 2;
    }
    return end;
}

}  // namespace

void JsonWriter::Grow(std::size_t size) {
    // Some spare bytes at a time: each growth fills them with zeros.
    constexpr std::size_t kSpare = 4096;
    out_.resize(written_ + std::max(size, kSpare));
}

bool JsonWriter::TakeComma() {
    const bool comma = !first_ && !afterKey_;
    first_ = false;
    afterKey_ = false;
    return comma;
}

void JsonWriter::Open(char bracket) {
    const bool comma = TakeComma();
    char* at = Room(2);
    *at = ',';
    at += comma ? 1 : 0;
    *at++ = bracket;
    ++depth_;
    Wrote(at);
    first_ = true;
}

void JsonWriter::Close(char bracket) {
    char* at = Room(1);
    *at++ = bracket;
    --depth_;
    Wrote(at);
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
    // The comma, the quotes, the text, what follows it, and a word to spare for the copy.
    char* at = Room(text.size() + after.size() + 3 + sizeof(std::uint64_t));
    *at = ',';
    at += comma ? 1 : 0;
    *at++ = '"';
    if (!CopyPlain(text, at)) {
        // Nothing is kept of the copy: the escaped text goes where it began.
        const std::string escaped =
            nlohmann::json(std::string(text))
                .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        at = Room(escaped.size() + after.size() + 1);
        *at = ',';
        at += comma ? 1 : 0;
        at = std::copy(escaped.begin(), escaped.end(), at);
        Wrote(std::copy(after.begin(), after.end(), at));
        return;
    }
    at += text.size();
    *at++ = '"';
    Wrote(std::copy(after.begin(), after.end(), at));
}

void JsonWriter::Scalar(std::string_view text) {
    const bool comma = TakeComma();
    char* at = Room(text.size() + 1);
    *at = ',';
    at += comma ? 1 : 0;
    Wrote(std::copy(text.begin(), text.end(), at));
}

void JsonWriter::Number(double value) {
    if (!std::isfinite(value)) {
        Null();
        return;
    }
    const bool comma = TakeComma();
    char* at = Room(1 + std::max(kShortestRoom + 2, sizeof(NumberText::text)));
    *at = ',';
    at += comma ? 1 : 0;
    const auto bits = BitCast<std::uint64_t>(value);
    NumberText& recent = recent_[(bits ^ (bits >> 23) ^ (bits >> 47)) % kRecentNumbers];
    if (recent.length != 0 && recent.bits == bits) {
        std::memcpy(at, recent.text.data(), recent.text.size());
        Wrote(at + recent.length);
        return;
    }
    char* const end = WriteNumber(at, value);
    recent.bits = bits;
    recent.length = static_cast<std::uint8_t>(end - at);
    // Whole, as the room holds that much: a copy of a fixed size costs less than one to the end.
    std::memcpy(recent.text.data(), at, recent.text.size());
    Wrote(end);
}

void JsonWriter::Count(std::size_t value) {
    std::array<char, 24> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    Scalar({digits.data(), static_cast<std::size_t>(end - digits.data())});
}

void JsonWriter::Bool(bool value) { Scalar(value ? "true" : "false"); }

void JsonWriter::Null() { Scalar("null"); }

}  // namespace corvalen
