// SPDX-License-Identifier: MIT
// corvalen-cli's entry point: the command line on the process's own streams.
#include <iostream>

#include "command_line.h"
#include "failure.h"
#include "fp_environment.h"
#include "standard_input.h"

int main(int argc, char** argv) {
    corvalen::RestoreFloatingPointEnvironment();
    // Read as it arrives, so that a batch designs its rows while more are coming.
    corvalen::StandardInput input;
    const corvalen::RunStatus status =
        corvalen::RunCommandLine(argc, argv, {input.Stream(), std::cout, std::cerr});
    return static_cast<int>(corvalen::FinishOutput(status));
}
