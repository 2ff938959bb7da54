#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvalen {

// Appends compact JSON text to a string as it goes, for output too large to build as a tree
// first: a batch writes some 2 KB per row. Plain ASCII texts are copied as they stand; any other
// text is escaped by nlohmann/json, which also replaces bytes that are not UTF-8.
class JsonWriter {
  public:
    explicit JsonWriter(std::string& out) : out_(out) {}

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
    // The comma before every value but the first of its object or array.
    void Separate();
    void Open(char bracket);
    void Close(char bracket);
    void Text(std::string_view text);

    std::string& out_;
    bool first_ = true;
    bool afterKey_ = false;
};

}  // namespace corvalen
