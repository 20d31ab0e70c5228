#pragma once

#include <QColor>
#include <QStyledItemDelegate>

// Paints one row of the checker window's list from its stored line (kind letter, position,
// ": ", message): the kind's colour with a silver outline and the message alone.
class ErrorsRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 20;

    using QStyledItemDelegate::QStyledItemDelegate;

    // Row and text colours of a kind letter ("f", "i", "r", "m").
    static QColor rowColour(QChar kind);
    static QColor textColour(QChar kind);
    // What a row shows of a stored line: the text after the first ": ", trimmed.
    static QString shownText(const QString &line);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
