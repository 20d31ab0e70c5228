/*
 * Checks the font dialog opened by tools_font: what each result mode writes over the selection or
 * to the clipboard, how it answers the style button of the link dialog, and how font templates are
 * saved, replaced, loaded and deleted in the FontTemplates store. Answers to the modal dialogs are
 * scheduled with onModal before the command runs, and message boxes are answered ahead of time
 * with answerNextModal, which also captures their text. child finds a widget by object name, and
 * check sets a checkbox directly rather than clicking it.
 */
#include "commands/commandinterpreter.h"
#include "editor/codeeditor.h"
#include "foundation/programsettings.h"
#include "foundation/zkvstore.h"
#include "support/modalanswer.h"
#include "support/windowfixture.h"
#include "tools/fontdialog.h"
#include "tools/linkdialog.h"
#include "widgets/numberedit.h"
#include "widgets/styledbutton.h"
#include "workspace/mainwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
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
template <class T> T *child(QWidget *w, const char *name) {
    return w->findChild<T *>(QString::fromLatin1(name));
}
void check(QWidget *w, const char *name, bool on = true) {
    child<QCheckBox>(w, name)->setChecked(on);
}
} // namespace

class TstFontWindow : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_fixture = std::make_unique<WindowFixture>();
        QVERIFY(m_fixture->isReady());
        QVERIFY(m_fixture->showWindow());
    }
    void cleanup() { m_fixture.reset(); }
    void insertsResult_data();
    void insertsResult();
    void answersTheLinkWindow();
    void templatesRoundTrip();

private:
    CodeEditor *editor() const { return m_fixture->window()->currentEditor(); }
    std::unique_ptr<WindowFixture> m_fixture;
};

void TstFontWindow::insertsResult_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("toClipboard");
    QTest::addColumn<QString>("output");
    // Quotes in the alternative fonts become &quot; where the style sits inside an attribute and
    // stay raw in the bare style; the typed "12,5" is written as 12.5px.
    const QString style = u"font:bold 12.5px Verdana,Arial,&quot;Times New Roman&quot;;"_s;
    const QString bare = u"font:bold 12.5px Verdana,Arial,\"Times New Roman\";"_s;
    // kind is the RESULTMODE index to choose; -1 keeps the starting index 2, which yields the font
    // element.
    QTest::newRow("span around the selection")
        << 4 << false << u"<span class=\"note\" style=\""_s + style + u"\">текст</span>"_s;
    QTest::newRow("font element, as a selection suggests")
        << -1 << false << u"<font class=\"note\" style=\""_s + style + u"\">текст</font>"_s;
    QTest::newRow("style attribute") << 1 << false << u"style=\""_s + style + u'"';
    QTest::newRow("bare style") << 0 << false << bare;
    QTest::newRow("bare style to the clipboard") << 0 << true << bare;
}

// Bold, a size typed with a decimal comma, a font that need not be installed and an
// alternative font with quotes; the written text keeps the name as typed.
void TstFontWindow::insertsResult() {
    QFETCH(int, kind);
    QFETCH(bool, toClipboard);
    QFETCH(QString, output);
    // The clipboard gets known text first, so a write by the dialog can be told apart from what
    // was there before.
    QApplication::clipboard()->setText(u"before"_s);
    editor()->setDocumentText(u"<body>текст</body>"_s);
    // "<body>" is 6 characters, so the selection covers the 5 letters of "текст".
    editor()->setSelection(6, 5);
    onModal<FontDialog>([&](FontDialog *d) {
        QVERIFY(QTest::qWaitForWindowExposed(d));
        // With text selected the dialog starts in mode 2.
        QCOMPARE(child<QComboBox>(d, "RESULTMODE")->currentIndex(), 2);
        check(d, "USEFN");
        child<QComboBox>(d, "FONTNAME")->setEditText(u"Verdana"_s);
        check(d, "USEAF");
        child<QLineEdit>(d, "ALTFONTS")->setText(u"Arial,\"Times New Roman\""_s);
        check(d, "_BOLD");
        check(d, "_CFONTSIZE");
        child<NumberEdit>(d, "_FONTSIZE")->setText(u"12,5"_s);
        child<QComboBox>(d, "CLASSESSEL")->setEditText(u"note"_s);
        if (kind >= 0)
            child<QComboBox>(d, "RESULTMODE")->setCurrentIndex(kind);
        // BUFER is set either way, so the row alone decides whether the result goes to the
        // clipboard.
        check(d, "BUFER", toClipboard);
        child<QPushButton>(d, "Button1")->click();
    });
    CommandInterpreter::instance()->execute(u"tools_font"_s);
    if (toClipboard) {
        QCOMPARE(QApplication::clipboard()->text(), output);
        // Sending the result to the clipboard leaves the document as it was.
        QCOMPARE(editor()->text(), u"<body>текст</body>"_s);
    } else {
        QCOMPARE(editor()->text(), u"<body>"_s + output + u"</body>"_s);
        QCOMPARE(editor()->caret(), qsizetype(6 + output.size()));
    }
    // The alternative fonts are kept in the program settings exactly as typed, quotes included.
    QCOMPARE(ProgramSettings::instance()->text(u"FONT_ALTFONTS"_s), u"Arial,\"Times New Roman\""_s);
}

// The link window's style button gets the bare style on OK and keeps its text otherwise; the
// next font window inserts as usual.
void TstFontWindow::answersTheLinkWindow() {
    editor()->setDocumentText(u"ab"_s);
    // Caret at the end of "ab" with nothing selected, so an insertion lands after "ab".
    editor()->setSelection(2, 0);
    QString afterOk;
    QString afterCancel;
    onModal<LinkDialog>([&](LinkDialog *link) {
        // Style mode is chosen first; the check below needs the FSTYLE button shown and enabled.
        child<QRadioButton>(link, "RSTYLE")->setChecked(true);
        auto *button = child<QToolButton>(link, "FSTYLE");
        QVERIFY(button && !button->isHidden() && button->isEnabled());
        // The font dialog opened by the button is modal too, so its answer is scheduled before the
        // click that opens it.
        onModal<FontDialog>([](FontDialog *d) {
            check(d, "_ITALIC");
            check(d, "_UNDERLINE");
            child<QPushButton>(d, "Button1")->click();
        });
        button->click();
        afterOk = child<QLineEdit>(link, "ESTYLE")->text();
        // This second run checks bold and then closes without OK, so ESTYLE has to keep the italic
        // and underline text.
        onModal<FontDialog>([](FontDialog *d) {
            check(d, "_BOLD");
            d->close();
        });
        button->click();
        afterCancel = child<QLineEdit>(link, "ESTYLE")->text();
        link->reject();
    });
    CommandInterpreter::instance()->execute(u"tools_link"_s);
    QCOMPARE(afterOk, u"font-style:italic;text-decoration:underline;"_s);
    QCOMPARE(afterCancel, afterOk);
    QCOMPARE(editor()->text(), u"ab"_s);

    // Mode 0 writes the bare style. The expected text shows the dialog keeps its fields between
    // runs: the bold checked in the closed run joins the italic and underline from before.
    onModal<FontDialog>([](FontDialog *d) {
        child<QComboBox>(d, "RESULTMODE")->setCurrentIndex(0);
        child<QPushButton>(d, "Button1")->click();
    });
    CommandInterpreter::instance()->execute(u"tools_font"_s);
    QCOMPARE(editor()->text(),
             u"abfont-weight:bold;font-style:italic;text-decoration:underline;"_s);
}

// The shipped template loads; a saved one is written to FontTemplates.ZKV, asked about before
// it is replaced, loads back and is deleted; a damaged one is refused.
void TstFontWindow::templatesRoundTrip() {
    editor()->setDocumentText(QString());
    QStringList messages;
    QString shipped, saved, reloaded, damaged, storedRecord;
    QStringList listAfterDelete;
    bool storedAfterDelete = true;
    onModal<FontDialog>([&](FontDialog *d) {
        auto *templates = child<QComboBox>(d, "FT");
        // The shipped template has to be in the template list before it is loaded.
        QVERIFY(templates->findText(u"Verdana 11 gray"_s) >= 0);
        d->loadTemplate(u"Verdana 11 gray"_s);
        shipped = d->style();

        // Turning off the name, size and colour taken from the template and adding overline, no
        // bold and line height gives the saved style
        // "font-weight:normal;text-decoration:overline;line-height:18px;".
        check(d, "USEFN", false);
        check(d, "_CFONTSIZE", false);
        check(d, "_COLOR", false);
        check(d, "_OVERLINE");
        check(d, "_NOBOLD");
        check(d, "_CLINEHEIGHT");
        templates->setEditText(u"Мой шрифт"_s);
        QString message;
        answerNextModal(QMessageBox::Ok, &message);
        // The first StyledButton saves and the second deletes, going by how this test uses them;
        // the Ok answer captures the "saved" message.
        d->findChildren<StyledButton *>().at(0)->click();
        messages << message;
        saved = d->style();
        zkv::select(u"FontTemplates"_s);
        // The stored record is read raw; its count of ° separators is checked below against 26,
        // while the damaged record written later has only 3.
        storedRecord = zkv::read(u"Мой шрифт"_s);

        // Saving over it asks first; No keeps the stored record.
        check(d, "_OVERLINE", false);
        // The name is already stored, so saving asks first; No keeps the stored record, so
        // reloading still gives the style as first saved.
        answerNextModal(QMessageBox::No, &message);
        d->findChildren<StyledButton *>().at(0)->click();
        messages << message;

        d->loadTemplate(u"Мой шрифт"_s);
        reloaded = d->style();

        zkv::select(u"FontTemplates"_s);
        // A record with too few fields; refillTemplates reads the list again so it can be chosen,
        // and loading it shows the damage message and leaves the style as it was.
        zkv::write(u"Сломанная"_s, u"1°Arial°°"_s);
        d->refillTemplates();
        answerNextModal(QMessageBox::Ok, &message);
        d->loadTemplate(u"Сломанная"_s);
        messages << message;
        damaged = d->style();

        // Blanks around the name, as saving allows them, still name the template.
        templates->setEditText(u" Мой шрифт "_s);
        // The delete button trims the blanks from the name, and the list then holds the two
        // shipped templates and the damaged one, with the edit text back at the list caption.
        d->findChildren<StyledButton *>().at(1)->click();
        for (int i = 0; i < templates->count(); ++i)
            listAfterDelete << templates->itemText(i);
        listAfterDelete << templates->currentText();
        zkv::select(u"FontTemplates"_s);
        storedAfterDelete = zkv::hasKey(u"Мой шрифт"_s);
        // Rejecting leaves the empty document unchanged.
        d->reject();
    });
    CommandInterpreter::instance()->execute(u"tools_font"_s);
    QCOMPARE(shipped, u"font:11px Verdana,Arial,Tahoma;color:#3E3E3E;"_s);
    QCOMPARE(saved, u"font-weight:normal;text-decoration:overline;line-height:18px;"_s);
    QCOMPARE(messages, (QStringList{u"Заготовка сохранена"_s,
                                    u"Заготовка с таким именем уже существует, заменить её на "
                                    "этот шрифт?"_s,
                                    u"Заготовка повреждена и не может быть использована"_s}));
    QCOMPARE(storedRecord.count(QChar(0x00B0)), 26);
    QCOMPARE(reloaded, saved);
    QCOMPARE(damaged, reloaded);
    QCOMPARE(listAfterDelete, (QStringList{u"Verdana 11 gray"_s, u"Arial 26px Header H1"_s,
                                           u"Сломанная"_s, u"Заготовки шрифтов"_s}));
    QVERIFY(!storedAfterDelete);
}

QTEST_MAIN(TstFontWindow)
#include "tst_fontwindow.moc"
