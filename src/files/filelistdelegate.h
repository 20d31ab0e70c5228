#pragma once

#include <QStyledItemDelegate>

// Items of the file list in the view "Таблица": the name without its extension, and the
// extension in a white cell at the right end.
class FileListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The role that holds an item's extension while the view is a table.
    static constexpr int kExtensionRole = Qt::UserRole + 1;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
