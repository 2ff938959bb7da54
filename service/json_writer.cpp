// SPDX-License-Identifier: MIT
// Implements json_writer.h.
#include "service/json_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "core/numeric/bit_cast.h"
#include "core/text/chars_text.h"

namespace corvalen {
namespace {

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
// whether it copied as it stands. Shorter texts, mostly keys, are copied and checked as two
// halves that may overlap, or as their first, middle and last byte.
bool CopyPlain(std::string_view text, char* to) {
    const char* from = text.data();
    const std::size_t size = text.size();
    constexpr std::size_t kHalf = sizeof(std::uint32_t);
    if (size < kHalf) {
        if (size == 0) return true;
        std::uint64_t word = kEveryByte * 'a';
        for (const std::size_t i : {std::size_t{0}, size / 2, size - 1}) {
            to[i] = from[i];
            word = (word << 8) | static_cast<unsigned char>(from[i]);
        }
        return NeedsEscape(word) == 0;
    }
    if (size < sizeof(std::uint64_t)) {
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        std::memcpy(&first, from, kHalf);
        std::memcpy(&last, from + size - kHalf, kHalf);
        std::memcpy(to, &first, kHalf);
        std::memcpy(to + size - kHalf, &last, kHalf);
        return NeedsEscape(first | (std::uint64_t{last} << 32)) == 0;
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

// The texts of the numbers written lately on this thread, by their bits: a design's object
// repeats many of its numbers (both ends of an input range alike, the ratings, the parts), rows
// share some, and finding the shortest text is most of the cost of writing one.
struct NumberText {
    std::uint64_t bits = 0;
    std::uint8_t length = 0;  // 0: empty
    std::array<char, 32> text;
};
constexpr std::size_t kRecentNumbers = 256;
thread_local std::array<NumberText, kRecentNumbers> recentNumbers{};

// The text of a finite double as written, with ".0" where it would read as an integer: "86"
// reads back as an integer in many languages, and the value is a double.
char* WriteNumber(char* at, double value) {
    char* const end = WriteShortestText(at, value);
    if (std::none_of(at, end, [](char c) { return c == '.' || c == 'e'; })) {
        end[0] = '.';
        end[1] = '0';
        return end + 2;
    }
    return end;
}

// The text as a JSON string in quotes, escaped and with bytes that are not UTF-8 replaced.
std::string Escaped(std::string_view text) {
    return nlohmann::json(std::string(text))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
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

char* JsonWriter::Separated(bool comma, std::size_t size) {
    char* at = Room(size + 1);
    *at = ',';
    return at + (comma ? 1 : 0);
}

void JsonWriter::Open(char bracket) {
    char* at = Separated(TakeComma(), 1);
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
    Quote(name, true);
    afterKey_ = true;
}

void JsonWriter::String(std::string_view text) { Quote(text, false); }

void JsonWriter::Quote(std::string_view text, bool colon) {
    const bool comma = TakeComma();
    // The quotes, the text, the colon, and a word to spare for the copy.
    char* at = Separated(comma, text.size() + 3 + sizeof(std::uint64_t));
    *at++ = '"';
    if (!CopyPlain(text, at)) {
        // Nothing is kept of the copy: the escaped text goes where it began.
        const std::string escaped = Escaped(text);
        at = std::copy(escaped.begin(), escaped.end(), Separated(comma, escaped.size() + 1));
    } else {
        at += text.size();
        *at++ = '"';
    }
    *at = ':';
    Wrote(at + (colon ? 1 : 0));
}

void JsonWriter::Scalar(std::string_view text) {
    Wrote(std::copy(text.begin(), text.end(), Separated(TakeComma(), text.size())));
}

void JsonWriter::Number(double value) {
    if (!std::isfinite(value)) {
        Null();
        return;
    }
    char* const at = Separated(TakeComma(), std::max(kShortestRoom + 2, sizeof(NumberText::text)));
    const auto bits = BitCast<std::uint64_t>(value);
    NumberText& recent = recentNumbers[(bits ^ (bits >> 23) ^ (bits >> 47)) % kRecentNumbers];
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

std::string Utf8Replaced(std::string_view text) {
    return nlohmann::json::parse(Escaped(text)).get<std::string>();
}

}  // namespace corvalen
