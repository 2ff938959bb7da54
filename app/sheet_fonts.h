#pragma once

namespace corvalen {

// Loads the faces of the design sheet's texts, regular and bold, with the widths of the
// characters they show, ahead of the first sheet: the main window's own font is another, and a
// face loaded while the sheet opens made a tenth of its first opening's work.
void LoadSheetFonts();

}  // namespace corvalen
