#pragma once

#include <QStyledItemDelegate>

class MessageLog;

// Draws a log line: the time in gray, the icon, the message in black. The command is never
// drawn.
class MessageLogDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit MessageLogDelegate(const MessageLog *log, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The picture drawn for an icon number the icon set has nothing for.
    static QPixmap fallbackIcon(int icon, int size);

private:
    const MessageLog *m_log;
};
