#pragma once

#include <QString>
#include <QTime>

// The pieces of a message log line: icon mark, time, TAB, message.
namespace logline {

// The text that change handling passes as a signal; it is never written to the log.
inline constexpr char16_t kChangesAfterError[] = u"[CHANGES_AFTER_ERROR]";

// "B" and the icon number with at least three digits; empty for -1 (no icon).
QString iconMark(int icon);

// "hh : nn . ss".
QString timeText(const QTime &time);

// Icon mark + time + TAB + message: the line as the log shows and compares it.
QString lineText(int icon, const QTime &time, const QString &message);

} // namespace logline
