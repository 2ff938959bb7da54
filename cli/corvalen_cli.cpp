// SPDX-License-Identifier: MIT
// corvalen-cli's entry point: the command line on the process's own streams.
#include <iostream>

#include "command_line.h"
#include "failure.h"
#include "fp_environment.h"

int main(int argc, char** argv) {
    corvalen::RestoreFloatingPointEnvironment();
    const corvalen::RunStatus status =
        corvalen::RunCommandLine(argc, argv, {std::cin, std::cout, std::cerr});
    return static_cast<int>(corvalen::FinishOutput(status));
}
