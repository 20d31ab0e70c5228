// The message log on the real main window, over a temporary program folder.
#include "support/windowfixture.h"
#include "workspace/core/logline.h"
#include "workspace/documentservices.h"
#include "workspace/mainwindow.h"
#include "workspace/messagelog.h"
#include "workspace/messagelogdelegate.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QRegularExpression>
#include <QtTest>

// Each test gets a fresh WindowFixture in init and drops it in cleanup, so writes, runners and
// clicks never carry over into the next test's log.
class TestMessageLog : public QObject {
    Q_OBJECT
private slots:
    // A failing QVERIFY ends init, and with it the test function, before showWindow can touch a
    // fixture that is not ready.
    void init();
    void cleanup();
    void repeatRule_data();
    void repeatRule();
    void lineFormat();
    void newestFirstAndCap();
    void commandKeptApart();
    void clickRunsAndRemoves();
    void clickWithoutRunnerRemoves();
    void foreignLineNeverRuns();
    void noticePicture();
    void drawing();

private:
    // The callback given to the fixture's showWindow takes the log from the window's services into
    // m_log. A null window gives false. The list is cleared afterwards, so lines the window wrote
    // while starting never reach a test's expected output.
    bool showWindow();
    void clickLine(int row);
    QStringList messages() const;
    MainWindow *form() const { return m_fixture->window(); }
    // Owned here and reset in cleanup; the window, its list and its log all come from it.
    std::unique_ptr<WindowFixture> m_fixture;
    // Filled by showWindow's callback and not owned; cleared in cleanup so no test reads a log
    // taken from an earlier fixture.
    MessageLog *m_log = nullptr;
};

void TestMessageLog::init() {
    m_fixture = std::make_unique<WindowFixture>();
    QVERIFY(m_fixture->isReady());
    QVERIFY(showWindow());
}

// Resetting the fixture first takes down the window that m_log was taken from.
void TestMessageLog::cleanup() {
    m_fixture.reset();
    m_log = nullptr;
}

bool TestMessageLog::showWindow() {
    MainWindow *window =
        m_fixture->showWindow([this](MainWindow *w) { m_log = w->services()->messageLog(); });
    if (!window)
        return false;
    window->logList()->clear();
    return true;
}

// Reads the message through lineOf for each row from the top, so element 0 is the newest line, as
// newestFirstAndCap shows.
QStringList TestMessageLog::messages() const {
    QStringList result;
    for (int i = 0; i < form()->logList()->count(); ++i)
        result << MessageLog::lineOf(form()->logList()->item(i)).message;
    return result;
}

// Clicks the centre of the item's visual rectangle on the viewport, so the click passes through
// the list's own mouse handling rather than a direct slot call.
void TestMessageLog::clickLine(int row) {
    QListWidget *list = form()->logList();
    const QRect r = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

// The three columns are read index by index: message i is written with command i, and shown is the
// expected list from the top. A repeat is dropped only when the line just before it has the same
// text and the same command. "A B A" keeps all three lines, and "A" with commands x and y keeps
// both.
void TestMessageLog::repeatRule_data() {
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("A twice") << QStringList{"A", "A"} << QStringList{"", ""} << QStringList{"A"};
    QTest::newRow("A B A") << QStringList{"A", "B", "A"} << QStringList{"", "", ""}
                           << QStringList{"A", "B", "A"};
    QTest::newRow("same text, other command")
        << QStringList{"A", "A"} << QStringList{"x", "y"} << QStringList{"A", "A"};
    QTest::newRow("same text and command")
        << QStringList{"A", "A"} << QStringList{"x", "x"} << QStringList{"A"};
    // Writing the kChangesAfterError text adds no line, so only "A" remains.
    QTest::newRow("change signal writes nothing")
        << QStringList{"A", QString::fromUtf16(logline::kChangesAfterError)} << QStringList{"", ""}
        << QStringList{"A"};
}

void TestMessageLog::repeatRule() {
    QFETCH(QStringList, written);
    QFETCH(QStringList, commands);
    QFETCH(QStringList, shown);
    // Every write here passes icon -1; lineFormat shows that a write with no icon stores -1.
    for (int i = 0; i < written.size(); ++i)
        m_log->write(written[i], -1, commands[i]);
    QCOMPARE(messages(), shown);
}

// Item text is the time as two digits, " : ", two digits, " . ", two digits, then a tab and the
// message. A line with an icon starts with "B" and the icon as three digits, so icon 20 gives
// "B020". Row 1 is the earlier write, because the newest line goes on top.
void TestMessageLog::lineFormat() {
    m_log->write(QStringLiteral("Вызвать инструмент создания таблиц"), 20,
                 QStringLiteral("tools_table"));
    m_log->write(QStringLiteral("Без значка"));
    QListWidget *list = form()->logList();
    const QRegularExpression withIcon(
        QStringLiteral("^B020\\d\\d : \\d\\d \\. \\d\\d\tВызвать инструмент создания таблиц$"));
    const QRegularExpression plain(QStringLiteral("^\\d\\d : \\d\\d \\. \\d\\d\tБез значка$"));
    QVERIFY2(withIcon.match(list->item(1)->text()).hasMatch(), qPrintable(list->item(1)->text()));
    QVERIFY2(plain.match(list->item(0)->text()).hasMatch(), qPrintable(list->item(0)->text()));
    const MessageLog::Line line = MessageLog::lineOf(list->item(1));
    QCOMPARE(line.icon, 20);
    QCOMPARE(line.command, QStringLiteral("tools_table"));
    QCOMPARE(MessageLog::lineOf(list->item(0)).icon, -1);
}

// Writing kMaxLines + 5 lines drops the five oldest, m0 to m4. The bottom row is therefore m5, and
// the top row is the last one written.
void TestMessageLog::newestFirstAndCap() {
    const int total = MessageLog::kMaxLines + 5;
    for (int i = 0; i < total; ++i)
        m_log->write(QStringLiteral("m%1").arg(i));
    QListWidget *list = form()->logList();
    QCOMPARE(list->count(), MessageLog::kMaxLines);
    QCOMPARE(MessageLog::lineOf(list->item(0)).message, QStringLiteral("m%1").arg(total - 1));
    QCOMPARE(MessageLog::lineOf(list->item(list->count() - 1)).message, QStringLiteral("m5"));
}

// A "|" inside the message is not split off as a command: the message stays whole and the command
// stays empty. Clicking a line with no command runs nothing, and the line stays in the list.
void TestMessageLog::commandKeptApart() {
    QStringList ran;
    m_log->setCommandRunner([&](const QString &c) { ran << c; });
    const QString message = QStringLiteral("Сохранён файл /tmp/a|doc_closeall.html");
    m_log->write(message);
    QListWidget *list = form()->logList();
    QCOMPARE(MessageLog::lineOf(list->item(0)).message, message);
    QVERIFY(MessageLog::lineOf(list->item(0)).command.isEmpty());
    clickLine(0);
    QVERIFY(ran.isEmpty());
    QCOMPARE(list->count(), 1);
}

// Row 1 holds the earlier write, the one with a command. Clicking it runs "tools_table" once
// through the runner and removes only that line.
void TestMessageLog::clickRunsAndRemoves() {
    QStringList ran;
    m_log->setCommandRunner([&](const QString &c) { ran << c; });
    m_log->write(QStringLiteral("Вызвать инструмент создания таблиц"), 20,
                 QStringLiteral("tools_table"));
    m_log->write(QStringLiteral("Другое"));
    clickLine(1);
    QCOMPARE(ran, QStringList{QStringLiteral("tools_table")});
    QCOMPARE(messages(), QStringList{QStringLiteral("Другое")});
}

// With no runner set, clicking a line that has a command still removes the line.
void TestMessageLog::clickWithoutRunnerRemoves() {
    m_log->setCommandRunner(nullptr);
    m_log->write(QStringLiteral("Открыть"), 3, QStringLiteral("doc_open"));
    clickLine(0);
    QCOMPARE(form()->logList()->count(), 0);
}

void TestMessageLog::foreignLineNeverRuns() {
    // A line put into the list by other code: its "|" part is neither shown nor run.
    QStringList ran;
    m_log->setCommandRunner([&](const QString &c) { ran << c; });
    // The raw item carries no roles, so lineOf parses the text itself: the time before the tab,
    // and the message before the "|".
    form()->logList()->insertItem(0, QStringLiteral("12:00:00\tФайл|doc_closeall"));
    const MessageLog::Line line = MessageLog::lineOf(form()->logList()->item(0));
    QCOMPARE(line.message, QStringLiteral("Файл"));
    QCOMPARE(line.time, QStringLiteral("12:00:00"));
    clickLine(0);
    QVERIFY(ran.isEmpty());
    // A count of 1 shows that the click did not remove the foreign line either.
    QCOMPARE(form()->logList()->count(), 1);
}

// The EXCLAM label is hidden until a write. A write shows it and starts a 2000 ms timer. The QTRY
// waits up to 4000 ms for the label to hide, and the timer must be stopped by then.
void TestMessageLog::noticePicture() {
    QLabel *exclam = m_log->noticeIcon();
    QCOMPARE(exclam->objectName(), QStringLiteral("EXCLAM"));
    QVERIFY(!exclam->isVisible());
    m_log->write(QStringLiteral("A"));
    QVERIFY(exclam->isVisible());
    QVERIFY(m_log->noticeTimer().isActive());
    QCOMPARE(m_log->noticeTimer().interval(), 2000);
    QTRY_VERIFY_WITH_TIMEOUT(!exclam->isVisible(), 4000);
    QVERIFY(!m_log->noticeTimer().isActive());

    // A hidden log still takes lines, without the picture.
    form()->setLogVisible(false, false);
    m_log->write(QStringLiteral("B"));
    QVERIFY(!exclam->isVisible());
    QCOMPARE(messages().first(), QStringLiteral("B"));
}

// Items are built straight from roles, so the delegate paints from MessageRole, IconRole and
// TimeRole rather than from item text. Each render starts from an image filled with red, so any
// pixel the delegate leaves unpainted stays red and fails the white checks.
void TestMessageLog::drawing() {
    QListWidget *list = form()->logList();
    const auto addLine = [&](const QString &message, int icon, const QString &command) {
        auto *item = new QListWidgetItem(message);
        item->setData(MessageLog::MessageRole, message);
        item->setData(MessageLog::CommandRole, command);
        item->setData(MessageLog::IconRole, icon);
        item->setData(MessageLog::TimeRole, QStringLiteral("10 : 20 . 30"));
        list->addItem(item);
        return list->model()->index(list->count() - 1, 0);
    };
    const QModelIndex plain = addLine(QStringLiteral("Текст"), -1, QString());
    const QModelIndex command = addLine(QStringLiteral("Текст"), -1, QStringLiteral("tools_table"));
    const QModelIndex icon = addLine(QStringLiteral("Текст"), 20, QString());
    auto *delegate = qobject_cast<MessageLogDelegate *>(list->itemDelegate());
    QVERIFY(delegate);
    const auto render = [&](const QModelIndex &index, bool selected) -> QImage {
        QImage image(400, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        QPainter p(&image);
        QStyleOptionViewItem option;
        option.initFrom(list);
        option.rect = image.rect();
        option.state =
            QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None);
        delegate->paint(&p, option, index);
        return image;
    };
    QStyleOptionViewItem sizeOption;
    sizeOption.initFrom(list);
    // The row height is 20, the same height as the rendered image.
    QCOMPARE(delegate->sizeHint(sizeOption, plain).height(), 20);
    const QImage a = render(plain, false);
    // The command part is never drawn.
    QCOMPARE(render(command, false), a);
    // The icon sits at x = 100..115 and changes nothing else.
    const int iconX = MessageLogDelegate::kIconX;
    QCOMPARE(iconX, 100);
    const QImage withIcon = render(icon, false);
    QVERIFY(withIcon != a);
    // Columns left of x = 100 and from x = 116 (100 + 16) onwards must match the plain line, so
    // the icon can only change the 16 columns in between.
    QCOMPARE(withIcon.copy(0, 0, iconX, 20), a.copy(0, 0, iconX, 20));
    QCOMPARE(withIcon.copy(iconX + 16, 0, 400 - iconX - 16, 20),
             a.copy(iconX + 16, 0, 400 - iconX - 16, 20));
    // The notice picture's strip at the left stays empty, so the picture covers no text.
    const QLabel *notice = m_log->noticeIcon();
    // The notice label's right edge lies left of kNoticeGutter, and every pixel of that strip is
    // white on the plain line.
    QVERIFY(notice->geometry().right() < MessageLogDelegate::kNoticeGutter);
    for (int x = 0; x < MessageLogDelegate::kNoticeGutter; ++x)
        for (int y = 0; y < 20; ++y)
            QCOMPARE(a.pixelColor(x, y), QColor(Qt::white));
    // Background: white, pale blue when selected; the time is drawn in gray, not black.
    QCOMPARE(a.pixelColor(399, 0), QColor(Qt::white));
    // A selected row paints its background 0xDAF4FF, and the far-right pixel shows it.
    QCOMPARE(render(plain, true).pixelColor(399, 0), QColor(0xDA, 0xF4, 0xFF));
    bool gray = false;
    bool black = false;
    // The time is drawn in the columns left of the icon. Gray means a non-white pixel whose red
    // equals its green, with red above 60. At least one gray pixel must appear there, and no pure
    // black pixel.
    for (int x = 0; x < iconX; ++x)
        for (int y = 0; y < 20; ++y) {
            const QColor c = a.pixelColor(x, y);
            gray = gray || (c != QColor(Qt::white) && c.red() == c.green() && c.red() > 60);
            black = black || c == QColor(Qt::black);
        }
    QVERIFY(gray);
    QVERIFY(!black);
}

QTEST_MAIN(TestMessageLog)
#include "tst_messagelog.moc"
