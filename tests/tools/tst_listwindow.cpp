/*
 * Drives the list tool window end to end. Each test arms a modal handler with onModal, then runs a
 * command through the CommandInterpreter. That command's dialog blocks until the handler fills it
 * in and closes it. Results are checked on the editor's text and caret, or on values the handler
 * copied out while the dialog was open. Every test starts from a fresh WindowFixture with its
 * window shown and drops it afterwards, so no dialog or document state carries over between tests.
 */
#include "commands/commandinterpreter.h"
#include "editor/codeeditor.h"
#include "framework/featurecontext.h"
#include "support/modalanswer.h"
#include "support/windowfixture.h"
#include "tools/classchoicelists.h"
#include "tools/listdialog.h"
#include "widgets/numberedit.h"
#include "widgets/webview.h"
#include "workspace/mainwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// Polls every 10 ms, up to 300 times (about three seconds), for an active modal widget of type T
// and hands it to f. It must be armed before the call that opens the dialog, since that call
// blocks. If no such dialog shows up, f never runs.
template <class T> void onModal(std::function<void(T *)> f, int attempts = 300) {
    QTimer::singleShot(10, [=] {
        if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget()))
            f(w);
        else if (attempts > 0)
            onModal<T>(f, attempts - 1);
    });
}

// Each character goes through the widget's own key handling as a click, so the widget's input
// rules apply as they would for typing; a newline is sent as Return.
void type(QWidget *w, const QString &text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, c == u'\n' ? Qt::Key_Return : Qt::Key_unknown,
                            QString(c), Qt::NoModifier);
}

// Returns null when no child of that type carries the given object name.
template <class T> T *child(QWidget *w, const QString &name) {
    return w->findChild<T *>(name);
}
} // namespace

class TstListWindow : public QObject {
    Q_OBJECT
private slots:
    // Set before any fixture exists, so the variable Qt WebEngine reads is in place before the
    // first web view is created.
    void initTestCase() { qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1"); }
    void init() {
        m_fixture = std::make_unique<WindowFixture>();
        QVERIFY(m_fixture->isReady());
        QVERIFY(m_fixture->showWindow());
    }
    void cleanup() { m_fixture.reset(); }
    void numberedListIndented();
    void selectionListFromTheGrid();
    void previewKeepsOneStyleBlock();

private:
    std::unique_ptr<WindowFixture> m_fixture;
};

void TstListWindow::numberedListIndented() {
    CodeEditor *editor = m_fixture->window()->currentEditor();
    editor->setDocumentText(u"<body>\r\n  \r\n</body>"_s);
    // Offset 10 lies after "<body>", the line break and the two spaces, so the list goes in on the
    // blank indented line with nothing selected.
    editor->setSelection(10, 0);
    onModal<ListDialog>([](ListDialog *d) {
        QCOMPARE(d->pages()->currentIndex(), 0);
        // The empty middle line is kept as an empty item, as the expected text shows.
        type(child<QPlainTextEdit>(d, u"LISTITEMS"_s), u"Первый\n\nтретий"_s);
        child<QRadioButton>(d, u"CNUMBER"_s)->setChecked(true);
        // Index 4 of the numbering box is the entry that yields type="i" in the expected output.
        child<QComboBox>(d, u"NUMTYPE"_s)->setCurrentIndex(4);
        auto *start = child<NumberEdit>(d, u"NUMBEGIN"_s);
        start->setFocus();
        // Selecting all first makes the typed digit replace the field's start value rather than
        // add to it.
        start->selectAll();
        type(start, u"5"_s);
        d->okButton()->click();
    });
    CommandInterpreter::instance()->execute(u"tools_list"_s);
    // Each line after the first carries the two-space indent of the line the list was placed on.
    QCOMPARE(editor->text(), u"<body>\r\n  <ol type=\"i\" start=\"5\">\r\n  <li>Первый</li>\r\n"
                             "  <li></li>\r\n  <li>третий</li>\r\n  </ol>\r\n</body>"_s);
    // The caret ends right after the closing tag: the start offset 10 plus the length of the
    // inserted text.
    QCOMPARE(editor->caret(), 10 + int(u"<ol type=\"i\" start=\"5\">\r\n  <li>Первый</li>\r\n  "
                                       "<li></li>\r\n  <li>третий</li>\r\n  </ol>"_s.size()));
}

void TstListWindow::selectionListFromTheGrid() {
    CodeEditor *editor = m_fixture->window()->currentEditor();
    editor->setDocumentText(QString());
    QString refused;
    onModal<ListDialog>([&](ListDialog *d) {
        // The form command opens the dialog on its second page, the one for a selection list.
        QCOMPARE(d->pages()->currentIndex(), 1);
        QTableWidget *table = d->optionTable();
        QCOMPARE(table->item(0, 0)->text(), u"[ + Добавить ]"_s);
        // Enter on the add row opens the editor; Enter in a field accepts it.
        QTest::keyClick(table, Qt::Key_Return);
        QVERIFY(d->editorOpen());
        type(child<QLineEdit>(d, u"PUNKTTXT"_s), u"Один"_s);
        child<QCheckBox>(d, u"PUNKTSELECTED"_s)->setChecked(true);
        type(child<QLineEdit>(d, u"PUNKTVAL"_s), u"1\n"_s);
        QVERIFY(!d->editorOpen());
        // After the first option is added, the add row has moved down to row 1.
        table->setCurrentCell(1, 0);
        d->addOption();
        type(child<QLineEdit>(d, u"PUNKTTXT"_s), u"Два"_s);
        type(child<QLineEdit>(d, u"PUNKTVAL"_s), u"2"_s);
        child<QCheckBox>(d, u"PUNKTSELECTED"_s)->setChecked(true);
        d->acceptOption();
        // Only one option may be selected without multiple choice.
        QCOMPARE(table->item(0, 2)->text(), QString());
        // Column 2 holds the selection mark.
        QCOMPARE(table->item(1, 2)->text(), u"Выбран"_s);
        table->setCurrentCell(1, 0);
        // Moves "Два" above "Один", which is the order the markup must show.
        d->moveOptionUp();
        table->setCurrentCell(2, 0);
        // Row 2 is now the add row. Deleting it is refused by a message box, which answerNextModal
        // confirms and whose text lands in refused.
        answerNextModal(QMessageBox::Ok, &refused);
        d->deleteOption();
        // The select element gets the name "n", which appears in the expected markup.
        type(child<QLineEdit>(d, u"POPUPNAME"_s), u"n"_s);
        d->okButton()->click();
    });
    CommandInterpreter::instance()->execute(u"tools_list_form"_s);
    QCOMPARE(refused,
             u"Удалять последний пункт нельзя. Он добавляет пункт если кликнуть дважды."_s);
    QCOMPARE(editor->text(), u"<select name=\"n\">\r\n<option value=\"2\" selected=\"selected\">"
                             "Два</option>\r\n<option value=\"1\">Один</option>\r\n</select>"_s);
}

// The preview shows the document's style block once however often a class is chosen, and
// loads from a folder whose name needs escaping.
void TstListWindow::previewKeepsOneStyleBlock() {
    const QString path = m_fixture->writeFile(
        u"Мой сайт #1/page.html"_s,
        "<html><head><style>.menu{color:red}</style></head><body></body></html>");
    QVERIFY(m_fixture->window()->openFile(path));
    bool loaded = false;
    QString page;
    onModal<ListDialog>([&](ListDialog *d) {
        // The spy is made before any class is chosen, so a load that finishes during the choices
        // still counts.
        QSignalSpy spy(d->preview(), &WebView::pageLoaded);
        // Fills the shared class lists from the open document, which puts "menu" into the dialog's
        // class box.
        m_fixture->window()->featureContext().classLists()->fill();
        auto *classes = child<QComboBox>(d, u"MARKLISTCLASS"_s);
        // Switching between "menu" and the first entry three times would pile up style blocks if
        // each choice added one.
        for (int i = 0; i < 3; ++i) {
            const int menu = classes->findText(u"menu"_s);
            QVERIFY(menu >= 0);
            classes->setCurrentIndex(menu);
            // setCurrentIndex alone does not emit activated, so the signal is raised by hand, as a
            // user's choice would raise it.
            emit classes->activated(menu);
            classes->setCurrentIndex(0);
            emit classes->activated(0);
        }
        classes->setCurrentIndex(classes->findText(u"menu"_s));
        emit classes->activated(classes->currentIndex());
        // wait only reports a load that arrives during the wait, so a load the spy already caught
        // is accepted too.
        loaded = spy.wait(30000) || !spy.isEmpty();
        page = d->previewPage();
        d->reject();
    });
    CommandInterpreter::instance()->execute(u"tools_list"_s);
    QVERIFY(loaded);
    // Exactly one copy of the document's style block may be in the preview.
    QCOMPARE(page.count(u"<style>.menu{color:red}</style>"_s), 1);
    QVERIFY(page.contains(u"<ul class=\"menu\">"_s));
    // The escaped form of the folder name must show up in the page.
    QVERIFY(page.contains(u"%D0%9C%D0%BE%D0%B9%20%D1%81%D0%B0%D0%B9%D1%82%20%231/"_s));
}

QTEST_MAIN(TstListWindow)
#include "tst_listwindow.moc"
