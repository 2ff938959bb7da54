// SPDX-License-Identifier: MIT
// Tests of the readable corpus: each request of tests/system/corpus/ gives its expected JSON.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include "tests/system/corpus.h"

namespace corvalen {
namespace {

struct CorpusCase {
    std::string_view name, request, expected;
};

// Made by tests/system/CMakeLists.txt from the corpus's files, so that the test needs no file at
// run time (the WebAssembly build has none).
constexpr CorpusCase kCorpus[] = {
#include "corpus_cases.inc"
};

// The first line that differs, with its number: what a changed output changed.
std::string FirstDifference(const std::string& got, std::string_view expected) {
    std::istringstream a(got), b{std::string(expected)};
    std::string lineA, lineB;
    for (int number = 1;; ++number) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB) return "no line differs";
        if (!moreA || !moreB || lineA != lineB) {
            return "line " + std::to_string(number) + ": expected \"" + (moreB ? lineB : "") +
                   "\", got \"" + (moreA ? lineA : "") + "\"";
        }
    }
}

TEST(Corpus, EveryRequestGivesItsExpectedJson) {
    ASSERT_GE(std::size(kCorpus), 24U);
    for (const CorpusCase& c : kCorpus) {
        const std::string got = CorpusAnswer(std::string(c.request));
        EXPECT_EQ(got, c.expected) << c.name << ".out.json, " << FirstDifference(got, c.expected)
                                   << "; corvalen_corpus rewrites it";
    }
}

TEST(IndentedJson, LaysOutMembersAndLeavesTextsAndNumbersAlone) {
    EXPECT_EQ(IndentedJson(R"({"a":[1,2.5e-7],"b":"x, {y}: \"z\"","c":{},"d":[]})"),
              "{\n  \"a\": [\n    1,\n    2.5e-7\n  ],\n  \"b\": \"x, {y}: \\\"z\\\"\",\n"
              "  \"c\": {},\n  \"d\": []\n}");
}

}  // namespace
}  // namespace corvalen
