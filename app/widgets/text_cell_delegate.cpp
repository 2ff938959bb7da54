// SPDX-License-Identifier: MIT
// Implements text_cell_delegate.h: A table's cell delegate that lays out a text cell's text once.
#include "app/widgets/text_cell_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextLayout>

namespace corvalen {
namespace {

// The width that `text` takes laid out in lines of `width`, and its height.
QSizeF LayOut(QTextLayout& layout, int width) {
    qreal height = 0;
    qreal used = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
        used = qMax(used, line.naturalTextWidth());
    }
    layout.endLayout();
    return {used, height};
}

class TextCellDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& given,
               const QModelIndex& index) const override {
        QStyleOptionViewItem option = given;
        initStyleOption(&option, index);
        constexpr auto kOthers =
            QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator;
        // The focus frame is drawn over the text, the one cell at a time that has it.
        if ((option.features & kOthers) != 0 || (option.state & QStyle::State_HasFocus) != 0 ||
            option.text.isEmpty()) {
            QStyledItemDelegate::paint(painter, given, index);
            return;
        }
        const QWidget* widget = option.widget;
        const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, widget) + 1;
        const QRect bounds = option.rect.adjusted(margin, 0, -margin, 0);
        QTextOption textOption;
        textOption.setWrapMode((option.features & QStyleOptionViewItem::WrapText) != 0
                                   ? QTextOption::WordWrap
                                   : QTextOption::ManualWrap);
        textOption.setTextDirection(option.direction);
        textOption.setAlignment(QStyle::visualAlignment(option.direction, option.displayAlignment));
        QTextLayout layout(option.text, option.font);
        layout.setTextOption(textOption);
        const QSizeF size = LayOut(layout, bounds.width());
        // A text the cell cannot hold is elided as Qt's delegate elides it.
        if (size.width() > bounds.width() || size.height() > bounds.height()) {
            QStyledItemDelegate::paint(painter, given, index);
            return;
        }

        // The style draws the rest: the background and the selection.
        option.text.clear();
        option.features &= ~QStyleOptionViewItem::HasDisplay;
        style->drawControl(QStyle::CE_ItemViewItem, &option, painter, widget);
        const QRect placed =
            QStyle::alignedRect(Qt::LeftToRight, option.displayAlignment, size.toSize(), bounds);
        QPalette::ColorGroup group =
            (option.state & QStyle::State_Enabled) != 0 ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && (option.state & QStyle::State_Active) == 0) {
            group = QPalette::Inactive;
        }
        painter->save();
        painter->setPen(option.palette.color(group, (option.state & QStyle::State_Selected) != 0
                                                        ? QPalette::HighlightedText
                                                        : QPalette::Text));
        layout.draw(painter, QPointF(bounds.x(), placed.top()));
        painter->restore();
    }
};

}  // namespace

QAbstractItemDelegate* NewTextCellDelegate(QObject* parent) { return new TextCellDelegate(parent); }

}  // namespace corvalen
