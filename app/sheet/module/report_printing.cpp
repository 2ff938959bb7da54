// SPDX-License-Identifier: MIT
// Implements report_printing.h: prints the report page on A4 sheets of the printer.
#include "app/sheet/module/report_printing.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QSvgRenderer>
#include <QTextDocument>
#include <QUrl>
#include <vector>

namespace corvalen {
namespace {

// The page's own print margins, from its style sheet.
constexpr QMarginsF kMargins(12, 11, 12, 11);  // mm: left, top, right, bottom
// QTextDocument's tables do not shrink their padding as a browser does: the page is laid out
// this much wider than the paper and printed reduced, so that its widest table fits.
constexpr double kReduction = 1.25;
// Widths in CSS pixels (1/96 inch) on that wider page: the schematic, which comes first, beside
// nothing; each plot half the text's width, as the page's plots stand two side by side.
constexpr double kSchematicWidth = 320;
constexpr double kPlotWidth = 330;
constexpr double kRenderDpi = 300;

struct Drawing {
    QUrl name;
    QImage image;
    int width;  // CSS pixels
};

QImage Rendered(QSvgRenderer& renderer, double scale) {
    const QSize size = (QSizeF(renderer.defaultSize()) * scale).toSize();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// The page with each inline SVG element replaced by an image of it.
QString WithDrawingsAsImages(const QString& html, std::vector<Drawing>& drawings) {
    const QString open = QStringLiteral("<svg");
    const QString close = QStringLiteral("</svg>");
    QString page;
    qsizetype at = 0;
    while (true) {
        const qsizetype start = html.indexOf(open, at);
        if (start < 0) break;
        // Nested svg elements belong to the outer drawing.
        qsizetype end = start;
        int depth = 0;
        do {
            const qsizetype nextOpen = html.indexOf(open, end + 1);
            const qsizetype nextClose = html.indexOf(close, end + 1);
            if (nextClose < 0) return page + html.mid(at);
            if (nextOpen >= 0 && nextOpen < nextClose) {
                ++depth;
                end = nextOpen;
            } else {
                --depth;
                end = nextClose;
            }
        } while (depth >= 0);
        end += close.size();
        page += html.mid(at, start - at);
        QSvgRenderer renderer(html.mid(start, end - start).toUtf8());
        const QSize size = renderer.defaultSize();
        if (renderer.isValid() && !size.isEmpty()) {
            const double most = drawings.empty() ? kSchematicWidth : kPlotWidth;
            const double width = std::min<double>(most, size.width());
            const double scale = width / size.width() * kRenderDpi / 96;
            Drawing drawing{QUrl(QStringLiteral("drawing:%1").arg(drawings.size())),
                            Rendered(renderer, scale), static_cast<int>(width)};
            // The schematic floats beside the tables that follow it, as the page's flex box
            // puts them, which QTextDocument does not know.
            page += QStringLiteral("<img src=\"%1\" width=\"%2\"%3>")
                        .arg(drawing.name.toString())
                        .arg(drawing.width)
                        .arg(drawings.empty() ? QStringLiteral(" align=\"right\"") : QString());
            drawings.push_back(std::move(drawing));
        }
        at = end;
    }
    return page + html.mid(at);
}

}  // namespace

void PrintReport(QPrinter& printer, const QString& html) {
    printer.setPageMargins(kMargins, QPageLayout::Millimeter);
    std::vector<Drawing> drawings;
    const QString page = WithDrawingsAsImages(html, drawings);
    QTextDocument document;
    QFont font(QStringLiteral("sans-serif"));
    font.setPointSizeF(9);
    document.setDefaultFont(font);
    // Laid out on the printer itself, so that points and pixels are the printer's.
    document.documentLayout()->setPaintDevice(&printer);
    for (const Drawing& drawing : drawings) {
        document.addResource(QTextDocument::ImageResource, drawing.name, drawing.image);
    }
    document.setHtml(page);
    document.setPageSize(printer.pageRect(QPrinter::DevicePixel).size() * kReduction);
    document.print(&printer);
}

}  // namespace corvalen
