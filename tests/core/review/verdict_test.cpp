// SPDX-License-Identifier: MIT
// Tests of core/review/verdict.h.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/review/verdict.h"
#include "core/text/parse_number.h"

namespace corvalen {
namespace {

Advice Of(Severity severity) { return {severity, "code", "message", {}}; }

TEST(DesignVerdict, CountsErrorsAndWarningsOrNamesTheRange) {
    AsBuilt built{};
    built.range = {5, 12, 200};
    const Advice error = Of(Severity::Error);
    const Advice warning = Of(Severity::Warning);
    const Advice note = Of(Severity::Information);
    struct Case {
        std::vector<Advice> advice;
        Severity worst;
        std::string text;
    };
    const std::vector<Case> cases{
        {{}, Severity::Information, "Within every rating from 5.0 V to 12.0 V"},
        {{note, note}, Severity::Information, "Within every rating from 5.0 V to 12.0 V"},
        {{error, error, warning, note}, Severity::Error, "2 errors, 1 warning"},
        {{error}, Severity::Error, "1 error"},
        {{warning, warning, note}, Severity::Warning, "2 warnings"},
    };
    for (const Case& c : cases) {
        const Verdict verdict = DesignVerdict(built, c.advice);
        EXPECT_EQ(verdict.text, c.text);
        EXPECT_EQ(verdict.worst, c.worst) << c.text;
    }
}

TEST(WholeNumber, TakesOneNumberAndNothingElse) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const std::vector<Case> cases{
        {"12", 12},
        {" 12 ", 12},
        {"4.7e3", 4700},
        {"12\t", 12},
        {"12,5", std::nullopt},
        {"4k7", std::nullopt},
        {"0.5A", std::nullopt},
        {"1 000", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"-", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(WholeNumber(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace corvalen
