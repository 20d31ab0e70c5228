/*
 * Builds message-log lines: lineText joins the icon mark, the time, a TAB and the message.
 */
#include "workspace/core/logline.h"

namespace logline {

QString iconMark(int icon) {
    if (icon < 0)
        return QString();
    // Example: icon 7 gives "B007", and icon 1234 gives "B1234".
    return QLatin1Char('B') + QStringLiteral("%1").arg(icon, 3, 10, QLatin1Char('0'));
}

QString timeText(const QTime &time) {
    return time.toString(QStringLiteral("hh : mm . ss"));
}

QString lineText(int icon, const QTime &time, const QString &message) {
    return iconMark(icon) + timeText(time) + QLatin1Char('\t') + message;
}

} // namespace logline
