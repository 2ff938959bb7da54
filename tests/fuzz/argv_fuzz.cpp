// SPDX-License-Identifier: MIT
// Any argument vector (the input's NUL-separated words) ends normally: nothing is thrown, and an
// error writes one line "corvalen-cli: ..." on standard error and, when the words ask for JSON,
// exactly one JSON object {"error": ...} on standard output.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/run_status.h"
#include "core/numeric/fp_environment.h"

namespace {

bool StartsWith(std::string_view text, std::string_view start) { return text.starts_with(start); }

// The one line of an error on standard error.
bool IsOneErrorLine(const std::string& err) {
    return StartsWith(err, "corvalen-cli: ") && err.find('\n') == err.size() - 1;
}

bool IsOneErrorObject(const std::string& out) {
    const auto object = nlohmann::json::parse(out, nullptr, /*allow_exceptions=*/false);
    return object.is_object() && object.contains("error") && object["error"].is_object() &&
           out.find('\n') == out.size() - 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words{"corvalen-cli"};
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('\0'), rest.size());
        words.emplace_back(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    bool json = false;
    for (const std::string& word : words) {
        // --html and --svg would write files wherever the words point.
        if (StartsWith(word, "--html") || StartsWith(word, "--svg")) return -1;
        json = json || word == "--json" || StartsWith(word, "--json=");
    }
    std::vector<const char*> argv(words.size());
    std::transform(words.begin(), words.end(), argv.begin(),
                   [](const std::string& word) { return word.c_str(); });

    corvalen::RestoreFloatingPointEnvironment();
    std::istringstream in("topology,vin,vout\nstep-up,5,12\n");
    std::ostringstream out;
    std::ostringstream err;
    const corvalen::RunStatus status =
        corvalen::RunCommandLine(static_cast<int>(argv.size()), argv.data(), {in, out, err});
    const bool failed =
        status != corvalen::RunStatus::Computed && status != corvalen::RunStatus::AdviceError;
    if (failed && !IsOneErrorLine(err.str())) std::abort();
    if (failed && json && !IsOneErrorObject(out.str())) std::abort();
    return 0;
}
