/*
 * Tests the desktopshell helpers against real files in temporary folders: reading the URL out of
 * .desktop Link entries and following symbolic links, writing and removing an open-with
 * application entry, quoting an executable for an Exec line, file icons, the trash, and starting
 * programs without a shell. EnvironmentGuard lets a test point XDG_DATA_HOME and HOME at scratch
 * folders for its own duration. writeFile creates the input files and gives back an empty path on
 * failure, which each test checks before use. The last test feeds empty or nonexistent paths to
 * several helpers and expects each to report failure.
 */
#include "framework/desktopshell.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Sets environment variables for one test and puts the old values back afterwards.
class EnvironmentGuard {
public:
    // Each call records the name, its current value and whether it was set at all, then overwrites
    // the variable.
    void set(const char *name, const QByteArray &value) {
        m_saved.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        qputenv(name, value);
    }
    // For every recorded entry, a variable that was set gets its saved value back and one that was
    // not set is removed.
    ~EnvironmentGuard() {
        for (const Saved &saved : m_saved) {
            if (saved.wasSet)
                qputenv(saved.name, saved.value);
            else
                qunsetenv(saved.name);
        }
    }

private:
    struct Saved {
        // Only the pointer is kept, so the name must outlive the guard; the tests pass string
        // literals.
        const char *name;
        QByteArray value;
        // Needed because qgetenv returns an empty value both for an unset variable and for one set
        // to empty.
        bool wasSet;
    };
    QList<Saved> m_saved;
};

class TestDesktopShell : public QObject {
    Q_OBJECT
private slots:
    void resolveLinks_data();
    void resolveLinks();
    void symbolicLink();
    void openWithEntry();
    void execLineRoundTrip_data();
    void execLineRoundTrip();
    void iconOfFile();
    void trash();
    void startsWithoutShell();
    void failures();

private:
    static QString writeFile(const QString &path, const QByteArray &data);
};

// Returns the path only if the file opened and every byte was written; otherwise returns an empty
// string.
QString TestDesktopShell::writeFile(const QString &path, const QByteArray &data) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return {};
    return path;
}

void TestDesktopShell::resolveLinks_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");
    QTest::newRow("link entry") << "site.desktop"
                                << QByteArray("[Desktop Entry]\nType=Link\nName=Site\n"
                                              "URL=https://example.org/a\\sb\n")
                                << "https://example.org/a b";
    // The URL in the earlier [Other] group is ignored, blanks around "=" are allowed, Type may
    // follow URL, and the upper-case .DESKTOP extension still counts.
    QTest::newRow("comments, blanks, other group first")
        << "page.DESKTOP"
        << QByteArray("# made by hand\n[Other]\nURL=file:///wrong\n\n[Desktop Entry]\n"
                      "URL = file:///home/u/Стр.html\nType = Link\n")
        << "file:///home/u/Стр.html";
    // An entry of Type=Application yields nothing even though it carries a URL.
    QTest::newRow("application entry") << "app.desktop"
                                       << QByteArray("[Desktop Entry]\nType=Application\n"
                                                     "Exec=app\nURL=https://example.org\n")
                                       << "";
    // The same Link text in a file not ending in .desktop is not read as an entry.
    QTest::newRow("plain file") << "page.html"
                                << QByteArray("[Desktop Entry]\nType=Link\n"
                                              "URL=https://example.org\n")
                                << "";
}

void TestDesktopShell::resolveLinks() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString path = writeFile(temp.filePath(name), content);
    QVERIFY(!path.isEmpty());
    QCOMPARE(desktopshell::resolveLink(path), expected);
}

void TestDesktopShell::symbolicLink() {
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString target = writeFile(temp.filePath("target.html"), "x");
    QVERIFY(!target.isEmpty());
    QVERIFY(QFile::link(target, temp.filePath("link.html")));
    // A symbolic link resolves to the absolute path of its target.
    QCOMPARE(desktopshell::resolveLink(temp.filePath("link.html")), target);
    // A symbolic link that happens to end in .desktop is still a symbolic link.
    QVERIFY(QFile::link(target, temp.filePath("link.desktop")));
    QCOMPARE(desktopshell::resolveLink(temp.filePath("link.desktop")), target);
    // A plain file that is no link, and a path that does not exist, both give an empty string.
    QCOMPARE(desktopshell::resolveLink(target), QString());
    QCOMPARE(desktopshell::resolveLink(temp.filePath("missing.desktop")), QString());
}

void TestDesktopShell::openWithEntry() {
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    EnvironmentGuard env;
    // The data folder does not exist yet, so writeOpenWithEntry has to create data/applications
    // itself.
    env.set("XDG_DATA_HOME", QFile::encodeName(temp.filePath("data")));

    const QString expectedPath = temp.filePath("data/applications/jorvhtml-open-with.desktop");
    QCOMPARE(desktopshell::openWithEntryPath(), expectedPath);
    // The executable path contains a blank, which must end up inside one quoted Exec argument.
    QVERIFY(desktopshell::writeOpenWithEntry("/opt/My Apps/jorvhtml"));

    QFile file(expectedPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    file.close();
    QCOMPARE(lines.first(), QStringLiteral("[Desktop Entry]"));
    QVERIFY(lines.contains("Type=Application"));
    QVERIFY(lines.contains("Name=JorvHTML"));
    QVERIFY(lines.contains("Exec=\"/opt/My Apps/jorvhtml\" %f"));
    const QStringList mimeLines = lines.filter(QRegularExpression("^MimeType="));
    QCOMPARE(mimeLines.size(), 1);
    // mid(9) drops the nine characters of "MimeType="; empty parts are skipped, so a trailing ";"
    // does not produce an empty type.
    const QStringList types = mimeLines.first().mid(9).split(u';', Qt::SkipEmptyParts);
    for (const char *type : {"text/html", "text/css", "application/javascript", "text/javascript"})
        QVERIFY2(types.contains(type), type);
    // Only the entry itself: no default-application list is touched.
    QCOMPARE(QDir(temp.filePath("data/applications")).entryList(QDir::Files),
             QStringList{"jorvhtml-open-with.desktop"});
    // Only the entry file is written; no mimeapps.list is created.
    QVERIFY(!QFileInfo::exists(temp.filePath("data/applications/mimeapps.list")));

    // Writing again replaces the entry.
    QVERIFY(desktopshell::writeOpenWithEntry("/usr/bin/jorvhtml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(file.readAll()).contains("Exec=\"/usr/bin/jorvhtml\" %f\n"));
    file.close();

    // Removing succeeds, and removing again when the file is already gone still reports success.
    QVERIFY(desktopshell::removeOpenWithEntry());
    QVERIFY(!QFileInfo::exists(expectedPath));
    QVERIFY(desktopshell::removeOpenWithEntry());

    // A relative XDG_DATA_HOME is ignored, as the base directory rules say.
    env.set("XDG_DATA_HOME", "relative/dir");
    // With the relative XDG_DATA_HOME ignored, the path falls back to
    // HOME/.local/share/applications.
    env.set("HOME", QFile::encodeName(temp.filePath("home")));
    QCOMPARE(desktopshell::openWithEntryPath(),
             temp.filePath("home/.local/share/applications/jorvhtml-open-with.desktop"));
}

void TestDesktopShell::execLineRoundTrip_data() {
    QTest::addColumn<QString>("executable");
    // Each row holds a character with special meaning in an Exec value: a blank, shell characters,
    // a backslash, a percent sign or non-ASCII letters.
    QTest::newRow("blank") << "/opt/My Apps/jorvhtml";
    QTest::newRow("quote, dollar, back quote") << "/opt/a\"b$c`d/jorvhtml";
    QTest::newRow("backslash") << "/opt/a\\b/jorvhtml";
    QTest::newRow("percent") << "/opt/100%/jorvhtml";
    QTest::newRow("cyrillic") << "/home/пользователь/jorvhtml";
}

void TestDesktopShell::execLineRoundTrip() {
    QFETCH(QString, executable);
    const QString line = desktopshell::execLine(executable);
    // Read it back as a launcher would: string escapes first, then the quoting, then "%%".
    QString value;
    // Undoes the string escapes: "\s" becomes a blank, "\n" a newline, and any other escaped
    // character stands for itself, so "\\" becomes "\".
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'\\' && i + 1 < line.size()) {
            const QChar next = line[++i];
            value += next == u's' ? QChar(u' ') : next == u'n' ? QChar(u'\n') : next;
        } else {
            value += line[i];
        }
    }
    // After that step the value must be the quoted executable followed by " %f".
    QVERIFY2(value.startsWith(u'"'), qPrintable(line));
    QVERIFY2(value.endsWith(QStringLiteral("\" %f")), qPrintable(line));
    QString argument;
    for (qsizetype i = 1; i < value.size() - 4; ++i) {
        if (value[i] == u'\\') {
            ++i;
            QVERIFY(QStringLiteral("\"`$\\").contains(value[i]));
        } else {
            QVERIFY2(!QStringLiteral("\"`$\\").contains(value[i]), qPrintable(line));
        }
        argument += value[i];
    }
    // Done last: "/opt/100%/jorvhtml" is written with "100%%" so the launcher does not take it as
    // a field code.
    argument.replace(QStringLiteral("%%"), QStringLiteral("%"));
    QCOMPARE(argument, executable);
}

void TestDesktopShell::iconOfFile() {
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString path = writeFile(temp.filePath("page.html"), "<p>");
    QVERIFY(!path.isEmpty());
    const QIcon icon = desktopshell::fileIcon(path);
    QVERIFY(!icon.isNull());
    // The icon must also produce a real 16 by 16 pixmap, not just be non-null.
    QVERIFY(!icon.pixmap(16, 16).isNull());
}

void TestDesktopShell::trash() {
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    EnvironmentGuard env;
    // HOME and XDG_DATA_HOME both point inside the temporary folder, so the home trash is created
    // under home/.local/share/Trash there.
    env.set("HOME", QFile::encodeName(temp.filePath("home")));
    env.set("XDG_DATA_HOME", QFile::encodeName(temp.filePath("home/.local/share")));
    QVERIFY(QDir().mkpath(temp.filePath("home/.local/share")));
    const QString path = writeFile(temp.filePath("doomed.html"), "bye");
    QVERIFY(!path.isEmpty());
    // Where moving to the trash fails at all, the test is skipped rather than failed.
    if (!desktopshell::moveToTrash(path))
        QSKIP("No trash can be used here");
    QVERIFY(!QFileInfo::exists(path));
    const QStringList trashed =
        QDir(temp.filePath("home/.local/share/Trash/files")).entryList(QDir::Files);
    // The trashed file keeps its name under Trash/files.
    QCOMPARE(trashed, QStringList{"doomed.html"});
    // A file that does not exist cannot be trashed.
    QVERIFY(!desktopshell::moveToTrash(temp.filePath("missing.html")));
}

void TestDesktopShell::startsWithoutShell() {
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    // Were this run through a shell, the ";" would start a second command and no file with
    // this name would appear.
    const QString name = QStringLiteral("a b; touch injected");
    // The whole name goes to touch as one argument, and the relative name is created in the given
    // working folder.
    QVERIFY(desktopshell::startProgram("touch", {name}, temp.path()));
    // Polled, since the started program may not have finished when startProgram returns.
    QTRY_VERIFY(QFileInfo::exists(temp.filePath(name)));
    QVERIFY(!QFileInfo::exists(temp.filePath("injected")));
}

void TestDesktopShell::failures() {
    // Each helper reports failure for a nonexistent or empty path instead of starting anything.
    QVERIFY(!desktopshell::startProgram("/nonexistent/program/jorv"));
    QVERIFY(!desktopshell::startProgram(""));
    QVERIFY(!desktopshell::showInFileManager("/nonexistent/folder/file.html"));
    QVERIFY(!desktopshell::shellOpen(""));
    QCOMPARE(desktopshell::resolveLink(""), QString());
}

QTEST_MAIN(TestDesktopShell)
#include "tst_desktopshell.moc"
