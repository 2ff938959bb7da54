// SPDX-License-Identifier: MIT
// Golden record: declarations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace corvalen::test {

// The core's outputs over a fixed set of inputs, one line each, in a canonical text that must be
// the same on every platform and with either extended type: the three designs over 100,000
// parameter sets each (in range, at the range edges and wild), the number reader over 100,000
// field texts, the formatter over 100,000 values, and 15,000 designs read as typed texts with
// their standard parts, analysis as built and advice, in the command line's JSON, each without
// and with a highest input voltage. The inputs come from the raw bits of
// std::mt19937_64 only, whose sequence the standard fixes. Calls `line` for each line, without
// its newline.
void WriteGoldenRecord(const std::function<void(std::string_view line)>& line);

// The record is checked in blocks of this many lines, so that a mismatch names its block.
inline constexpr std::size_t kGoldenBlockLines = 64;

struct GoldenDigests {
    std::string whole;                  // SHA-256 of the text, each line ended by '\n'
    std::vector<std::uint32_t> blocks;  // the first 32 bits of each block's SHA-256
};

// Writes the record and digests it; `onBlock` sees each block's number, digest and lines.
GoldenDigests DigestGoldenRecord(
    const std::function<void(std::size_t block, std::uint32_t digest,
                             const std::vector<std::string>& lines)>& onBlock = {});

}  // namespace corvalen::test
