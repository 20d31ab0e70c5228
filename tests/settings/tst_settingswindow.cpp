// The settings window and the profiles window, driven in the real main window.
#include "support/modalanswer.h"
#include "support/windowfixture.h"

#include "commands/commandinterpreter.h"
#include "foundation/programsettings.h"
#include "foundation/zkvstore.h"
#include "framework/desktopshell.h"
#include "framework/featurecontext.h"
#include "framework/windowregistry.h"
#include "settings/colourchooser.h"
#include "settings/highlightfontdialog.h"
#include "settings/profiledialog.h"
#include "settings/settingsdialog.h"
#include "widgets/numberedit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <Qsci/qscilexercss.h>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Yields the marker "<missing>" when the file can't be opened, so a comparison against an empty
// QByteArray passes only for a file that exists and is empty, not for one that is gone.
QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Reads the size of Scintilla's STYLE_DEFAULT, which these tests take as the editor's font size
// when they check what the settings window applied.
int fontSizeOf(CodeEditor *editor) {
    return int(editor->SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZE,
                                     (unsigned long)QsciScintillaBase::STYLE_DEFAULT));
}

} // namespace

namespace {

// Runs act on the next modal window once it is up.
void whenModalOpens(std::function<void(QWidget *)> act, int attempts = 200) {
    // The polling is queued before the call that opens the modal window, because exec() blocks;
    // the timer then fires inside the modal's own event loop. It checks every 10 ms, 201 times in
    // all with the default count (about 2 s), and if no modal appears, act is never called.
    QTimer::singleShot(10, [act, attempts] {
        if (QWidget *modal = QApplication::activeModalWidget())
            act(modal);
        else if (attempts > 0)
            whenModalOpens(act, attempts - 1);
    });
}

// Reads one palette role of the dialog's EXAMPLE label, which is the preview the element font
// window draws in the chosen colours.
QColor sampleColour(const HighlightFontDialog &dialog, QPalette::ColorRole role) {
    return dialog.findChild<QLabel *>(u"EXAMPLE"_s)->palette().color(role);
}

} // namespace

// Each test function, and each data row, gets a new fixture from init that cleanup deletes, so a
// main window or setting changed by one test doesn't reach the next; only m_xdg lasts for the
// whole run.
class TestSettingsWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void checkBoxesAreStoredAndReadBack_data();
    void checkBoxesAreStoredAndReadBack();
    void templateKeepsEveryLine();
    void liveSizesAreBoundedAndFontRestored();
    void backupsOffRemovesOnlyTheOwnFolder();
    void browsers();
    void openWithEntry();
    void historyButtons();
    void highlighterSamples();
    void highlighterColoursReachEditors();
    void elementFontWindow_data();
    void elementFontWindow();
    void profilesSaveLoadAndRefuse();
    void menuOpensBothWindows();
    void resetLoadsTheShippedDefaults();

private:
    SettingsDialog *openSettings();
    MainWindow *window() const { return m_fixture->window(); }
    // Owned here: created in init, deleted and nulled in cleanup.
    WindowFixture *m_fixture = nullptr;
    // Lives as long as the test object, so every test sees the same XDG data folder, which is
    // removed at the end of the run.
    QTemporaryDir m_xdg;
};

// initTestCase runs once before the first init, so the environment is set before any fixture or
// desktopshell call works out the entry path.
void TestSettingsWindow::initTestCase() {
    // The "open with" entry goes to a folder of the test's own.
    qputenv("XDG_DATA_HOME", m_xdg.path().toUtf8());
}

void TestSettingsWindow::init() {
    m_fixture = new WindowFixture;
    QVERIFY(m_fixture->isReady());
    // Clears any chooser function an earlier test installed, such as the fixed colour in
    // highlighterSamples or the cancelling one in elementFontWindow, so it can't answer in a later
    // test.
    colourchooser::setChooser({});
}

// The window registry is process-wide, so the settings window can outlive this test's fixture;
// hiding it keeps a window left open after a failed check from staying visible into the next test.
void TestSettingsWindow::cleanup() {
    if (QWidget *w = WindowRegistry::instance().existing(QStringLiteral("TSETTINGS")))
        w->hide();
    delete m_fixture;
    m_fixture = nullptr;
}

// Shows a main window only when the fixture has none, so tests that already called showWindow
// reuse that window.
SettingsDialog *TestSettingsWindow::openSettings() {
    if (!window())
        m_fixture->showWindow();
    window()->featureContext().interpreter()->execute(QStringLiteral("settings"));
    // The dialog is looked up among the current main window's children, so after showWindow it is
    // the new window's dialog that is found.
    auto *dialog = window()->findChild<SettingsDialog *>(QStringLiteral("TSETTINGS"));
    // Returns null unless the dialog is shown, so a caller's QVERIFY(dialog) also proves the
    // command opened it.
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

// Column box is the checkbox object name and key the settings flag it stores; most rows use the
// same name for both, but DOUBLEQUOTES stores under 2QUOTES and MESLIST under HELPLOG.
void TestSettingsWindow::checkBoxesAreStoredAndReadBack_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("key");
    const char *const rows[][2] = {{"WELCOMSCREEN", "WELCOMSCREEN"},
                                   {"DOUBLEQUOTES", "2QUOTES"},
                                   {"CL3TO6", "CL3TO6"},
                                   {"DOCCLOSEBUT", "DOCCLOSEBUT"},
                                   {"SCOBLIGHT", "SCOBLIGHT"},
                                   {"CARETENDSTR", "CARETENDSTR"},
                                   {"TABTOSPACES", "TABTOSPACES"},
                                   {"SAVEBOOKMARKS", "SAVEBOOKMARKS"},
                                   {"BRPANEL", "BRPANEL"},
                                   {"REFRESH_OTHERDOC", "REFRESH_OTHERDOC"},
                                   {"MESLIST", "HELPLOG"}};
    for (const auto &row : rows)
        QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
}

void TestSettingsWindow::checkBoxesAreStoredAndReadBack() {
    QFETCH(QString, box);
    QFETCH(QString, key);
    SettingsDialog *dialog = openSettings();
    QVERIFY(dialog);
    auto *check = dialog->findChild<QCheckBox *>(box);
    QVERIFY(check);
    // The box is flipped from whatever is stored, so the test holds whether the shipped default is
    // on or off.
    const bool before = ProgramSettings::instance()->flag(key);
    QCOMPARE(check->isChecked(), before);
    check->setChecked(!before);
    dialog->findChild<QPushButton *>(QStringLiteral("OKBUT"))->click();
    // OK both stores the flags and closes the dialog; the flag is checked right after, before any
    // new window.
    QVERIFY(!dialog->isVisible());
    QCOMPARE(ProgramSettings::instance()->flag(key), !before);

    // A new main window over the same folder reads it back.
    m_fixture->showWindow();
    // This dialog belongs to the main window just shown, so its box state can only come from the
    // stored flag.
    dialog = openSettings();
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QCheckBox *>(box)->isChecked(), !before);
    // HELPLOG also controls whether the new window shows the panel holding the log list: a set
    // flag leaves that panel not hidden.
    if (key == QLatin1String("HELPLOG"))
        QCOMPARE(!window()->logList()->parentWidget()->isHidden(), !before);
}

void TestSettingsWindow::templateKeepsEveryLine() {
    SettingsDialog *dialog = openSettings();
    QVERIFY(dialog);
    auto *memo = dialog->findChild<QPlainTextEdit *>(QStringLiteral("PGTEMPLATE"));
    // A fresh settings folder gives the shipped template, which starts with an HTML doctype line.
    QVERIFY(memo->toPlainText().startsWith(QStringLiteral("<!DOCTYPE HTML PUBLIC")));
    // The template stays one entry on one line of the file, beside the other entries.
    const qsizetype lines =
        readAll(m_fixture->programFile(QStringLiteral("BigVars.ZKV"))).count('\n');
    // The typed text has LF breaks, a blank last line and trailing spaces; the stored value at the
    // check below has CRLF breaks and none of that trailing part, so "...</html>\n\n  " ends up as
    // "...</html>".
    memo->setPlainText(QStringLiteral("<html>\n<body>\n[x]\n</body>\n</html>\n\n  "));
    dialog->findChild<QPushButton *>(QStringLiteral("APPLYBUT"))->click();

    const QByteArray file = readAll(m_fixture->programFile(QStringLiteral("BigVars.ZKV")));
    // However many lines the template has, the file keeps the same count of line breaks, so the
    // template is stored as a single line.
    QCOMPARE(file.count('\n'), lines);
    // Another entry of BigVars.ZKV still being there shows the rewrite kept the rest of the file.
    QVERIFY(file.contains("[short_words]"));
    // zkv::read works on the store chosen by select, so BigVars must be chosen before reading the
    // template entry.
    zkv::select(QStringLiteral("BigVars"));
    QCOMPARE(zkv::read(QStringLiteral("NEWPAGE_TEMPLATE")),
             QStringLiteral("<html>\r\n<body>\r\n[x]\r\n</body>\r\n</html>"));

    dialog->hide();
    dialog = openSettings();
    // Reopened, the memo shows the stored CRLF text with LF breaks again.
    QCOMPARE(dialog->findChild<QPlainTextEdit *>(QStringLiteral("PGTEMPLATE"))->toPlainText(),
             QStringLiteral("<html>\n<body>\n[x]\n</body>\n</html>"));
}

void TestSettingsWindow::liveSizesAreBoundedAndFontRestored() {
    SettingsDialog *dialog = openSettings();
    QVERIFY(dialog);
    CodeEditor *editor = window()->documents().firstEditor();
    // 10 is the font size of a fresh settings folder; the later checks measure against it.
    QCOMPARE(fontSizeOf(editor), 10);
    auto *font = dialog->findChild<NumberEdit *>(QStringLiteral("FONTSIZE"));
    auto *tab = dialog->findChild<NumberEdit *>(QStringLiteral("TABSIZE"));
    // Typing a size changes the open editor at once, before OK or Apply.
    font->setText(QStringLiteral("14"));
    QCOMPARE(fontSizeOf(editor), 14);
    // 5000 is out of range: the editor's size ends up at most 200; only the bound is checked, not
    // the exact value.
    font->setText(QStringLiteral("5000"));
    QVERIFY(fontSizeOf(editor) <= 200);
    // Tab width is held to at most 64 the same way.
    tab->setText(QStringLiteral("5000"));
    QVERIFY(editor->tabWidth() <= 64);
    tab->setText(QStringLiteral("7"));
    QCOMPARE(editor->tabWidth(), 7);

    // Closed without storing: the font goes back, the tab width stays until the next start.
    dialog->reject();
    QCOMPARE(fontSizeOf(editor), 10);
    QCOMPARE(editor->tabWidth(), 7);
    // reject stores nothing, so the stored FONTSIZE is still "10".
    QCOMPARE(ProgramSettings::instance()->text(QStringLiteral("FONTSIZE")), QStringLiteral("10"));

    // The field is fetched again after reopening rather than reused from before the reject.
    dialog = openSettings();
    font = dialog->findChild<NumberEdit *>(QStringLiteral("FONTSIZE"));
    font->setText(QStringLiteral("12"));
    dialog->findChild<QPushButton *>(QStringLiteral("OKBUT"))->click();
    QCOMPARE(fontSizeOf(editor), 12);
    QCOMPARE(ProgramSettings::instance()->text(QStringLiteral("FONTSIZE")), QStringLiteral("12"));

    // The next start reads the numbers back.
    dialog = openSettings();
    // Tab width and recent-list length are stored with OK here and checked only after a new main
    // window starts.
    dialog->findChild<NumberEdit *>(QStringLiteral("TABSIZE"))->setText(QStringLiteral("3"));
    dialog->findChild<NumberEdit *>(QStringLiteral("RECENTLEN"))->setText(QStringLiteral("7"));
    dialog->findChild<QPushButton *>(QStringLiteral("OKBUT"))->click();
    // The new main window's first editor takes font 12 and tab width 3 from the stored settings.
    m_fixture->showWindow();
    QCOMPARE(fontSizeOf(window()->documents().firstEditor()), 12);
    QCOMPARE(window()->documents().firstEditor()->tabWidth(), 3);
    dialog = openSettings();
    QVERIFY(dialog);
    // Its settings dialog shows all three stored numbers in their fields.
    QCOMPARE(dialog->findChild<NumberEdit *>(QStringLiteral("FONTSIZE"))->text(),
             QStringLiteral("12"));
    QCOMPARE(dialog->findChild<NumberEdit *>(QStringLiteral("TABSIZE"))->text(),
             QStringLiteral("3"));
    QCOMPARE(dialog->findChild<NumberEdit *>(QStringLiteral("RECENTLEN"))->text(),
             QStringLiteral("7"));
}

// Unticking backups must delete the Backup folder under the program folder, but not what a link
// named Backup points to, nor the program's own files.
void TestSettingsWindow::backupsOffRemovesOnlyTheOwnFolder() {
    // A file outside the program folder, the link target in the second pass, which must survive
    // both passes.
    QTemporaryDir elsewhere;
    const QString precious = elsewhere.filePath(QStringLiteral("precious.html"));
    QFile f(precious);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    const QString backup = m_fixture->programFile(QStringLiteral("Backup"));

    // First pass: Backup is a real folder holding a file; second pass: Backup is a symlink to the
    // other folder.
    for (bool asLink : {false, true}) {
        // Clears what the previous pass left, folder or link, before setting up this pass.
        QDir(backup).removeRecursively();
        QFile::remove(backup);
        if (asLink) {
            QVERIFY(QFile::link(elsewhere.path(), backup));
        } else {
            m_fixture->writeProgramFile(QStringLiteral("Backup/a.html"), "x");
        }
        SettingsDialog *dialog = openSettings();
        QVERIFY(dialog);
        // Unticking RESERVE and pressing OK is what removes the folder.
        dialog->findChild<QCheckBox *>(QStringLiteral("RESERVE"))->setChecked(false);
        dialog->findChild<QPushButton *>(QStringLiteral("OKBUT"))->click();
        // QFileInfo::exists follows links and is false for a dangling one, so the isSymLink check
        // below is needed to prove the link itself is gone.
        QVERIFY(!QFileInfo::exists(backup));
        QVERIFY(!QFileInfo(backup).isSymLink());
        // The link's target and the program settings file are both still there.
        QVERIFY(QFile::exists(precious));
        QVERIFY(QFile::exists(m_fixture->programFile(QStringLiteral("Program.ZKV"))));
    }
    // Ticked again, the folder is made.
    SettingsDialog *dialog = openSettings();
    dialog->findChild<QCheckBox *>(QStringLiteral("RESERVE"))->setChecked(true);
    dialog->findChild<QPushButton *>(QStringLiteral("OKBUT"))->click();
    // Ticking the box again with OK creates Backup as a real folder.
    QVERIFY(QFileInfo(backup).isDir());
}

void TestSettingsWindow::browsers() {
    SettingsDialog *dialog = openSettings();
    QVERIFY(dialog);
    // The second path names no file; it is still added to the list.
    dialog->addBrowser(QStringLiteral("sh"));
    dialog->addBrowser(QStringLiteral("/no/such/browser"));
    auto *list = dialog->findChild<QListWidget *>(QStringLiteral("BROWSLIST"));
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), QStringLiteral("sh"));
    QVERIFY(list->item(1)->text().isEmpty()); // kept, drawn blank
    // The last added row becomes current, which is why UPBROWS below moves the missing path above
    // "sh".
    QCOMPARE(list->currentRow(), 1);
    dialog->findChild<QPushButton *>(QStringLiteral("UPBROWS"))->click();
    QCOMPARE(dialog->browsers(),
             (QStringList{QStringLiteral("/no/such/browser"), QStringLiteral("sh")}));

    auto *path = dialog->findChild<QLineEdit *>(QStringLiteral("SYSBROWSPATH"));
    // An unknown default browser path is refused on Apply with a message that must name the path;
    // answerNextModal is set before the click because the message box blocks.
    path->setText(QStringLiteral("/no/such/browser"));
    QString seen;
    answerNextModal(QMessageBox::Ok, &seen);
    dialog->findChild<QPushButton *>(QStringLiteral("APPLYBUT"))->click();
    QVERIFY2(seen.contains(QStringLiteral("/no/such/browser")), qPrintable(seen));
    // The refused path is not stored, so SYSBROWSPATH stays empty, yet the same Apply still stores
    // the browser list.
    QCOMPARE(ProgramSettings::instance()->text(QStringLiteral("SYSBROWSPATH")), QString());
    // The list is stored in its current order, joined by the two characters U+00A4 U+00AC.
    QCOMPARE(ProgramSettings::instance()->text(QStringLiteral("BROWSERS")),
             QStringLiteral("/no/such/browser\u00A4\u00ACsh"));

    // "sh" is accepted here, so OK stores it and closes the dialog.
    path->setText(QStringLiteral("sh"));
    dialog->findChild<QPushButton *>(QStringLiteral("OKBUT"))->click();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(ProgramSettings::instance()->text(QStringLiteral("SYSBROWSPATH")),
             QStringLiteral("sh"));

    // A new main window reads both the default path and the list order back.
    m_fixture->showWindow();
    dialog = openSettings();
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("SYSBROWSPATH"))->text(),
             QStringLiteral("sh"));
    QCOMPARE(dialog->browsers(),
             (QStringList{QStringLiteral("/no/such/browser"), QStringLiteral("sh")}));
}

void TestSettingsWindow::openWithEntry() {
    // Starts with no entry in the temporary XDG folder, so the box must come up unticked.
    desktopshell::removeOpenWithEntry();
    SettingsDialog *dialog = openSettings();
    QVERIFY(dialog);
    auto *box = dialog->findChild<QCheckBox *>(QStringLiteral("INSERTTOSYSMENU"));
    QVERIFY(!box->isChecked());
    const QString entry = desktopshell::openWithEntryPath();
    // The entry path lies under m_xdg because of XDG_DATA_HOME set in initTestCase.
    QVERIFY(entry.startsWith(m_xdg.path()));
    // Ticking the box writes the entry at once, without OK.
    box->setChecked(true);
    QVERIFY(QFile::exists(entry));
    dialog->hide();
    dialog = openSettings();
    // The old box pointer is still used after reopening: openSettings shows the same dialog object
    // again, and the box is re-read from the file on showing.
    QVERIFY(box->isChecked());
    box->setChecked(false);
    QVERIFY(!QFile::exists(entry));

    // An entry for another executable does not count as this program's.
    QVERIFY(desktopshell::writeOpenWithEntry(QStringLiteral("/opt/other/jorvhtml")));
    dialog->hide();
    dialog = openSettings();
    QVERIFY(!box->isChecked());
    // Removes the entry so later tests start without one.
    desktopshell::removeOpenWithEntry();
}

void TestSettingsWindow::historyButtons() {
    // Seeds two histories and a recent-files file, one item each, to see which button clears
    // which.
    ProgramSettings::instance()->setText(QStringLiteral("FINDWORDS"),
                                         QStringLiteral("a\u00A4\u00AC"));
    ProgramSettings::instance()->setText(QStringLiteral("SEOURLS"), QStringLiteral("x"));
    m_fixture->writeProgramFile(QStringLiteral("Recent.ZKV"), "[/a.html]1\r\n");
    SettingsDialog *dialog = openSettings();
    QVERIFY(dialog);
    QString seen;
    answerNextModal(QMessageBox::Ok, &seen);
    // CLEARFIND empties only the find history; its message is compared exactly and SEOURLS keeps
    // "x".
    dialog->findChild<QPushButton *>(QStringLiteral("CLEARFIND"))->click();
    QCOMPARE(seen, QStringLiteral("История поиска очищена"));
    QCOMPARE(ProgramSettings::instance()->text(QStringLiteral("FINDWORDS")), QString());
    QCOMPARE(ProgramSettings::instance()->text(QStringLiteral("SEOURLS")), QStringLiteral("x"));

    answerNextModal(QMessageBox::Ok, &seen);
    // CLEARALLHISTORY also empties SEOURLS and truncates Recent.ZKV to zero bytes; readAll would
    // give "<missing>" if the file were deleted instead.
    dialog->findChild<QPushButton *>(QStringLiteral("CLEARALLHISTORY"))->click();
    QCOMPARE(seen, QStringLiteral("История редактора стерта"));
    QCOMPARE(ProgramSettings::instance()->text(QStringLiteral("SEOURLS")), QString());
    QCOMPARE(readAll(m_fixture->programFile(QStringLiteral("Recent.ZKV"))), QByteArray());
}

void TestSettingsWindow::highlighterSamples() {
    SettingsDialog *dialog = openSettings();
    QVERIFY(dialog);
    // kindHintAt takes the sample's lexer name, a line and a column, and returns the hint text for
    // the element kind at that spot of the built-in sample; each pair must point inside an element
    // of the expected kind.
    QCOMPARE(dialog->kindHintAt(QStringLiteral("css"), 2, 6), QStringLiteral("Свойство"));
    QCOMPARE(dialog->kindHintAt(QStringLiteral("css"), 0, 4), QStringLiteral("Комментарий"));
    QCOMPARE(dialog->kindHintAt(QStringLiteral("css"), 1, 1), QStringLiteral("Селектор"));
    QCOMPARE(dialog->kindHintAt(QStringLiteral("css"), 4, 7), QStringLiteral("Неверное свойство"));
    QCOMPARE(dialog->kindHintAt(QStringLiteral("html"), 0, 2), QStringLiteral("Тег"));
    QCOMPARE(dialog->kindHintAt(QStringLiteral("html"), 0, 7), QStringLiteral("Параметр тега"));
    QCOMPARE(dialog->kindHintAt(QStringLiteral("html"), 1, 3), QStringLiteral("Неверный тег"));
    QCOMPARE(dialog->kindHintAt(QStringLiteral("html"), 4, 2), QStringLiteral("Код символа"));
    QCOMPARE(dialog->kindHintAt(QStringLiteral("html"), 5, 6), QStringLiteral("Комментарий"));

    // Hovering "padding" selects the property name; a click takes a colour for its kind.
    dialog->pages()->setCurrentIndex(1);
    // Page 1 of the settings and tab 1 of the samples bring the CSS sample on screen, so its
    // viewport can be hovered and clicked.
    auto *samples = dialog->findChild<QTabWidget *>(QStringLiteral("SYNRED"));
    samples->setCurrentIndex(1);
    CodeEditor *css = dialog->sample(QStringLiteral("css"));
    // Scintilla's pixel positions are only meaningful once the window has been exposed.
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    const long pos = css->positionFromLineIndex(2, 7);
    // The point is moved 2 px right and 3 px down from the character's top-left corner so it lands
    // on the glyph.
    const QPoint at(
        int(css->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, pos)) + 2,
        int(css->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, pos)) + 3);
    // Sent directly: the offscreen platform moves no pointer.
    QMouseEvent move(QEvent::MouseMove, at, css->viewport()->mapToGlobal(at), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(css->viewport(), &move);
    // QTRY_COMPARE waits, because the selection follows the hover through the event loop.
    QTRY_COMPARE(css->selectedText(), QStringLiteral("padding"));
    // Every colour request now returns 0x12, 0x34, 0x56 without showing a palette.
    colourchooser::setChooser([](textutil::ColourValue, QWidget *) {
        return std::optional<textutil::ColourValue>(textutil::rgb(0x12, 0x34, 0x56));
    });
    // The element's font window opens on the look the editor gives the kind now; closed
    // without OK it changes nothing.
    const QColor builtIn = css->lexer()->color(QsciLexerCSS::CSS1Property);
    const QByteArray before = readAll(m_fixture->programFile(QStringLiteral("CSSSynt.ini")));
    QString opened;
    bool shownChecked = false;
    // The click below opens the element's font window modally; this records its name and whether
    // the colour box starts ticked, then rejects it.
    whenModalOpens([&](QWidget *modal) {
        opened = modal->objectName();
        if (auto *box = modal->findChild<QCheckBox *>(u"COLCHECK"_s))
            shownChecked = box->isChecked();
        static_cast<QDialog *>(modal)->reject();
    });
    QTest::mouseClick(css->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(opened, u"TFONTRED"_s);
    // A ticked colour box shows the window opened on the colour the editor already uses for
    // properties.
    QVERIFY(shownChecked);
    QCOMPARE(readAll(m_fixture->programFile(QStringLiteral("CSSSynt.ini"))), before);
    QCOMPARE(css->lexer()->color(QsciLexerCSS::CSS1Property), builtIn);
    // A colour and bold, then OK: the file and the editors take both.
    whenModalOpens([](QWidget *modal) {
        // FCOL asks the chooser, which gives the fixed colour; BOLD and OK follow, all inside the
        // modal loop.
        modal->findChild<QPushButton *>(u"FCOL"_s)->click();
        modal->findChild<QCheckBox *>(u"BOLD"_s)->setChecked(true);
        modal->findChild<QPushButton *>(u"OKBUT"_s)->click();
    });
    QTest::mouseClick(css->viewport(), Qt::LeftButton, {}, at);
    // The file stores colours as $00BBGGRR: 0x12, 0x34, 0x56 is written as $00563412, and bold as
    // Style=B, under the kind's section.
    QVERIFY(readAll(m_fixture->programFile(QStringLiteral("CSSSynt.ini")))
                .contains("[Property]\r\nForeground=$00563412\r\nStyle=B\r\n"));
    // The sample editor takes the new colour and bold at once.
    QCOMPARE(css->lexer()->color(QsciLexerCSS::CSS1Property), QColor(0x12, 0x34, 0x56));
    QVERIFY(css->lexer()->font(QsciLexerCSS::CSS1Property).bold());
}

void TestSettingsWindow::highlighterColoursReachEditors() {
    // Written before the window is shown so that it reads this file at start; $000000FF has red in
    // the lowest byte, so comments should come out as QColor(0xFF, 0, 0).
    m_fixture->writeProgramFile(QStringLiteral("CSSSynt.ini"),
                                "[Comment]\r\nForeground=$000000FF\r\nStyle=B\r\n");
    const QString sheet = m_fixture->writeFile(QStringLiteral("a.css"), "/* x */ p { color: red }");
    MainWindow *w = m_fixture->showWindow();
    QVERIFY(w);
    QVERIFY(w->openFile(sheet));
    CodeEditor *editor = w->currentEditor();
    QVERIFY(editor && editor->lexer());
    QCOMPARE(editor->lexer()->color(QsciLexerCSS::Comment), QColor(0xFF, 0, 0));
    QVERIFY(editor->lexer()->font(QsciLexerCSS::Comment).bold());
    // Tag has no section in the file, so it stays not bold.
    QVERIFY(!editor->lexer()->font(QsciLexerCSS::Tag).bold());
}

// "no colours": swatch and sample text black, sample back the editor background passed in; "both
// colours": red text on yellow back, with bold.
void TestSettingsWindow::elementFontWindow_data() {
    QTest::addColumn<std::optional<quint32>>("foreground");
    QTest::addColumn<std::optional<quint32>>("background");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("swatch");
    QTest::addColumn<QColor>("sampleText");
    QTest::addColumn<QColor>("sampleBack");
    const QColor editorBack(0xF0, 0xF0, 0xE0);
    QTest::newRow("no colours") << std::optional<quint32>() << std::optional<quint32>() << false
                                << QColor(Qt::black) << QColor(Qt::black) << editorBack;
    QTest::newRow("both colours") << std::optional<quint32>(textutil::rgb(0xFF, 0, 0))
                                  << std::optional<quint32>(textutil::rgb(0xFF, 0xFF, 0)) << true
                                  << QColor(0xFF, 0, 0) << QColor(0xFF, 0, 0)
                                  << QColor(0xFF, 0xFF, 0);
}

void TestSettingsWindow::elementFontWindow() {
    QFETCH(std::optional<quint32>, foreground);
    QFETCH(std::optional<quint32>, background);
    QFETCH(bool, bold);
    QFETCH(QColor, swatch);
    QFETCH(QColor, sampleText);
    QFETCH(QColor, sampleBack);
    // The element font window is built on its own, without the settings window or a main window.
    HighlightFontDialog dialog;
    HighlighterScheme::Attribute given;
    given.foreground = foreground;
    given.background = background;
    given.bold = bold;
    // strikeOut is set in every row to check that a flag the row doesn't vary still reaches the
    // preview and comes back out.
    given.strikeOut = true;
    const QFont font(u"DejaVu Sans Mono"_s, 11);
    // Takes the attribute, the editor background used when there is no background colour, and the
    // font the sample label uses.
    dialog.setAttribute(given, QColor(0xF0, 0xF0, 0xE0), font);
    QCOMPARE(dialog.findChild<QCheckBox *>(u"COLCHECK"_s)->isChecked(), foreground.has_value());
    QCOMPARE(dialog.findChild<QCheckBox *>(u"BGCHECK"_s)->isChecked(), background.has_value());
    // The foreground swatch shows its colour through a style sheet holding the colour's name, such
    // as "#ff0000".
    QVERIFY(dialog.findChild<QPushButton *>(u"FCOL"_s)->styleSheet().contains(swatch.name()));
    QCOMPARE(sampleColour(dialog, QPalette::WindowText), sampleText);
    QCOMPARE(sampleColour(dialog, QPalette::Window), sampleBack);
    const QFont shown = dialog.findChild<QLabel *>(u"EXAMPLE"_s)->font();
    QCOMPARE(shown.family(), font.family());
    QCOMPARE(shown.bold(), bold);
    QVERIFY(shown.strikeOut() && !shown.italic());
    // Reading the attribute back untouched gives exactly what was set.
    QCOMPARE(dialog.attribute(), given);

    // A swatch click checks its box even when the palette is cancelled.
    colourchooser::setChooser(
        [](textutil::ColourValue, QWidget *) { return std::optional<textutil::ColourValue>(); });
    // The chooser now cancels, yet clicking FBG ticks BGCHECK.
    dialog.findChild<QPushButton *>(u"FBG"_s)->click();
    QVERIFY(dialog.findChild<QCheckBox *>(u"BGCHECK"_s)->isChecked());
    // The background becomes the given one, or white when none was given: "no colours" yields
    // rgb(0xFF, 0xFF, 0xFF), while "both colours" stays yellow.
    QCOMPARE(dialog.attribute().background,
             std::optional<quint32>(background.value_or(textutil::rgb(0xFF, 0xFF, 0xFF))));
    // Unchecked, the colour is none again and the sample black.
    dialog.findChild<QCheckBox *>(u"COLCHECK"_s)->setChecked(false);
    QCOMPARE(dialog.attribute().foreground, std::optional<quint32>());
    QCOMPARE(sampleColour(dialog, QPalette::WindowText), QColor(Qt::black));
    // The italic box applies to the preview font at once.
    dialog.findChild<QCheckBox *>(u"ITAL"_s)->setChecked(true);
    QVERIFY(dialog.findChild<QLabel *>(u"EXAMPLE"_s)->font().italic());

    // Closed without OK, the caller's look stays as it was.
    HighlighterScheme::Attribute kept = given;
    // edit runs the window modally, so the answer is queued first; Escape rejects after UNDER is
    // ticked.
    whenModalOpens([](QWidget *modal) {
        modal->findChild<QCheckBox *>(u"UNDER"_s)->setChecked(true);
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    // On rejection edit returns false and leaves the caller's attribute as it was.
    QVERIFY(!dialog.edit(kept, Qt::white, font));
    QCOMPARE(kept, given);
    // The same dialog object loads kept afresh, so changes made by earlier clicks (the unticked
    // colour, the background) don't carry into this edit.
    whenModalOpens([](QWidget *modal) {
        modal->findChild<QCheckBox *>(u"UNDER"_s)->setChecked(true);
        modal->findChild<QPushButton *>(u"OKBUT"_s)->click();
    });
    QVERIFY(dialog.edit(kept, Qt::white, font));
    QVERIFY(kept.underline && kept.strikeOut);
    // Underline is added, strikeOut stays, and the foreground is the row's value, not the none set
    // earlier.
    QCOMPARE(kept.foreground, foreground);
}

void TestSettingsWindow::profilesSaveLoadAndRefuse() {
    int restarts = 0;
    // The callback counts restart requests; loading or resetting a profile is expected to call it
    // exactly once on success and never on failure.
    ProfileDialog dialog([&restarts] { ++restarts; });
    QTemporaryDir out;
    const QString profile = out.filePath(QStringLiteral("mine.zpr"));
    // Non-ASCII bytes make the later comparison check that the profile round trip keeps the file
    // byte for byte.
    m_fixture->writeProgramFile(QStringLiteral("Macros.ZKV"), "[m]\xCF\xF0\xE8\xE2\xE5\xF2\r\n");
    const QByteArray program = readAll(m_fixture->programFile(QStringLiteral("Program.ZKV")));
    // The profile is taken from the current files, before they are overwritten below.
    QVERIFY(dialog.saveProfile(profile));

    m_fixture->writeProgramFile(QStringLiteral("Macros.ZKV"), "[m]changed\r\n");
    m_fixture->writeProgramFile(QStringLiteral("Program.ZKV"), "[FONTSIZE]30\r\n");
    // Loading writes both files back and asks for one restart.
    QVERIFY(dialog.loadProfile(profile));
    QCOMPARE(restarts, 1);
    QCOMPARE(readAll(m_fixture->programFile(QStringLiteral("Macros.ZKV"))),
             QByteArray("[m]\xCF\xF0\xE8\xE2\xE5\xF2\r\n"));
    QCOMPARE(readAll(m_fixture->programFile(QStringLiteral("Program.ZKV"))), program);

    // A hostile profile: the user is told, nothing is written, no restart.
    const QString hostile = out.filePath(QStringLiteral("bad.zpr"));
    {
        // Profile lines take the form file name, '^', content; the second line names a path
        // outside the program folder.
        QFile f(hostile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Program.ZKV^[FONTSIZE]99\r\n../escape.txt^x\r\n");
    }
    QString seen;
    answerNextModal(QMessageBox::Ok, &seen);
    // Refused with a message naming the bad path.
    QVERIFY(!dialog.loadProfile(hostile));
    QVERIFY(seen.contains(QStringLiteral("../escape.txt")));
    QCOMPARE(restarts, 1);
    // Program.ZKV, listed first, is still unchanged, so the whole profile is checked before any
    // file is written.
    QCOMPARE(readAll(m_fixture->programFile(QStringLiteral("Program.ZKV"))), program);
    // Nothing was created beside the program folder either.
    QVERIFY(
        !QFile::exists(QDir(m_fixture->programFolder()).filePath(QStringLiteral("../escape.txt"))));

    // Resetting without Default.zpr tells so and restarts nothing.
    QFile::remove(m_fixture->programFile(QStringLiteral("Default.zpr")));
    answerNextModal(QMessageBox::Ok, &seen);
    // No restart is asked for; the count is still 1 from the earlier load.
    dialog.findChild<QPushButton *>(QStringLiteral("RESETPROFILE"))->click();
    QCOMPARE(seen, QStringLiteral("Файл начальных настроек отсутствует, сброс невозможен."));
    QCOMPARE(restarts, 1);
}

void TestSettingsWindow::menuOpensBothWindows() {
    MainWindow *w = m_fixture->showWindow();
    QVERIFY(w);
    auto *menu = w->menuBar()->findChild<QMenu *>(QStringLiteral("MENU_SETTINGS"));
    QVERIFY(menu);
    QCOMPARE(menu->title(), QStringLiteral("Настройки"));
    const QList<QAction *> items = menu->actions();
    // At least three items, checked in order by their texts.
    QVERIFY(items.size() >= 3);
    QCOMPARE(items.at(0)->text(), QStringLiteral("Основные"));
    QCOMPARE(items.at(1)->text(), QStringLiteral("Интерфейс"));
    QCOMPARE(items.at(2)->text(), QStringLiteral("Сохранение и загрузка настроек"));
    // The first item opens the settings window, found in the registry under the name cleanup
    // hides.
    items.at(0)->trigger();
    QWidget *settingsWindow = WindowRegistry::instance().existing(QStringLiteral("TSETTINGS"));
    QVERIFY(settingsWindow && settingsWindow->isVisible());
    QCOMPARE(settingsWindow->windowTitle(), QStringLiteral("Настройки программы"));
    settingsWindow->hide();
    // The third item opens the profiles window under TFPROFILE.
    items.at(2)->trigger();
    QWidget *profiles = WindowRegistry::instance().existing(QStringLiteral("TFPROFILE"));
    QVERIFY(profiles && profiles->isVisible());
    QCOMPARE(profiles->windowTitle(), QStringLiteral("Сохранение и загрузка настроек"));
    profiles->hide();
}

// The default profile made at build time brings back the shipped files byte for byte.
void TestSettingsWindow::resetLoadsTheShippedDefaults() {
    // JORV_BIN gives the folder where the build made Default.zpr, JORV_SOURCE_DATA the folder with
    // the shipped files to compare against.
    const QString bin = qEnvironmentVariable("JORV_BIN");
    const QString made = QFileInfo(bin).absolutePath() + QStringLiteral("/Default.zpr");
    const QString data = qEnvironmentVariable("JORV_SOURCE_DATA");
    // The test skips unless both variables are set and the built profile exists.
    if (bin.isEmpty() || !QFile::exists(made) || data.isEmpty())
        QSKIP("the built default profile is not known (JORV_BIN, JORV_SOURCE_DATA)");
    QVERIFY(QFile::copy(made, m_fixture->programFile(QStringLiteral("Default.zpr"))));
    // Both files get other content, so the comparison proves the reset rewrote them.
    m_fixture->writeProgramFile(QStringLiteral("Program.ZKV"), "[FONTSIZE]30\r\n");
    m_fixture->writeProgramFile(QStringLiteral("Interface.ZKV"), "[x]1\r\n");

    int restarts = 0;
    ProfileDialog dialog([&restarts] { ++restarts; });
    // Yes answers the confirmation that the reset button asks.
    answerNextModal(QMessageBox::Yes);
    dialog.findChild<QPushButton *>(QStringLiteral("RESETPROFILE"))->click();
    QCOMPARE(restarts, 1);
    // Each reset file must equal the shipped one byte for byte.
    for (const QString &name : {QStringLiteral("Program.ZKV"), QStringLiteral("Interface.ZKV")})
        QCOMPARE(readAll(m_fixture->programFile(name)), readAll(data + u'/' + name));
}

// QTEST_MAIN sets up a full application, which these widget tests need.
QTEST_MAIN(TestSettingsWindow)
#include "tst_settingswindow.moc"
