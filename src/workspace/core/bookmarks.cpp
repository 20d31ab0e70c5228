/*
 * Keeps ten bookmarks as an array of 0-based line numbers, -1 meaning unset, and carries them
 * between sessions in a small text file beside the document. toggle returns a new array and leaves
 * its input alone. save writes the set bookmarks through format. load reads the file back through
 * parse, checks it against the document's current line count and deletes it, so the file lasts
 * only until the next load.
 */
#include "workspace/core/bookmarks.h"

#include "foundation/htmlhelpers.h"
#include "foundation/programsettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace bookmarks {

Marks none() {
    Marks m;
    // Every slot starts unset, and parse and load build on this.
    m.fill(-1);
    return m;
}

bool anySet(const Marks &marks) {
    for (int line : marks)
        if (line >= 0)
            return true;
    return false;
}

Marks toggle(const Marks &marks, int n, int line) {
    if (n < 0 || n >= kCount || line < 0)
        return marks;
    Marks result = marks;
    bool wasHere = false;
    for (int i = 0; i < kCount; ++i) {
        if (result[i] == line) {
            result[i] = -1;
            if (i == n)
                wasHere = true;
        }
    }
    if (!wasHere)
        result[n] = line;
    return result;
}

QString fileFor(const QString &documentPath) {
    const QFileInfo info(documentPath);
    return info.absolutePath() + QStringLiteral("/JorvHTML_Data/Bookmarks_") + info.fileName() +
           QStringLiteral(".ZKV");
}

// Lines are written 1-based, so bookmark 2 on line index 9 gives "2 10".
QString format(const Marks &marks) {
    QString text;
    for (int n = 0; n < kCount; ++n)
        if (marks[n] >= 0)
            text += QString::number(n) + QLatin1Char(' ') + QString::number(marks[n] + 1) +
                    QStringLiteral("\r\n");
    return text;
}

Marks parse(const QString &text, int lineCount, int *skipped) {
    // At most nine digits, so toInt cannot overflow an int. A later line for the same bookmark
    // replaces an earlier one, and two bookmarks may end up on one line.
    static const QRegularExpression twoNumbers(
        QStringLiteral("^\\s*(\\d{1,9})\\s+(\\d{1,9})\\s*$"));
    Marks marks = none();
    int bad = 0;
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString &line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        const QRegularExpressionMatch m = twoNumbers.match(line);
        if (!m.hasMatch()) {
            ++bad;
            continue;
        }
        const int n = m.captured(1).toInt();
        const int number = m.captured(2).toInt();
        if (n >= kCount || number < 1 || number > lineCount) {
            ++bad;
            continue;
        }
        marks[n] = number - 1;
    }
    if (skipped)
        *skipped = bad;
    return marks;
}

bool save(const QString &documentPath, const Marks &marks, QString *error) {
    if (!anySet(marks))
        return true;
    const QString path = fileFor(documentPath);
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("Не удалось создать папку \"%1\"").arg(folder);
        return false;
    }
    // The text holds only digits, blanks and CR LF, so the Latin-1 conversion loses nothing.
    return htmlhelpers::writeTextFile(path, format(marks).toLatin1(), error);
}

Marks load(const QString &documentPath, int lineCount, int *skipped) {
    if (skipped)
        *skipped = 0;
    const QString path = fileFor(documentPath);
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return none();
    const QString text = QString::fromLatin1(file.readAll());
    file.close();
    // The file goes even when lines were skipped, so the bookmarks survive only if they are saved
    // again.
    QFile::remove(path);
    return parse(text, lineCount, skipped);
}

bool savingOn() {
    return ProgramSettings::instance()->flag(QStringLiteral("SAVEBOOKMARKS"));
}

} // namespace bookmarks
