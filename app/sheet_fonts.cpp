#include "sheet_fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QString>

namespace corvalen {

void LoadSheetFonts() {
    // Printable ASCII and the other characters of the units and notes.
    QString characters;
    for (char16_t c = u' '; c <= u'~'; ++c) characters += QChar(c);
    characters += QStringLiteral("µΩμ−");
    const QFont regular = QApplication::font();
    QFont bold = regular;
    bold.setBold(true);
    for (const QFont& font : {regular, bold}) {
        // The widths are what is cached; the number itself is of no use.
        static_cast<void>(QFontMetrics(font).horizontalAdvance(characters));
    }
}

}  // namespace corvalen
