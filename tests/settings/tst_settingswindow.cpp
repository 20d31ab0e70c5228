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
#include "settings/profiledialog.h"
#include "settings/settingsdialog.h"
#include "widgets/numberedit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <Qsci/qscilexercss.h>
#include <QtTest>

namespace {

QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

int fontSizeOf(CodeEditor *editor) {
    return int(editor->SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZE,
                                     (unsigned long)QsciScintillaBase::STYLE_DEFAULT));
}

} // namespace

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
    void profilesSaveLoadAndRefuse();
    void menuOpensBothWindows();
    void resetLoadsTheShippedDefaults();

private:
    SettingsDialog *openSettings();
    MainWindow *window() const { return m_fixture->window(); }
    WindowFixture *m_fixture = nullptr;
    QTemporaryDir m_xdg;
};

void TestSettingsWindow::initTestCase() {
    // The "open with" entry goes to a folder of the test's own.
    qputenv("XDG_DATA_HOME", m_xdg.path().toUtf8());
}

void TestSettingsWindow::init() {
    m_fixture = new WindowFixture;
    QVERIFY(m_fixture->isReady());
    colourchooser::setChooser({});
}

void TestSettingsWindow::cleanup() {
    if (QWidget *w = WindowRegistry::instance().existing(QStringLiteral("TSETTINGS")))
        w->hide();
    delete m_fixture;
    m_fixture = nullptr;
}

SettingsDialog *TestSettingsWindow::openSettings() {
    if (!window())
        m_fixture->showWindow();
    window()->featureContext().interpreter()->execute(QStringLiteral("settings"));
    auto *dialog = window()->findChild<SettingsDialog *>(QStringLiteral("TSETTINGS"));
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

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
    const bool before = ProgramSettings::instance()->flag(key);
    QCOMPARE(check->isChecked(), before);
    check->setChecked(!before);
    dialog->findChild<QPushButton *>(QStringLiteral("OKBUT"))->click();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(ProgramSettings::instance()->flag(key), !before);

    // A new main window over the same folder reads it back.
    m_fixture->showWindow();
    dialog = openSettings();
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QCheckBox *>(box)->isChecked(), !before);
    if (key == QLatin1String("HELPLOG"))
        QCOMPARE(!window()->logList()->parentWidget()->isHidden(), !before);
}

void TestSettingsWindow::templateKeepsEveryLine() {
    SettingsDialog *dialog = openSettings();
    QVERIFY(dialog);
    auto *memo = dialog->findChild<QPlainTextEdit *>(QStringLiteral("PGTEMPLATE"));
    QVERIFY(memo->toPlainText().startsWith(QStringLiteral("<!DOCTYPE HTML PUBLIC")));
    memo->setPlainText(QStringLiteral("<html>\n<body>\n[x]\n</body>\n</html>\n\n  "));
    dialog->findChild<QPushButton *>(QStringLiteral("APPLYBUT"))->click();

    const QByteArray file = readAll(m_fixture->programFile(QStringLiteral("BigVars.ZKV")));
    QCOMPARE(file.count('\n'), 1);
    zkv::select(QStringLiteral("BigVars"));
    QCOMPARE(zkv::read(QStringLiteral("NEWPAGE_TEMPLATE")),
             QStringLiteral("<html>\r\n<body>\r\n[x]\r\n</body>\r\n</html>"));

    dialog->hide();
    dialog = openSettings();
    QCOMPARE(dialog->findChild<QPlainTextEdit *>(QStringLiteral("PGTEMPLATE"))->toPlainText(),
             QStringLiteral("<html>\n<body>\n[x]\n</body>\n</html>"));
}

void TestSettingsWindow::liveSizesAreBoundedAndFontRestored() {
    SettingsDialog *dialog = openSettings();
    QVERIFY(dialog);
    CodeEditor *editor = window()->documents().firstEditor();
    QCOMPARE(fontSizeOf(editor), 10);
    auto *font = dialog->findChild<NumberEdit *>(QStringLiteral("FONTSIZE"));
    auto *tab = dialog->findChild<NumberEdit *>(QStringLiteral("TABSIZE"));
    font->setText(QStringLiteral("14"));
    QCOMPARE(fontSizeOf(editor), 14);
    font->setText(QStringLiteral("5000"));
    QVERIFY(fontSizeOf(editor) <= 200);
    tab->setText(QStringLiteral("5000"));
    QVERIFY(editor->tabWidth() <= 64);
    tab->setText(QStringLiteral("7"));
    QCOMPARE(editor->tabWidth(), 7);

    // Closed without storing: the font goes back, the tab width stays until the next start.
    dialog->reject();
    QCOMPARE(fontSizeOf(editor), 10);
    QCOMPARE(editor->tabWidth(), 7);
    QCOMPARE(ProgramSettings::instance()->text(QStringLiteral("FONTSIZE")), QStringLiteral("10"));

    dialog = openSettings();
    font = dialog->findChild<NumberEdit *>(QStringLiteral("FONTSIZE"));
    font->setText(QStringLiteral("12"));
    dialog->findChild<QPushButton *>(QStringLiteral("OKBUT"))->click();
    QCOMPARE(fontSizeOf(editor), 12);
    QCOMPARE(ProgramSettings::instance()->text(QStringLiteral("FONTSIZE")), QStringLiteral("12"));

    // The next start reads the numbers back.
    dialog = openSettings();
    dialog->findChild<NumberEdit *>(QStringLiteral("TABSIZE"))->setText(QStringLiteral("3"));
    dialog->findChild<NumberEdit *>(QStringLiteral("RECENTLEN"))->setText(QStringLiteral("7"));
    dialog->findChild<QPushButton *>(QStringLiteral("OKBUT"))->click();
    m_fixture->showWindow();
    QCOMPARE(fontSizeOf(window()->documents().firstEditor()), 12);
    QCOMPARE(window()->documents().firstEditor()->tabWidth(), 3);
    dialog = openSettings();
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<NumberEdit *>(QStringLiteral("FONTSIZE"))->text(),
             QStringLiteral("12"));
    QCOMPARE(dialog->findChild<NumberEdit *>(QStringLiteral("TABSIZE"))->text(),
             QStringLiteral("3"));
    QCOMPARE(dialog->findChild<NumberEdit *>(QStringLiteral("RECENTLEN"))->text(),
             QStringLiteral("7"));
}

void TestSettingsWindow::backupsOffRemovesOnlyTheOwnFolder() {
    QTemporaryDir elsewhere;
    const QString precious = elsewhere.filePath(QStringLiteral("precious.html"));
    QFile f(precious);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    const QString backup = m_fixture->programFile(QStringLiteral("Backup"));

    for (bool asLink : {false, true}) {
        QDir(backup).removeRecursively();
        QFile::remove(backup);
        if (asLink) {
            QVERIFY(QFile::link(elsewhere.path(), backup));
        } else {
            m_fixture->writeProgramFile(QStringLiteral("Backup/a.html"), "x");
        }
        SettingsDialog *dialog = openSettings();
        QVERIFY(dialog);
        dialog->findChild<QCheckBox *>(QStringLiteral("RESERVE"))->setChecked(false);
        dialog->findChild<QPushButton *>(QStringLiteral("OKBUT"))->click();
        QVERIFY(!QFileInfo::exists(backup));
        QVERIFY(!QFileInfo(backup).isSymLink());
        QVERIFY(QFile::exists(precious));
        QVERIFY(QFile::exists(m_fixture->programFile(QStringLiteral("Program.ZKV"))));
    }
    // Ticked again, the folder is made.
    SettingsDialog *dialog = openSettings();
    dialog->findChild<QCheckBox *>(QStringLiteral("RESERVE"))->setChecked(true);
    dialog->findChild<QPushButton *>(QStringLiteral("OKBUT"))->click();
    QVERIFY(QFileInfo(backup).isDir());
}

void TestSettingsWindow::browsers() {
    SettingsDialog *dialog = openSettings();
    QVERIFY(dialog);
    dialog->addBrowser(QStringLiteral("sh"));
    dialog->addBrowser(QStringLiteral("/no/such/browser"));
    auto *list = dialog->findChild<QListWidget *>(QStringLiteral("BROWSLIST"));
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), QStringLiteral("sh"));
    QVERIFY(list->item(1)->text().isEmpty()); // kept, drawn blank
    QCOMPARE(list->currentRow(), 1);
    dialog->findChild<QPushButton *>(QStringLiteral("UPBROWS"))->click();
    QCOMPARE(dialog->browsers(),
             (QStringList{QStringLiteral("/no/such/browser"), QStringLiteral("sh")}));

    auto *path = dialog->findChild<QLineEdit *>(QStringLiteral("SYSBROWSPATH"));
    path->setText(QStringLiteral("/no/such/browser"));
    QString seen;
    answerNextModal(QMessageBox::Ok, &seen);
    dialog->findChild<QPushButton *>(QStringLiteral("APPLYBUT"))->click();
    QVERIFY2(seen.contains(QStringLiteral("/no/such/browser")), qPrintable(seen));
    QCOMPARE(ProgramSettings::instance()->text(QStringLiteral("SYSBROWSPATH")), QString());
    QCOMPARE(ProgramSettings::instance()->text(QStringLiteral("BROWSERS")),
             QStringLiteral("/no/such/browser\u00A4\u00ACsh"));

    path->setText(QStringLiteral("sh"));
    dialog->findChild<QPushButton *>(QStringLiteral("OKBUT"))->click();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(ProgramSettings::instance()->text(QStringLiteral("SYSBROWSPATH")),
             QStringLiteral("sh"));

    m_fixture->showWindow();
    dialog = openSettings();
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("SYSBROWSPATH"))->text(),
             QStringLiteral("sh"));
    QCOMPARE(dialog->browsers(),
             (QStringList{QStringLiteral("/no/such/browser"), QStringLiteral("sh")}));
}

void TestSettingsWindow::openWithEntry() {
    desktopshell::removeOpenWithEntry();
    SettingsDialog *dialog = openSettings();
    QVERIFY(dialog);
    auto *box = dialog->findChild<QCheckBox *>(QStringLiteral("INSERTTOSYSMENU"));
    QVERIFY(!box->isChecked());
    const QString entry = desktopshell::openWithEntryPath();
    QVERIFY(entry.startsWith(m_xdg.path()));
    box->setChecked(true);
    QVERIFY(QFile::exists(entry));
    dialog->hide();
    dialog = openSettings();
    QVERIFY(box->isChecked());
    box->setChecked(false);
    QVERIFY(!QFile::exists(entry));

    // An entry for another executable does not count as this program's.
    QVERIFY(desktopshell::writeOpenWithEntry(QStringLiteral("/opt/other/jorvhtml")));
    dialog->hide();
    dialog = openSettings();
    QVERIFY(!box->isChecked());
    desktopshell::removeOpenWithEntry();
}

void TestSettingsWindow::historyButtons() {
    ProgramSettings::instance()->setText(QStringLiteral("FINDWORDS"),
                                         QStringLiteral("a\u00A4\u00AC"));
    ProgramSettings::instance()->setText(QStringLiteral("SEOURLS"), QStringLiteral("x"));
    m_fixture->writeProgramFile(QStringLiteral("Recent.ZKV"), "[/a.html]1\r\n");
    SettingsDialog *dialog = openSettings();
    QVERIFY(dialog);
    QString seen;
    answerNextModal(QMessageBox::Ok, &seen);
    dialog->findChild<QPushButton *>(QStringLiteral("CLEARFIND"))->click();
    QCOMPARE(seen, QStringLiteral("История поиска очищена"));
    QCOMPARE(ProgramSettings::instance()->text(QStringLiteral("FINDWORDS")), QString());
    QCOMPARE(ProgramSettings::instance()->text(QStringLiteral("SEOURLS")), QStringLiteral("x"));

    answerNextModal(QMessageBox::Ok, &seen);
    dialog->findChild<QPushButton *>(QStringLiteral("CLEARALLHISTORY"))->click();
    QCOMPARE(seen, QStringLiteral("История редактора стерта"));
    QCOMPARE(ProgramSettings::instance()->text(QStringLiteral("SEOURLS")), QString());
    QCOMPARE(readAll(m_fixture->programFile(QStringLiteral("Recent.ZKV"))), QByteArray());
}

void TestSettingsWindow::highlighterSamples() {
    SettingsDialog *dialog = openSettings();
    QVERIFY(dialog);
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
    auto *samples = dialog->findChild<QTabWidget *>(QStringLiteral("SYNRED"));
    samples->setCurrentIndex(1);
    CodeEditor *css = dialog->sample(QStringLiteral("css"));
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    const long pos = css->positionFromLineIndex(2, 7);
    const QPoint at(
        int(css->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, pos)) + 2,
        int(css->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, pos)) + 3);
    // Sent directly: the offscreen platform moves no pointer.
    QMouseEvent move(QEvent::MouseMove, at, css->viewport()->mapToGlobal(at), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(css->viewport(), &move);
    QTRY_COMPARE(css->selectedText(), QStringLiteral("padding"));
    colourchooser::setChooser([](textutil::ColourValue, QWidget *) {
        return std::optional<textutil::ColourValue>(textutil::rgb(0x12, 0x34, 0x56));
    });
    QTest::mouseClick(css->viewport(), Qt::LeftButton, {}, at);
    QVERIFY(readAll(m_fixture->programFile(QStringLiteral("CSSSynt.ini")))
                .contains("[Property]\r\nForeground=$00563412\r\nStyle=\r\n"));
    QCOMPARE(css->lexer()->color(QsciLexerCSS::CSS1Property), QColor(0x12, 0x34, 0x56));
}

void TestSettingsWindow::highlighterColoursReachEditors() {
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
    QVERIFY(!editor->lexer()->font(QsciLexerCSS::Tag).bold());
}

void TestSettingsWindow::profilesSaveLoadAndRefuse() {
    int restarts = 0;
    ProfileDialog dialog([&restarts] { ++restarts; });
    QTemporaryDir out;
    const QString profile = out.filePath(QStringLiteral("mine.zpr"));
    m_fixture->writeProgramFile(QStringLiteral("Macros.ZKV"), "[m]\xCF\xF0\xE8\xE2\xE5\xF2\r\n");
    const QByteArray program = readAll(m_fixture->programFile(QStringLiteral("Program.ZKV")));
    QVERIFY(dialog.saveProfile(profile));

    m_fixture->writeProgramFile(QStringLiteral("Macros.ZKV"), "[m]changed\r\n");
    m_fixture->writeProgramFile(QStringLiteral("Program.ZKV"), "[FONTSIZE]30\r\n");
    QVERIFY(dialog.loadProfile(profile));
    QCOMPARE(restarts, 1);
    QCOMPARE(readAll(m_fixture->programFile(QStringLiteral("Macros.ZKV"))),
             QByteArray("[m]\xCF\xF0\xE8\xE2\xE5\xF2\r\n"));
    QCOMPARE(readAll(m_fixture->programFile(QStringLiteral("Program.ZKV"))), program);

    // A hostile profile: the user is told, nothing is written, no restart.
    const QString hostile = out.filePath(QStringLiteral("bad.zpr"));
    {
        QFile f(hostile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Program.ZKV^[FONTSIZE]99\r\n../escape.txt^x\r\n");
    }
    QString seen;
    answerNextModal(QMessageBox::Ok, &seen);
    QVERIFY(!dialog.loadProfile(hostile));
    QVERIFY(seen.contains(QStringLiteral("../escape.txt")));
    QCOMPARE(restarts, 1);
    QCOMPARE(readAll(m_fixture->programFile(QStringLiteral("Program.ZKV"))), program);
    QVERIFY(
        !QFile::exists(QDir(m_fixture->programFolder()).filePath(QStringLiteral("../escape.txt"))));

    // Resetting without Default.zpr tells so and restarts nothing.
    QFile::remove(m_fixture->programFile(QStringLiteral("Default.zpr")));
    answerNextModal(QMessageBox::Ok, &seen);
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
    QVERIFY(items.size() >= 3);
    QCOMPARE(items.at(0)->text(), QStringLiteral("Основные"));
    QCOMPARE(items.at(1)->text(), QStringLiteral("Интерфейс"));
    QCOMPARE(items.at(2)->text(), QStringLiteral("Сохранение и загрузка настроек"));
    items.at(0)->trigger();
    QWidget *settingsWindow = WindowRegistry::instance().existing(QStringLiteral("TSETTINGS"));
    QVERIFY(settingsWindow && settingsWindow->isVisible());
    QCOMPARE(settingsWindow->windowTitle(), QStringLiteral("Настройки программы"));
    settingsWindow->hide();
    items.at(2)->trigger();
    QWidget *profiles = WindowRegistry::instance().existing(QStringLiteral("TFPROFILE"));
    QVERIFY(profiles && profiles->isVisible());
    QCOMPARE(profiles->windowTitle(), QStringLiteral("Сохранение и загрузка настроек"));
    profiles->hide();
}

// The default profile made at build time brings back the shipped files byte for byte.
void TestSettingsWindow::resetLoadsTheShippedDefaults() {
    const QString bin = qEnvironmentVariable("JORV_BIN");
    const QString made = QFileInfo(bin).absolutePath() + QStringLiteral("/Default.zpr");
    const QString data = qEnvironmentVariable("JORV_SOURCE_DATA");
    if (bin.isEmpty() || !QFile::exists(made) || data.isEmpty())
        QSKIP("the built default profile is not known (JORV_BIN, JORV_SOURCE_DATA)");
    QVERIFY(QFile::copy(made, m_fixture->programFile(QStringLiteral("Default.zpr"))));
    m_fixture->writeProgramFile(QStringLiteral("Program.ZKV"), "[FONTSIZE]30\r\n");
    m_fixture->writeProgramFile(QStringLiteral("Interface.ZKV"), "[x]1\r\n");

    int restarts = 0;
    ProfileDialog dialog([&restarts] { ++restarts; });
    answerNextModal(QMessageBox::Yes);
    dialog.findChild<QPushButton *>(QStringLiteral("RESETPROFILE"))->click();
    QCOMPARE(restarts, 1);
    for (const QString &name : {QStringLiteral("Program.ZKV"), QStringLiteral("Interface.ZKV")})
        QCOMPARE(readAll(m_fixture->programFile(name)), readAll(data + u'/' + name));
}

QTEST_MAIN(TestSettingsWindow)
#include "tst_settingswindow.moc"
