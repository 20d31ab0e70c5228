/*
 * Paints the file list's items. When an item carries an extension, the default painting is
 * narrowed by 40 pixels and the extension is drawn at the right, in a white cell with a grey
 * divider. Items without one are painted normally.
 */
#include "files/filelistdelegate.h"

#include <QPainter>

void FileListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const {
    // FilePanel sets this role only while its table view is on, so in list view it is invalid.
    const QVariant extension = index.data(kExtensionRole);
    if (!extension.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem left = option;
    left.rect.setRight(option.rect.right() - 40);
    QStyledItemDelegate::paint(painter, left, index);
    // The cell fills the 40 pixels freed on the left. The divider sits 4 pixels into it and the
    // text starts 9 pixels in.
    const QRect cell(option.rect.right() - 39, option.rect.top(), 40, option.rect.height());
    painter->save();
    painter->fillRect(cell, Qt::white);
    painter->setPen(Qt::gray);
    const int line = option.rect.right() - 35;
    painter->drawLine(line, cell.top(), line, cell.bottom());
    painter->setPen(option.palette.color(QPalette::Text));
    painter->drawText(QRect(option.rect.right() - 30, cell.top(), 30, cell.height()),
                      Qt::AlignLeft | Qt::AlignVCenter, extension.toString());
    painter->restore();
}

QSize FileListDelegate::sizeHint(const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Every row is 20 pixels high, whatever the style suggests.
    size.setHeight(20);
    return size;
}
