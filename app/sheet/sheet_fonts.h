// SPDX-License-Identifier: MIT
// Loads the design sheet's faces ahead of its first showing.
#pragma once

namespace corvalen {

// Loads the faces of the design sheet's texts, regular and bold, with the widths and the images
// of the characters they show, ahead of the first sheet: the main window's own font is another,
// and loading the faces and making the glyphs' images while the sheet opens made a fifth of its
// first opening's work. Step `step` does one short part, so that the window answers in between;
// returns whether another step is left.
bool LoadSheetFontsStep(int step);

}  // namespace corvalen
