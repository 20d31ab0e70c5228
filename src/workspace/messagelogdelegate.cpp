/*
 * Paints each message-log row from the fields that MessageLog::lineOf reads out of its index.
 * Every row has a fixed height and shows the time, the icon fetched through the owning log's
 * cached iconFor(), and the message squeezed onto one elided line.
 */
#include "workspace/messagelogdelegate.h"

#include "workspace/messagelog.h"

#include <QPainter>

namespace {

const QColor kSelected(0xDA, 0xF4, 0xFF);

} // namespace

MessageLogDelegate::MessageLogDelegate(const MessageLog *log, QObject *parent)
    : QStyledItemDelegate(parent), m_log(log) {}

QSize MessageLogDelegate::sizeHint(const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const {
    Q_UNUSED(index);
    // Every row is kLineHeight tall, which matches the list's uniform item sizes. The width is at
    // least 100.
    return QSize(qMax(option.rect.width(), 100), MessageLog::kLineHeight);
}

void MessageLogDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const {
    const MessageLog::Line line = MessageLog::lineOf(index);
    const QRect r = option.rect;
    painter->save();
    painter->fillRect(r, (option.state & QStyle::State_Selected) ? kSelected : QColor(Qt::white));
    painter->setFont(option.font);

    painter->setPen(Qt::gray);
    // The time starts after the notice gutter at x 25 and gets 74 pixels, ending at 99, just
    // before the icon column at kIconX, which is 100.
    painter->drawText(QRect(r.left() + kNoticeGutter + 5, r.top(), 74, r.height()),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line.time);

    if (line.icon >= 0) {
        // Without a log, or when the provider gives a null icon, the row simply has no picture.
        const QIcon icon = m_log ? m_log->iconFor(line.icon) : QIcon();
        if (!icon.isNull())
            icon.paint(painter, QRect(r.left() + kIconX, r.top() + 2, 16, 16));
    }

    QString message = line.message;
    // "\r\n" is replaced first so a Windows line break becomes one space, not two.
    message.replace(QLatin1String("\r\n"), QLatin1String(" "));
    message.replace(QLatin1Char('\n'), QLatin1Char(' '));
    message.replace(QLatin1Char('\r'), QLatin1Char(' '));
    const int textX = kIconX + 20;
    // The width is clamped at 0 so a row narrower than textX + 4 gives an empty rectangle, not a
    // negative one.
    const QRect textRect(r.left() + textX, r.top() + 3, qMax(0, r.width() - textX - 4),
                         r.height() - 3);
    painter->setPen(Qt::black);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      option.fontMetrics.elidedText(message, Qt::ElideRight, textRect.width()));
    painter->restore();
}
