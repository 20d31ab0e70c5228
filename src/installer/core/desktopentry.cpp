/*
 * Builds, reads and writes freedesktop desktop entries for the installer. Values are kept as an
 * ordered list of key and value pairs, escaped in toUtf8 and unescaped in read, so a written entry
 * reads back the same values. execValue quotes a program and its arguments for the Exec key; the
 * result is still an ordinary value and gets the string escapes when written.
 */
#include "installer/core/desktopentry.h"

#include <QFile>

namespace {

QString escapeValue(const QString &value) {
    QString result;
    result.reserve(value.size());
    for (QChar c : value) {
        switch (c.unicode()) {
        // Only these four characters are escaped; spaces and semicolons pass unchanged.
        case u'\\':
            result += QStringLiteral("\\\\");
            break;
        case u'\n':
            result += QStringLiteral("\\n");
            break;
        case u'\t':
            result += QStringLiteral("\\t");
            break;
        case u'\r':
            result += QStringLiteral("\\r");
            break;
        default:
            result += c;
        }
    }
    return result;
}

QString unescapeValue(const QString &value) {
    QString result;
    result.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A trailing lone backslash is kept literally; "\s", "\n", "\t" and "\r" are decoded, and
        // any other escaped character, such as a backslash, stands for itself.
        if (value[i] != u'\\' || i + 1 == value.size()) {
            result += value[i];
            continue;
        }
        const QChar next = value[++i];
        switch (next.unicode()) {
        case u's':
            result += u' ';
            break;
        case u'n':
            result += u'\n';
            break;
        case u't':
            result += u'\t';
            break;
        case u'r':
            result += u'\r';
            break;
        default:
            result += next;
        }
    }
    return result;
}

// One argument of an Exec line: inside double quotes ", `, $ and \ take a backslash, and a
// literal % is doubled so that it is not read as a field code.
QString quoteArgument(const QString &argument) {
    QString quoted = QStringLiteral("\"");
    for (QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        if (c == u'%')
            quoted += u'%';
        quoted += c;
    }
    // Example: /home/u/my "app" gives "/home/u/my \"app\"".
    return quoted + u'"';
}

} // namespace

void DesktopEntry::set(const QString &key, const QString &value) {
    // Linear search; setting a key again changes its value but keeps its first position.
    for (auto &pair : m_values) {
        if (pair.first == key) {
            pair.second = value;
            return;
        }
    }
    m_values.append({key, value});
}

QString DesktopEntry::value(const QString &key) const {
    for (const auto &pair : m_values)
        if (pair.first == key)
            return pair.second;
    // A missing key and an empty value both give an empty string.
    return {};
}

QByteArray DesktopEntry::toUtf8() const {
    QString text = QStringLiteral("[Desktop Entry]\n");
    // Keys are written unescaped; only values go through escapeValue.
    for (const auto &pair : m_values)
        text += pair.first + u'=' + escapeValue(pair.second) + u'\n';
    return text.toUtf8();
}

DesktopEntry DesktopEntry::read(const QString &path) {
    DesktopEntry entry;
    QFile file(path);
    // A file that cannot be opened gives an entry with no keys.
    if (!file.open(QIODevice::ReadOnly))
        return entry;
    bool inEntry = false;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            // Keys of any other group, such as an action group, are ignored.
            inEntry = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (!inEntry || eq < 0)
            continue;
        // A repeated key ends with its last value, at its first key's position.
        entry.set(line.left(eq).trimmed(), unescapeValue(line.mid(eq + 1).trimmed()));
    }
    return entry;
}

QString DesktopEntry::execValue(const QString &program, const QStringList &arguments) {
    // Example: program "/home/u/my app/jorvhtml" with {"uninstall"} gives "/home/u/my
    // app/jorvhtml" "uninstall", each part quoted separately.
    QString value = quoteArgument(program);
    for (const QString &argument : arguments)
        value += u' ' + quoteArgument(argument);
    return value;
}
