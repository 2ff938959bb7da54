// SPDX-License-Identifier: MIT
// Implements verdict.h: A design's verdict in one line.
#include "core/review/verdict.h"

#include <algorithm>

#include "core/text/chars_text.h"

namespace corvalen {
namespace {

std::string Count(std::ptrdiff_t count, const char* noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

}  // namespace

Verdict DesignVerdict(const AsBuilt& built, const std::vector<Advice>& advice) {
    const auto count = [&advice](Severity severity) {
        return std::count_if(advice.begin(), advice.end(),
                             [severity](const Advice& a) { return a.severity == severity; });
    };
    const std::ptrdiff_t errors = count(Severity::Error);
    const std::ptrdiff_t warnings = count(Severity::Warning);
    if (errors == 0 && warnings == 0) {
        return {Severity::Information, "Within every rating from " +
                                           FixedTextNearest(built.range.vinMin, 1) + " V to " +
                                           FixedTextNearest(built.range.vinMax, 1) + " V"};
    }
    std::string text;
    if (errors > 0) text = Count(errors, "error");
    if (warnings > 0) text += (text.empty() ? "" : ", ") + Count(warnings, "warning");
    return {errors > 0 ? Severity::Error : Severity::Warning, text};
}

}  // namespace corvalen
