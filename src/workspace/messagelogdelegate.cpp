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
    return QSize(qMax(option.rect.width(), 100), MessageLog::kLineHeight);
}

QPixmap MessageLogDelegate::fallbackIcon(int icon, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x2A, 0x5D, 0x9F));
    p.setBrush(QColor(0xD6, 0xE6, 0xF7));
    p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), 3, 3);
    QFont f = p.font();
    f.setPixelSize(qMax(6, size / 2));
    p.setFont(f);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString::number(icon % 100));
    return pixmap;
}

void MessageLogDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const {
    const MessageLog::Line line = MessageLog::lineOf(index);
    const QRect r = option.rect;
    painter->save();
    painter->fillRect(r, (option.state & QStyle::State_Selected) ? kSelected : QColor(Qt::white));
    painter->setFont(option.font);

    painter->setPen(Qt::gray);
    painter->drawText(QRect(r.left() + 5, r.top(), 74, r.height()),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line.time);

    if (line.icon >= 0) {
        const QIcon icon = m_log ? m_log->iconFor(line.icon) : QIcon();
        const QPixmap pixmap = icon.isNull() ? fallbackIcon(line.icon, 16) : icon.pixmap(16, 16);
        painter->drawPixmap(r.left() + 80, r.top() + 2, pixmap);
    }

    QString message = line.message;
    message.replace(QLatin1String("\r\n"), QLatin1String(" "));
    message.replace(QLatin1Char('\n'), QLatin1Char(' '));
    message.replace(QLatin1Char('\r'), QLatin1Char(' '));
    const QRect textRect(r.left() + 100, r.top() + 3, qMax(0, r.width() - 104), r.height() - 3);
    painter->setPen(Qt::black);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      option.fontMetrics.elidedText(message, Qt::ElideRight, textRect.width()));
    painter->restore();
}
