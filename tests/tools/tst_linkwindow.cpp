/*
 * Tests the link dialog run by tools_link in style and class modes, the user links menu in the
 * menu bar and the separate add-link dialog. As in the other window tests, answers to modal
 * dialogs are scheduled with onModal before the call that opens them, and message boxes are
 * answered ahead of time with answerNextModal. The user links store is read back to check what the
 * menu and the add-link dialog changed. linksMenu finds the menu bar entry whose menu is named
 * LINKSMENU and returns the UserLinksMenu under it, or null.
 */
#include "commands/commandinterpreter.h"
#include "editor/codeeditor.h"
#include "framework/featurecontext.h"
#include "framework/windowregistry.h"
#include "support/modalanswer.h"
#include "support/windowfixture.h"
#include "tools/addlinkdialog.h"
#include "tools/core/userlinks.h"
#include "tools/linkdialog.h"
#include "tools/userlinksmenu.h"
#include "workspace/mainwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
template <class T> void onModal(std::function<void(T *)> f, int attempts = 300) {
    QTimer::singleShot(10, [=] {
        if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget()))
            f(w);
        else if (attempts > 0)
            onModal<T>(f, attempts - 1);
    });
}
template <class T> T *child(QWidget *w, const char *name) {
    return w->findChild<T *>(QString::fromLatin1(name));
}
} // namespace

class TstLinkWindow : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_fixture = std::make_unique<WindowFixture>();
        QVERIFY(m_fixture->isReady());
        QVERIFY(m_fixture->showWindow());
    }
    void cleanup() { m_fixture.reset(); }
    void styleModeLink();
    void classMode_data();
    void classMode();
    void userLinksMenu();
    void addLinkWindow();

private:
    CodeEditor *editor() const { return m_fixture->window()->currentEditor(); }
    UserLinksMenu *linksMenu() const {
        for (QAction *a : m_fixture->window()->menuBar()->actions())
            if (a->menu() && a->menu()->objectName() == u"LINKSMENU"_s)
                return a->menu()->findChild<UserLinksMenu *>();
        return nullptr;
    }
    std::unique_ptr<WindowFixture> m_fixture;
};

void TstLinkWindow::styleModeLink() {
    editor()->setDocumentText(u"<p>Текст</p>"_s);
    // "<p>" is 3 characters, so the selection is exactly "Текст", which the dialog shows in TXT.
    editor()->setSelection(3, 5);
    QString shownText;
    onModal<LinkDialog>([&](LinkDialog *d) {
        shownText = child<QLineEdit>(d, "TXT")->text();
        // The mailto: prefix joins HREF to give href "mailto:info"; "В новом окне" gives target
        // _blank, and the quotes in the title are written as &quot;.
        child<QComboBox>(d, "HTTP")->setCurrentText(u"mailto:"_s);
        child<QLineEdit>(d, "HREF")->setText(u"info"_s);
        child<QComboBox>(d, "TARGET")->setCurrentText(u"В новом окне"_s);
        child<QLineEdit>(d, "TITL")->setText(u"a \"b\""_s);
        d->okButton()->click();
    });
    CommandInterpreter::instance()->execute(u"tools_link"_s);
    QCOMPARE(shownText, u"Текст"_s);
    QCOMPARE(editor()->text(), u"<p><a href=\"mailto:info\" target=\"_blank\" "
                               "title=\"a &quot;b&quot;\">Текст</a></p>"_s);
}

void TstLinkWindow::classMode_data() {
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("insertClass");
    QTest::addColumn<bool>("styled"); // the normal and hover rows filled in
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("clipboard");
    // Inserting the class writes a normal and a hover rule, each ending in CRLF, over the
    // selection; making the tag writes the a element there and puts these rules on the clipboard
    // instead.
    const QString css = u".menu{color:#000;}\r\n.menu:hover{color:#F00;}\r\n"_s;
    const QString selected = u"выделено"_s;
    const QString before = u"прежнее"_s;
    const QString tag = u"<a href=\"x.html\" class=\"menu\">выделено</a>"_s;
    QTest::newRow("insert the class") << u"menu"_s << true << true << QString() << css << before;
    QTest::newRow("make the tag") << u"menu"_s << false << true << QString() << tag << css;
    // A refused name shows a message, keeps the dialog open and leaves both the selection and the
    // clipboard as they were.
    QTest::newRow("bad name") << u"2col"_s << false << true << u"Имя класса задано не верно"_s
                              << selected << before;
    // The list caption "Выбор класса" counts as no name at all.
    QTest::newRow("no name") << u"Выбор класса"_s << true << true
                             << u"Введите или выберите из списка имя класса"_s << selected
                             << before;
    // Without a style for any state the selection and the clipboard stay as they were.
    QTest::newRow("insert the class, no style")
        << u"menu"_s << true << false << u"Задайте стиль хотя бы для одного состояния ссылки"_s
        << selected << before;
    // Without styles the tag is still written, but the clipboard keeps its earlier text.
    QTest::newRow("make the tag, no style")
        << u"menu"_s << false << false << QString() << tag << before;
}

void TstLinkWindow::classMode() {
    QFETCH(QString, className);
    QFETCH(bool, insertClass);
    QFETCH(bool, styled);
    QFETCH(QString, message);
    QFETCH(QString, inserted);
    QFETCH(QString, clipboard);
    editor()->setDocumentText(u"выделено"_s);
    editor()->selectAll();
    QApplication::clipboard()->setText(u"прежнее"_s);
    QString seen;
    bool stayed = false;
    onModal<LinkDialog>([&](LinkDialog *d) {
        child<QLineEdit>(d, "HREF")->setText(u"x.html"_s);
        child<QRadioButton>(d, "RCLASS")->setChecked(true);
        child<QComboBox>(d, "SELCLASS")->setEditText(className);
        (insertClass ? child<QRadioButton>(d, "INSCLASS") : child<QRadioButton>(d, "INSTAG"))
            ->setChecked(true);
        child<QLineEdit>(d, "ECLASS")->setText(styled ? u"color:#000;"_s : QString());
        child<QLineEdit>(d, "EHCLASS")->setText(styled ? u"color:#F00;"_s : QString());
        // A message box is answered only when a message is expected; otherwise seen stays empty
        // and must match the empty message.
        if (!message.isEmpty())
            answerNextModal(QMessageBox::Ok, &seen);
        d->okButton()->click();
        // Whether the dialog is still visible after OK tells if it refused to close.
        stayed = d->isVisible();
        // Back to style mode for the next row: the window keeps its fields.
        child<QRadioButton>(d, "RSTYLE")->setChecked(true);
        if (stayed)
            d->reject();
    });
    CommandInterpreter::instance()->execute(u"tools_link"_s);
    QCOMPARE(seen, message);
    QCOMPARE(stayed, !message.isEmpty());
    QCOMPARE(editor()->text(), inserted);
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
}

void TstLinkWindow::userLinksMenu() {
    UserLinksMenu *menu = linksMenu();
    QVERIFY(menu);
    // The two new entries follow the shipped ones, so shipped below is the place of the first new
    // entry in the menu.
    userlinks::put(u"Поиск & новости"_s, u"example.org/news"_s);
    userlinks::put(u"[Почта]"_s, u"mailto:me@example.org"_s);
    QStringList opened;
    menu->setOpener([&](const QString &address) {
        opened << address;
        return true;
    });
    menu->rebuild();
    QStringList captions;
    // Only actions named with the USERLINK_ prefix are user links; other menu actions are skipped.
    for (QAction *a : menu->menu()->actions())
        if (a->objectName().startsWith(u"USERLINK_"_s))
            captions << a->text();
    const int shipped = int(captions.size()) - 2;
    QVERIFY(captions.contains(u"Поиск && новости"_s));
    QVERIFY(captions.contains(u"[Почта]"_s));
    // Entries are found by their place, so "&" and "[" in names do not matter.
    menu->activate(shipped);
    menu->activate(shipped + 1);
    QCOMPARE(opened, (QStringList{u"http://example.org/news"_s, u"mailto:me@example.org"_s}));

    // In delete mode Yes removes the entry at that place, leaving shipped + 1 entries; Cancel on
    // the next one keeps it and turns delete mode off.
    menu->setDeleteMode(true);
    answerNextModal(QMessageBox::Yes);
    menu->activate(shipped);
    QCOMPARE(userlinks::load().size(), shipped + 1);
    answerNextModal(QMessageBox::Cancel);
    menu->activate(shipped);
    QVERIFY(!menu->deleteMode());
    // After the deletion the mail entry has moved up to place shipped and is the last in the
    // store.
    QCOMPARE(userlinks::load().last().name, u"[Почта]"_s);

    // An opener that fails makes the menu show a message naming the address it could not open.
    menu->setOpener([](const QString &) { return false; });
    QString failure;
    answerNextModal(QMessageBox::Ok, &failure);
    menu->activate(shipped);
    QVERIFY(failure.contains(u"mailto:me@example.org"_s));
}

void TstLinkWindow::addLinkWindow() {
    // The add-link dialog is fetched from the window registry by its name and run with exec
    // directly, not through a command.
    auto *dialog =
        m_fixture->window()->featureContext().windows()->window<AddLinkDialog>(u"TFADDLINK"_s);
    QVERIFY(dialog);
    QStringList seen;
    onModal<AddLinkDialog>([&](AddLinkDialog *d) {
        QString message;
        answerNextModal(QMessageBox::Ok, &message);
        // OK with nothing filled in asks for a name, then with only a name asks for an address;
        // with both filled in the link is stored as the last entry and the dialog closes.
        d->okButton()->click();
        seen << message;
        d->nameBox()->setEditText(u"Сайт"_s);
        answerNextModal(QMessageBox::Ok, &message);
        d->okButton()->click();
        seen << message;
        d->addressEdit()->setText(u"https://a.example/"_s);
        d->okButton()->click();
    });
    dialog->exec();
    QCOMPARE(seen, (QStringList{u"Введите название ссылки"_s, u"Введите адрес ссылки"_s}));
    QCOMPARE(userlinks::load().last(), (userlinks::Link{u"Сайт"_s, u"https://a.example/"_s}));

    bool stayed = false;
    // On the next run the name box lists the stored name; reusing it asks before replacing, No
    // keeps the dialog open and Yes replaces the address, leaving the entry last.
    onModal<AddLinkDialog>([&](AddLinkDialog *d) {
        QVERIFY(d->nameBox()->findText(u"Сайт"_s) >= 0);
        d->nameBox()->setEditText(u"Сайт"_s);
        d->addressEdit()->setText(u"https://b.example/"_s);
        answerNextModal(QMessageBox::No);
        d->okButton()->click();
        stayed = d->isVisible();
        answerNextModal(QMessageBox::Yes);
        d->okButton()->click();
    });
    dialog->exec();
    QVERIFY(stayed);
    QCOMPARE(userlinks::load().last(), (userlinks::Link{u"Сайт"_s, u"https://b.example/"_s}));
}

QTEST_MAIN(TstLinkWindow)
#include "tst_linkwindow.moc"
