// SPDX-License-Identifier: MIT
// The part of a parameter text that its edit keeps, cut by a validator of the edit.
#include "app/main_window/kept_text.h"

#include <QLineEdit>
#include <QString>
#include <QValidator>
#include <algorithm>

#include "core/text/parse_number.h"

namespace corvalen {
namespace {

bool IsBlank(QChar c) {
    return c.unicode() < 0x80 && IsNumberSpace(static_cast<char>(c.unicode()));
}

// A validator runs inside the edit's change, before the edit lays the new text out; a text it
// changes is set in place of the one typed, and only that one is laid out and announced.
class KeptTextValidator : public QValidator {
  public:
    using QValidator::QValidator;

    State validate(QString& text, int& position) const override {
        const qsizetype kept = KeptLength(text);
        if (kept < text.size()) {
            text.truncate(kept);
            position = static_cast<int>(std::min<qsizetype>(position, kept));
        }
        return Acceptable;
    }
};

}  // namespace

qsizetype KeptLength(const QString& text) {
    if (text.size() <= kKeptCharacters) return text.size();
    // What the reader reads is ASCII, so its length in UTF-8 is its length here.
    const auto read = static_cast<qsizetype>(ReadNumberPrefix(text.toStdString()).length);
    qsizetype ignored = read;
    while (ignored < text.size() && IsBlank(text.at(ignored))) ++ignored;
    // Through the first ignored character; blanks alone after the number may go.
    const qsizetype needed = ignored < text.size() ? ignored + 1 : read;
    qsizetype kept = std::max(kKeptCharacters, needed);
    if (kept < text.size() && text.at(kept - 1).isHighSurrogate()) ++kept;
    return std::min(kept, text.size());
}

void KeepReadablePart(QLineEdit& edit) { edit.setValidator(new KeptTextValidator(&edit)); }

}  // namespace corvalen
