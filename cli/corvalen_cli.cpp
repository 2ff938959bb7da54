// SPDX-License-Identifier: MIT
// corvalen-cli's entry point: the command line on the process's own streams.
#include <iostream>

#include "cli/command_line.h"
#include "cli/failure.h"
#include "cli/run_status.h"
#include "cli/standard_input.h"
#include "core/numeric/fp_environment.h"

int main(int argc, char** argv) {
    corvalen::RestoreFloatingPointEnvironment();
    // Read as it arrives, so that a batch designs its rows while more are coming.
    corvalen::StandardInput input;
    const corvalen::RunStatus status =
        corvalen::RunCommandLine(argc, argv, {input.Stream(), std::cout, std::cerr});
    return static_cast<int>(corvalen::FinishOutput(status));
}
