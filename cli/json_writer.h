#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvalen {

// Appends compact JSON text to a string as it goes, for output too large to build as a tree
// first: a batch writes some 7 KB per row. Plain ASCII texts are copied as they stand; any other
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
    // Whether the next value needs the comma that comes before every value but the first of its
    // object or array; the next one will, unless a key names it.
    bool TakeComma();
    void Separate();
    void Open(char bracket);
    void Close(char bracket);
    // The text as a JSON string, after its comma and before `after`.
    void Quote(std::string_view text, std::string_view after);

    // The texts of the numbers written lately, by their bits: a design's object repeats many of
    // its numbers (both ends of an input range alike, the ratings, the parts), and finding the
    // shortest text is most of the cost of writing one.
    struct NumberText {
        std::uint64_t bits = 0;
        std::uint8_t length = 0;  // 0: empty
        std::array<char, 32> text;
    };
    static constexpr std::size_t kRecentNumbers = 64;

    std::string& out_;
    bool first_ = true;
    bool afterKey_ = false;
    std::array<NumberText, kRecentNumbers> recent_{};
};

}  // namespace corvalen
