// SPDX-License-Identifier: MIT
// SHA-256 (FIPS 180-4), fed in pieces of any size.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvalen::test {

// SHA-256 (FIPS 180-4), fed in pieces of any size.
class Sha256 {
  public:
    Sha256();
    void Update(std::string_view bytes);
    // The digest of everything fed so far, as eight big-endian words or in lower-case
    // hexadecimal; either ends the computation.
    [[nodiscard]] std::array<std::uint32_t, 8> Digest();
    [[nodiscard]] std::string HexDigest();

  private:
    void Compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state_;
    std::array<std::uint8_t, 64> buffer_{};
    std::size_t buffered_ = 0;
    std::uint64_t totalBytes_ = 0;
};

}  // namespace corvalen::test
