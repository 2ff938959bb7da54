#include "sheet_fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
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
        const QFontMetrics metrics(font);
        // Drawn once at each quarter of a pixel: the face keeps the image of a glyph for each
        // quarter a text places it at, and making those images was a tenth of the work too.
        QImage image(metrics.horizontalAdvance(characters) + 2, metrics.height(),
                     QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        painter.setFont(font);
        for (int quarter = 0; quarter < 4; ++quarter) {
            painter.drawText(QPointF(quarter / 4.0, metrics.ascent()), characters);
        }
    }
}

}  // namespace corvalen
