// SPDX-License-Identifier: MIT
// corvalen-cli's argument vector read and carried out, on streams a caller gives.
#pragma once

#include <iosfwd>

#include "cli/run_status.h"
#include "service/design_run.h"

namespace corvalen {

// Where a run of the command line reads its input and writes its output and its errors.
struct Streams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

// Reads the arguments (argv[0] is the program's name) and carries out their command. Standard
// output is left for the caller to flush and check.
RunStatus RunCommandLine(int argc, const char* const* argv, const Streams& streams);

}  // namespace corvalen
