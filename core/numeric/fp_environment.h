// SPDX-License-Identifier: MIT
// The calculation's floating-point environment, entered and restored.
#pragma once

namespace corvalen {

// Rounding to nearest, every floating-point exception masked and cleared, and on the x87 unit a
// 64-bit significand for every intermediate result. Start-up sets it first of all, and the guard
// restores it after a fault, so that the next calculation runs as in a fresh program.
void RestoreFloatingPointEnvironment();

// Puts back the controls of that environment (precision, rounding, exception masks) where they
// differ, leaving the status flags alone. Every calculation starts with it: a library loaded
// after start-up (some graphics drivers and DirectX run-times do this) may have set single or
// double precision, which would silently change every result. Costs a few cycles when nothing
// changed.
void EnterCalculationEnvironment();

}  // namespace corvalen
