// SPDX-License-Identifier: MIT
// A fraction as a signed percentage with `decimals` decimals.
#pragma once

#include <string>

namespace corvalen {

// A fraction as a signed percentage with `decimals` decimals: "+0.7 %", "-12.5 %". The
// multiplication by 100 runs in the extended format and is stored once, so that the text is
// the same on every platform.
std::string SignedPercentText(double fraction, int decimals);

// The same without a sign for positive values: "96 %".
std::string PercentText(double fraction, int decimals);

}  // namespace corvalen
