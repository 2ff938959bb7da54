// SPDX-License-Identifier: MIT
// Writes the golden record: with no argument its canonical text to standard output, with
// "--expected FILE" the block digests as an initializer list for the test, and its SHA-256 to
// standard output. Compare the text of two platforms with diff to see every difference.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string_view>

#include "tests/system/golden_record.h"

int main(int argc, char* argv[]) {
    using namespace corvalen::test;
    if (argc == 1) {
        WriteGoldenRecord([](std::string_view line) { std::cout << line << '\n'; });
        return std::cout.good() ? 0 : 1;
    }
    if (argc != 3 || std::strcmp(argv[1], "--expected") != 0) {
        std::cerr << "usage: " << argv[0] << " [--expected BLOCK_DIGESTS_FILE]\n";
        return 2;
    }
    const GoldenDigests digests = DigestGoldenRecord();
    std::ofstream out(argv[2]);
    for (std::size_t i = 0; i < digests.blocks.size(); ++i) {
        char word[16];
        std::snprintf(word, sizeof word, "0x%08x,", static_cast<unsigned>(digests.blocks[i]));
        out << word << ((i + 1) % 8 == 0 || i + 1 == digests.blocks.size() ? '\n' : ' ');
    }
    std::cout << digests.whole << '\n';
    return out.good() ? 0 : 1;
}
