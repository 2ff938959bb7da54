// SPDX-License-Identifier: MIT
// Appends compact JSON text to a string as it goes, for output too large to build as a tree first.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvalen {

// Appends compact JSON text to a string as it goes, for output too large to build as a tree
// first: a batch writes some 8 KB per row. Plain ASCII texts are copied as they stand; any other
// text is escaped by nlohmann/json, which also replaces bytes that are not UTF-8.
//
// While a value is being written the string may hold spare bytes after its text, so that small
// pieces are written without growing it each time; it holds exactly the text again once the
// outermost value is complete.
class JsonWriter {
  public:
    explicit JsonWriter(std::string& out) : out_(out), written_(out.size()) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // Names the next value of an object.
    void Key(std::string_view name);
    void String(std::string_view text);
    // A finite double in its shortest text that reads back as the same double, with ".0" where
    // that text would read as an integer; null for the values JSON numbers cannot hold.
    void Number(double value);
    void Count(std::size_t value);
    void Bool(bool value);
    void Null();

  private:
    // Whether the next value needs the comma that comes before every value but the first of its
    // object or array; the next one will, unless a key names it.
    bool TakeComma();
    void Open(char bracket);
    void Close(char bracket);
    // The text as a JSON string after its comma, and a colon after it for a key.
    void Quote(std::string_view text, bool colon);
    // A scalar's text after its comma.
    void Scalar(std::string_view text);
    // Room for a value of `size` bytes, after its comma if it takes one; where the value goes.
    char* Separated(bool comma, std::size_t size);

    // Room for `size` more bytes after the text written, where the next piece goes.
    char* Room(std::size_t size) {
        if (out_.size() - written_ < size) Grow(size);
        return out_.data() + written_;
    }
    void Grow(std::size_t size);
    // The text now ends at `end`, inside the room last asked for.
    void Wrote(const char* end) {
        written_ = static_cast<std::size_t>(end - out_.data());
        if (depth_ == 0) out_.resize(written_);
    }

    std::string& out_;
    std::size_t written_;  // the length of the text in out_
    int depth_ = 0;        // the objects and arrays open
    bool first_ = true;
    bool afterKey_ = false;
};

// The text with each sequence of bytes that is not UTF-8 replaced by U+FFFD, as JsonWriter
// writes it, for output in other formats.
std::string Utf8Replaced(std::string_view text);

}  // namespace corvalen
