// The colour panel, the colour menu and the palette window in the real main window.
#include "colour/colourimageview.h"
#include "colour/colourmenu.h"
#include "colour/colourpanel.h"
#include "colour/colourtools.h"
#include "colour/core/recentcolours.h"
#include "colour/palettedialog.h"
#include "commands/commandinterpreter.h"
#include "editor/codeeditor.h"
#include "foundation/zkvstore.h"
#include "framework/featurecontext.h"
#include "framework/windowregistry.h"
#include "support/modalanswer.h"
#include "support/windowfixture.h"
#include "widgets/hovershape.h"
#include "widgets/numberedit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using textutil::ColourValue;
using textutil::rgb;

namespace {

// Polls every 10 ms, up to 300 more times, for the active modal widget to be a T, then runs f on
// it; if no T appears, f never runs. It must be armed before the call that opens the window,
// because that call blocks in the window's own event loop until f closes it.
template <class T> void onModal(std::function<void(T *)> f, int attempts = 300) {
    QTimer::singleShot(10, [=] {
        if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget()))
            f(w);
        else if (attempts > 0)
            onModal<T>(f, attempts - 1);
    });
}

// Runs f on the colour menu once it pops up; f closes it.
void onMenu(std::function<void(ColourMenu *)> f, int attempts = 300) {
    // Works like onModal, but watches the active popup widget, because the colour menu opens as a
    // popup rather than a modal window.
    QTimer::singleShot(10, [=] {
        if (auto *m = qobject_cast<ColourMenu *>(QApplication::activePopupWidget()))
            f(m);
        else if (attempts > 0)
            onMenu(f, attempts - 1);
    });
}

// Chooses an item as the mouse would: the menu closes, then the item acts.
void choose(QMenu *menu, QAction *item) {
    menu->close();
    item->trigger();
}

// Sends each character as a separate key click carrying its text with Key_unknown, so Cyrillic and
// symbols reach the widget's key handling one at a time.
void type(QWidget *w, const QString &text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// w must be a QLineEdit. The Return key commits the typed text, as it would for a user.
void enter(QWidget *w, const QString &text) {
    auto *edit = qobject_cast<QLineEdit *>(w);
    edit->clear();
    type(w, text);
    QTest::keyClick(w, Qt::Key_Return);
}

QStringList captions(const QList<QAction *> &actions) {
    QStringList out;
    for (const QAction *a : actions)
        out << a->text();
    return out;
}

// Drops alpha so the image pixel can be compared with a ColourValue.
ColourValue pixel(const ColourImageView *view, QPoint at) {
    const QRgb p = view->image().pixel(at);
    return rgb(qRed(p), qGreen(p), qBlue(p));
}

} // namespace

// Drives the colour panel, the colour menu and the palette in a real main window that
// WindowFixture builds anew for each test.
class TestColourTools : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void installed();
    void okWithoutChangeKeepsTheColour_data();
    void okWithoutChangeKeepsTheColour();
    void typedCodeShortened();
    void closedWithoutOkLeavesTheCode();
    void rgbFieldMessages_data();
    void rgbFieldMessages();
    void codeNotations();
    void squareAndLiveLink();
    void limitsExcludeEachOther();
    void swatchEditing();
    void menuLists();
    void menuRecentCodeIsNotBlack();
    void menuCreateAndStyle();
    void pickFromPalette();
    void panelSwatches_data();
    void panelSwatches();
    void panelFieldsAndCreate();
    void panelSquare();
    void caretSample();

private:
    MainWindow *showWindow();
    CodeEditor *editor() const { return m_fixture->window()->currentEditor(); }
    // ColourChooser::instance() must be a ColourTools. dynamic_cast gives null otherwise, which
    // installed checks before anything else.
    ColourTools *tools() const { return dynamic_cast<ColourTools *>(ColourChooser::instance()); }
    void setText(const QString &text, qsizetype caret);
    ColourPanel *showPanel();
    std::unique_ptr<WindowFixture> m_fixture;
};

// Paired with cleanup, this gives each test a new window and editor, so document text and dialogs
// from one test never reach the next.
void TestColourTools::init() {
    m_fixture = std::make_unique<WindowFixture>();
    QVERIFY(m_fixture->isReady());
    QVERIFY(showWindow());
}

void TestColourTools::cleanup() {
    m_fixture.reset();
}

MainWindow *TestColourTools::showWindow() {
    return m_fixture->showWindow();
}

void TestColourTools::setText(const QString &text, qsizetype caret) {
    editor()->setDocumentText(text);
    editor()->setCaret(caret);
}

// Both the side tabs and the colours page are found by object name. Making the page current lays
// the panel out and shows it, and the result is null when either is missing.
ColourPanel *TestColourTools::showPanel() {
    auto *tabs = m_fixture->window()->findChild<QTabWidget *>(u"SIDETABS"_s);
    QWidget *page = tabs ? tabs->findChild<QWidget *>(u"PCOLORS"_s) : nullptr;
    if (!page)
        return nullptr;
    tabs->setCurrentWidget(page);
    return page->findChild<ColourPanel *>();
}

// The palette registered under TPALETTE_DIALOG must be the same object ColourTools uses. Each
// named panel widget is checked with its name as the failure text.
void TestColourTools::installed() {
    QVERIFY(tools());
    auto *palette = m_fixture->window()->featureContext().windows()->window<PaletteDialog>(
        u"TPALETTE_DIALOG"_s);
    QVERIFY(palette);
    QCOMPARE(palette->windowTitle(), u"Палитра"_s);
    QCOMPARE(palette, tools()->palette());
    QVERIFY(m_fixture->window()->featureContext().commandAvailable(u"menu_color"_s));
    ColourPanel *panel = showPanel();
    QVERIFY(panel);
    for (const char *name : {"PPAL", "PPIPET", "PHUE", "PCOLORVIEWER", "PCOLORCAPT", "PWEBSAFE",
                             "PWEBSHORT", "FONTCOLOR", "PCR", "PCG", "PCB", "CREATERGBVIEW"})
        QVERIFY2(panel->findChild<QWidget *>(QLatin1String(name)), name);
    QCOMPARE(panel->swatches().size(), 11);
}

void TestColourTools::okWithoutChangeKeepsTheColour_data() {
    QTest::addColumn<QString>("code");
    QTest::newRow("#808080") << u"#808080"_s;
    QTest::newRow("#C0C0C0") << u"#C0C0C0"_s;
    QTest::newRow("#FF8000") << u"#FF8000"_s;
    QTest::newRow("#ABCDEF") << u"#ABCDEF"_s;
}

void TestColourTools::okWithoutChangeKeepsTheColour() {
    QFETCH(QString, code);
    // "p { color: " is 11 characters, so caret 13 falls two characters into the code.
    // changeColourAtCaret finds the code around the caret and opens the palette with it.
    setText(u"p { color: "_s + code + u"; }"_s, 13);
    QString shown;
    onModal<PaletteDialog>([&](PaletteDialog *d) {
        shown = d->codeField()->text();
        d->okButton()->click();
    });
    // This blocks while the palette is open, which is why the handler was queued above. OK without
    // edits writes the same code back and selects it.
    tools()->changeColourAtCaret();
    QCOMPARE(shown, code);
    QCOMPARE(editor()->text(), u"p { color: "_s + code + u"; }"_s);
    QCOMPARE(editor()->selectedText(), code);
    // OK remembers the colour.
    zkv::select(u"RColors"_s);
    QCOMPARE(zkv::keyAt(0), code);
}

void TestColourTools::typedCodeShortened() {
    // "a{color:" is 8 characters, so caret 10 lies inside #123456.
    setText(u"a{color:#123456}"_s, 10);
    onModal<PaletteDialog>([](PaletteDialog *d) {
        enter(d->codeField(), u"#ff0000"_s);
        d->okButton()->click();
    });
    tools()->changeColourAtCaret();
    // CL3TO6 is on in the shipped settings.
    QCOMPARE(editor()->text(), u"a{color:#F00}"_s);
    QCOMPARE(editor()->selectedText(), u"#F00"_s);
    QCOMPARE(tools()->currentColour(), rgb(255, 0, 0));
}

void TestColourTools::closedWithoutOkLeavesTheCode() {
    // Rejecting the palette after typing a code leaves the document untouched.
    setText(u"a{color:#123456}"_s, 10);
    onModal<PaletteDialog>([](PaletteDialog *d) {
        enter(d->codeField(), u"#00FF00"_s);
        d->reject();
    });
    tools()->changeColourAtCaret();
    QCOMPARE(editor()->text(), u"a{color:#123456}"_s);
    // A swatch takes the colour shown however the window closed.
    HoverShape swatch;
    ColourTools::setSwatchColour(&swatch, rgb(1, 2, 3));
    onModal<PaletteDialog>([](PaletteDialog *d) {
        // The palette opens on the swatch's current colour, which is checked inside the handler.
        QCOMPARE(d->codeField()->text(), u"#010203"_s);
        enter(d->codeField(), u"#0000FF"_s);
        d->reject();
    });
    tools()->editSwatch(&swatch);
    QCOMPARE(ColourTools::swatchColour(&swatch), rgb(0, 0, 255));
}

// The dialog joins its messages: a digits fault shows the digits line followed by the whole range
// text. Line ends are compared after CRLF becomes LF.
void TestColourTools::rgbFieldMessages_data() {
    QTest::addColumn<QString>("red");
    QTest::addColumn<QString>("blue");
    QTest::addColumn<QString>("message");
    const QString range = u"Значения RGB должны быть в промежутке 0-255.\nПроверьте поля ввода."_s;
    QTest::newRow("256") << u"256"_s << u"0"_s << range;
    QTest::newRow("four digits") << u"1234"_s << u"0"_s << range;
    QTest::newRow("1a") << u"1a"_s << u"0"_s << u"Цвета записываются только цифрами.\n"_s + range;
    QTest::newRow("empty blue") << u"5"_s << QString() << range;
    QTest::newRow("valid") << u"10"_s << u"30"_s << QString();
}

// Return in the blue field commits all three fields, and green is always 20. On a fault,
// answerNextModal is armed first to press OK on the message box and capture its text, and the
// colour stays rgb(1, 2, 3). The valid row gives #0A141E, because 10 = 0A, 20 = 14 and 30 = 1E.
void TestColourTools::rgbFieldMessages() {
    QFETCH(QString, red);
    QFETCH(QString, blue);
    QFETCH(QString, message);
    PaletteDialog *d = tools()->palette();
    d->importColour(rgb(1, 2, 3));
    d->redField()->setText(red);
    d->greenField()->setText(u"20"_s);
    d->blueField()->setText(blue);
    QString seen;
    if (!message.isEmpty())
        answerNextModal(QMessageBox::Ok, &seen);
    QTest::keyClick(d->blueField(), Qt::Key_Return);
    if (message.isEmpty()) {
        QCOMPARE(d->colour(), rgb(10, 20, 30));
        QCOMPARE(d->codeField()->text(), u"#0A141E"_s);
        return;
    }
    // QTRY_COMPARE keeps retrying until the captured text arrives or it times out.
    QTRY_COMPARE(seen.replace(u"\r\n"_s, u"\n"_s), message);
    QCOMPARE(d->colour(), rgb(1, 2, 3));
}

// The selector uses widget coordinates with row 0 at the top, so red sits at (255, 0) while the
// model's y is 255. setNotation takes the same indices as notationAt: 1 short web, 2 hex, 3
// system, 4 system names.
void TestColourTools::codeNotations() {
    PaletteDialog *d = tools()->palette();
    d->importColour(rgb(255, 0, 0));
    QCOMPARE(d->codeField()->text(), u"#F00"_s);
    QCOMPARE(d->hueField()->text(), u"0"_s);
    QCOMPARE(d->saturationField()->text(), u"100"_s);
    QCOMPARE(d->brightnessField()->text(), u"100"_s);
    QCOMPARE(d->redField()->text(), u"255"_s);
    QCOMPARE(d->selector()->pos(), QPoint(255, 0));
    d->setNotation(2);
    QCOMPARE(d->codeField()->text(), u"0xFF0000"_s);
    // A code that is not valid hex is refused, and the colour stays red.
    enter(d->codeField(), u"0xZZ"_s);
    QCOMPARE(d->colour(), rgb(255, 0, 0));
    enter(d->codeField(), u"0x00ff80"_s);
    QCOMPARE(d->colour(), rgb(0, 255, 128));
    QCOMPARE(d->codeField()->text(), u"0x00FF80"_s);
    // A desktop colour typed in the system notation is what the desktop shows for it.
    d->setNotation(3);
    enter(d->codeField(), u"$FF00000F"_s);
    // Here the desktop answer is the application palette's active Button colour.
    const QColor button = QApplication::palette().color(QPalette::Active, QPalette::Button);
    QCOMPARE(d->colour(), rgb(button.red(), button.green(), button.blue()));
    // An unresolved reference is refused, and the previous colour stays.
    enter(d->codeField(), u"$FF0000FF"_s); // no such desktop colour
    QCOMPARE(d->colour(), rgb(button.red(), button.green(), button.blue()));
    d->setNotation(4);
    d->importColour(rgb(0, 0, 255));
    QCOMPARE(d->codeField()->text(), u"clBlue"_s);
    // The desktop colours list takes one resolved.
    d->systemColourList()->setCurrentIndex(-1);
    const int face = d->systemColourList()->findText(u"clBtnFace"_s);
    QVERIFY(face >= 0);
    QMetaObject::invokeMethod(d->systemColourList(), "activated", Q_ARG(int, face));
    QCOMPARE(d->colour(), rgb(button.red(), button.green(), button.blue()));
    // Handed in by reference, as the settings hold it.
    d->importColour(rgb(1, 2, 3));
    d->importColour(0xFF000012);
    const QColor text = QApplication::palette().color(QPalette::Active, QPalette::ButtonText);
    QCOMPARE(d->colour(), rgb(text.red(), text.green(), text.blue()));
    d->setNotation(1);
}

// setLiveLink takes one callback for each colour change and one for refreshing. Clicking row 128
// gives y 127 (255 - 128); at hue 0 and full saturation that is rgb(127, 0, 0), the same as the
// pixel there.
void TestColourTools::squareAndLiveLink() {
    PaletteDialog *d = tools()->palette();
    d->importColour(rgb(255, 0, 0));
    QList<ColourValue> live;
    int refreshed = 0;
    tools()->setLiveLink([&](ColourValue c) { live << c; }, [&] { ++refreshed; });
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    QTest::mousePress(d->square(), Qt::LeftButton, {}, QPoint(255, 128));
    QTest::mouseRelease(d->square(), Qt::LeftButton, {}, QPoint(255, 128));
    QCOMPARE(d->model().y(), 127);
    QCOMPARE(d->colour(), rgb(127, 0, 0));
    QCOMPARE(d->colour(), pixel(d->square(), {255, 128}));
    QVERIFY(live.contains(rgb(127, 0, 0)));
    // The refresh arrives later than the click, so QTRY_COMPARE waits for it.
    QTRY_COMPARE(refreshed, 1);
    // The arrows move one step.
    d->findChild<QToolButton *>(u"LIG_UP"_s)->click();
    QCOMPARE(d->model().y(), 128);
    d->findChild<QToolButton *>(u"HUE_UP"_s)->click();
    QCOMPARE(d->model().hue(), 1);
    QCOMPARE(live.last(), d->colour());
    // The hue bar: row 360 − hue.
    QTest::mouseClick(d->hueBar(), Qt::LeftButton, {}, QPoint(10, 120));
    QCOMPARE(d->model().hue(), 240);
    // A new hue keeps the point. The colour is the square's pixel at (255, 127), the row for y 128
    // after LIG_UP.
    QCOMPARE(d->colour(), pixel(d->square(), {255, 127}));
    // This clears the link so the callbacks, which capture locals by reference, are not called
    // after the function returns.
    tools()->setLiveLink({}, {});
    d->hide();
}

// Web-safe rounds every channel to a multiple of 51, in both the colour and the square's pixels,
// and short codes use multiples of 17. Checking short unchecks web-safe.
void TestColourTools::limitsExcludeEachOther() {
    PaletteDialog *d = tools()->palette();
    d->importColour(rgb(0x12, 0x34, 0x56));
    d->webSafeBox()->setChecked(true);
    for (int v : {textutil::redOf(d->colour()), textutil::greenOf(d->colour()),
                  textutil::blueOf(d->colour())})
        QCOMPARE(v % 51, 0);
    QCOMPARE(textutil::greenOf(pixel(d->square(), {100, 100})) % 51, 0);
    d->shortBox()->setChecked(true);
    QVERIFY(!d->webSafeBox()->isChecked());
    QCOMPARE(textutil::redOf(pixel(d->square(), {77, 33})) % 17, 0);
    d->shortBox()->setChecked(false);
}

// Item 0 of the COLORCOPY menu copies the swatch's colour. Item 1 pastes the copied colour and
// stays disabled until something has been copied. popUpSwatchMenu runs while the menu is open, so
// each handler is queued first on a 50 ms timer.
void TestColourTools::swatchEditing() {
    HoverShape a, b;
    ColourTools::setSwatchColour(&a, rgb(10, 20, 30));
    ColourTools::setSwatchColour(&b, rgb(0, 0, 0));
    QVERIFY(!tools()->copiedColour());
    QTimer::singleShot(50, [] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), u"COLORCOPY"_s);
        QVERIFY(!menu->actions().at(1)->isEnabled());
        choose(menu, menu->actions().at(0));
    });
    tools()->popUpSwatchMenu(&a, QPoint(100, 100));
    QCOMPARE(tools()->copiedColour().value_or(0), rgb(10, 20, 30));
    QTimer::singleShot(50, [] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QVERIFY(menu->actions().at(1)->isEnabled());
        choose(menu, menu->actions().at(1));
    });
    tools()->popUpSwatchMenu(&b, QPoint(100, 100));
    QCOMPARE(ColourTools::swatchColour(&b), rgb(10, 20, 30));
}

// Document entries list in reverse order of first appearance: #ABC, #13abcd, then the quoted
// #808080. Each caption is the code, four spaces, then a colour name where one is known; the
// recent entries come newest first. With caret 0 not on a code, Create is shown and enabled, and
// Change is disabled.
void TestColourTools::menuLists() {
    recentcolours::add(rgb(0, 0, 255));
    recentcolours::add(rgb(255, 255, 255));
    setText(u"p{color:#ABC} a#123456 b: #13abcd\r\nx = \"#808080\""_s, 0);
    QStringList document, recent;
    bool createOn = false, changeOn = true;
    onMenu([&](ColourMenu *m) {
        document = captions(m->documentActions());
        recent = captions(m->recentActions());
        createOn = m->createAction()->isEnabled() && m->createAction()->isVisible();
        changeOn = m->changeAction()->isEnabled();
        m->close();
    });
    m_fixture->window()->featureContext().runCommand(u"menu_color"_s);
    QCOMPARE(document,
             (QStringList{u"#808080    50 % черного"_s, u"#13ABCD    "_s, u"#AABBCC    "_s}));
    QCOMPARE(recent, (QStringList{u"#FFFFFF    белый"_s, u"#0000FF    синий"_s}));
    QVERIFY(createOn);
    QVERIFY(!changeOn);
    // On a code: "Изменить" instead of "Создать".
    editor()->setCaret(10);
    onMenu([&](ColourMenu *m) {
        createOn = m->createAction()->isEnabled();
        changeOn = m->changeAction()->isEnabled();
        document = captions(m->documentActions());
        m->close();
    });
    m_fixture->window()->featureContext().runCommand(u"menu_color"_s);
    QVERIFY(!createOn);
    QVERIFY(changeOn);
    QCOMPARE(document.size(), 3); // rebuilt, not added to
}

// Recent codes whose keys the store escapes still show and insert as their own colours. Caret 8 is
// between ':' and '}', not on a code, so item 1, #13ABCD, is inserted and then selected.
void TestColourTools::menuRecentCodeIsNotBlack() {
    recentcolours::add(textutil::colourFromWeb(u"#13ABCD"_s));
    recentcolours::add(textutil::colourFromWeb(u"#10EEFF"_s));
    setText(u"a{color:}"_s, 8);
    onMenu([&](ColourMenu *m) {
        const QList<QAction *> items = m->recentActions();
        QCOMPARE(captions(items), (QStringList{u"#10EEFF    "_s, u"#13ABCD    "_s}));
        choose(m, items.at(1));
    });
    m_fixture->window()->featureContext().runCommand(u"menu_color"_s);
    QCOMPARE(editor()->text(), u"a{color:#13ABCD}"_s);
    QCOMPARE(editor()->selectedText(), u"#13ABCD"_s);
    // On a code, the item replaces it in long form.
    onMenu([&](ColourMenu *m) { choose(m, m->recentActions().at(0)); });
    m_fixture->window()->featureContext().runCommand(u"menu_color"_s);
    QCOMPARE(editor()->text(), u"a{color:#10EEFF}"_s);
}

// Both handlers are armed before the command runs. The menu appears first, and choosing
// Background-color opens the palette at black. After OK, the property, a colon, the code and a
// semicolon are inserted inside the braces.
void TestColourTools::menuCreateAndStyle() {
    setText(u"p{}"_s, 2);
    onModal<PaletteDialog>([](PaletteDialog *d) {
        QCOMPARE(d->colour(), rgb(0, 0, 0));
        enter(d->codeField(), u"#FF8000"_s);
        d->okButton()->click();
    });
    onMenu([&](ColourMenu *m) {
        const QList<QAction *> styles = m->styleMenu()->actions();
        QCOMPARE(captions(styles), (QStringList{u"Background"_s, u"Color"_s, u"Background-color"_s,
                                                u"Border-color"_s}));
        choose(m, styles.at(2));
    });
    m_fixture->window()->featureContext().runCommand(u"menu_color"_s);
    QCOMPARE(editor()->text(), u"p{background-color:#FF8000;}"_s);
    // "Создать" with the palette closed: black stays.
    setText(u"x "_s, 2);
    onModal<PaletteDialog>([](PaletteDialog *d) { d->reject(); });
    onMenu([&](ColourMenu *m) { choose(m, m->createAction()); });
    m_fixture->window()->featureContext().runCommand(u"menu_color"_s);
    QCOMPARE(editor()->text(), u"x #000000"_s);
}

// The palette's recent button opens the colour menu in pick mode. Editing items and styles are
// hidden, document colours still come from the editor, and a choice sets the palette's colour.
// pickMode is off again once the menu closes.
void TestColourTools::pickFromPalette() {
    recentcolours::add(rgb(0x12, 0x34, 0x56));
    setText(u"b: #FEDCBA;"_s, 0);
    PaletteDialog *d = tools()->palette();
    d->importColour(rgb(1, 1, 1));
    bool editingHidden = false;
    QStringList document;
    onMenu([&](ColourMenu *m) {
        editingHidden = !m->createAction()->isVisible() && !m->changeAction()->isVisible() &&
                        !m->styleMenu()->menuAction()->isVisible();
        document = captions(m->documentActions());
        choose(m, m->recentActions().at(0));
    });
    d->recentButton()->click();
    QVERIFY(editingHidden);
    QCOMPARE(document, QStringList{u"#FEDCBA    "_s});
    QCOMPARE(d->colour(), rgb(0x12, 0x34, 0x56));
    QVERIFY(!tools()->pickMode());
    // Closed without a choice: nothing changes.
    onMenu([&](ColourMenu *m) { m->close(); });
    d->recentButton()->click();
    QCOMPARE(d->colour(), rgb(0x12, 0x34, 0x56));
    // Nothing was written into the document.
    QCOMPARE(editor()->text(), u"b: #FEDCBA;"_s);
}

// Each row holds the text, the caret, a swatch index, the panel's short-code box, the resulting
// text and the selection. The results show that swatch 0 is red, 1 orange, 6 navy and 9 #808080.
void TestColourTools::panelSwatches_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("swatch");
    QTest::addColumn<bool>("shortCodes");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("selected");
    QTest::newRow("orange inserted")
        << u"a{color:}"_s << 8 << 1 << false << u"a{color:#FF8000}"_s << u"#FF8000"_s;
    QTest::newRow("red, short") << u"a{color:}"_s << 8 << 0 << true << u"a{color:#F00}"_s
                                << u"#F00"_s;
    QTest::newRow("code replaced")
        << u"a{color:#123456}"_s << 10 << 9 << false << u"a{color:#808080}"_s << u"#808080"_s;
    QTest::newRow("navy") << u"x"_s << 1 << 6 << false << u"x#000080"_s << u"#000080"_s;
}

// A swatch click writes its colour at the caret, or over the code under the caret, and selects it.
// The panel square is set to the swatch's colour.
void TestColourTools::panelSwatches() {
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, swatch);
    QFETCH(bool, shortCodes);
    QFETCH(QString, result);
    QFETCH(QString, selected);
    ColourPanel *panel = showPanel();
    QVERIFY(panel);
    panel->shortBox()->setChecked(shortCodes);
    setText(text, caret);
    QTest::mouseClick(panel->swatches().at(swatch), Qt::LeftButton);
    QCOMPARE(editor()->text(), result);
    QCOMPARE(editor()->selectedText(), selected);
    QCOMPARE(panel->squareHue(), ColourTools::swatchColour(panel->swatches().at(swatch)));
}

void TestColourTools::panelFieldsAndCreate() {
    ColourPanel *panel = showPanel();
    QVERIFY(panel);
    setText(u"a{color:red}"_s, 8);
    // The selection covers "red", which Create replaces below.
    editor()->setSelection(8, 3);
    // Clearing a field and typing past 255 raises nothing and stays within a byte.
    panel->redField()->clear();
    QCOMPARE(panel->fieldsColour(), rgb(0, 0, 0));
    panel->redField()->setFocus();
    type(panel->redField(), u"300"_s);
    QVERIFY(!QApplication::activeModalWidget());
    // Typing past 255 is held within a byte in the field itself, with no message box.
    QVERIFY(panel->redField()->intValue() <= 255);
    panel->redField()->setText(u"18"_s);
    panel->greenField()->setText(u"52"_s);
    panel->blueField()->setText(u"86"_s);
    // The fields' view is painted with the colour of the three fields.
    QCOMPARE(panel->fieldsView()->palette().color(QPalette::Window), QColor(18, 52, 86));
    // 18, 52 and 86 are 0x12, 0x34 and 0x56, so the selection becomes #123456.
    panel->createButton()->click();
    QCOMPARE(editor()->text(), u"a{color:#123456}"_s);
}

// The square is 141 pixels wide, from 0 to 140. The top right is the pure hue and the top left is
// white. A click inserts the colour at caret 2, selects it, and fills the readout with the code
// and the R, G and B values.
void TestColourTools::panelSquare() {
    ColourPanel *panel = showPanel();
    QVERIFY(panel);
    QTRY_VERIFY(panel->isVisible());
    // Shown once: the square for pure red.
    QCOMPARE(pixel(panel->square(), {140, 0}), rgb(255, 0, 0));
    QCOMPARE(pixel(panel->square(), {0, 0}), rgb(255, 255, 255));
    setText(u"c:"_s, 2);
    QTest::mouseMove(panel->square(), QPoint(140, 0));
    QTest::mousePress(panel->square(), Qt::LeftButton, {}, QPoint(140, 0));
    QTest::mouseRelease(panel->square(), Qt::LeftButton, {}, QPoint(140, 0));
    QCOMPARE(panel->readout()->text(), u"#FF0000\nR:\t255\nG:\t0\nB:\t0\n"_s);
    QCOMPARE(editor()->text(), u"c:#FF0000"_s);
    QCOMPARE(editor()->selectedText(), u"#FF0000"_s);
    // The hue bar redraws the square; releasing puts the hue.
    const int blueRow = 47; // step 242 of 360
    QTest::mousePress(panel->hueBar(), Qt::LeftButton, {}, QPoint(5, blueRow));
    QTest::mouseRelease(panel->hueBar(), Qt::LeftButton, {}, QPoint(5, blueRow));
    QCOMPARE(panel->squareHue(), colourgrid::hueBarColour(242));
    QCOMPARE(editor()->text(), u"c:#0800FF"_s);
    // Web-safe limit.
    panel->webSafeBox()->setChecked(true);
    // Samples every tenth pixel in both directions across the square.
    for (int y = 0; y < 141; y += 10)
        for (int x = 0; x < 141; x += 10) {
            const ColourValue c = pixel(panel->square(), {x, y});
            QVERIFY(textutil::redOf(c) % 51 == 0 && textutil::greenOf(c) % 51 == 0 &&
                    textutil::blueOf(c) % 51 == 0);
        }
    panel->webSafeBox()->setChecked(false);
}

// colourAtCaret finds the code under the caret and, with true, also selects it. showCaretSample
// shows the COLORDISP frame in that colour and hides it again within three seconds. Clicking the
// frame while it shows opens the palette on the code, and OK writes #00FF00 back in its short
// form.
void TestColourTools::caretSample() {
    setText(u"a{color:#FF8000}"_s, 10);
    QVERIFY(tools()->colourAtCaret());
    QVERIFY(editor()->selectedText().isEmpty());
    QVERIFY(tools()->colourAtCaret(true));
    QCOMPARE(editor()->selectedText(), u"#FF8000"_s);
    editor()->setCaret(10);
    tools()->showCaretSample();
    QFrame *sample = tools()->caretSample();
    QVERIFY(sample);
    QCOMPARE(sample->objectName(), u"COLORDISP"_s);
    QVERIFY(sample->isVisible());
    QCOMPARE(sample->palette().color(QPalette::Window), QColor(255, 128, 0));
    QTRY_VERIFY_WITH_TIMEOUT(!sample->isVisible(), 3000);
    // A click on it edits the code.
    tools()->showCaretSample();
    onModal<PaletteDialog>([](PaletteDialog *d) {
        enter(d->codeField(), u"#00FF00"_s);
        d->okButton()->click();
    });
    QTest::mouseClick(sample, Qt::LeftButton);
    QCOMPARE(editor()->text(), u"a{color:#0F0}"_s);
}

QTEST_MAIN(TestColourTools)
#include "tst_colourtools.moc"
