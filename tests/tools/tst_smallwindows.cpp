/*
 * Tests the small modal windows taken from the window registry: the comment, number and class name
 * dialogs, plus the shared class choice lists. Each test builds its own WindowFixture in init and
 * shows the window itself through showWindow, which first installs the style structure into the
 * feature context; some tests write files before that. A handler is armed with onModal before
 * ask() or a command opens the dialog, because both block until the handler closes it.
 * answerNextModal confirms message boxes raised in the meantime and captures their text. Values
 * seen inside a dialog are copied out and compared after it closes.
 */
#include "commands/commandinterpreter.h"
#include "editor/codeeditor.h"
#include "framework/featurecontext.h"
#include "framework/windowregistry.h"
#include "support/modalanswer.h"
#include "support/windowfixture.h"
#include "tools/classchoicelists.h"
#include "tools/classnamedialog.h"
#include "tools/commentdialog.h"
#include "tools/core/insertiontexts.h"
#include "tools/numberinsertdialog.h"
#include "workspace/mainwindow.h"
#include "workspace/stylestructure.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Polls every 10 ms, up to 300 times, for an active modal widget of type T and runs f on it. If
// none appears, f never runs, so it has to be armed before the blocking call.
template <class T> void onModal(std::function<void(T *)> f, int attempts = 300) {
    QTimer::singleShot(10, [=] {
        if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget()))
            f(w);
        else if (attempts > 0)
            onModal<T>(f, attempts - 1);
    });
}

// Types text into a widget one character at a time, as the keyboard would.
void type(QWidget *w, const QString &text) {
    // A newline is sent as Return along with its text, so fields that act on Enter see it.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, c == u'\n' ? Qt::Key_Return : Qt::Key_unknown,
                            QString(c), Qt::NoModifier);
}

} // namespace

class TstSmallWindows : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void longPresetKeptWhole();
    void typingRules();
    void commentKinds_data();
    void commentKinds();
    void emptyCommentRefused();
    void commentCommand();
    void numericWindow_data();
    void numericWindow();
    void numericRefusals();
    void numericCaption();
    void classNameWindow();
    void classNameCancelled();
    void toolClassLists();

private:
    MainWindow *showWindow();

    // Only valid while the fixture exists, that is, between init and cleanup.
    MainWindow *form() const { return m_fixture->window(); }
    std::unique_ptr<WindowFixture> m_fixture;
};

// init only makes the fixture; each test shows the window itself through showWindow.
void TstSmallWindows::init() {
    m_fixture = std::make_unique<WindowFixture>();
    QVERIFY(m_fixture->isReady());
}

void TstSmallWindows::cleanup() {
    m_fixture.reset();
}

// The callback runs on the new window before it shows, so the style structure is in its feature
// context for every dialog the test opens.
MainWindow *TstSmallWindows::showWindow() {
    return m_fixture->showWindow(
        [](MainWindow *window) { installStyleStructure(window->featureContext()); });
}

void TstSmallWindows::longPresetKeptWhole() {
    QVERIFY(showWindow());
    CommentDialog *w = form()->featureContext().windows()->window<CommentDialog>(u"TCOMMENTFORM"_s);
    QCOMPARE(w->windowTitle(), u"Комментарий"_s);
    QString preset;
    // Forty lines of "строка N\r\n" run past the typing limit, which the next check confirms.
    for (int i = 0; i < 40; ++i)
        preset += u"строка %1\r\n"_s.arg(i);
    QVERIFY(preset.size() > insertiontexts::kCommentTypingLimit);
    w->setPreset(preset);
    int shownLength = 0;
    onModal<CommentDialog>([&](CommentDialog *d) {
        // The shown length equals the full preset, so the typing limit does not cut a preset.
        shownLength = int(d->text().size());
        // One more letter would pass the limit: it is refused; the preset stays.
        type(d->textEdit(), u"x"_s);
        // Unchecking the single-line box keeps the preset's line breaks in the comment.
        d->singleLineBox()->setChecked(false);
        d->okButton()->click();
    });
    const auto comment = w->ask();
    QCOMPARE(shownLength, int(preset.size()));
    QVERIFY(comment);
    // trimmed drops the preset's final line break before the comment markers are added.
    QCOMPARE(*comment, u"<!-- "_s + preset.trimmed() + u" -->"_s);
    // The preset is used once.
    QVERIFY(w->preset().isEmpty());
    onModal<CommentDialog>([](CommentDialog *d) {
        QVERIFY(d->text().isEmpty());
        d->reject();
    });
    // A rejected dialog gives an empty optional.
    QVERIFY(!w->ask());
}

void TstSmallWindows::typingRules() {
    QVERIFY(showWindow());
    CommentDialog *w = form()->featureContext().windows()->window<CommentDialog>(u"TCOMMENTFORM"_s);
    QString typed;
    onModal<CommentDialog>([&](CommentDialog *d) {
        // Leading spaces are dropped, runs of spaces fold to one and Enter adds a CR LF pair,
        // giving "a b\r\n\r\nc d".
        type(d->textEdit(), u"  a  b\n\nc   d"_s);
        typed = d->text();
        d->textEdit()->clear();
        // Twenty characters past the limit are typed; only the limit's worth is kept.
        type(d->textEdit(), QString(insertiontexts::kCommentTypingLimit + 20, u'z'));
        typed += u"|"_s + QString::number(d->text().size());
        d->reject();
    });
    w->ask();
    QCOMPARE(typed, u"a b\r\n\r\nc d|"_s + QString::number(insertiontexts::kCommentTypingLimit));
}

void TstSmallWindows::commentKinds_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("html");
    QTest::addColumn<bool>("singleLine");
    QTest::addColumn<QString>("comment");
    // In a one-line HTML comment, the preset's line break becomes a run of three spaces, not the
    // single space that typed runs fold to.
    QTest::newRow("html, one line") << u"a\r\nb"_s << true << true << u"<!-- a   b -->"_s;
    QTest::newRow("html, lines kept") << u"a\r\nb"_s << true << false << u"<!-- a\r\nb -->"_s;
    QTest::newRow("code") << u"Заметка"_s << false << true << u"/* Заметка */"_s;
}

void TstSmallWindows::commentKinds() {
    QFETCH(QString, text);
    QFETCH(bool, html);
    QFETCH(bool, singleLine);
    QFETCH(QString, comment);
    QVERIFY(showWindow());
    CommentDialog *w = form()->featureContext().windows()->window<CommentDialog>(u"TCOMMENTFORM"_s);
    w->setPreset(text);
    onModal<CommentDialog>([&](CommentDialog *d) {
        QVERIFY(d->htmlRadio()->isChecked()); // the window keeps its fields between uses
        (html ? d->htmlRadio() : d->cssRadio())->setChecked(true);
        d->singleLineBox()->setChecked(singleLine);
        d->okButton()->click();
    });
    // value_or turns a cancelled ask into an empty string, so a missing result simply fails the
    // comparison.
    QCOMPARE(w->ask().value_or(QString()), comment);
    // Puts the HTML choice back, since the window keeps it across uses and each row checks that
    // HTML is chosen on opening.
    w->htmlRadio()->setChecked(true);
}

void TstSmallWindows::emptyCommentRefused() {
    QVERIFY(showWindow());
    CommentDialog *w = form()->featureContext().windows()->window<CommentDialog>(u"TCOMMENTFORM"_s);
    QString message;
    bool stayedOpen = false;
    onModal<CommentDialog>([&](CommentDialog *d) {
        // Text made only of spaces and a line break counts as empty.
        d->textEdit()->setPlainText(u" \n "_s);
        answerNextModal(QMessageBox::Ok, &message);
        d->okButton()->click();
        // Read right after the refused click: the dialog must still be visible.
        stayedOpen = d->isVisible();
        // The information button explains the one-line choice.
        QString info;
        answerNextModal(QMessageBox::Ok, &info);
        d->infoButton()->click();
        message += u"|"_s + info;
        d->reject();
    });
    QVERIFY(!w->ask());
    QVERIFY(stayedOpen);
    // The box shows line breaks as the platform does.
    QString info = CommentDialog::infoText();
    info.replace(u"\r\n"_s, u"\n"_s);
    QCOMPARE(message, u"Введите текст комментария|"_s + info);
}

void TstSmallWindows::commentCommand() {
    QVERIFY(showWindow());
    CodeEditor *editor = form()->currentEditor();
    editor->setDocumentText(u"<p>old</p>"_s);
    // Offset 3 with length 3 selects "old" inside the paragraph.
    editor->setSelection(3, 3);
    onModal<CommentDialog>([](CommentDialog *d) {
        type(d->textEdit(), u"new"_s);
        d->okButton()->click();
    });
    CommandInterpreter::instance()->execute(u"tools_comment"_s);
    QCOMPARE(editor->text(), u"<p><!-- new --></p>"_s);
    // The caret lands after the comment: 3 plus the 12 characters of "<!-- new -->" gives 15.
    QCOMPARE(editor->caret(), 15);
    // One undo removes the whole insertion.
    editor->undo();
    QCOMPARE(editor->text(), u"<p>old</p>"_s);

    // A cancelled comment window leaves the document untouched.
    onModal<CommentDialog>([](CommentDialog *d) { d->reject(); });
    CommandInterpreter::instance()->execute(u"tools_comment"_s);
    QCOMPARE(editor->text(), u"<p>old</p>"_s);
}

void TstSmallWindows::numericWindow_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("enter");
    QTest::addColumn<QString>("result");
    QTest::newRow("negative px by OK") << u"-5"_s << u"px"_s << false << u"-5px"_s;
    // With an empty unit, findText(QString()) picks the unit box's entry with no text, and the
    // result is the bare number.
    QTest::newRow("no unit by Enter") << u"12"_s << QString() << true << u"12"_s;
    QTest::newRow("em by Enter") << u"2"_s << u"em"_s << true << u"2em"_s;
}

void TstSmallWindows::numericWindow() {
    QFETCH(QString, number);
    QFETCH(QString, unit);
    QFETCH(bool, enter);
    QFETCH(QString, result);
    QVERIFY(showWindow());
    NumberInsertDialog *w =
        form()->featureContext().windows()->window<NumberInsertDialog>(u"TNUM_INSERT"_s);
    QCOMPARE(w->unitBox()->count(), 9);
    // A stale number is planted before ask, so the check inside the dialog shows that opening it
    // clears the field.
    w->numberEdit()->setText(u"stale"_s);
    bool emptied = false;
    onModal<NumberInsertDialog>([&](NumberInsertDialog *d) {
        emptied = d->numberEdit()->text().isEmpty();
        type(d->numberEdit(), number);
        d->unitBox()->setCurrentIndex(d->unitBox()->findText(unit));
        // Enter goes to the number field when no unit is chosen and to the unit box otherwise; the
        // cast gives both branches of the conditional one type.
        if (enter)
            QTest::keyClick(unit.isEmpty() ? static_cast<QWidget *>(d->numberEdit()) : d->unitBox(),
                            Qt::Key_Return);
        else
            d->okButton()->click();
    });
    QCOMPARE(w->ask(), result);
    QVERIFY(emptied);
    // result() keeps what the last ask returned.
    QCOMPARE(w->result(), result);
}

void TstSmallWindows::numericRefusals() {
    QVERIFY(showWindow());
    NumberInsertDialog *w =
        form()->featureContext().windows()->window<NumberInsertDialog>(u"TNUM_INSERT"_s);
    QStringList messages;
    onModal<NumberInsertDialog>([&](NumberInsertDialog *d) {
        // An empty field, a trailing minus, a fraction and a lone minus are each refused; only the
        // empty field gets its own message.
        for (const QString &bad : {QString(), u"5-"_s, u"1.5"_s, u"-"_s}) {
            d->numberEdit()->setText(bad);
            QString seen;
            answerNextModal(QMessageBox::Ok, &seen);
            d->okButton()->click();
            messages << seen;
            // A closed dialog would mean a value was accepted. The loop then stops, leaving fewer
            // messages than the comparison expects.
            if (!d->isVisible())
                return;
        }
        d->reject();
    });
    // A rejected number window returns an empty string.
    QVERIFY(w->ask().isEmpty());
    QCOMPARE(messages,
             (QStringList{u"Введите число"_s, u"Неверное численное значение"_s,
                          u"Неверное численное значение"_s, u"Неверное численное значение"_s}));
}

void TstSmallWindows::numericCaption() {
    QVERIFY(showWindow());
    NumberInsertDialog *w =
        form()->featureContext().windows()->window<NumberInsertDialog>(u"TNUM_INSERT"_s);
    QStringList titles;
    onModal<NumberInsertDialog>([&](NumberInsertDialog *d) {
        titles << d->windowTitle();
        d->reject();
    });
    // A caption passed to ask becomes the window title.
    w->ask(u"margin:"_s);
    onModal<NumberInsertDialog>([&](NumberInsertDialog *d) {
        titles << d->windowTitle();
        d->reject();
    });
    // Without an argument the default title is back, so the previous caption is not kept.
    w->ask();
    QCOMPARE(titles, (QStringList{u"margin:"_s, u"Численное значение"_s}));
}

void TstSmallWindows::classNameWindow() {
    // The linked sheet gives one plain class and one with a pseudo-class. The document's own style
    // block adds a descendant selector, an id and another class.
    m_fixture->writeFile(u"site/a.css"_s, ".Wide{}\n.b:hover{}\n");
    const QString doc = m_fixture->writeFile(
        u"site/index.html"_s, "<link href=a.css><style>.nav .item{} #id{} .alpha{}</style>");
    QVERIFY(showWindow());
    QVERIFY(form()->openFile(doc));
    ClassNameDialog *w =
        form()->featureContext().windows()->window<ClassNameDialog>(u"TCLASSNAME"_s);
    QCOMPARE(w->windowTitle(), u"Имя класса"_s);
    QStringList offered;
    QString message;
    onModal<ClassNameDialog>([&](ClassNameDialog *d) {
        // The offered names are read from the combo box before anything in it is changed.
        for (int i = 0; i < d->classList()->count(); ++i)
            offered << d->classList()->itemText(i);
        QVERIFY(d->copyToClipboardBox()->isChecked());
        // A blank name is refused with a message and the dialog stays open, so the second OK below
        // is the one that closes it.
        d->classList()->setEditText(u"  "_s);
        answerNextModal(QMessageBox::Ok, &message);
        d->okButton()->click();
        d->classList()->setCurrentIndex(d->classList()->findText(u"Wide"_s));
        d->okButton()->click();
    });
    // With a style text and the copy box checked by default, the chosen name and the style text
    // are joined into a rule on the clipboard.
    QCOMPARE(w->ask(u"margin:0"_s), std::optional<QString>(u"Wide"_s));
    // The offered names leave out the id and the hover selector, keep "nav .item" as written and
    // are sorted without regard to case.
    QCOMPARE(offered, (QStringList{u"alpha"_s, u"nav .item"_s, u"Wide"_s}));
    QCOMPARE(message, u"Введите или выберите имя класса"_s);
    QCOMPARE(QApplication::clipboard()->text(), u".Wide{margin:0}"_s);

    // Without a style text nothing goes to the clipboard.
    QApplication::clipboard()->setText(u"kept"_s);
    // When ask gets no style text, the copy box is disabled and unchecked.
    onModal<ClassNameDialog>([](ClassNameDialog *d) {
        QVERIFY(!d->copyToClipboardBox()->isEnabled());
        QVERIFY(!d->copyToClipboardBox()->isChecked());
        d->classList()->setEditText(u"fresh"_s);
        d->okButton()->click();
    });
    QCOMPARE(w->ask(), std::optional<QString>(u"fresh"_s));
    QCOMPARE(QApplication::clipboard()->text(), u"kept"_s);
}

void TstSmallWindows::classNameCancelled() {
    QVERIFY(showWindow());
    ClassNameDialog *w =
        form()->featureContext().windows()->window<ClassNameDialog>(u"TCLASSNAME"_s);
    onModal<ClassNameDialog>([](ClassNameDialog *d) {
        d->classList()->setEditText(u"one"_s);
        d->okButton()->click();
    });
    QCOMPARE(w->ask(), std::optional<QString>(u"one"_s));
    // After an accepted ask, result() holds the same name.
    QCOMPARE(w->result(), u"one"_s);
    onModal<ClassNameDialog>([](ClassNameDialog *d) { d->reject(); });
    QVERIFY(!w->ask());
    // Rejecting clears the stored result as well as returning an empty optional.
    QVERIFY(w->result().isEmpty());
    // "error" is an ordinary name like any other.
    onModal<ClassNameDialog>([](ClassNameDialog *d) {
        d->classList()->setEditText(u"error"_s);
        d->okButton()->click();
    });
    QCOMPARE(w->ask(u"error"_s), std::optional<QString>(u"error"_s));
}

void TstSmallWindows::toolClassLists() {
    const QString doc =
        m_fixture->writeFile(u"site/index.html"_s, "<style>.one{} .two:hover{}</style>");
    QVERIFY(showWindow());
    QVERIFY(form()->openFile(doc));
    ClassChoiceLists *lists = form()->featureContext().classLists();
    // Every call returns the same object, so all tool windows share one set of lists.
    QCOMPARE(form()->featureContext().classLists(), lists);
    // Stands in for a tool window's class drop-downs.
    QWidget tool;
    auto *editable = new QComboBox(&tool);
    editable->setEditable(true);
    auto *fixed = new QComboBox(&tool);
    // The second argument becomes the caption the list shows when no class is chosen.
    lists->addList(editable, u"Выбор класса"_s);
    lists->addList(fixed, u"Класс таблицы"_s);
    // Registering a combo box a second time does not add a list, so the count stays at 2.
    lists->addList(editable, u"twice"_s);
    QCOMPARE(lists->listCount(), 2);

    lists->fill();
    QStringList items;
    for (int i = 0; i < editable->count(); ++i)
        items << editable->itemText(i);
    // "Нет класса" leads the list; ".two:hover" is not offered.
    QCOMPARE(items, (QStringList{u"Нет класса"_s, u"one"_s}));
    // An editable box shows the caption as its edit text. The fixed box below shows it as a
    // placeholder, with no current item.
    QCOMPARE(editable->currentText(), u"Выбор класса"_s);
    QCOMPARE(fixed->count(), 2);
    QCOMPARE(fixed->currentIndex(), -1);
    QCOMPARE(fixed->placeholderText(), u"Класс таблицы"_s);

    // Entering a list refills it from the document as it is now.
    form()->currentEditor()->setDocumentText(u"<style>.three{} .one{}</style>"_s);
    QFocusEvent entered(QEvent::FocusIn, Qt::TabFocusReason);
    // The focus-in event is delivered directly, as when a user tabs into the box.
    QApplication::sendEvent(fixed, &entered);
    items.clear();
    for (int i = 0; i < fixed->count(); ++i)
        items << fixed->itemText(i);
    // Names come out sorted: "one" before "three", although the style block lists "three" first.
    QCOMPARE(items, (QStringList{u"Нет класса"_s, u"one"_s, u"three"_s}));
    // Entering one list refilled the other registered list too.
    QCOMPARE(editable->count(), 3);
}

QTEST_MAIN(TstSmallWindows)
#include "tst_smallwindows.moc"
