/*
 * Drives the installer window through its tab pages as a user would, finding each widget by object
 * name and clicking NEXT, CANS and the folder button. An InstallFixture supplies a scratch home,
 * the payload folder, the target folder and the places; init creates a fresh one for every test
 * function and cleanup drops it. makeWindow replaces starting the editor and opening the site with
 * lambdas that record into m_started and m_opened, so the finish page can be checked without
 * launching anything. Modal questions are answered through answerNextModal or by a timer that acts
 * on the active modal widget.
 */
#include "core/installfixture.h"
#include "installer/core/installation.h"
#include "installer/folderchooser.h"
#include "installer/installerwindow.h"
#include "support/modalanswer.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <unistd.h>

// The wizard's pages driven as a user would, into a scratch home.
class TestInstallerWizard : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void installWalksThePages();
    void installAgainKeepsChangedSettings();
    void justExtractTurnsShortcutsOff();
    void missingPackagesAreNamed();
    void folderChooserAppendsTheProductFolder();
    void cancelAsksFirst_data();
    void cancelAsksFirst();
    void uninstallRemovesTheInstallation();
    void uninstallWithoutManifestDeletesNothing();
    void carriedPayloadInstalls();

private:
    // Deletes any window left from an earlier call, so a test can build a second window over the
    // same fixture; returns null when the window is never exposed, which makes
    // QVERIFY(makeWindow(...)) fail.
    InstallerWindow *makeWindow(InstallerWindow::Mode mode, const QString &folder = {});
    template <typename T> T *child(const char *name) const {
        return m_window->findChild<T *>(QString::fromLatin1(name));
    }
    // Pages are told apart by the object name of the tab widget's current page, PG1 to PG6.
    QString currentPage() const {
        return child<QTabWidget>("PAGES")->currentWidget()->objectName();
    }
    // Counts tabs whose tab is visible; the tests expect exactly one on the welcome, options and
    // uninstall pages.
    int visibleTabs() const;
    void clickNext() { QTest::mouseClick(child<QPushButton>("NEXT"), Qt::LeftButton); }
    void walkToOptions();
    void install();

    InstallFixture *m_fixture = nullptr;
    InstallerWindow *m_window = nullptr;
    QStringList m_started;
    QStringList m_opened;
};

// QTest reuses this object for every test function, so the recorders are cleared here or they
// would carry starts and openings over from an earlier test.
void TestInstallerWizard::init() {
    m_fixture = new InstallFixture;
    QVERIFY(m_fixture->isValid());
    m_started.clear();
    m_opened.clear();
}

// Runs after each test function, also after a failed check, so the next one starts without a
// window or fixture.
void TestInstallerWizard::cleanup() {
    delete m_window;
    m_window = nullptr;
    delete m_fixture;
    m_fixture = nullptr;
}

InstallerWindow *TestInstallerWizard::makeWindow(InstallerWindow::Mode mode,
                                                 const QString &folder) {
    delete m_window;
    m_window = new InstallerWindow(mode, m_fixture->path("payload"), folder);
    m_window->setPlaces(m_fixture->places());
    m_window->setInstallerExecutable(m_fixture->path("downloads/jorvhtml-installer"));
    // Records the program and then its working folder as two entries, the form
    // installWalksThePages compares.
    m_window->setProgramStarter(
        [this](const QString &program, const QString &folder) { m_started << program << folder; });
    m_window->setAddressOpener([this](const QString &address) { m_opened << address; });
    // An empty package list and an empty checker; missingPackagesAreNamed replaces both with its
    // own.
    m_window->setRuntimeCheck({}, {});
    m_window->show();
    return QTest::qWaitForWindowExposed(m_window) ? m_window : nullptr;
}

int TestInstallerWizard::visibleTabs() const {
    const QTabWidget *pages = child<QTabWidget>("PAGES");
    int count = 0;
    for (int i = 0; i < pages->count(); ++i)
        count += pages->isTabVisible(i) ? 1 : 0;
    return count;
}

// Welcome page to licence page, where NEXT stays disabled until ACCEPT is checked, then on to the
// options page PG3.
void TestInstallerWizard::walkToOptions() {
    QCOMPARE(currentPage(), QString("PG1"));
    clickNext();
    QCOMPARE(currentPage(), QString("PG2"));
    QVERIFY(!child<QPushButton>("NEXT")->isEnabled());
    QVERIFY(!child<QLabel>("PACKAGES")->isVisible());
    child<QCheckBox>("ACCEPT")->setChecked(true);
    QVERIFY(child<QPushButton>("NEXT")->isEnabled());
    clickNext();
    QCOMPARE(currentPage(), QString("PG3"));
}

// NEXT on the options page performs the install into the fixture folder and shows the finish page
// PG4.
void TestInstallerWizard::install() {
    walkToOptions();
    child<QLineEdit>("PATH")->setText(m_fixture->folder());
    clickNext();
    QCOMPARE(currentPage(), QString("PG4"));
}

void TestInstallerWizard::installWalksThePages() {
    QVERIFY(makeWindow(InstallerWindow::Mode::Install));
    QCOMPARE(m_window->size(), QSize(650, 480));
    QCOMPARE(visibleTabs(), 1);
    QVERIFY(child<QLabel>("WELCOMETEXT")
                ->text()
                .startsWith("Эта программа поможет установить редактор JorvHTML 4.5.1\n"));
    walkToOptions();
    QCOMPARE(visibleTabs(), 1);
    QCOMPARE(child<QPushButton>("NEXT")->text(), QString("Установить"));
    // Root gets the system-wide place, with a note that settings stay per user.
    const bool asRoot = geteuid() == 0;
    QCOMPARE(child<QLineEdit>("PATH")->text(), InstallerWindow::defaultFolder(asRoot));
    QCOMPARE(InstallerWindow::defaultFolder(false),
             QDir::homePath() + "/.local/opt/JorvHTML 4.5.1");
    QCOMPARE(InstallerWindow::defaultFolder(true), QString("/opt/JorvHTML 4.5.1"));
    QCOMPARE(child<QLabel>("PACKAGES")->isVisible(), asRoot);
    child<QLineEdit>("PATH")->setText(m_fixture->folder());
    clickNext();

    QCOMPARE(currentPage(), QString("PG4"));
    QCOMPARE(child<QPushButton>("NEXT")->text(), QString("OK"));
    // On the finish page OK takes NEXT's place at x 540 while CANS is hidden.
    QCOMPARE(child<QPushButton>("NEXT")->x(), 540);
    QVERIFY(child<QPushButton>("CANS")->isHidden());
    QVERIFY(QFileInfo(m_fixture->inFolder("jorvhtml")).isExecutable());
    QVERIFY(QFileInfo::exists(m_fixture->path("home/Desktop/JorvHTML 4.5.1.desktop")));

    // With _GOTOSITE checked, OK both starts the installed editor in its folder and opens the
    // site, then closes the window.
    child<QCheckBox>("_GOTOSITE")->setChecked(true);
    clickNext();
    QCOMPARE(m_started, (QStringList{m_fixture->inFolder("jorvhtml"), m_fixture->folder()}));
    QCOMPARE(m_opened, QStringList{"https://jorvhtml.org/"});
    QVERIFY(!m_window->isVisible()); // done: no question on the way out
}

void TestInstallerWizard::installAgainKeepsChangedSettings() {
    QVERIFY(makeWindow(InstallerWindow::Mode::Install));
    install();
    // A user edit to the installed settings file and a newer editor in the payload: the second
    // install must keep the first and take the second.
    m_fixture->write(m_fixture->inFolder("Program.ZKV"), "[XHTML]1\r\n");
    m_fixture->write("payload/jorvhtml", "editor 2");

    QVERIFY(makeWindow(InstallerWindow::Mode::Install));
    install();
    QCOMPARE(InstallFixture::read(m_fixture->inFolder("Program.ZKV")), "[XHTML]1\r\n");
    QCOMPARE(InstallFixture::read(m_fixture->inFolder("jorvhtml")), "editor 2");
    // The repeated install still leaves a single shortcut on the desktop.
    QCOMPARE(QDir(m_fixture->places().desktop).entryList(QDir::Files).size(), 1);
}

void TestInstallerWizard::justExtractTurnsShortcutsOff() {
    QVERIFY(makeWindow(InstallerWindow::Mode::Install));
    walkToOptions();
    auto *extract = child<QCheckBox>("JUSTEXTRACT");
    // Checking JUSTEXTRACT clears and disables the three shortcut boxes; the manifest is still
    // written, but no desktop entry and no applications folder appear.
    extract->setChecked(true);
    for (const char *name : {"_SCDESC", "_SCPUSK", "_SCLAUNCH"}) {
        QVERIFY(!child<QCheckBox>(name)->isChecked());
        QVERIFY(!child<QCheckBox>(name)->isEnabled());
    }
    child<QLineEdit>("PATH")->setText(m_fixture->folder());
    clickNext();
    QCOMPARE(currentPage(), QString("PG4"));
    QVERIFY(QFileInfo::exists(m_fixture->inFolder("install-manifest.txt")));
    QVERIFY(QDir(m_fixture->places().desktop).isEmpty());
    QVERIFY(!QFileInfo::exists(m_fixture->places().applications));
}

void TestInstallerWizard::missingPackagesAreNamed() {
    QVERIFY(makeWindow(InstallerWindow::Mode::Install));
    QStringList asked;
    // The checker receives the full wanted list by the time walkToOptions reaches the options page
    // and answers with two names, which the note lists comma-separated along with an apt-get line.
    m_window->setRuntimeCheck(
        {"libqt6core6", "libqscintilla2-qt6-15", "libqt6webenginecore6"},
        [&](const QStringList &wanted) {
            asked = wanted;
            return QStringList{"libqscintilla2-qt6-15", "libqt6webenginecore6"};
        });
    walkToOptions();
    QCOMPARE(asked.size(), 3);
    const QLabel *note = child<QLabel>("PACKAGES");
    QVERIFY(note->isVisible());
    QVERIFY2(note->text().contains(
                 "Не установлены пакеты: libqscintilla2-qt6-15, libqt6webenginecore6\n"),
             qPrintable(note->text()));
    QVERIFY(note->text().contains("apt-get install libqscintilla2-qt6-15 libqt6webenginecore6"));
    // A warning, not a stop.
    child<QLineEdit>("PATH")->setText(m_fixture->folder());
    clickNext();
    QCOMPARE(currentPage(), QString("PG4"));
}

void TestInstallerWizard::folderChooserAppendsTheProductFolder() {
    QVERIFY(makeWindow(InstallerWindow::Mode::Install));
    walkToOptions();
    const QString target = m_fixture->path("home");
    bool seen = false;
    // QTest::mouseClick does not return while the chooser runs its modal loop, so this timer fires
    // inside that loop; if no FolderChooser is the active modal widget it does nothing, seen stays
    // false and the test fails.
    QTimer::singleShot(50, [&] {
        auto *chooser = qobject_cast<FolderChooser *>(QApplication::activeModalWidget());
        if (!chooser)
            return;
        seen = chooser->objectName() == "TFSELPATH" &&
               chooser->windowTitle() == "Выбор пути установки";
        chooser->selectFolder(target);
        const auto buttons = chooser->findChildren<QPushButton *>();
        for (QPushButton *button : buttons)
            if (button->text() == "OK")
                button->click();
    });
    QTest::mouseClick(m_window->findChild<QPushButton *>("SELPATHBUT"), Qt::LeftButton);
    QVERIFY(seen);
    // Choosing home gives home plus /JorvHTML 4.5.1, the product folder appended.
    QCOMPARE(child<QLineEdit>("PATH")->text(), target + "/JorvHTML 4.5.1");
}

void TestInstallerWizard::cancelAsksFirst_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("closed");
    // Modes and buttons travel as ints through the data table; the rows cover declining in install
    // mode and accepting in both modes.
    const int install = int(InstallerWindow::Mode::Install);
    const int uninstall = int(InstallerWindow::Mode::Uninstall);
    QTest::newRow("install, no") << install << int(QMessageBox::No) << "Хотите отменить установку?"
                                 << false;
    QTest::newRow("install, yes") << install << int(QMessageBox::Yes)
                                  << "Хотите отменить установку?" << true;
    QTest::newRow("uninstall, yes")
        << uninstall << int(QMessageBox::Yes) << "Хотите отменить удаление?" << true;
}

void TestInstallerWizard::cancelAsksFirst() {
    QFETCH(int, mode);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(bool, closed);
    QVERIFY(makeWindow(InstallerWindow::Mode(mode), m_fixture->folder()));
    QString seen;
    // answerNextModal answers the next message box with the row's button and copies its text into
    // seen; only Yes closes the window.
    answerNextModal(QMessageBox::StandardButton(answer), &seen);
    QTest::mouseClick(child<QPushButton>("CANS"), Qt::LeftButton);
    QCOMPARE(seen, question);
    QCOMPARE(m_window->isVisible(), !closed);
}

void TestInstallerWizard::uninstallRemovesTheInstallation() {
    // The installation is made directly through installation::install, and RColors.ZKV is only
    // written afterwards, by hand.
    InstallRequest request = m_fixture->request();
    QVERIFY(installation::install(request, m_fixture->places()).ok);
    m_fixture->write(m_fixture->inFolder("RColors.ZKV"), "mine");

    QVERIFY(makeWindow(InstallerWindow::Mode::Uninstall, m_fixture->folder()));
    // Uninstall mode opens on PG5; NEXT removes the installation and shows PG6, where the
    // installer copy in the folder is still present.
    QCOMPARE(currentPage(), QString("PG5"));
    QCOMPARE(visibleTabs(), 1);
    clickNext();
    QCOMPARE(currentPage(), QString("PG6"));
    QCOMPARE(child<QPushButton>("NEXT")->text(), QString("OK"));
    QVERIFY(child<QPushButton>("CANS")->isHidden());
    QVERIFY(QFileInfo::exists(m_fixture->inFolder("jorvhtml-installer")));
    clickNext();
    QVERIFY(!m_window->isVisible());
    // After OK only RColors.ZKV is left in the folder, the installer copy having gone too, and the
    // desktop shortcut is removed.
    QCOMPARE(QDir(m_fixture->folder()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList{"RColors.ZKV"});
    QVERIFY(QDir(m_fixture->places().desktop).isEmpty());
}

void TestInstallerWizard::uninstallWithoutManifestDeletesNothing() {
    const QString downloads = m_fixture->path("downloads");
    m_fixture->write(downloads + "/Backup/photo.jpg", "mine");
    m_fixture->write(downloads + "/Program.ZKV", "mine");
    // A folder with user files and no manifest: NEXT only shows the message, and the user files
    // and the installer executable set by makeWindow all remain.
    QVERIFY(makeWindow(InstallerWindow::Mode::Uninstall, downloads));
    QString seen;
    answerNextModal(QMessageBox::Ok, &seen);
    clickNext();
    QCOMPARE(seen, QString("В этой папке нет установленного JorvHTML"));
    QVERIFY(QFileInfo::exists(downloads + "/Backup/photo.jpg"));
    QVERIFY(QFileInfo::exists(downloads + "/Program.ZKV"));
    QVERIFY(QFileInfo::exists(downloads + "/jorvhtml-installer"));
}

void TestInstallerWizard::carriedPayloadInstalls() {
    // What the built installer carries: the stripped editor, its default files and the list of
    // the packages it needs, which stays inside the installer.
    QVERIFY(QFileInfo::exists(":/payload/jorvhtml"));
    // Built without makeWindow, from the resource payload and with no folder, so no starter,
    // opener or installer executable is set; m_window is null here because cleanup reset it.
    m_window = new InstallerWindow(InstallerWindow::Mode::Install, ":/payload");
    m_window->setPlaces(m_fixture->places());
    m_window->setRuntimeCheck({}, {});
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QVERIFY(child<QPlainTextEdit>("LICMEMO")->toPlainText().startsWith(
        "Лицензионное соглашение JorvHTML"));
    install();
    const QFileInfo editor(m_fixture->inFolder("jorvhtml"));
    QVERIFY(editor.isExecutable());
    // The literal is split because \x7f followed directly by E would read E as one more hex digit
    // of the same escape.
    QCOMPARE(InstallFixture::read(editor.filePath()).left(4), QByteArray("\x7f"
                                                                         "ELF"));
    // JORV_SOURCE_DATA names the sources' data folder; every file in it must arrive byte for byte,
    // and Program.ZKV must be among them.
    const QDir data(qEnvironmentVariable("JORV_SOURCE_DATA"));
    const QStringList shipped = data.entryList(QDir::Files);
    QVERIFY(shipped.contains("Program.ZKV"));
    for (const QString &name : shipped)
        QCOMPARE(InstallFixture::read(m_fixture->inFolder(name)),
                 InstallFixture::read(data.filePath(name)));
    QVERIFY(QFileInfo::exists(m_fixture->inFolder("jorvhtml.svg")));
    QVERIFY(!QFileInfo::exists(m_fixture->inFolder("runtime-packages.txt")));
}

QTEST_MAIN(TestInstallerWizard)
#include "tst_installerwizard.moc"
