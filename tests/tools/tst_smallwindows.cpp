#include "commands/commandinterpreter.h"
#include "foundation/programfolder.h"
#include "support/modalanswer.h"
#include "tools/classchoicelists.h"
#include "tools/classnameform.h"
#include "tools/commentform.h"
#include "tools/core/insertiontexts.h"
#include "tools/numinsertform.h"
#include "workspace/codeeditor.h"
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
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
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

// Types text into a widget one character at a time, as the keyboard would.
void type(QWidget *w, const QString &text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, c == u'\n' ? Qt::Key_Return : Qt::Key_unknown,
                            QString(c), Qt::NoModifier);
}

} // namespace

class TstSmallWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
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
    TForm1 *showWindow();
    QString writeFile(const QString &name, const QByteArray &bytes);

    std::unique_ptr<QTemporaryDir> m_dir;
    TForm1 *m_form = nullptr;
};

void TstSmallWindows::initTestCase() {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

void TstSmallWindows::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    programfolder::setPath(m_dir->path());
    QVERIFY(programfolder::fillDefaults(m_dir->path()).isEmpty());
}

void TstSmallWindows::cleanup() {
    delete m_form;
    m_form = nullptr;
}

TForm1 *TstSmallWindows::showWindow() {
    m_form = new TForm1;
    installStyleStructure(m_form);
    m_form->show();
    if (!QTest::qWaitForWindowExposed(m_form))
        return nullptr;
    return m_form;
}

QString TstSmallWindows::writeFile(const QString &name, const QByteArray &bytes) {
    const QString path = m_dir->filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

void TstSmallWindows::longPresetKeptWhole() {
    QVERIFY(showWindow());
    TCOMMENTFORM *w = commentWindow(m_form);
    QCOMPARE(w->windowTitle(), u"Комментарий"_s);
    QString preset;
    for (int i = 0; i < 40; ++i)
        preset += u"строка %1\r\n"_s.arg(i);
    QVERIFY(preset.size() > insertiontexts::kCommentTypingLimit);
    w->setPreset(preset);
    int shownLength = 0;
    onModal<TCOMMENTFORM>([&](TCOMMENTFORM *d) {
        shownLength = int(d->text().size());
        // One more letter would pass the limit: it is refused; the preset stays.
        type(d->TXT(), u"x"_s);
        d->SL()->setChecked(false);
        d->OKBUT()->click();
    });
    const auto comment = w->Ask();
    QCOMPARE(shownLength, int(preset.size()));
    QVERIFY(comment);
    QCOMPARE(*comment, u"<!-- "_s + preset.trimmed() + u" -->"_s);
    // The preset is used once.
    QVERIFY(w->preset().isEmpty());
    onModal<TCOMMENTFORM>([](TCOMMENTFORM *d) {
        QVERIFY(d->text().isEmpty());
        d->reject();
    });
    QVERIFY(!w->Ask());
}

void TstSmallWindows::typingRules() {
    QVERIFY(showWindow());
    TCOMMENTFORM *w = commentWindow(m_form);
    QString typed;
    onModal<TCOMMENTFORM>([&](TCOMMENTFORM *d) {
        type(d->TXT(), u"  a  b\n\nc   d"_s);
        typed = d->text();
        d->TXT()->clear();
        type(d->TXT(), QString(insertiontexts::kCommentTypingLimit + 20, u'z'));
        typed += u"|"_s + QString::number(d->text().size());
        d->reject();
    });
    w->Ask();
    QCOMPARE(typed, u"a b\r\n\r\nc d|"_s + QString::number(insertiontexts::kCommentTypingLimit));
}

void TstSmallWindows::commentKinds_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("html");
    QTest::addColumn<bool>("singleLine");
    QTest::addColumn<QString>("comment");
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
    TCOMMENTFORM *w = commentWindow(m_form);
    w->setPreset(text);
    onModal<TCOMMENTFORM>([&](TCOMMENTFORM *d) {
        QVERIFY(d->TOHTML()->isChecked()); // the window keeps its fields between uses
        (html ? d->TOHTML() : d->TOCSS())->setChecked(true);
        d->SL()->setChecked(singleLine);
        d->OKBUT()->click();
    });
    QCOMPARE(w->Ask().value_or(QString()), comment);
    w->TOHTML()->setChecked(true);
}

void TstSmallWindows::emptyCommentRefused() {
    QVERIFY(showWindow());
    TCOMMENTFORM *w = commentWindow(m_form);
    QString message;
    bool stayedOpen = false;
    onModal<TCOMMENTFORM>([&](TCOMMENTFORM *d) {
        d->TXT()->setPlainText(u" \n "_s);
        answerNextModal(QMessageBox::Ok, &message);
        d->OKBUT()->click();
        stayedOpen = d->isVisible();
        // The information button explains the one-line choice.
        QString info;
        answerNextModal(QMessageBox::Ok, &info);
        d->SpeedButton1()->click();
        message += u"|"_s + info;
        d->reject();
    });
    QVERIFY(!w->Ask());
    QVERIFY(stayedOpen);
    // The box shows line breaks as the platform does.
    QString info = TCOMMENTFORM::infoText();
    info.replace(u"\r\n"_s, u"\n"_s);
    QCOMPARE(message, u"Введите текст комментария|"_s + info);
}

void TstSmallWindows::commentCommand() {
    QVERIFY(showWindow());
    CodeEditor *editor = m_form->currentEditor();
    editor->setDocumentText(u"<p>old</p>"_s);
    editor->setSelection(3, 3);
    onModal<TCOMMENTFORM>([](TCOMMENTFORM *d) {
        type(d->TXT(), u"new"_s);
        d->OKBUT()->click();
    });
    CommandInterpreter::instance()->ExecuteCommand(u"tools_comment"_s);
    QCOMPARE(editor->text(), u"<p><!-- new --></p>"_s);
    QCOMPARE(editor->caret(), 15);
    editor->undo();
    QCOMPARE(editor->text(), u"<p>old</p>"_s);

    onModal<TCOMMENTFORM>([](TCOMMENTFORM *d) { d->reject(); });
    CommandInterpreter::instance()->ExecuteCommand(u"tools_comment"_s);
    QCOMPARE(editor->text(), u"<p>old</p>"_s);
}

void TstSmallWindows::numericWindow_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("enter");
    QTest::addColumn<QString>("result");
    QTest::newRow("negative px by OK") << u"-5"_s << u"px"_s << false << u"-5px"_s;
    QTest::newRow("no unit by Enter") << u"12"_s << QString() << true << u"12"_s;
    QTest::newRow("em by Enter") << u"2"_s << u"em"_s << true << u"2em"_s;
}

void TstSmallWindows::numericWindow() {
    QFETCH(QString, number);
    QFETCH(QString, unit);
    QFETCH(bool, enter);
    QFETCH(QString, result);
    QVERIFY(showWindow());
    TNUM_INSERT *w = numInsertWindow(m_form);
    QCOMPARE(w->UNITS()->count(), 9);
    w->CNT()->setText(u"stale"_s);
    bool emptied = false;
    onModal<TNUM_INSERT>([&](TNUM_INSERT *d) {
        emptied = d->CNT()->text().isEmpty();
        type(d->CNT(), number);
        d->UNITS()->setCurrentIndex(d->UNITS()->findText(unit));
        if (enter)
            QTest::keyClick(unit.isEmpty() ? static_cast<QWidget *>(d->CNT()) : d->UNITS(),
                            Qt::Key_Return);
        else
            d->OKBUT()->click();
    });
    QCOMPARE(w->Ask(), result);
    QVERIFY(emptied);
    QCOMPARE(w->result(), result);
}

void TstSmallWindows::numericRefusals() {
    QVERIFY(showWindow());
    TNUM_INSERT *w = numInsertWindow(m_form);
    QStringList messages;
    onModal<TNUM_INSERT>([&](TNUM_INSERT *d) {
        for (const QString &bad : {QString(), u"5-"_s, u"1.5"_s, u"-"_s}) {
            d->CNT()->setText(bad);
            QString seen;
            answerNextModal(QMessageBox::Ok, &seen);
            d->OKBUT()->click();
            messages << seen;
            if (!d->isVisible())
                return;
        }
        d->reject();
    });
    QVERIFY(w->Ask().isEmpty());
    QCOMPARE(messages,
             (QStringList{u"Введите число"_s, u"Неверное численное значение"_s,
                          u"Неверное численное значение"_s, u"Неверное численное значение"_s}));
}

void TstSmallWindows::numericCaption() {
    QVERIFY(showWindow());
    TNUM_INSERT *w = numInsertWindow(m_form);
    QStringList titles;
    onModal<TNUM_INSERT>([&](TNUM_INSERT *d) {
        titles << d->windowTitle();
        d->reject();
    });
    w->Ask(u"margin:"_s);
    onModal<TNUM_INSERT>([&](TNUM_INSERT *d) {
        titles << d->windowTitle();
        d->reject();
    });
    w->Ask();
    QCOMPARE(titles, (QStringList{u"margin:"_s, u"Численное значение"_s}));
}

void TstSmallWindows::classNameWindow() {
    writeFile(u"site/a.css"_s, ".Wide{}\n.b:hover{}\n");
    const QString doc = writeFile(u"site/index.html"_s,
                                  "<link href=a.css><style>.nav .item{} #id{} .alpha{}</style>");
    QVERIFY(showWindow());
    QVERIFY(m_form->OpenFile(doc));
    TCLASSNAME *w = ::classNameWindow(m_form);
    QCOMPARE(w->windowTitle(), u"Имя класса"_s);
    QStringList offered;
    QString message;
    onModal<TCLASSNAME>([&](TCLASSNAME *d) {
        for (int i = 0; i < d->CLASSLST()->count(); ++i)
            offered << d->CLASSLST()->itemText(i);
        QVERIFY(d->CLASSTOCLIP()->isChecked());
        d->CLASSLST()->setEditText(u"  "_s);
        answerNextModal(QMessageBox::Ok, &message);
        d->OKBUT()->click();
        d->CLASSLST()->setCurrentIndex(d->CLASSLST()->findText(u"Wide"_s));
        d->OKBUT()->click();
    });
    QCOMPARE(w->Ask(u"margin:0"_s), std::optional<QString>(u"Wide"_s));
    QCOMPARE(offered, (QStringList{u"alpha"_s, u"nav .item"_s, u"Wide"_s}));
    QCOMPARE(message, u"Введите или выберите имя класса"_s);
    QCOMPARE(QApplication::clipboard()->text(), u".Wide{margin:0}"_s);

    // Without a style text nothing goes to the clipboard.
    QApplication::clipboard()->setText(u"kept"_s);
    onModal<TCLASSNAME>([](TCLASSNAME *d) {
        QVERIFY(!d->CLASSTOCLIP()->isEnabled());
        QVERIFY(!d->CLASSTOCLIP()->isChecked());
        d->CLASSLST()->setEditText(u"fresh"_s);
        d->OKBUT()->click();
    });
    QCOMPARE(w->Ask(), std::optional<QString>(u"fresh"_s));
    QCOMPARE(QApplication::clipboard()->text(), u"kept"_s);
}

void TstSmallWindows::classNameCancelled() {
    QVERIFY(showWindow());
    TCLASSNAME *w = ::classNameWindow(m_form);
    onModal<TCLASSNAME>([](TCLASSNAME *d) {
        d->CLASSLST()->setEditText(u"one"_s);
        d->OKBUT()->click();
    });
    QCOMPARE(w->Ask(), std::optional<QString>(u"one"_s));
    QCOMPARE(w->result(), u"one"_s);
    onModal<TCLASSNAME>([](TCLASSNAME *d) { d->reject(); });
    QVERIFY(!w->Ask());
    QVERIFY(w->result().isEmpty());
    // "error" is an ordinary name like any other.
    onModal<TCLASSNAME>([](TCLASSNAME *d) {
        d->CLASSLST()->setEditText(u"error"_s);
        d->OKBUT()->click();
    });
    QCOMPARE(w->Ask(u"error"_s), std::optional<QString>(u"error"_s));
}

void TstSmallWindows::toolClassLists() {
    const QString doc = writeFile(u"site/index.html"_s, "<style>.one{} .two:hover{}</style>");
    QVERIFY(showWindow());
    QVERIFY(m_form->OpenFile(doc));
    ClassChoiceLists *lists = ClassChoiceLists::of(m_form);
    QCOMPARE(ClassChoiceLists::of(m_form), lists);
    // Stands in for a tool window's class drop-downs.
    QWidget tool;
    auto *editable = new QComboBox(&tool);
    editable->setEditable(true);
    auto *fixed = new QComboBox(&tool);
    lists->addList(editable, u"Выбор класса"_s);
    lists->addList(fixed, u"Класс таблицы"_s);
    lists->addList(editable, u"twice"_s);
    QCOMPARE(lists->listCount(), 2);

    lists->fill();
    QStringList items;
    for (int i = 0; i < editable->count(); ++i)
        items << editable->itemText(i);
    QCOMPARE(items, (QStringList{u"Нет класса"_s, u"one"_s}));
    QCOMPARE(editable->currentText(), u"Выбор класса"_s);
    QCOMPARE(fixed->count(), 2);
    QCOMPARE(fixed->currentIndex(), -1);
    QCOMPARE(fixed->placeholderText(), u"Класс таблицы"_s);

    // Entering a list refills it from the document as it is now.
    m_form->currentEditor()->setDocumentText(u"<style>.three{} .one{}</style>"_s);
    QFocusEvent entered(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(fixed, &entered);
    items.clear();
    for (int i = 0; i < fixed->count(); ++i)
        items << fixed->itemText(i);
    QCOMPARE(items, (QStringList{u"Нет класса"_s, u"one"_s, u"three"_s}));
    QCOMPARE(editable->count(), 3);
}

QTEST_MAIN(TstSmallWindows)
#include "tst_smallwindows.moc"
