// SPDX-License-Identifier: MIT
// Implements sheet_fonts.h: loads the design sheet's faces ahead of its first showing.
#include "app/sheet/sheet_fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

namespace corvalen {
namespace {

// A face keeps the image of a glyph for each quarter of a pixel that a text places it at.
constexpr int kQuarters = 4;
constexpr int kSteps = 2 * kQuarters;  // regular, then bold

// Printable ASCII and the other characters of the units and notes.
QString Characters() {
    QString characters;
    for (char16_t c = u' '; c <= u'~'; ++c) characters += QChar(c);
    characters += QStringLiteral("µΩμ−");
    return characters;
}

}  // namespace

bool LoadSheetFontsStep(int step) {
    if (step < 0 || step >= kSteps) return false;
    QFont font = QApplication::font();
    font.setBold(step >= kQuarters);
    const QString characters = Characters();
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(characters) + 2, metrics.height(),
                 QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setFont(font);
    const double quarter = (step % kQuarters) / static_cast<double>(kQuarters);
    painter.drawText(QPointF(quarter, metrics.ascent()), characters);
    return step + 1 < kSteps;
}

}  // namespace corvalen
