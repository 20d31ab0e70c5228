// The program's own controls: the styled button, the colour swatch and the number field.
#include "widgets/hovershape.h"
#include "widgets/numberedit.h"
#include "widgets/styledbutton.h"

#include <QEnterEvent>
#include <QFocusEvent>
#include <QSignalSpy>
#include <QtTest>

#include <limits>

namespace {

// Sends an enter event at local point (2, 2) straight to the widget. No real pointer moves, so the
// hover state changes even for a widget that was never shown.
void enter(QWidget *w) {
    QEnterEvent event(QPointF(2, 2), QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(w, &event);
}

void leave(QWidget *w) {
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(w, &event);
}

// Tab is the default reason. numberPopupIsNoLeaving passes other reasons to tell a popup from real
// leaving.
void focusOut(QWidget *w, Qt::FocusReason reason = Qt::TabFocusReason) {
    QFocusEvent event(QEvent::FocusOut, reason);
    QCoreApplication::sendEvent(w, &event);
}

// Renders the widget into a pixmap, which works for widgets that are not shown.
QColor pixel(QWidget *w, int x, int y) {
    return w->grab().toImage().pixelColor(x, y);
}

// The darkest grey level among the pixels of a rectangle.
int darkest(QWidget *w, const QRect &area) {
    // Both edges of the rectangle are included. The level starts at 255, so an empty rectangle
    // gives 255.
    const QImage image = w->grab().toImage();
    int level = 255;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            level = qMin(level, qGray(image.pixel(x, y)));
    return level;
}

} // namespace

// Each test builds its own widgets on the stack, so nothing is carried between tests.
class TestWidgets : public QObject {
    Q_OBJECT
private slots:
    void buttonDefaults();
    void buttonClickLook_data();
    void buttonClickLook();
    void buttonPressAndRelease();
    void buttonDown();
    void buttonLook_data();
    void buttonLook();
    void buttonEnter_data();
    void buttonEnter();
    void disabledButton();

    void shapeHighlight();
    void shapeWithoutMouseOverMode();
    void shapeGeometry_data();
    void shapeGeometry();
    void shapeChanges();

    void numberTyping_data();
    void numberTyping();
    void numberLeaving_data();
    void numberLeaving();
    void numberPopupIsNoLeaving();
    void numberPasteOfText();
    void numberIntegerModeEmpties();
    void numberChangedSignal();
};

void TestWidgets::buttonDefaults() {
    StyledButton button(QStringLiteral("ОК"));
    // The default size with a short caption is 97 x 20.
    QCOMPARE(button.size(), QSize(97, 20));
    QVERIFY(button.focusPolicy() & Qt::TabFocus);
    QVERIFY(button.enterClicks());
    QVERIFY(!button.isDown());
    QVERIFY(!button.allowsUp());
    QVERIFY(!button.isMouseOver() && !button.isPressedLook() && !button.isFocusedLook());
    // A size smaller than the two borders is raised to twice the border width.
    button.resize(3, 3);
    QCOMPARE(button.size(), QSize(2 * StyledButton::kBorderWidth, 2 * StyledButton::kBorderWidth));
}

void TestWidgets::buttonClickLook_data() {
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("allowUp");
    QTest::addColumn<bool>("pressedAfter");
    // The button stays looking pressed after a click only when it is down and allowUp is off.
    QTest::newRow("plain") << false << false << false;
    QTest::newRow("down stays pressed") << true << false << true;
    QTest::newRow("down, allow up springs back") << true << true << false;
    QTest::newRow("allow up only") << false << true << false;
}

void TestWidgets::buttonClickLook() {
    QFETCH(bool, down);
    QFETCH(bool, allowUp);
    QFETCH(bool, pressedAfter);
    StyledButton button(QStringLiteral("Кнопка"));
    button.setDown(down);
    button.setAllowUp(allowUp);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy clicks(&button, &StyledButton::clicked);
    // A click on the shown button emits clicked exactly once.
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(button.isPressedLook(), pressedAfter);
    // A click never changes the down flag that was set.
    QCOMPARE(button.isDown(), down);
}

void TestWidgets::buttonPressAndRelease() {
    QWidget window;
    // Inside a parent window, focus can pass between the two buttons.
    auto *button = new StyledButton(QStringLiteral("Кнопка"), &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy downs(button, &StyledButton::mouseDown);
    QSignalSpy ups(button, &StyledButton::mouseUp);
    QSignalSpy clicks(button, &StyledButton::clicked);
    // Pressing gives the pressed look, one mouseDown, and the focus with its look.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(button->isPressedLook());
    QCOMPARE(downs.count(), 1);
    QVERIFY(button->hasFocus());
    QVERIFY(button->isFocusedLook());
    // Released outside: the look goes, no click.
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(200, 5));
    QVERIFY(!button->isPressedLook());
    QCOMPARE(ups.count(), 1);
    QCOMPARE(clicks.count(), 0);
    // The right button does nothing to it.
    QTest::mousePress(button, Qt::RightButton, {}, QPoint(5, 5));
    QVERIFY(!button->isPressedLook());
    QTest::mouseRelease(button, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(clicks.count(), 0);
    // A button that takes no focus by clicking leaves it where it was.
    auto *other = new StyledButton(QStringLiteral("Другая"), &window);
    other->move(0, 30);
    // With tab focus only, a click does not take the focus.
    other->setFocusPolicy(Qt::TabFocus);
    other->show();
    QTest::mouseClick(other, Qt::LeftButton);
    QVERIFY(button->hasFocus());
    QVERIFY(!other->isFocusedLook());
}

void TestWidgets::buttonDown() {
    StyledButton button;
    button.setDown(true);
    // setDown drives the pressed look directly, without any mouse input.
    QVERIFY(button.isPressedLook());
    button.setDown(false);
    QVERIFY(!button.isPressedLook());
}

void TestWidgets::buttonLook_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("border");
    // Fill and border colours for each state. Rows with both pressed and over expect the pressed
    // colours.
    QTest::newRow("normal") << "normal" << QColor(Qt::white) << QColor(0xC0, 0xC0, 0xC0);
    QTest::newRow("mouse over") << "over" << QColor(0xFF, 0xF8, 0xDD) << QColor(0x00, 0xCC, 0xFF);
    QTest::newRow("pressed") << "pressed" << QColor(0xC7, 0xD6, 0xE2) << QColor(0x3F, 0x64, 0x7B);
    QTest::newRow("pressed beats mouse over")
        << "pressed+over" << QColor(0xC7, 0xD6, 0xE2) << QColor(0x3F, 0x64, 0x7B);
    QTest::newRow("disabled") << "disabled" << QColor(0xE2, 0xE2, 0xE2) << QColor(0xC0, 0xC0, 0xC0);
}

void TestWidgets::buttonLook() {
    QFETCH(QString, state);
    QFETCH(QColor, fill);
    QFETCH(QColor, border);
    StyledButton button;
    // The state string is split into parts, so "pressed+over" applies both the hover and the down
    // flag.
    if (state.contains(QLatin1String("over")))
        enter(&button);
    if (state.startsWith(QLatin1String("pressed")))
        button.setDown(true);
    if (state == QLatin1String("disabled"))
        button.setEnabled(false);
    // At the default 97 x 20, (10, 10) is inside the fill, while (0, 10) and (10, 0) are on the
    // left and top borders.
    QCOMPARE(pixel(&button, 10, 10), fill);
    QCOMPARE(pixel(&button, 0, 10), border);
    QCOMPARE(pixel(&button, 10, 0), border);
    // Leaving clears the hover state that enter may have set.
    leave(&button);
    QVERIFY(!button.isMouseOver());
}

void TestWidgets::buttonEnter_data() {
    QTest::addColumn<bool>("enterIsClick");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("clicks");
    QTest::newRow("Enter clicks") << true << int(Qt::Key_Return) << 1;
    QTest::newRow("keypad Enter clicks") << true << int(Qt::Key_Enter) << 1;
    QTest::newRow("switched off") << false << int(Qt::Key_Return) << 0;
    QTest::newRow("other key") << true << int(Qt::Key_A) << 0;
}

void TestWidgets::buttonEnter() {
    QFETCH(bool, enterIsClick);
    QFETCH(int, key);
    QFETCH(int, clicks);
    StyledButton button(QStringLiteral("Кнопка"));
    button.setEnterClicks(enterIsClick);
    button.show();
    // The window must be active for key presses to reach the focused button.
    QVERIFY(QTest::qWaitForWindowActive(&button));
    button.setFocus();
    QSignalSpy clicked(&button, &StyledButton::clicked);
    QSignalSpy keyUps(&button, &StyledButton::keyUp);
    QTest::keyPress(&button, Qt::Key(key));
    // Held Enter shows the button pressed.
    QCOMPARE(button.isPressedLook(), clicks > 0);
    QTest::keyRelease(&button, Qt::Key(key));
    QCOMPARE(clicked.count(), clicks);
    QVERIFY(!button.isPressedLook());
    // keyUp is emitted only when the release did not click.
    QCOMPARE(keyUps.count(), clicks > 0 ? 0 : 1);
    // The focus look stays after the key and goes only with the focus.
    QVERIFY(button.isFocusedLook());
    button.clearFocus();
    QVERIFY(!button.isFocusedLook());
}

void TestWidgets::disabledButton() {
    StyledButton button(QStringLiteral("Текст кнопки"));
    button.resize(140, 24);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    // The caption area of the 140 x 24 button.
    const QRect text(30, 4, 100, 16);
    // Enabled, some caption pixel is darker than grey level 110.
    QVERIFY2(darkest(&button, text) < 110, "enabled caption is dark");
    button.setEnabled(false);
    // Silver caption on the disabled grey: nothing darker than silver.
    QVERIFY(darkest(&button, text) >= 0xC0 - 8);
    QSignalSpy clicks(&button, &StyledButton::clicked);
    QSignalSpy downs(&button, &StyledButton::mouseDown);
    QTest::mouseClick(&button, Qt::LeftButton);
    // A click from code is ignored too, just as a mouse click is.
    button.click();
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(downs.count(), 0);
    QVERIFY(!button.isPressedLook());
}

void TestWidgets::shapeHighlight() {
    HoverShape shape;
    shape.setPen(QPen(Qt::black, 1));
    shape.setMouseOverPen(QPen(QColor(0xFF, 0x00, 0x00), 3));
    shape.setBrush(QColor(0x00, 0x80, 0x00));
    // The default size is 65 x 65, and hover mode is on.
    QCOMPARE(shape.size(), QSize(65, 65));
    QVERIFY(shape.mouseOverMode());
    QSignalSpy entered(&shape, &HoverShape::mouseEntered);
    QSignalSpy left(&shape, &HoverShape::mouseLeft);
    // The centre shows the brush, and the left edge at (0, 32) shows the black pen.
    QCOMPARE(pixel(&shape, 32, 32), QColor(0x00, 0x80, 0x00));
    QCOMPARE(qGray(pixel(&shape, 0, 32).rgb()), 0);
    enter(&shape);
    QVERIFY(shape.isMouseOver());
    QCOMPARE(entered.count(), 1);
    // Hovering swaps in the red pen for the edge while the fill stays green.
    QCOMPARE(pixel(&shape, 0, 32), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(pixel(&shape, 32, 32), QColor(0x00, 0x80, 0x00));
    leave(&shape);
    QVERIFY(!shape.isMouseOver());
    QCOMPARE(left.count(), 1);
    QCOMPARE(pixel(&shape, 0, 32), QColor(Qt::black));
}

void TestWidgets::shapeWithoutMouseOverMode() {
    HoverShape shape;
    shape.setPen(QPen(Qt::black, 1));
    shape.setMouseOverPen(QPen(Qt::red, 3));
    // With the mode off, hover is still tracked and signalled, but the pen never changes.
    shape.setMouseOverMode(false);
    QSignalSpy entered(&shape, &HoverShape::mouseEntered);
    enter(&shape);
    QVERIFY(shape.isMouseOver());
    QCOMPARE(entered.count(), 1);
    QCOMPARE(shape.currentPen().color(), QColor(Qt::black));
    QCOMPARE(pixel(&shape, 0, 32), QColor(Qt::black));
}

void TestWidgets::shapeGeometry_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QRectF>("area");
    QTest::addColumn<bool>("cornerPainted");
    // In a 100 x 60 widget the square kinds use a 60 x 60 area centred at x = (100 - 60) / 2 = 20.
    // Only sharp corners paint the point 2 pixels in from the top-left corner.
    QTest::newRow("rectangle") << int(HoverShape::ShapeKind::Rectangle) << QRectF(0, 0, 100, 60)
                               << true;
    QTest::newRow("square") << int(HoverShape::ShapeKind::Square) << QRectF(20, 0, 60, 60) << true;
    QTest::newRow("rounded rectangle")
        << int(HoverShape::ShapeKind::RoundRect) << QRectF(0, 0, 100, 60) << false;
    QTest::newRow("rounded square")
        << int(HoverShape::ShapeKind::RoundSquare) << QRectF(20, 0, 60, 60) << false;
    QTest::newRow("ellipse") << int(HoverShape::ShapeKind::Ellipse) << QRectF(0, 0, 100, 60)
                             << false;
    QTest::newRow("circle") << int(HoverShape::ShapeKind::Circle) << QRectF(20, 0, 60, 60) << false;
}

void TestWidgets::shapeGeometry() {
    QFETCH(int, kind);
    QFETCH(QRectF, area);
    QFETCH(bool, cornerPainted);
    HoverShape shape;
    shape.resize(100, 60);
    shape.setShape(HoverShape::ShapeKind(kind));
    shape.setBrush(QColor(0x00, 0x00, 0xFF));
    shape.setPen(QPen(QColor(0x00, 0x00, 0xFF), 1));
    QCOMPARE(shape.shapeRect(), area);
    const QImage image = shape.grab().toImage();
    const QPoint corner = area.topLeft().toPoint() + QPoint(2, 2);
    // The corner point is painted only for the rectangle and the square.
    QCOMPARE(image.pixelColor(corner) == QColor(0x00, 0x00, 0xFF), cornerPainted);
    QCOMPARE(image.pixelColor(area.center().toPoint()), QColor(0x00, 0x00, 0xFF));
    // The square kinds leave x = 5 unpainted, left of their area starting at 20.
    if (area.left() > 0)
        QVERIFY(image.pixelColor(5, 30) != QColor(0x00, 0x00, 0xFF));
}

void TestWidgets::shapeChanges() {
    HoverShape shape;
    QSignalSpy changed(&shape, &HoverShape::changed);
    shape.setBrush(Qt::yellow);
    shape.setPen(QPen(Qt::blue));
    shape.setMouseOverPen(QPen(Qt::green));
    // Each of the three setters emits changed exactly once.
    QCOMPARE(changed.count(), 3);
    QCOMPARE(shape.brush().color(), QColor(Qt::yellow));
}

// Keys typed one by one, and the text after each.
void TestWidgets::numberTyping_data() {
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<bool>("integer");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("texts");
    // The separator comes from the locale, so the expected texts hold in any locale.
    const QString sep = QLocale().decimalPoint();
    // Typing 1, 5, 0 gives 150, which is clamped to 100. The last 0 would make 1000 and is clamped
    // again.
    QTest::newRow("0..100: 1 5 0 0")
        << 0 << 100 << true << "1500" << QStringList{"1", "15", "100", "100"};
    QTest::newRow("min 10 can be typed") << 10 << 50 << true << "12" << QStringList{"1", "12"};
    // 9 stays although it is below the minimum, since more digits may follow; 99 is above 50 and
    // becomes 50.
    QTest::newRow("max while typing") << 10 << 50 << true << "99" << QStringList{"9", "50"};
    QTest::newRow("leading zero") << 0 << 100 << true << "07" << QStringList{"0", "7"};
    // A minus is taken only as the first character; a later one is dropped.
    QTest::newRow("minus first only") << -50 << 50 << true << "-5-" << QStringList{"-", "-5", "-5"};
    QTest::newRow("below min while typing") << 0 << 100 << true << "-7" << QStringList{"-", "-7"};
    // Letters are dropped, and so is a comma in integer mode.
    QTest::newRow("letters refused")
        << 0 << 100 << true << "a1b," << QStringList{"", "1", "1", "1"};
    // The tenth 9 would exceed 2147483647, so the text becomes that maximum, and the eleventh 9
    // changes nothing.
    QTest::newRow("beyond int") << 0 << std::numeric_limits<int>::max() << true << "99999999999"
                                << QStringList{"9",         "99",         "999",       "9999",
                                               "99999",     "999999",     "9999999",   "99999999",
                                               "999999999", "2147483647", "2147483647"};
    // In decimal mode a minus after digits is typed as the separator.
    QTest::newRow("decimal 1 - 5")
        << 0 << 100 << false << "1-5" << QStringList{"1", "1" + sep, "1" + sep + "5"};
    // '.', ',' and '-' all give the separator, but only the first one takes effect.
    QTest::newRow("decimal second separator")
        << 0 << 100 << false << "2.,-3"
        << QStringList{"2", "2" + sep, "2" + sep, "2" + sep, "2" + sep + "3"};
    // In decimal mode the maximum is not applied while typing: 123 stays above 10.
    QTest::newRow("decimal no range while typing")
        << 0 << 10 << false << "123x" << QStringList{"1", "12", "123", "123"};
}

void TestWidgets::numberTyping() {
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(bool, integer);
    QFETCH(QString, keys);
    QFETCH(QStringList, texts);
    NumberEdit edit;
    edit.setIntegerOnly(integer);
    edit.setMinimumValue(min);
    edit.setMaximumValue(max);
    QStringList seen;
    for (const QChar c : keys) {
        // Each character is sent as its own key press.
        QTest::keyClick(&edit, c.toLatin1());
        seen << edit.text();
    }
    QCOMPARE(seen, texts);
    // After each rewrite of the text, the cursor is left at its end.
    QCOMPARE(edit.cursorPosition(), int(edit.text().size()));
}

void TestWidgets::numberLeaving_data() {
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("def");
    QTest::addColumn<bool>("integer");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    // An empty field takes the empty value, clamped into the range: 0 becomes 1 and 10 becomes 5.
    QTest::newRow("empty gets default") << 1 << 100 << 10 << true << ""
                                        << "10";
    QTest::newRow("default raised to min") << 1 << 100 << 0 << true << ""
                                           << "1";
    QTest::newRow("default above max") << 0 << 5 << 10 << true << ""
                                       << "5";
    // A lone minus is treated like an empty field.
    QTest::newRow("lone minus") << -10 << 10 << 3 << true << "-"
                                << "3";
    // Values below the minimum are raised to it when focus leaves.
    QTest::newRow("below min raised") << 10 << 50 << 20 << true << "5"
                                      << "10";
    QTest::newRow("negative raised") << 0 << 50 << 20 << true << "-7"
                                     << "0";
    QTest::newRow("in range kept") << 10 << 50 << 20 << true << "12"
                                   << "12";
    QTest::newRow("decimal empty") << 0 << 100 << 7 << false << ""
                                   << "7";
    // In decimal mode the minimum is not applied here: 1 stays although the minimum is 5.
    QTest::newRow("decimal kept") << 5 << 100 << 7 << false << "1"
                                  << "1";
}

void TestWidgets::numberLeaving() {
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, def);
    QFETCH(bool, integer);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    NumberEdit edit;
    edit.setIntegerOnly(integer);
    edit.setMinimumValue(min);
    edit.setMaximumValue(max);
    edit.setEmptyValue(def);
    QTest::keyClicks(&edit, typed);
    // Before focus leaves, the text stays as typed even when it is outside the range.
    QCOMPARE(edit.text(), typed);
    focusOut(&edit);
    QCOMPARE(edit.text(), after);
}

void TestWidgets::numberPopupIsNoLeaving() {
    NumberEdit edit;
    edit.setMinimumValue(10);
    edit.setMaximumValue(50);
    QTest::keyClick(&edit, '3');
    // Losing focus to a popup is not leaving, so 3 stays below the minimum of 10.
    focusOut(&edit, Qt::PopupFocusReason);
    QCOMPARE(edit.text(), QStringLiteral("3"));
    focusOut(&edit, Qt::MouseFocusReason);
    // Losing focus to a mouse click is leaving, so 3 is raised to 10.
    QCOMPARE(edit.text(), QStringLiteral("10"));
}

void TestWidgets::numberPasteOfText() {
    NumberEdit edit;
    edit.setMaximumValue(1000);
    QTest::keyClicks(&edit, QStringLiteral("42"));
    // Inserted text with letters is refused as a whole, and 42 is kept.
    edit.insert(QStringLiteral("abc"));
    QCOMPARE(edit.text(), QStringLiteral("42"));
    edit.selectAll();
    // Replacing the selection with 0750 drops the leading zero.
    edit.insert(QStringLiteral("0750"));
    QCOMPARE(edit.text(), QStringLiteral("750"));
}

void TestWidgets::numberIntegerModeEmpties() {
    NumberEdit edit;
    edit.setIntegerOnly(false);
    QTest::keyClicks(&edit, QStringLiteral("1.5"));
    QVERIFY(!edit.text().isEmpty());
    // Switching to integer mode empties a text that holds a decimal.
    edit.setIntegerOnly(true);
    QCOMPARE(edit.text(), QString());
}

void TestWidgets::numberChangedSignal() {
    NumberEdit edit;
    edit.setMaximumValue(100);
    QStringList seen;
    connect(&edit, &NumberEdit::changed, &edit, [&] { seen << edit.text(); });
    // Typing 1, 5, 0 gives 150, which is over 100, so the third change reports the clamped 100.
    QTest::keyClicks(&edit, QStringLiteral("150"));
    // Once per change, after normalising.
    QCOMPARE(seen, QStringList({"1", "15", "100"}));
}

// Runs the tests with a full application, which the shown widgets need.
QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
