/*
 * Runs installation::install, uninstall and finishUninstall against an InstallFixture that init
 * creates and cleanup deletes for every test. installWith takes the fixture's request, lets a test
 * change it, then installs with the fixture's places; filesIn lists what a folder holds. The tests
 * cover the layout of a fresh install, installing again over it, extract-only mode, "~" in the
 * folder, refused folders and a failing write. Uninstalling is checked in two steps, uninstall
 * then finishUninstall, to see which files stay, when the folder goes, how a missing or foreign
 * manifest stops it, and how the command link and menu entries are handled.
 */
#include "installer/core/desktopentry.h"
#include "installer/core/installation.h"
#include "installer/core/installmanifest.h"
#include "installer/core/installnames.h"
#include "installfixture.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

// Installing into a flat folder, installing again over it, and taking it away again.
class TestInstallation : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void freshInstallLaysOutTheFolder();
    void installAgainKeepsTheUsersSettings();
    void justExtractWritesNothingOutside();
    void tildeMeansHome();
    void badFolderIsRefused_data();
    void badFolderIsRefused();
    void unwritableFileIsReported();
    void uninstallKeepsWhatIsNotOurs();
    void uninstallOfAnEmptiedFolderRemovesIt();
    void noManifestDeletesNothing_data();
    void noManifestDeletesNothing();
    void backupThatWasThereIsKept();
    void danglingCommandLinkIsReplaced();
    void foreignCommandAndEntriesStay();

private:
    // With the default empty function the fixture's request is used unchanged.
    InstallOutcome installWith(const std::function<void(InstallRequest &)> &change = {});
    QStringList filesIn(const QString &folder) const;

    InstallFixture *m_fixture = nullptr;
};

void TestInstallation::init() {
    m_fixture = new InstallFixture;
    QVERIFY(m_fixture->isValid());
}

void TestInstallation::cleanup() {
    delete m_fixture;
    m_fixture = nullptr;
}

InstallOutcome TestInstallation::installWith(const std::function<void(InstallRequest &)> &change) {
    InstallRequest request = m_fixture->request();
    if (change)
        change(request);
    return installation::install(request, m_fixture->places());
}

QStringList TestInstallation::filesIn(const QString &folder) const {
    // Sorting is case sensitive, so in the expected lists capitalised names come before lower-case
    // ones and the Cyrillic name comes last.
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System,
                                  QDir::Name);
}

void TestInstallation::freshInstallLaysOutTheFolder() {
    const InstallOutcome outcome = installWith();
    QVERIFY2(outcome.ok, qPrintable(outcome.message));
    const QString folder = m_fixture->folder();
    QCOMPARE(outcome.folder, folder);
    // Every payload file except runtime-packages.txt is copied, and the installer adds Backup, the
    // manifest, its own copy and the removal entry.
    QCOMPARE(filesIn(folder), (QStringList{"Backup", "Interface.ZKV", "Licese.txt", "Program.ZKV",
                                           "install-manifest.txt", "jorvhtml", "jorvhtml-installer",
                                           "jorvhtml.svg", "Удаление.desktop"}));
    // Both programs must carry the executable permission after copying.
    QVERIFY(QFileInfo(m_fixture->inFolder("jorvhtml")).isExecutable());
    QVERIFY(QFileInfo(m_fixture->inFolder("jorvhtml-installer")).isExecutable());
    // The installer copy is the downloaded installer file, byte for byte.
    QCOMPARE(InstallFixture::read(m_fixture->inFolder("jorvhtml-installer")), "installer 1");

    // The blank in the folder's name stays inside one quoted argument.
    const DesktopEntry remover = DesktopEntry::read(m_fixture->inFolder("Удаление.desktop"));
    QCOMPARE(remover.value("Exec"), QString("\"%1/jorvhtml-installer\" \"uninstall\"").arg(folder));

    const QDir applications(m_fixture->places().applications);
    // The three menu entries carry the version in their file names.
    QCOMPARE(applications.entryList(QDir::Files, QDir::Name),
             (QStringList{"jorvhtml-4.5.1-site.desktop", "jorvhtml-4.5.1-uninstall.desktop",
                          "jorvhtml-4.5.1.desktop"}));
    const DesktopEntry menu = DesktopEntry::read(applications.filePath("jorvhtml-4.5.1.desktop"));
    // The menu entry passes the opened file through %f after the quoted program path.
    QCOMPARE(menu.value("Exec"), QString("\"%1/jorvhtml\" %f").arg(folder));
    // The icon is the absolute path of the installed svg.
    QCOMPARE(menu.value("Icon"), folder + "/jorvhtml.svg");
    QCOMPARE(
        DesktopEntry::read(applications.filePath("jorvhtml-4.5.1-uninstall.desktop")).value("Name"),
        QString("Удаление JorvHTML 4.5.1"));
    QVERIFY(QFileInfo::exists(m_fixture->path("home/Desktop/JorvHTML 4.5.1.desktop")));
    // The command folder did not exist before, so install creates it and places a symbolic link to
    // the installed program there.
    const QFileInfo link(m_fixture->path("home/.local/bin/jorvhtml"));
    QVERIFY(link.isSymLink());
    QCOMPARE(link.symLinkTarget(), folder + "/jorvhtml");

    // The manifest records Backup as a Folder, the program as a File and the command link as an
    // Entry.
    InstallManifest manifest;
    QVERIFY(manifest.read(m_fixture->inFolder("install-manifest.txt")));
    // Its first line names the product and version.
    QVERIFY(InstallFixture::read(m_fixture->inFolder("install-manifest.txt"))
                .startsWith("JorvHTML 4.5.1\n"));
    QVERIFY(manifest.contains(InstallManifest::Kind::Folder, folder + "/Backup"));
    QVERIFY(manifest.contains(InstallManifest::Kind::File, folder + "/jorvhtml"));
    QVERIFY(manifest.contains(InstallManifest::Kind::Entry, link.filePath()));
}

void TestInstallation::installAgainKeepsTheUsersSettings() {
    QVERIFY(installWith().ok);
    // The user edits the installed Program.ZKV while the payload gets new contents, so the second
    // run must choose between them.
    m_fixture->write(m_fixture->inFolder("Program.ZKV"), "[XHTML]1\r\n");
    m_fixture->write("payload/jorvhtml", "editor 2");
    m_fixture->write("payload/Licese.txt", "licence 2");
    m_fixture->write("payload/Program.ZKV", "[XHTML]0\r\n[NEW]1\r\n");
    // A user who deleted a settings file gets the shipped one back on a repair.
    QVERIFY(QFile::remove(m_fixture->inFolder("Interface.ZKV")));

    QVERIFY(installWith().ok);
    // The user's edited settings win over the newer shipped "[XHTML]0\r\n[NEW]1\r\n".
    QCOMPARE(InstallFixture::read(m_fixture->inFolder("Program.ZKV")), "[XHTML]1\r\n");
    QCOMPARE(InstallFixture::read(m_fixture->inFolder("Interface.ZKV")), "[Buttons]1\r\n");
    // The program and the licence are replaced with the new payload versions.
    QCOMPARE(InstallFixture::read(m_fixture->inFolder("jorvhtml")), "editor 2");
    QCOMPARE(InstallFixture::read(m_fixture->inFolder("Licese.txt")), "licence 2");
    // One of each entry, under the same names.
    QCOMPARE(QDir(m_fixture->places().desktop).entryList(QDir::Files),
             QStringList{"JorvHTML 4.5.1.desktop"});
    // Still three menu entries, not six.
    QCOMPARE(QDir(m_fixture->places().applications).entryList(QDir::Files).size(), 3);
    QVERIFY(QFileInfo(m_fixture->path("home/.local/bin/jorvhtml")).isSymLink());
    // The Backup folder the first run made is still known as the installer's.
    InstallManifest manifest;
    QVERIFY(manifest.read(m_fixture->inFolder("install-manifest.txt")));
    QVERIFY(manifest.contains(InstallManifest::Kind::Folder, m_fixture->inFolder("Backup")));
}

void TestInstallation::justExtractWritesNothingOutside() {
    // justExtract still fills the folder, including the installer copy, the removal entry, Backup
    // and the manifest.
    const InstallOutcome outcome = installWith([](InstallRequest &r) { r.justExtract = true; });
    QVERIFY(outcome.ok);
    QVERIFY(QFileInfo::exists(m_fixture->inFolder("jorvhtml-installer")));
    QVERIFY(QFileInfo::exists(m_fixture->inFolder("Удаление.desktop")));
    QVERIFY(QFileInfo(m_fixture->inFolder("Backup")).isDir());
    QVERIFY(QFileInfo::exists(m_fixture->inFolder("install-manifest.txt")));
    // Nothing is placed on the desktop, the applications folder is not even created and no command
    // link is made.
    QVERIFY(filesIn(m_fixture->places().desktop).isEmpty());
    QVERIFY(!QFileInfo::exists(m_fixture->places().applications));
    QVERIFY(!QFileInfo(m_fixture->path("home/.local/bin/jorvhtml")).isSymLink());
}

void TestInstallation::tildeMeansHome() {
    // HOME is changed only around the call and restored before any check, so a failing check
    // cannot leave it changed.
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", m_fixture->path("home").toUtf8());
    const InstallOutcome outcome =
        installWith([](InstallRequest &r) { r.folder = "~/Программы/JorvHTML 4.5.1"; });
    qputenv("HOME", savedHome);
    QVERIFY(outcome.ok);
    // The outcome reports the folder with "~" already replaced by HOME.
    QCOMPARE(outcome.folder, m_fixture->path("home/Программы/JorvHTML 4.5.1"));
    QVERIFY(QFileInfo::exists(outcome.folder + "/jorvhtml"));
}

void TestInstallation::badFolderIsRefused_data() {
    QTest::addColumn<QString>("folder");
    // A folder of blanks only counts as empty.
    QTest::newRow("empty") << QString("  ");
    // This path lies under the downloaded installer, which is a file, so the folder cannot be
    // made.
    QTest::newRow("under a file") << QString("downloads/jorvhtml-installer/JorvHTML 4.5.1");
}

void TestInstallation::badFolderIsRefused() {
    QFETCH(QString, folder);
    // The blank-only row is passed as is; the other row is taken under the fixture root.
    const QString wanted = folder.trimmed().isEmpty() ? folder : m_fixture->path(folder);
    const InstallOutcome outcome = installWith([&](InstallRequest &r) { r.folder = wanted; });
    QVERIFY(!outcome.ok);
    QCOMPARE(outcome.message, QString("Выберите другой путь установки"));
    // A refused folder stops the install before anything reaches the desktop.
    QVERIFY(filesIn(m_fixture->places().desktop).isEmpty());
}

void TestInstallation::unwritableFileIsReported() {
    // A folder where the licence goes: the write fails whoever runs the test.
    QVERIFY(QDir().mkpath(m_fixture->inFolder("Licese.txt")));
    const InstallOutcome outcome = installWith();
    QVERIFY(!outcome.ok);
    // The message is the fixed text followed by the path of the file that could not be written.
    QVERIFY2(
        outcome.message.startsWith("Не удалось записать файл " + m_fixture->inFolder("Licese.txt")),
        qPrintable(outcome.message));
    // What was written so far can still be uninstalled.
    QVERIFY(installation::hasManifest(m_fixture->folder()));
}

void TestInstallation::uninstallKeepsWhatIsNotOurs() {
    QVERIFY(installWith().ok);
    const QString folder = m_fixture->folder();
    // Files the installer never wrote, including two inside Backup and its subfolder old, are
    // added before uninstalling.
    for (const char *name : {"RColors.ZKV", "DocColors.ZKV", "Моя работа.zpr", "Recent.ZKV",
                             "Running.ZKV", "Backup/index.html", "Backup/old/keep.html"})
        m_fixture->write(folder + '/' + QString::fromUtf8(name), "mine");

    // After this step Recent.ZKV and Running.ZKV are gone together with the installed files, while
    // RColors.ZKV, DocColors.ZKV and the .zpr file stay.
    const InstallOutcome outcome = installation::uninstall(folder, m_fixture->places());
    QVERIFY(outcome.ok);
    // The installer itself and its manifest wait for the last "OK".
    QCOMPARE(filesIn(folder),
             (QStringList{"Backup", "DocColors.ZKV", "RColors.ZKV", "install-manifest.txt",
                          "jorvhtml-installer", "Моя работа.zpr"}));
    // Backup/index.html is removed, but the subfolder old and its file stay, and so does Backup.
    QCOMPARE(filesIn(folder + "/Backup"), QStringList{"old"});
    QVERIFY(filesIn(m_fixture->places().desktop).isEmpty());
    QVERIFY(filesIn(m_fixture->places().applications).isEmpty());
    QVERIFY(!QFileInfo(m_fixture->path("home/.local/bin/jorvhtml")).isSymLink());

    // Only now are the installer copy and its manifest removed.
    installation::finishUninstall(folder);
    QCOMPARE(filesIn(folder),
             (QStringList{"Backup", "DocColors.ZKV", "RColors.ZKV", "Моя работа.zpr"}));
}

void TestInstallation::uninstallOfAnEmptiedFolderRemovesIt() {
    QVERIFY(installWith().ok);
    // A loose file in Backup is removed like the others, so the folder ends up empty.
    m_fixture->write(m_fixture->inFolder("Backup/page.html"), "backup copy");
    QVERIFY(installation::uninstall(m_fixture->folder(), m_fixture->places()).ok);
    installation::finishUninstall(m_fixture->folder());
    // An emptied folder is removed by finishUninstall.
    QVERIFY(!QFileInfo::exists(m_fixture->folder()));
    // Only the folder itself: its parents were there for other programs too.
    QVERIFY(QFileInfo(m_fixture->path("home/.local/opt")).isDir());
}

void TestInstallation::noManifestDeletesNothing_data() {
    QTest::addColumn<QByteArray>("manifest");
    // One row has no manifest at all; the other has a manifest whose first line names a different
    // program.
    QTest::newRow("none") << QByteArray();
    QTest::newRow("another program's") << QByteArray("Other 1.0\nF /tmp/x\n");
}

void TestInstallation::noManifestDeletesNothing() {
    QFETCH(QByteArray, manifest);
    // The downloaded installer started with an argument in the downloads folder.
    const QString downloads = m_fixture->path("downloads");
    // Files named like installed ones are placed where the installer was downloaded, to check that
    // names alone never lead to deletion.
    for (const char *name : {"Backup/photo.jpg", "Program.ZKV", "jorvhtml", "Licese.txt"})
        m_fixture->write(downloads + '/' + name, "mine");
    if (!manifest.isEmpty())
        m_fixture->write(downloads + "/install-manifest.txt", manifest);
    // Taken after the manifest is written, so it is included in the comparison.
    const QStringList before = filesIn(downloads);

    const InstallOutcome outcome = installation::uninstall(downloads, m_fixture->places());
    QVERIFY(!outcome.ok);
    // uninstall refuses, and finishUninstall on the same folder also leaves every entry and the
    // Backup contents alone.
    QCOMPARE(outcome.message, QString("В этой папке нет установленного JorvHTML"));
    installation::finishUninstall(downloads);
    QCOMPARE(filesIn(downloads), before);
    QCOMPARE(filesIn(downloads + "/Backup"), QStringList{"photo.jpg"});
}

void TestInstallation::backupThatWasThereIsKept() {
    // Backup exists before the install, so it is not recorded as the installer's folder.
    m_fixture->write(m_fixture->inFolder("Backup/mine.html"), "mine");
    QVERIFY(installWith().ok);
    QVERIFY(installation::uninstall(m_fixture->folder(), m_fixture->places()).ok);
    installation::finishUninstall(m_fixture->folder());
    // After both uninstall steps only that Backup remains, with the user's file in it.
    QCOMPARE(filesIn(m_fixture->folder()), QStringList{"Backup"});
    QCOMPARE(filesIn(m_fixture->inFolder("Backup")), QStringList{"mine.html"});
}

void TestInstallation::danglingCommandLinkIsReplaced() {
    QVERIFY(QDir().mkpath(m_fixture->places().commands));
    // The link points at a path that does not exist.
    QVERIFY(QFile::link(m_fixture->path("deleted by hand/jorvhtml"),
                        m_fixture->path("home/.local/bin/jorvhtml")));
    QVERIFY(installWith().ok);
    // install replaces the dangling link with one to the newly installed program.
    QCOMPARE(QFileInfo(m_fixture->path("home/.local/bin/jorvhtml")).symLinkTarget(),
             m_fixture->inFolder("jorvhtml"));
}

void TestInstallation::foreignCommandAndEntriesStay() {
    // Someone else's jorvhtml command is not replaced.
    m_fixture->write("home/.local/bin/jorvhtml", "#!/bin/sh\n");
    QVERIFY(installWith().ok);
    // It is still not a symbolic link after install.
    QVERIFY(!QFileInfo(m_fixture->path("home/.local/bin/jorvhtml")).isSymLink());

    // A second installation elsewhere takes over the fixed menu names; removing the first
    // leaves the second's entries alone.
    const QString second = m_fixture->path("elsewhere/JorvHTML 4.5.1");
    // The second install, in another folder, rewrites the menu entries under the same
    // version-based names.
    QVERIFY(installWith([&](InstallRequest &r) { r.folder = second; }).ok);
    // Uninstalling the first folder must not touch entries that now belong to the second install.
    QVERIFY(installation::uninstall(m_fixture->folder(), m_fixture->places()).ok);
    // The foreign command file keeps its contents.
    QCOMPARE(InstallFixture::read(m_fixture->path("home/.local/bin/jorvhtml")), "#!/bin/sh\n");
    const QString menu = m_fixture->places().applications + "/jorvhtml-4.5.1.desktop";
    QVERIFY(QFileInfo::exists(menu));
    // The surviving menu entry still starts the program in the second folder.
    QCOMPARE(DesktopEntry::read(menu).value("Exec"), QString("\"%1/jorvhtml\" %f").arg(second));
}

QTEST_GUILESS_MAIN(TestInstallation)
#include "tst_installation.moc"
