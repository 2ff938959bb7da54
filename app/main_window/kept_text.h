// SPDX-License-Identifier: MIT
// The part of a parameter text that its edit keeps: what the reader reads, and enough to show.
#pragma once

#include <QtGlobal>

class QLineEdit;
class QString;

namespace corvalen {

// Qt's line edit shapes and draws its whole text at every change and at every paint, the caret's
// blinks included, so that a paste of 200,000 characters kept the window busy for most of a
// minute. An edit keeps texts up to this many characters as they are; of a longer text it keeps
// this many, which costs a paint a few milliseconds even in the scripts slowest to draw.
inline constexpr qsizetype kKeptCharacters = 1024;

// How many characters of `text` its edit keeps: all of a text up to kKeptCharacters; of a longer
// one that many, and further, where it reaches beyond them, all that the reader reads (white
// space, sign, digits and exponent: a number of any length is read whole) and, where the reader
// ignores more than white space after it, up to that ignored text's first character. So the
// value read, the misread mark and the note's "Read as" stay as the whole text gives them. A
// character of two UTF-16 units is never cut in two.
qsizetype KeptLength(const QString& text);

// Makes `edit` keep no more than KeptLength of each text it comes to hold, however it came: typed,
// pasted, dropped or set. The cut comes before the edit lays the text out; like a change beyond
// the undo budget, it clears the edit's undo history.
void KeepReadablePart(QLineEdit& edit);

}  // namespace corvalen
