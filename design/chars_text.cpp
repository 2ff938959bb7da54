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
    // Room for the largest double's 309 digits, a sign, a point and the decimals shown here;
    // left uninitialised, as to_chars writes all that is read of it.
    std::array<char, 400> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    return {buffer.data(), result.ptr};
}

#endif

}  // namespace corvalen
