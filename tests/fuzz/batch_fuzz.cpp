// SPDX-License-Identifier: MIT
// Any bytes on standard input give a batch that ends normally: with JSON output, every line is
// one valid JSON object and the rows are numbered 1, 2, 3... without a gap, or the only line is
// the error of a header that cannot be used; with CSV output, nothing is thrown either.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "cli/batch.h"

namespace {

std::string RunOn(const std::string& input, corvalen::BatchFormat format) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    static_cast<void>(corvalen::RunBatch(in, out, err, {.format = format}));
    return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::istringstream lines(RunOn(input, corvalen::BatchFormat::Json));
    std::size_t expected = 1;
    bool headerRefused = false;
    for (std::string line; std::getline(lines, line); ++expected) {
        const auto object = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
        if (!object.is_object() || headerRefused) std::abort();
        headerRefused = expected == 1 && object.contains("error") && object["error"].is_object();
        if (!headerRefused && object.value("row", std::size_t{0}) != expected) std::abort();
    }
    static_cast<void>(RunOn(input, corvalen::BatchFormat::Csv));
    return 0;
}
