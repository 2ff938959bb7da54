// SPDX-License-Identifier: MIT
// Tests of sha256.
#include "tests/system/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace corvalen::test {
namespace {

std::string Digest(const std::string& text) {
    Sha256 sha;
    sha.Update(text);
    return sha.HexDigest();
}

// The FIPS 180-4 examples: empty, one block, the padding spilling into a second block, and a
// long message.
TEST(Sha256, GivesTheStandardDigests) {
    EXPECT_EQ(Digest(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Digest("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Digest("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(Digest(std::string(1000000, 'a')),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(Sha256, PiecesOfAnySizeGiveTheDigestOfTheWhole) {
    std::string text;
    for (int i = 0; i < 300; ++i) text += static_cast<char>(i * 7 + 3);
    const std::string whole = Digest(text);
    for (const std::size_t piece : {1U, 3U, 55U, 56U, 63U, 64U, 65U, 127U}) {
        Sha256 sha;
        for (std::size_t at = 0; at < text.size(); at += piece) sha.Update(text.substr(at, piece));
        EXPECT_EQ(sha.HexDigest(), whole) << piece;
    }
}

}  // namespace
}  // namespace corvalen::test
