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

    // Room at the left of every line for the notice picture, which shows over the newest
    // line and must not cover its time.
    static constexpr int kNoticeGutter = 20;
    // Where a line's icon starts.
    static constexpr int kIconX = kNoticeGutter + 80;

private:
    const MessageLog *m_log;
};
