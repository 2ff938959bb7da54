// SPDX-License-Identifier: MIT
// Qt aborts (exit 134) when its platform finds no display.
#pragma once

namespace corvalen {

// Qt aborts (exit 134) when its platform finds no display. Made before the application object
// and kept while it is made, this says why instead and ends the program with 1: at once where the
// environment names no display for the platform Qt will use, and in place of Qt's fatal message
// where the display named cannot be reached.
class DisplayCheck {
  public:
    DisplayCheck(int argc, char** argv);
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;
};

}  // namespace corvalen
