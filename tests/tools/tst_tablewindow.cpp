/*
 * Drives the table tool window through its cell grid: hovering picks a size, clicks fix it and
 * mark cells to merge, then OK or Enter closes the dialog. Each test gets a freshly shown window
 * from WindowFixture and arms onModal before running "tools_table". That command blocks until the
 * handler closes the dialog, after which the test checks the editor text. Grid positions are given
 * as column and row and turned into points by TableGridWidget::centreOf.
 */
#include "commands/commandinterpreter.h"
#include "editor/codeeditor.h"
#include "framework/featurecontext.h"
#include "framework/windowregistry.h"
#include "support/modalanswer.h"
#include "support/windowfixture.h"
#include "tools/tabledialog.h"
#include "tools/tablegridwidget.h"
#include "widgets/numberedit.h"
#include "workspace/mainwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// Polls every 10 ms, up to 300 times, for a modal T and passes it to f; f never runs if none
// appears.
template <class T> void onModal(std::function<void(T *)> f, int attempts = 300) {
    QTimer::singleShot(10, [=] {
        if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget()))
            f(w);
        else if (attempts > 0)
            onModal<T>(f, attempts - 1);
    });
}

// The offscreen platform drops synthetic moves without a button, so the move goes to the grid
// as the event the window system would have sent.
void moveTo(QWidget *grid, int column, int row) {
    const QPointF at = TableGridWidget::centreOf(column, row);
    QMouseEvent move(QEvent::MouseMove, at, grid->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(grid, &move);
}
// A press and release at the cell's centre, the click the grid acts on.
void pressOn(QWidget *grid, int column, int row) {
    QTest::mousePress(grid, Qt::LeftButton, Qt::NoModifier, TableGridWidget::centreOf(column, row));
    QTest::mouseRelease(grid, Qt::LeftButton, Qt::NoModifier,
                        TableGridWidget::centreOf(column, row));
}
} // namespace

class TstTableWindow : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_fixture = std::make_unique<WindowFixture>();
        QVERIFY(m_fixture->isReady());
        QVERIFY(m_fixture->showWindow());
    }
    void cleanup() { m_fixture.reset(); }
    void insertsMergedTableIndented();
    void refusalsKeepTheWindowOpen();

private:
    std::unique_ptr<WindowFixture> m_fixture;
};

// Three columns by two rows with the first two cells of row 1 merged, typed at a line indented
// by two tabs, the spacing field cleared and Enter pressed in it.
void TstTableWindow::insertsMergedTableIndented() {
    CodeEditor *editor = m_fixture->window()->currentEditor();
    editor->setDocumentText(u"<body>\r\n\t\tx\r\n</body>"_s);
    editor->setSelection(10, 1); // the "x"
    QString size;
    onModal<TableDialog>([&](TableDialog *d) {
        // The grid must be on screen before mouse events and mapToGlobal refer to it.
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QWidget *grid = d->gridWidget();
        QCOMPARE(d->findChild<QLabel *>(u"TASK"_s)->text(),
                 u"Количество ячеек, после выбора кликните мышью"_s);
        // Hovering over column 3, row 2 shows the size in the INF label, which is read before the
        // click fixes the size.
        moveTo(grid, 3, 2);
        size = d->findChild<QLabel *>(u"INF"_s)->text();
        pressOn(grid, 3, 2);
        // Clicking cell 1,1 and then 2,1 of the first row marks those two cells to merge; they
        // come out as one cell with colspan="2".
        pressOn(grid, 1, 1);
        moveTo(grid, 2, 1);
        pressOn(grid, 2, 1);
        d->findChild<QComboBox *>(u"TABLECLASS"_s)->setEditText(u"wide"_s);
        auto *spacing = d->findChild<NumberEdit *>(u"SPAC"_s);
        spacing->setFocus();
        // A cleared spacing field gives cellspacing="0", and pressing Enter in it accepts the
        // dialog.
        spacing->clear();
        QTest::keyClick(spacing, Qt::Key_Return);
    });
    CommandInterpreter::instance()->execute(u"tools_table"_s);
    QCOMPARE(size, u"3 x 2"_s);
    // Every line of the table repeats the two tabs of the line the "x" was on.
    const QString t = u"\r\n\t\t"_s;
    // Cell comments give row and column; the merged cell is "1 - 1" and the next cell of its row
    // is "1 - 3".
    const QString expected =
        u"<body>\r\n\t\t<table cellspacing=\"0\" cellpadding=\"0\" class=\"wide\">"_s + t +
        u"<tr>"_s + t + u"\t<td colspan=\"2\"> <!-- 1 - 1 -->"_s + t + t + u"\t</td>"_s + t +
        u"\t<td> <!-- 1 - 3 -->"_s + t + u"\t"_s + t + u"\t</td>"_s + t + u"</tr>"_s + t +
        u"<tr>"_s + t + u"\t<td> <!-- 2 - 1 -->"_s + t + u"\t"_s + t + u"\t</td>"_s + t +
        u"\t<td> <!-- 2 - 2 -->"_s + t + u"\t"_s + t + u"\t</td>"_s + t +
        u"\t<td> <!-- 2 - 3 -->"_s + t + u"\t"_s + t + u"\t</td>"_s + t + u"</tr>"_s + t +
        u"</table>"_s + t + u"\r\n</body>"_s;
    QCOMPARE(editor->text(), expected);
    // One undo step brings the "x" back.
    editor->undo();
    QCOMPARE(editor->text(), u"<body>\r\n\t\tx\r\n</body>"_s);
}

void TstTableWindow::refusalsKeepTheWindowOpen() {
    CodeEditor *editor = m_fixture->window()->currentEditor();
    editor->setDocumentText(QString());
    QStringList seen;
    bool stillOpen = false;
    onModal<TableDialog>([&](TableDialog *d) {
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QString message;
        answerNextModal(QMessageBox::Ok, &message);
        // OK before any size is chosen is refused.
        d->okButton()->click();
        seen << message;
        moveTo(d->gridWidget(), 2, 2);
        // The size is fixed at 2 by 2, so cell 5,5 lies outside it and is refused as a start cell.
        pressOn(d->gridWidget(), 2, 2);
        answerNextModal(QMessageBox::Ok, &message);
        pressOn(d->gridWidget(), 5, 5);
        seen << message;
        // Read before reject: both refusals left the dialog open.
        stillOpen = d->isVisible();
        d->reject();
    });
    CommandInterpreter::instance()->execute(u"tools_table"_s);
    QCOMPARE(seen,
             (QStringList{u"Выберите количество ячеек"_s, u"Выберите другую начальную ячейку"_s}));
    QVERIFY(stillOpen);
    // Cancelling after the refusals inserts nothing.
    QVERIFY(editor->text().isEmpty());
}

QTEST_MAIN(TstTableWindow)
#include "tst_tablewindow.moc"
