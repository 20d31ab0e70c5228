// The checker window on the real main window: checking the current document, the coloured
// rows, and the double click that selects a finding's character in the editor.
#include "editor/codeeditor.h"
#include "framework/featurecontext.h"
#include "framework/windowregistry.h"
#include "support/windowfixture.h"
#include "workspace/documentmanager.h"
#include "workspace/errorsrowdelegate.h"
#include "workspace/errorswindow.h"
#include "workspace/mainwindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Line breaks as the editor keeps them, so that positions can be counted here.
const QByteArray kPage = "<p>text</p>\r\n"
                         "<xyz>\r\n"
                         "<img src=\"Pic.gif\">\r\n"
                         "<img src=\"pic.gif\">\r\n";
const QStringList kPageFindings = {u"i15: Неизвестный тег"_s,
                                   u"r59: Неверный путь! Файл \"pic.gif\" не найден на диске."_s};

} // namespace

// Each slot runs against a fresh main window from init(), with an empty "site" folder beside it
// for the pages and pictures a test writes.
class TestErrorsWindow : public QObject {
    Q_OBJECT
private slots:
    // Makes the "site" folder before the window is shown, so that writeSiteFile() can put files
    // there.
    void init();
    // Resetting the fixture between slots means no window, editor or checker window carries over
    // from one slot to the next.
    void cleanup();
    void findingsOfTheCurrentDocument();
    void otherDocumentType();
    void doubleClickSelectsTheCharacter();
    void messageRowsSelectNothing();
    void positionPastTheEndSelectsNothing();
    void rowsAreColouredByKind();
    void interactiveCheckIsModal();
    void repeatButtonChecksAgain();

private:
    QString writeSiteFile(const QString &name, const QByteArray &bytes);
    void doubleClickRow(ErrorsWindow *window, int row);
    MainWindow *form() const { return m_fixture->window(); }
    std::unique_ptr<WindowFixture> m_fixture;
};

void TestErrorsWindow::init() {
    m_fixture = std::make_unique<WindowFixture>();
    QVERIFY(m_fixture->isReady());
    QVERIFY(QDir(m_fixture->folder()).mkdir(u"site"_s));
    QVERIFY(m_fixture->showWindow());
}

void TestErrorsWindow::cleanup() {
    m_fixture.reset();
}

// Returns the path of the written file, so its result can go straight into openFile().
QString TestErrorsWindow::writeSiteFile(const QString &name, const QByteArray &bytes) {
    return m_fixture->writeFile(u"site/"_s + name, bytes);
}

// Double-clicks the centre of one row of the checker list, the way a user picks a finding.
void TestErrorsWindow::doubleClickRow(ErrorsWindow *window, int row) {
    // visualRect() and the mouse events need the window on screen; otherwise the rectangle may be
    // empty and the clicks reach nothing.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QListView *list = window->list();
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    // An invalid rectangle means the row does not exist, so the slot fails here rather than
    // clicking empty space.
    QVERIFY(rect.isValid());
    // As the platform delivers a double click: press, release, double click, release.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// With Pic.gif on disk, only the second img, whose path differs in letter case, is reported as a
// wrong path, next to the unknown <xyz> tag.
void TestErrorsWindow::findingsOfTheCurrentDocument() {
    writeSiteFile(u"Pic.gif"_s, "GIF89a");
    QVERIFY(form()->openFile(writeSiteFile(u"page.html"_s, kPage)));
    // false asks for the non-modal check: the function returns while the checker window stays
    // open.
    runCodeCheck(form()->featureContext(), false);
    ErrorsWindow *window = form()->featureContext().windows()->window<ErrorsWindow>(u"TFERRORS"_s);
    // Looking the window up again by its name gives the same object, so every check reuses one
    // window.
    QCOMPARE(form()->featureContext().windows()->window<ErrorsWindow>(u"TFERRORS"_s), window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), u"Ошибки"_s);
    QCOMPARE(window->parentWidget(), form());
    QVERIFY(window->minimumSize().width() >= 465 && window->minimumSize().height() >= 220);
    QCOMPARE(window->lines(), kPageFindings);
    QCOMPARE(window->list()->objectName(), u"LIST"_s);
    QCOMPARE(window->list()->model()->rowCount(), 2);
    // Rows are drawn by ErrorsRowDelegate at a fixed height rather than the list's default.
    QCOMPARE(window->list()->visualRect(window->list()->model()->index(0, 0)).height(),
             ErrorsRowDelegate::kRowHeight);
    // The row shows only the text after the "i15: " kind-and-position prefix.
    QCOMPARE(ErrorsRowDelegate::shownText(window->lines().at(0)), u"Неизвестный тег"_s);

    // A second check starts from an empty list.
    QVERIFY(form()->openFile(writeSiteFile(u"clean.html"_s, "<p>text</p>\r\n")));
    runCodeCheck(form()->featureContext(), false);
    // The old findings are cleared: only the single m0 message line of the clean page is left.
    QCOMPARE(window->lines(), QStringList{u"m0: Ошибок не обнаружено"_s});
}

// A CSS document is not checked the HTML way; the list only holds an m0 message naming the format.
void TestErrorsWindow::otherDocumentType() {
    QVERIFY(form()->openFile(writeSiteFile(u"style.css"_s, "p { color: red }\r\n")));
    runCodeCheck(form()->featureContext(), false);
    QCOMPARE(form()->featureContext().windows()->window<ErrorsWindow>(u"TFERRORS"_s)->lines(),
             QStringList{u"m0: Проверка данного формата (CSS) скорее всего некорректна"_s});
}

// Finding positions count from 1. i15 selects index 14: "<p>text</p>\r\n" is 13 characters, so
// "<xyz>" starts at 13 and its 'x' is at 14.
void TestErrorsWindow::doubleClickSelectsTheCharacter() {
    writeSiteFile(u"Pic.gif"_s, "GIF89a");
    QVERIFY(form()->openFile(writeSiteFile(u"page.html"_s, kPage)));
    CodeEditor *editor = form()->currentEditor();
    runCodeCheck(form()->featureContext(), false);
    ErrorsWindow *window = form()->featureContext().windows()->window<ErrorsWindow>(u"TFERRORS"_s);
    QCOMPARE(window->lines(), kPageFindings);

    doubleClickRow(window, 0);
    QCOMPARE(editor->selStart(), 14);
    QCOMPARE(editor->selLength(), 1);
    QCOMPARE(editor->selectedText(), u"x"_s);

    // r59 selects index 58. The first two lines take 13 + 7 characters and each img line takes 21,
    // so the last line starts at 41 and its closing quote after pic.gif sits at 58.
    doubleClickRow(window, 1);
    QCOMPARE(editor->selStart(), 58);
    QCOMPARE(editor->selectedText(), u"\""_s);
}

// A message row (kind m, position 0) has no place in the text, so double-clicking it must leave
// the editor's selection as it was.
void TestErrorsWindow::messageRowsSelectNothing() {
    QVERIFY(form()->openFile(writeSiteFile(u"clean.html"_s, "<p>text</p>\r\n")));
    CodeEditor *editor = form()->currentEditor();
    // A selection of 3 characters from 2, which any change made by the double click would show.
    editor->setSelection(2, 3);
    runCodeCheck(form()->featureContext(), false);
    ErrorsWindow *window = form()->featureContext().windows()->window<ErrorsWindow>(u"TFERRORS"_s);
    QCOMPARE(window->lines(), QStringList{u"m0: Ошибок не обнаружено"_s});
    doubleClickRow(window, 0);
    QCOMPARE(editor->selStart(), 2);
    QCOMPARE(editor->selLength(), 3);
}

void TestErrorsWindow::positionPastTheEndSelectsNothing() {
    writeSiteFile(u"Pic.gif"_s, "GIF89a");
    QVERIFY(form()->openFile(writeSiteFile(u"page.html"_s, kPage)));
    CodeEditor *editor = form()->currentEditor();
    runCodeCheck(form()->featureContext(), false);
    ErrorsWindow *window = form()->featureContext().windows()->window<ErrorsWindow>(u"TFERRORS"_s);
    QCOMPARE(window->lines().size(), 2);

    // The document shrank after the check: the finding at 59 is past its end, the one at 15
    // is its last character.
    editor->setDocumentText(u"<p>12345678901x"_s);
    // Row 1 points at position 59, beyond the 15 characters now in the editor: the selection is
    // dropped and the caret goes to 0, with no character selected.
    doubleClickRow(window, 1);
    QCOMPARE(editor->selLength(), 0);
    QCOMPARE(editor->caret(), 0);
    // Row 0 still points at 15: "<p>" and the eleven digits take indices 0 to 13, so index 14 is
    // the final 'x'.
    doubleClickRow(window, 0);
    QCOMPARE(editor->selStart(), 14);
    QCOMPARE(editor->selectedText(), u"x"_s);
}

void TestErrorsWindow::rowsAreColouredByKind() {
    // A document of another type with findings of every kind, the fatal one last.
    QVERIFY(form()->openFile(writeSiteFile(u"notes.txt"_s, "<xyz><a title=\"x>\r\nab>")));
    runCodeCheck(form()->featureContext(), false);
    ErrorsWindow *window = form()->featureContext().windows()->window<ErrorsWindow>(u"TFERRORS"_s);
    const QStringList expected = {u"m0: Проверка данного формата (TXT) скорее всего некорректна"_s,
                                  u"i2: Неизвестный тег"_s,
                                  u"r17: Открытые кавычки возможно не были закрыты"_s,
                                  u"r18: Открытые кавычки возможно не были закрыты"_s,
                                  u"f22: Закрытие неоткрытого тега, или лишнее закрытие тега"_s};
    QCOMPARE(window->lines(), expected);
    QVERIFY(QTest::qWaitForWindowExposed(window));

    QListView *list = window->list();
    // With no selection and no current row, the row background is not painted over by a highlight
    // or focus colour.
    list->clearSelection();
    list->setCurrentIndex(QModelIndex());
    const QImage image = list->viewport()->grab().toImage();
    const QList<QColor> colours = {QColor(0xD9, 0xEB, 0xFF), QColor(0xFF, 0xD7, 0xAE),
                                   QColor(0xE6, 0xE6, 0xE6), QColor(0xE6, 0xE6, 0xE6),
                                   QColor(0xC1, 0x00, 0x00)};
    // The grabbed image is in device pixels, so logical points are scaled by this ratio before
    // sampling.
    const qreal ratio = image.devicePixelRatio();
    for (int row = 0; row < colours.size(); ++row) {
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        // A point 8 pixels in from the right and 10 down from the top lies inside the row's fill,
        // clear of the outline and the text.
        const QPoint inside(rect.right() - 8, rect.top() + 10);
        QCOMPARE(image.pixelColor(inside * ratio), colours[row]);
        // The silver outline one pixel inside the row.
        QCOMPARE(image.pixelColor(QPoint(rect.right() - 8, rect.top() + 1) * ratio),
                 QColor(0xC0, 0xC0, 0xC0));
    }

    // Each kind letter has a legend widget named LEGEND_<letter>, and one of its labels carries
    // the caption for that kind.
    for (const auto &[kind, caption] :
         {std::pair{"f", "Фатальные"}, {"i", "Важные"}, {"r", "Замечания"}, {"m", "Сообщения"}}) {
        QWidget *entry = window->findChild<QWidget *>(u"LEGEND_"_s + QLatin1String(kind));
        QVERIFY2(entry, kind);
        bool found = false;
        // The loop checks every label in the entry, because the caption need not be its first
        // label.
        for (QLabel *label : entry->findChildren<QLabel *>())
            found = found || label->text() == QString::fromUtf8(caption);
        QVERIFY2(found, caption);
    }
}

// true runs the check as a modal dialog, so runCodeCheck does not return while the window is up.
void TestErrorsWindow::interactiveCheckIsModal() {
    writeSiteFile(u"Pic.gif"_s, "GIF89a");
    QVERIFY(form()->openFile(writeSiteFile(u"page.html"_s, kPage)));
    ErrorsWindow *window = form()->featureContext().windows()->window<ErrorsWindow>(u"TFERRORS"_s);
    QStringList seen;
    bool modal = false;
    QTimer poll;
    // The timer's slot runs inside the dialog's event loop. It waits until the checker window is
    // the active modal widget, copies its lines and clicks OK, which lets runCodeCheck return.
    connect(&poll, &QTimer::timeout, this, [&] {
        if (QApplication::activeModalWidget() != window)
            return;
        poll.stop();
        modal = true;
        seen = window->lines();
        window->okButton()->click();
    });
    // Polls every 10 ms; it is started before the call, because afterwards the modal loop has
    // already ended.
    poll.start(10);
    runCodeCheck(form()->featureContext(), true);
    QVERIFY(modal);
    QCOMPARE(seen, kPageFindings);
    // OK hides the window, so a modal check leaves nothing on screen.
    QVERIFY(!window->isVisible());
}

void TestErrorsWindow::repeatButtonChecksAgain() {
    QVERIFY(form()->openFile(writeSiteFile(u"page.html"_s, kPage)));
    runCodeCheck(form()->featureContext(), false);
    ErrorsWindow *window = form()->featureContext().windows()->window<ErrorsWindow>(u"TFERRORS"_s);
    // After a non-interactive check the repeat button is not shown.
    QVERIFY(!window->repeatButton()->isVisible());
    form()->currentEditor()->setDocumentText(u"<p>x</p><rong>"_s);
    // The repeat check reads the editor's current text, not the file. In "<p>x</p><rong>" the
    // unknown tag begins after 8 characters, at index 9, reported as i10.
    window->repeatButton()->click();
    QVERIFY(window->isVisible());
    QCOMPARE(window->lines(), QStringList{u"i10: Неизвестный тег"_s});
}

QTEST_MAIN(TestErrorsWindow)
#include "tst_errorswindow.moc"
