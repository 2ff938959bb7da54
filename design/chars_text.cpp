#include <cstddef>
#include <string>

#include "number_text.h"

#ifdef CORVALEN_TEXT_FROM_FMT
#include "fmt_text.h"
#else
#include <array>
#include <charconv>
#endif

namespace corvalen {

#ifdef CORVALEN_TEXT_FROM_FMT

void AppendShortest(std::string& text, double value) { fmt_text::AppendShortest(text, value); }

std::string FixedText(double value, int decimals) { return fmt_text::FixedText(value, decimals); }

#else

void AppendShortest(std::string& text, double value) {
    std::array<char, 32> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    text.append(buffer.data(), result.ptr);
}

std::string FixedText(double value, int decimals) {
    // Room for the largest double's 309 digits, a sign, a point and as many decimals as any
    // double has (1074); left uninitialised, as to_chars writes all that is read of it.
    std::array<char, 310 + 2 + 1074> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    return {buffer.data(), result.ptr};
}

#endif

std::string ShortestText(double value) {
    std::string text;
    AppendShortest(text, value);
    return text;
}

std::string FixedTextDown(double value, int decimals) {
    // Every double has at most 1074 digits after the point, so with that many the text is the
    // exact value and cutting it rounds towards zero.
    constexpr int kExactDecimals = 1074;
    std::string text = FixedText(value, kExactDecimals);
    const std::size_t point = text.find('.');
    if (point == std::string::npos) return text;
    text.resize(decimals > 0 ? point + 1 + static_cast<std::size_t>(decimals) : point);
    return text;
}

}  // namespace corvalen
