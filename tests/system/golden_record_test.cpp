// SPDX-License-Identifier: MIT
// The core's outputs over a fixed set of inputs, compared with the record made on x86-64 with the
// hardware extended type. Regenerate both constants with the corvalen_golden_record tool when an
// output changes on purpose.
#include "tests/system/golden_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace corvalen::test {
namespace {

constexpr std::string_view kExpectedDigest =
    "86e87c152f4aca5c0859ee2655f46caac08b4da573865c733eee779cc157d3bf";

constexpr std::uint32_t kExpectedBlocks[] = {
#include "tests/system/golden_record_blocks.inc"
};

TEST(GoldenRecord, EveryOutputMatchesTheRecord) {
    std::optional<std::size_t> firstDiffering;
    std::string differingLines;
    const GoldenDigests digests = DigestGoldenRecord(
        [&](std::size_t block, std::uint32_t digest, const std::vector<std::string>& lines) {
            const bool known = block < std::size(kExpectedBlocks);
            if (firstDiffering || (known && kExpectedBlocks[block] == digest)) return;
            firstDiffering = block;
            for (const std::string& line : lines) differingLines += "  " + line;
        });
    EXPECT_EQ(digests.blocks.size(), std::size(kExpectedBlocks));
    if (firstDiffering) {
        const std::size_t firstLine = *firstDiffering * kGoldenBlockLines + 1;
        ADD_FAILURE() << "the first differing block is number " << *firstDiffering << " (lines "
                      << firstLine << " to " << firstLine + kGoldenBlockLines - 1
                      << "); here it reads:\n"
                      << differingLines
                      << "Write the whole text with corvalen_golden_record on this and on the "
                         "reference platform and compare them to see every difference.";
    }
    EXPECT_EQ(digests.whole, kExpectedDigest);
}

}  // namespace
}  // namespace corvalen::test
