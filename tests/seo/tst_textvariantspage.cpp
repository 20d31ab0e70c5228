// The text variants page of the analysis window on the real main window: the preview, the
// editor's marks and brace fix, template files, copying, and ftools_textversion.
#include "commands/commandinterpreter.h"
#include "editor/codeeditor.h"
#include "framework/featurecontext.h"
#include "framework/windowregistry.h"
#include "seo/seowindow.h"
#include "seo/templatehighlighter.h"
#include "seo/textvariantspage.h"
#include "support/filedialoganswer.h"
#include "support/modalanswer.h"
#include "support/windowfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Each test function is one round; a wait left over from a failed round gives up instead of
// acting on the next round's windows.
int g_round = 0;

// Polls every 10 ms for the active modal widget and calls f once one of type T appears. With the
// default 300 attempts it gives up after about three seconds. The round is captured at the first
// call, so a timer left over from a finished test returns without touching the next test's
// windows.
template <class T> void onModal(std::function<void(T *)> f, int attempts = 300, int round = -1) {
    if (round < 0)
        round = g_round;
    QTimer::singleShot(10, [=] {
        // g_round has moved on, which means init started another test.
        if (round != g_round)
            return;
        if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget()))
            f(w);
        else if (attempts > 0)
            onModal<T>(f, attempts - 1, round);
    });
}

// Sends each character as its own key click carrying Qt::Key_unknown and the character as text.
// The widget gets the same text events as real typing, which is what the page's timer and brace
// handling react to.
void type(QWidget *w, const QString &text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Returns the button at index `which` among the buttons with this exact caption, in findChildren
// order, or nullptr. Two buttons share the caption "|", so which = 1 reaches the second one.
QPushButton *buttonWithText(QWidget *parent, const QString &text, int which = 0) {
    int seen = 0;
    for (QPushButton *b : parent->findChildren<QPushButton *>())
        if (b->text() == text && seen++ == which)
            return b;
    return nullptr;
}

} // namespace

class TstTextVariantsPage : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void previewFollowsTyping();
    void optionsRestartPreview();
    void randomVariantOnRequest();
    void markButtons_data();
    void markButtons();
    void russianBraces();
    void highlighting();
    void copyLeavesNothingSelected();
    void templateFiles();
    void templateFileRefused();
    void commandInsertsVariant_data();
    void commandInsertsVariant();
    void commandOpensWindowWithoutTemplate();

private:
    // The window comes from the main window's registry by this name; every accessor below goes
    // through the current fixture.
    SeoWindow *seoWindow() const { return context().windows()->window<SeoWindow>(u"TFSEO"_s); }
    TextVariantsPage *page() const { return seoWindow()->variantsPage(); }
    FeatureContext &context() const { return m_fixture->window()->featureContext(); }
    // Recreated in init and destroyed in cleanup, so each test gets a fresh main window.
    std::unique_ptr<WindowFixture> m_fixture;
};

void TstTextVariantsPage::init() {
    // Raised before the new window exists, so waits from onModal queued by the previous test stop
    // acting.
    ++g_round;
    m_fixture = std::make_unique<WindowFixture>();
    QVERIFY(m_fixture->isReady());
    QVERIFY(m_fixture->showWindow());
}

void TstTextVariantsPage::cleanup() {
    m_fixture.reset();
}

void TstTextVariantsPage::previewFollowsTyping() {
    TextVariantsPage *p = page();
    p->show();
    p->templateEdit()->setFocus();
    type(p->templateEdit(), u"{мир|дом} вокруг"_s);
    // Typing starts a single-shot one-second timer, so the preview waits for a pause in typing.
    QVERIFY(p->previewTimer()->isActive());
    QCOMPARE(p->previewTimer()->interval(), 1000);
    QVERIFY(p->previewTimer()->isSingleShot());
    // Nothing yet while typing goes on.
    QCOMPARE(p->resultEdit()->toPlainText(), QString());
    // The preview takes the first variant of the group and capitalises the start.
    QTRY_COMPARE_WITH_TIMEOUT(p->resultEdit()->toPlainText(), u"Мир вокруг"_s, 3000);
    // The label counts the result's characters: "Мир вокруг" is 10.
    QCOMPARE(p->lengthLabel()->text(), u"Символов: 10"_s);
    p->templateEdit()->clear();
    // Clearing the template updates the label at once, without waiting for the timer.
    QCOMPARE(p->lengthLabel()->text(), u"Символов: 0"_s);
}

void TstTextVariantsPage::optionsRestartPreview() {
    TextVariantsPage *p = page();
    p->setTemplateText(u"а  б. в"_s);
    // The timer is stopped before each toggle, so isActive proves that the toggle itself restarted
    // it.
    p->previewTimer()->stop();
    p->capitalsBox()->setChecked(false);
    QVERIFY(p->previewTimer()->isActive());
    p->previewTimer()->stop();
    p->collapseBlanksBox()->setChecked(false);
    QVERIFY(p->previewTimer()->isActive());
    // With both options off the result keeps the double blank and the lower-case letters.
    QTRY_COMPARE_WITH_TIMEOUT(p->resultEdit()->toPlainText(), u"а  б. в"_s, 3000);
    p->capitalsBox()->setChecked(true);
    p->collapseBlanksBox()->setChecked(true);
    // With both options on, the two blanks collapse to one, and the letters at the start and after
    // ". " become capitals.
    QTRY_COMPARE_WITH_TIMEOUT(p->resultEdit()->toPlainText(), u"А б. В"_s, 3000);
}

void TstTextVariantsPage::randomVariantOnRequest() {
    TextVariantsPage *p = page();
    // Seeding the generator makes the 60 random draws repeat from run to run.
    p->generator() = TextVariantGenerator(11);
    p->setTemplateText(u"{a|b|c}"_s);
    p->capitalsBox()->setChecked(false);
    QSet<QString> seen;
    for (int i = 0; i < 60; ++i) {
        p->generateButton()->click();
        seen.insert(p->resultEdit()->toPlainText());
    }
    // Each of the three variants must come up at least once. This shows the button draws at
    // random, unlike the delayed preview, which takes the first variant.
    QCOMPARE(seen, (QSet<QString>{u"a"_s, u"b"_s, u"c"_s}));
    QCOMPARE(p->lengthLabel()->text(), u"Символов: 1"_s);
}

void TstTextVariantsPage::markButtons_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    // Columns: the button caption, its index among same-caption buttons, the expected template,
    // and the caret position. The brace pair leaves the caret between the braces, at 2 in "x{}".
    // The literal buttons put the caret after the whole "#?#" mark, at 4.
    QTest::newRow("braces, caret inside") << u"{ }"_s << 0 << u"x{}"_s << 2;
    QTest::newRow("separator") << u"|"_s << 0 << u"x|"_s << 2;
    QTest::newRow("literal opening brace") << u"{"_s << 0 << u"x#{#"_s << 4;
    QTest::newRow("literal closing brace") << u"}"_s << 0 << u"x#}#"_s << 4;
    QTest::newRow("literal bar") << u"|"_s << 1 << u"x#|#"_s << 4;
}

void TstTextVariantsPage::markButtons() {
    QFETCH(QString, caption);
    QFETCH(int, which);
    QFETCH(QString, text);
    QFETCH(int, caret);
    TextVariantsPage *p = page();
    // The caret is moved to the end so each button inserts after the single "x".
    p->setTemplateText(u"x"_s);
    p->templateEdit()->moveCursor(QTextCursor::End);
    QPushButton *button = buttonWithText(p, caption, which);
    QVERIFY(button);
    button->click();
    QCOMPARE(p->templateText(), text);
    QCOMPARE(p->templateEdit()->textCursor().position(), caret);
}

void TstTextVariantsPage::russianBraces() {
    TextVariantsPage *p = page();
    p->show();
    p->setTemplateText(u"Купите "_s);
    p->templateEdit()->moveCursor(QTextCursor::End);
    // Shift with the two brace keys on a Russian layout.
    type(p->templateEdit(), u"ХЪ"_s);
    QCOMPARE(p->templateText(), u"Купите {}"_s);
    QCOMPARE(p->templateEdit()->textCursor().position(), 9);
    type(p->templateEdit(), u"!"_s);
    QCOMPARE(p->templateText(), u"Купите {}!"_s);
    // A lone "Х" or "Ъ" is a letter.
    type(p->templateEdit(), u"Х Ъ"_s);
    QCOMPARE(p->templateText(), u"Купите {}!Х Ъ"_s);
}

void TstTextVariantsPage::highlighting() {
    TextVariantsPage *p = page();
    p->show();
    p->setTemplateText(u"a|b"_s);
    // Looks through the first block's format ranges for the one that covers position 1, the "|" in
    // "a|b". It returns an invalid QColor when no range covers it.
    const auto barBackground = [p] {
        const QTextBlock block = p->templateEdit()->document()->firstBlock();
        for (const QTextLayout::FormatRange &r : block.layout()->formats())
            if (r.start <= 1 && r.start + r.length > 1)
                return r.format.background().color();
        return QColor();
    };
    // A highlighter given a document marks it from the event loop.
    QTRY_COMPARE(barBackground(), TemplateHighlighter::markColour());
    // Fixes the mark colour itself, so a changed colour fails here rather than passing unnoticed.
    QCOMPARE(TemplateHighlighter::markColour(), QColor(204, 236, 255));
    p->highlightBox()->setChecked(false);
    // Unchecking the box clears the marks at once; checking it again brings them back through the
    // event loop.
    QCOMPARE(barBackground(), QColor());
    p->highlightBox()->setChecked(true);
    QTRY_COMPARE(barBackground(), TemplateHighlighter::markColour());
}

void TstTextVariantsPage::copyLeavesNothingSelected() {
    TextVariantsPage *p = page();
    p->setTemplateText(u"{один|два} раз"_s);
    // FirstVariant is deterministic: "один" with its first letter capitalised.
    p->generate(TextVariantGenerator::Mode::FirstVariant);
    p->resultEdit()->selectAll();
    buttonWithText(p, u"Копировать"_s)->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), u"Один раз"_s);
    // Copying puts the text on the clipboard and also clears the selection the test made.
    QVERIFY(!p->resultEdit()->textCursor().hasSelection());
}

void TstTextVariantsPage::templateFiles() {
    TextVariantsPage *p = page();
    // Capitals are off so the loaded variants below keep their lower-case letters.
    p->capitalsBox()->setChecked(false);
    // The file's bytes are not UTF-8, and the page must read them as the Cyrillic template
    // compared below.
    const QString path =
        m_fixture->writeFile(u"t.txt"_s, QByteArray("{\xEA\xEE\xF2|\xEF\xB8\xF1}"));
    onModal<QFileDialog>([path](QFileDialog *d) {
        typeIntoFileDialog(d, path);
        static_cast<QDialog *>(d)->accept();
    });
    p->openButton()->click();
    QCOMPARE(p->templateText(), u"{кот|пёс}"_s);
    // Loading shows a random variant at once.
    QVERIFY(p->resultEdit()->toPlainText() == u"кот" || p->resultEdit()->toPlainText() == u"пёс");

    // The emoji is a character that a single-byte encoding cannot hold, so it only survives if the
    // file is saved as UTF-8.
    p->setTemplateText(u"{кот|😀}"_s);
    const QString saved = m_fixture->file(u"saved"_s);
    onModal<QFileDialog>([saved](QFileDialog *d) {
        typeIntoFileDialog(d, saved);
        static_cast<QDialog *>(d)->accept();
    });
    p->saveButton()->click();
    // The name was typed without an extension, and saving adds ".txt".
    QFile file(saved + u".txt"_s);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The saved file is a UTF-8 byte-order mark followed by the template in UTF-8.
    QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBF") + u"{кот|😀}"_s.toUtf8());
}

void TstTextVariantsPage::templateFileRefused() {
    TextVariantsPage *p = page();
    p->setTemplateText(u"{старый}"_s);
    // A 5 MiB file is one the page refuses to open.
    const QString path = m_fixture->writeFile(u"big.txt"_s, QByteArray(5 * 1024 * 1024, 'a'));
    QString message;
    // Presses OK on the next message box and copies its text into message.
    answerNextModal(QMessageBox::Ok, &message);
    QVERIFY(!p->openTemplate(path));
    QVERIFY2(message.contains(u"big.txt"_s) && message.contains(u"слишком велик"_s),
             qPrintable(message));
    // A refused file leaves the old template in place.
    QCOMPARE(p->templateText(), u"{старый}"_s);
}

void TstTextVariantsPage::commandInsertsVariant_data() {
    QTest::addColumn<QString>("templateText");
    QTest::addColumn<bool>("capitals");
    QTest::addColumn<QStringList>("variants");
    QTest::newRow("group") << u"{a|b}"_s << false << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("capitals") << u"{a|b}"_s << true << QStringList{u"A"_s, u"B"_s};
    // The editor keeps lines with CR LF, so the inserted variant does too. Across the draws, the
    // one-variant group appears both with and without its text.
    QTest::newRow("lines as the document keeps them")
        << u"x\n{a}"_s << false << QStringList{u"x\r\na"_s, u"x\r\n"_s};
}

void TstTextVariantsPage::commandInsertsVariant() {
    QFETCH(QString, templateText);
    QFETCH(bool, capitals);
    QFETCH(QStringList, variants);
    CodeEditor *editor = m_fixture->window()->currentEditor();
    QVERIFY(editor);
    page()->setTemplateText(templateText);
    page()->capitalsBox()->setChecked(capitals);
    QSet<QString> inserted;
    // Forty draws of two variants make it very likely that both turn up.
    for (int i = 0; i < 40; ++i) {
        // The document is reset each time so every run replaces the same selection.
        editor->setDocumentText(u"<p>old</p>"_s);
        editor->setSelection(3, 3);
        context().runCommand(u"ftools_textversion"_s);
        const QString text = editor->text();
        QVERIFY2(text.startsWith(u"<p>"_s) && text.endsWith(u"</p>"_s), qPrintable(text));
        // Drops the 3 characters of "<p>" and the 4 of "</p>", so "<p>b</p>" gives "b". No
        // expected set holds "old", so the command must replace what setSelection marked.
        inserted.insert(text.mid(3, text.size() - 7));
    }
    QCOMPARE(inserted, QSet<QString>(variants.begin(), variants.end()));
    // No window was shown.
    QVERIFY(!seoWindow()->isVisible());
}

void TstTextVariantsPage::commandOpensWindowWithoutTemplate() {
    // A template of only blanks and a line break counts as no template.
    page()->setTemplateText(u"  \n "_s);
    CodeEditor *editor = m_fixture->window()->currentEditor();
    editor->setDocumentText(u"text"_s);
    int shownPage = -1;
    // The command shows the window modally, so the wait below records the open page and closes it.
    // Otherwise runCommand would not return.
    onModal<SeoWindow>([&](SeoWindow *w) {
        shownPage = w->pages()->currentIndex();
        w->reject();
    });
    context().runCommand(u"ftools_textversion"_s);
    QCOMPARE(shownPage, int(SeoWindow::Variants));
    // Closing the window leaves the document unchanged.
    QCOMPARE(editor->text(), u"text"_s);
}

QTEST_MAIN(TstTextVariantsPage)
#include "tst_textvariantspage.moc"
