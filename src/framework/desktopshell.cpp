/*
 * Bridges the program to the Linux desktop: it opens paths and addresses through QDesktopServices,
 * starts detached programs, asks the file manager over the D-Bus session bus to select an item,
 * trashes files, gives icons, resolves symbolic links and Link-type desktop entries, and writes or
 * removes one "open with" desktop entry. Paths and addresses meet in toUrl, so a scheme-less path
 * becomes an absolute file URL. Desktop entry values pass through escapeValue on writing and
 * unescapeValue on reading. The entry's location comes from applicationsFolder, which
 * openWithEntryPath, writeOpenWithEntry and removeOpenWithEntry all share.
 */
#include "framework/desktopshell.h"

#include "foundation/atomicwrite.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

namespace desktopshell {

namespace {

// A fixed name, so writing the entry again replaces the earlier one rather than adding a second.
const QString entryFileName = QStringLiteral("jorvhtml-open-with.desktop");

// A scheme of at least two letters, so that nothing that is plainly a path reads as an
// address.
bool looksLikeUrl(const QString &text) {
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(text).hasMatch();
}

QUrl toUrl(const QString &pathOrUrl) {
    if (looksLikeUrl(pathOrUrl))
        return QUrl(pathOrUrl);
    // A relative path is made absolute against the current working folder before it becomes a file
    // URL.
    return QUrl::fromLocalFile(QFileInfo(pathOrUrl).absoluteFilePath());
}

// The escapes of a desktop entry's string values.
QString unescapeValue(const QString &value) {
    QString result;
    result.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A backslash that is the last character has nothing to escape and is kept as it is.
        if (value[i] != u'\\' || i + 1 == value.size()) {
            result += value[i];
            continue;
        }
        // The index moves past the escaped character, so "a\sb" gives "a b", "\\" gives one
        // backslash, and an unknown escape such as "\;" gives the bare ";".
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

// Undoes unescapeValue for backslash, newline, tab and carriage return, so unescaping the result
// gives the input back; spaces are written as they are.
QString escapeValue(const QString &value) {
    QString result;
    result.reserve(value.size());
    for (QChar c : value) {
        switch (c.unicode()) {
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

// The URL of a desktop entry of type Link, empty for any other file.
QString desktopLinkUrl(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // Any "\r" left at a line end is removed by trimmed() below.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    bool inEntry = false;
    QString type;
    QString url;
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            // Any other group header, such as an action group, ends the main group, so its keys
            // are ignored.
            inEntry = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        if (!inEntry)
            continue;
        // Only the first "=" splits the line, so a URL containing "=" stays whole.
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = unescapeValue(line.mid(eq + 1).trimmed());
        // Keys are compared whole, so localized keys such as "URL[ru]" are skipped, and a repeated
        // key keeps its last value.
        if (key == QStringLiteral("Type"))
            type = value;
        else if (key == QStringLiteral("URL"))
            url = value;
    }
    // The check happens after the whole group is read, so Type and URL may appear in either order.
    return type == QStringLiteral("Link") ? url : QString();
}

QString applicationsFolder() {
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is treated as unset and replaced by ~/.local/share.
    if (dataHome.isEmpty() || QDir::isRelativePath(dataHome))
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return dataHome + QStringLiteral("/applications");
}

} // namespace

bool shellOpen(const QString &pathOrUrl) {
    if (pathOrUrl.isEmpty())
        return false;
    return QDesktopServices::openUrl(toUrl(pathOrUrl));
}

bool startProgram(const QString &program, const QStringList &arguments,
                  const QString &workingFolder) {
    if (program.isEmpty())
        return false;
    // The program is not waited for; true means it was started, not that it succeeded.
    return QProcess::startDetached(program, arguments, workingFolder);
}

bool showInFileManager(const QString &path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return false;
    const QString folder = info.absolutePath();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return shellOpen(folder);
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // ShowItems takes a list of file URIs and a startup id, which is sent empty here.
    call << QStringList{QUrl::fromLocalFile(info.absoluteFilePath()).toString()} << QString();
    // A file manager may need a moment to start; the answer is awaited without blocking the
    // window, and only a failure falls back to the plain folder.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 10000));
    // The watcher is also the connection's context, and deleteLater frees it once the answer is
    // handled; folder is copied into the lambda because this function returns before the answer
    // comes.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [folder](QDBusPendingCallWatcher *self) {
                         if (self->isError())
                             shellOpen(folder);
                         self->deleteLater();
                     });
    // True means only that the request was sent; a later failure is handled in the lambda.
    return true;
}

bool moveToTrash(const QString &path) {
    if (path.isEmpty())
        return false;
    return QFile::moveToTrash(path);
}

QIcon fileIcon(const QString &path) {
    const QFileIconProvider provider;
    return provider.icon(QFileInfo(path));
}

QString resolveLink(const QString &path) {
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    // Checked before the desktop-entry case, since isFile follows links; the target path is given
    // even when nothing exists there.
    if (info.isSymLink())
        return info.symLinkTarget();
    // The suffix is compared without case, so ".DESKTOP" counts too; entries of any other Type
    // give an empty string.
    if (info.isFile() && info.suffix().compare(QStringLiteral("desktop"), Qt::CaseInsensitive) == 0)
        return desktopLinkUrl(path);
    return {};
}

QString openWithEntryPath() {
    return applicationsFolder() + u'/' + entryFileName;
}

QString execLine(const QString &executable) {
    // Quoted as the desktop entry rules ask: inside the quotes ", `, $ and \ take a backslash;
    // a literal % is doubled; then the value as a whole gets the string escapes.
    QString quoted = QStringLiteral("\"");
    for (QChar c : executable) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        // Doubling happens before the character itself is appended, so "50%" becomes "50%%".
        if (c == u'%')
            quoted += u'%';
        quoted += c;
    }
    quoted += u'"';
    // Example: for /opt/my app/run$1 the quoting gives "/opt/my app/run\$1", escapeValue doubles
    // the backslash to "/opt/my app/run\\$1", and " %f" then passes the opened file as the one
    // argument.
    return escapeValue(quoted) + QStringLiteral(" %f");
}

bool writeOpenWithEntry(const QString &executable) {
    // applicationFilePath can itself be empty, which the next check catches.
    const QString program =
        executable.isEmpty() ? QCoreApplication::applicationFilePath() : executable;
    if (program.isEmpty())
        return false;
    const QString folder = applicationsFolder();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return false;
    QString text;
    text += QStringLiteral("[Desktop Entry]\n");
    text += QStringLiteral("Type=Application\n");
    text += QStringLiteral("Version=1.0\n");
    text += QStringLiteral("Name=JorvHTML\n");
    text += QStringLiteral("Comment=Открыть в JorvHTML\n");
    text += QStringLiteral("Exec=") + execLine(program) + u'\n';
    text += QStringLiteral("Terminal=false\n");
    // Offered in "open with" lists only, not as a second menu entry.
    text += QStringLiteral("NoDisplay=true\n");
    text += QStringLiteral("MimeType=text/html;application/xhtml+xml;text/css;text/javascript;"
                           "application/javascript;application/x-javascript;\n");
    // The atomic write replaces any earlier entry at the same path.
    return atomicwrite::writeFile(openWithEntryPath(), text.toUtf8()).ok;
}

bool removeOpenWithEntry() {
    const QString path = openWithEntryPath();
    // A missing entry counts as removed.
    if (!QFileInfo::exists(path))
        return true;
    return QFile::remove(path);
}

} // namespace desktopshell
