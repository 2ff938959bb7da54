#pragma once

namespace corvalen {

// Rounding to nearest, every floating-point exception masked and cleared, and on the x87 unit a
// 64-bit significand for every intermediate result. Start-up sets it first of all, and the guard
// restores it after a fault, so that the next calculation runs as in a fresh program.
void RestoreFloatingPointEnvironment();

}  // namespace corvalen
