/*
 * Drives the border dialog through the tools_border command and checks the CSS it writes over the
 * editor selection, the caret after it and the note about dotted borders. The dialog runs modally
 * inside the command, so each test first schedules its answers with onModal, which polls for the
 * active modal widget of the wanted type. act turns a short step string into a click, a typed
 * width or a swatch colour, finding each widget by its object name. Each test gets a freshly shown
 * main window from WindowFixture, released in cleanup.
 */
#include "commands/commandinterpreter.h"
#include "editor/codeeditor.h"
#include "support/windowfixture.h"
#include "tools/borderdialog.h"
#include "widgets/hovershape.h"
#include "widgets/numberedit.h"
#include "workspace/mainwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
template <class T> void onModal(std::function<void(T *)> f, int attempts = 300) {
    // Each attempt waits 10 ms and schedules the next, so the wait lasts about 3 s (300 × 10 ms);
    // if no such modal widget appears by then, f is never run.
    QTimer::singleShot(10, [=] {
        if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget()))
            f(w);
        else if (attempts > 0)
            onModal<T>(f, attempts - 1);
    });
}

// One step as the user takes it: "CA" clicks a box or style button, "WL=2" types a width,
// "BL=FF0000" gives a swatch a colour as the colour chooser would.
void act(QWidget *window, const QString &step) {
    // The step is split at the first '=': "WL=2" gives name "WL" and value "2", while "CA" keeps
    // its whole text as the name and leaves value null.
    const qsizetype equals = step.indexOf(u'=');
    const QString name = equals < 0 ? step : step.left(equals);
    const QString value = equals < 0 ? QString() : step.mid(equals + 1);
    if (equals < 0) {
        auto *button = window->findChild<QAbstractButton *>(name);
        QVERIFY2(button, qPrintable(name));
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    } else if (name.startsWith(u'W')) {
        // Names beginning with W are width fields; any other name with a value is a colour swatch.
        auto *field = window->findChild<NumberEdit *>(name);
        QVERIFY2(field, qPrintable(name));
        field->setFocus();
        // Selecting everything first makes the typed digits replace the current width instead of
        // being added to it.
        field->selectAll();
        QTest::keyClicks(field, value);
    } else {
        auto *swatch = window->findChild<HoverShape *>(name);
        QVERIFY2(swatch, qPrintable(name));
        // "FF0000" becomes QColor("#FF0000"), set straight on the swatch without opening the
        // colour chooser.
        swatch->setBrush(QColor(u'#' + value));
    }
}
} // namespace

class TstBorderWindow : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_fixture = std::make_unique<WindowFixture>();
        QVERIFY(m_fixture->isReady());
        QVERIFY(m_fixture->showWindow());
    }
    void cleanup() { m_fixture.reset(); }
    void insertsDeclarations_data();
    void insertsDeclarations();
    void resetRestoresTheStart();

private:
    std::unique_ptr<WindowFixture> m_fixture;
};

void TstBorderWindow::insertsDeclarations_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<bool>("note");
    // Colours whose byte pairs are each a doubled digit are written short, FF0000 as #F00 and
    // 000000 as #000, while #808080 stays long.
    const QString twoSides = u"border-left:2px dashed #F00;border-bottom:1px dotted #000;"_s;
    QTest::newRow("all sides as they start")
        << QStringList{u"CA"_s} << u"border:1px solid #808080;"_s << false;
    // With no box checked, OK still replaces the selection, here with nothing.
    QTest::newRow("nothing checked removes the selection") << QStringList{} << QString() << false;
    // The note appears because the dotted bottom side keeps its 1px width; the next rows show a
    // 2px dotted side gives no note.
    QTest::newRow("two sides, the dotted one a pixel wide")
        << QStringList{u"L2"_s, u"WL=2"_s, u"BL=FF0000"_s, u"B3"_s, u"BB=000000"_s} << twoSides
        << true;
    // FORTABLE puts CRLF between declarations instead of joining them directly.
    QTest::newRow("one declaration per line for a table")
        << QStringList{u"L2"_s, u"WL=2"_s, u"BL=FF0000"_s, u"B3"_s, u"BB=000000"_s, u"FORTABLE"_s}
        << u"border-left:2px dashed #F00;\r\nborder-bottom:1px dotted #000;"_s << true;
    QTest::newRow("dotted two pixels wide has no note")
        << QStringList{u"T3"_s, u"WT=2"_s} << u"border-top:2px dotted #808080;"_s << false;
    // Checking all sides unchecks the side rows, so only the single border shorthand is written.
    QTest::newRow("all sides clears the side rows")
        << QStringList{u"CL"_s, u"CT"_s, u"CA"_s} << u"border:1px solid #808080;"_s << false;
    // Typing a width in a side row unchecks all sides, so only border-right with 12px remains.
    QTest::newRow("a side row clears all sides")
        << QStringList{u"CA"_s, u"WR=12"_s} << u"border-right:12px solid #808080;"_s << false;
    // Giving a row a colour checks that row: BA alone yields the all-sides border with #FFF.
    QTest::newRow("a white colour is short and checks its row")
        << QStringList{u"BA=FFFFFF"_s} << u"border:1px solid #FFF;"_s << false;
    QTest::newRow("unchecking the last row leaves nothing")
        << QStringList{u"R3"_s, u"CR"_s} << QString() << false;
}

void TstBorderWindow::insertsDeclarations() {
    QFETCH(QStringList, steps);
    QFETCH(QString, inserted);
    QFETCH(bool, note);
    CodeEditor *editor = m_fixture->window()->currentEditor();
    editor->setDocumentText(u"<p style=\"XY\">"_s);
    // The prefix "<p style=\"" is 10 characters, so the selection covers exactly "XY" and the
    // inserted text replaces it.
    editor->setSelection(10, 2);
    QString noteText;
    onModal<BorderDialog>([&](BorderDialog *d) {
        QVERIFY(QTest::qWaitForWindowExposed(d));
        for (const QString &step : steps)
            act(d, step);
        // The note is read before OK, since the dialog is closed afterwards.
        noteText = d->findChild<QLabel *>(u"MSG"_s)->text();
        d->findChild<QAbstractButton *>(u"OK"_s)->click();
    });
    // The dialog runs modally inside this call and the lambda scheduled above answers it, so the
    // checks below see the finished edit.
    CommandInterpreter::instance()->execute(u"tools_border"_s);
    QCOMPARE(editor->text(), u"<p style=\""_s + inserted + u"\">"_s);
    // The caret ends just after the inserted text: 10 plus its length.
    QCOMPARE(editor->caret(), qsizetype(10 + inserted.size()));
    QCOMPARE(noteText, note ? u"* Просмотр и IE могут не\r\nподдерж. точечный стиль"_s : QString());
}

// Closing without OK inserts nothing; "Сброс" brings every field back to its start.
void TstBorderWindow::resetRestoresTheStart() {
    CodeEditor *editor = m_fixture->window()->currentEditor();
    editor->setDocumentText(u"abc"_s);
    editor->setSelection(1, 1);
    QString afterReset;
    bool forTableAfterReset = true;
    onModal<BorderDialog>([&](BorderDialog *d) {
        QVERIFY(QTest::qWaitForWindowExposed(d));
        for (const QString &step : {u"L3"_s, u"WL=5"_s, u"FORTABLE"_s, u"BT=00FF00"_s})
            act(d, step);
        // Style button 3 gives dotted, WL=5 sets the width, and the BT colour checks the top row
        // with its 1px solid start.
        QCOMPARE(d->style(), u"border-left:5px dotted #808080;border-top:1px solid #0F0;"_s);
        // Button1 is the reset button; right after it nothing is checked, so style() is empty,
        // which gives the empty part before '|'.
        d->findChild<QAbstractButton *>(u"Button1"_s)->click();
        afterReset = d->style();
        forTableAfterReset = d->findChild<QCheckBox *>(u"FORTABLE"_s)->isChecked();
        // Clicking the left and top boxes again shows their fields back at 1px solid #808080, not
        // the 5px dotted and green set above.
        act(d, u"CL"_s);
        act(d, u"CT"_s);
        afterReset += u'|' + d->style();
        // Rejecting the dialog must leave "abc" untouched.
        d->reject();
    });
    CommandInterpreter::instance()->execute(u"tools_border"_s);
    QCOMPARE(afterReset, u"|border-left:1px solid #808080;border-top:1px solid #808080;"_s);
    QVERIFY(!forTableAfterReset);
    QCOMPARE(editor->text(), u"abc"_s);
}

QTEST_MAIN(TstBorderWindow)
#include "tst_borderwindow.moc"
