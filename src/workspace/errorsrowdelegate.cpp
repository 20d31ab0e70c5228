/*
 * Paints each checker row from the first character of its stored line: rowColour picks the fill by
 * kind letter, textColour picks the pen, and shownText strips everything up to the first ": " so
 * that only the message is drawn. paint reads the row's string from the model's display role.
 * sizeHint gives every row the height kRowHeight, which lets the view treat all items as one size.
 */
#include "workspace/errorsrowdelegate.h"

#include <QPainter>

QColor ErrorsRowDelegate::rowColour(QChar kind) {
    switch (kind.unicode()) {
    case u'f':
        return QColor(0xC1, 0x00, 0x00);
    case u'i':
        return QColor(0xFF, 0xD7, 0xAE);
    case u'r':
        return QColor(0xE6, 0xE6, 0xE6);
    default:
        return QColor(0xD9, 0xEB, 0xFF);
    }
}

QColor ErrorsRowDelegate::textColour(QChar kind) {
    return kind == u'f' ? QColor(Qt::white) : QColor(Qt::black);
}

// Only the first ": " counts, so a message that itself contains ": " keeps it. A line with no ": "
// at all is shown whole, trimmed.
QString ErrorsRowDelegate::shownText(const QString &line) {
    const qsizetype colon = line.indexOf(QLatin1String(": "));
    return colon < 0 ? line.trimmed() : line.mid(colon + 2).trimmed();
}

void ErrorsRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const {
    const QString line = index.data(Qt::DisplayRole).toString();
    // An empty line is drawn as kind "m", which avoids calling front() on an empty string.
    const QChar kind = line.isEmpty() ? QChar(u'm') : line.front();
    const QRect r = option.rect;
    painter->save();
    painter->fillRect(r, Qt::white);
    painter->fillRect(r, rowColour(kind));
    // The current row gets a darker frame so that the keyboard can follow it.
    const bool current = option.state & QStyle::State_Selected;
    painter->setPen(QPen(current ? QColor(0x60, 0x60, 0x60) : QColor(0xC0, 0xC0, 0xC0), 1));
    painter->setBrush(Qt::NoBrush);
    // The frame is inset so that the one-pixel pen stays inside this row's rect and does not
    // overlap the next row.
    painter->drawRect(r.adjusted(1, 1, -2, -2));
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(8);
    painter->setFont(font);
    painter->setPen(textColour(kind));
    const QRect textRect = r.adjusted(5, 3, -5, 0);
    painter->drawText(
        textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
        painter->fontMetrics().elidedText(shownText(line), Qt::ElideRight, textRect.width()));
    painter->restore();
}

QSize ErrorsRowDelegate::sizeHint(const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const {
    Q_UNUSED(index);
    // The width follows the view and the height is fixed, whatever the text.
    return QSize(option.rect.width(), kRowHeight);
}
