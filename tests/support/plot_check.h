// SPDX-License-Identifier: MIT
// A check of the plots' geometry, for the tests of the plots and of what draws them.
#pragma once

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>

namespace corvalen::test {

// What is wrong first with a drawing of plots: a coordinate that is not a number within its
// plot's 600 x 300 px frame, or more texts than a title, two axes of round ticks and a legend
// make; empty when nothing is.
inline std::string PlotProblem(const std::string& svg) {
    constexpr double kWidth = 600, kHeight = 300;
    constexpr std::size_t kMostTexts = 30;  // about 10 and 7 ticks, the captions, the legend
    const auto count = [&svg](const std::string& part) {
        std::size_t n = 0;
        for (auto at = svg.find(part); at != std::string::npos; at = svg.find(part, at + 1)) ++n;
        return n;
    };
    if (count("<text") > kMostTexts * count("class=\"plot\"")) return "too many texts";
    const auto outside = [](const char* text, double most) {
        char* end = nullptr;
        const double value = std::strtod(text, &end);
        return end == text || !(value >= 0 && value <= most);
    };
    for (const auto& [name, most] : {std::pair{" x=\"", kWidth},
                                     {" x1=\"", kWidth},
                                     {" x2=\"", kWidth},
                                     {" y=\"", kHeight},
                                     {" y1=\"", kHeight},
                                     {" y2=\"", kHeight}}) {
        for (auto at = svg.find(name); at != std::string::npos; at = svg.find(name, at + 1)) {
            if (outside(svg.c_str() + at + std::strlen(name), most)) {
                return svg.substr(at, 40);
            }
        }
    }
    for (auto at = svg.find(" points=\""); at != std::string::npos;
         at = svg.find(" points=\"", at + 1)) {
        const std::size_t end = svg.find('"', at + 9);
        std::istringstream points(svg.substr(at + 9, end - at - 9));
        for (std::string point; points >> point;) {
            const std::size_t comma = point.find(',');
            if (comma == std::string::npos || outside(point.c_str(), kWidth) ||
                outside(point.c_str() + comma + 1, kHeight)) {
                return "points " + point;
            }
        }
    }
    return {};
}

}  // namespace corvalen::test
