/*
 * Keeps the program's message log in a QListWidget, newest line at the top. write() stores each
 * line's message, command, icon number and time under separate item data roles, and
 * MessageLogDelegate paints rows by reading those roles back through lineOf(). A click removes a
 * line that has a command and hands that command to the runner. Each write also shows a small
 * notice picture over the list's top-left corner and restarts a single-shot timer that hides it.
 * Icon pictures come from a replaceable provider and are cached by number until a new provider is
 * set.
 */
#include "workspace/messagelog.h"

#include "workspace/core/logline.h"
#include "workspace/messagelogdelegate.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QTime>

namespace {

// Serves both lineOf overloads: data is any callable from a role to a QVariant, so model indexes
// and list items share one parser. A valid MessageRole marks a line made by write(), and its
// stored fields are returned unchanged.
template <typename DataOf> MessageLog::Line readLine(DataOf data) {
    MessageLog::Line line;
    const QVariant message = data(MessageLog::MessageRole);
    if (message.isValid()) {
        line.message = message.toString();
        line.command = data(MessageLog::CommandRole).toString();
        line.icon = data(MessageLog::IconRole).toInt();
        line.time = data(MessageLog::TimeRole).toString();
        return line;
    }
    // A line someone put into the list directly: "[Bnnn]time<TAB>message". Its text is
    // shown up to the first "|", but never run.
    const QString text = data(Qt::DisplayRole).toString();
    // Without a tab the whole display text becomes the message and the time stays empty.
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    QString head = tab < 0 ? QString() : text.left(tab);
    line.message = tab < 0 ? text : text.mid(tab + 1);
    // The message is cut at its first "|", so "Saved|open" shows only "Saved". The command stays
    // empty in this branch whatever the text holds.
    const qsizetype bar = line.message.indexOf(QLatin1Char('|'));
    if (bar >= 0)
        line.message.truncate(bar);
    // Example: head "B034 12 : 05 . 09" gives "034", which parses as 34, so icon is 34 and the
    // time is the head without its first four characters. If those three characters are not a
    // number, the whole head is used as the time and icon stays -1.
    if (head.size() >= 4 && head.at(0) == QLatin1Char('B')) {
        bool ok = false;
        const int icon = head.mid(1, 3).toInt(&ok);
        if (ok) {
            line.icon = icon;
            head.remove(0, 4);
        }
    }
    line.time = head;
    return line;
}

// Uses the theme's warning icon at 16x16 when one exists. Otherwise it paints a filled circle with
// a bold white "!" on a transparent 16x16 pixmap.
QPixmap noticePicture() {
    const QIcon themed = QIcon::fromTheme(QStringLiteral("dialog-warning"));
    if (!themed.isNull())
        return themed.pixmap(16, 16);
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF0, 0x8C, 0x00));
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(12);
    p.setFont(f);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("!"));
    return pixmap;
}

} // namespace

// list is dereferenced at once, so it must not be null. The delegate gets this object so it can
// ask iconFor() while painting.
MessageLog::MessageLog(QListWidget *list, QObject *parent) : QObject(parent), m_list(list) {
    m_list->setItemDelegate(new MessageLogDelegate(this, m_list));
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // The label is a child of the list, so it floats over the top row inside the delegate's left
    // gutter. It passes mouse events through, so clicks still reach the row beneath it.
    m_exclam = new QLabel(m_list);
    m_exclam->setObjectName(QStringLiteral("EXCLAM"));
    m_exclam->setPixmap(noticePicture());
    m_exclam->setFixedSize(18, 18);
    m_exclam->setAlignment(Qt::AlignCenter);
    m_exclam->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_exclam->move(2, 2);
    m_exclam->hide();

    m_exclamTimer.setObjectName(QStringLiteral("EXCLAMTIMER"));
    // Single-shot and restarted by every write(), so the picture goes kNoticeMs after the last
    // message, not after the first.
    m_exclamTimer.setSingleShot(true);
    m_exclamTimer.setInterval(kNoticeMs);
    connect(&m_exclamTimer, &QTimer::timeout, this, &MessageLog::hideNotice);
    connect(m_list, &QListWidget::itemClicked, this, &MessageLog::onItemClicked);

    // The default provider ignores the number, so every icon number gets the same theme picture.
    m_icons = [](int) { return QIcon::fromTheme(QStringLiteral("dialog-information")); };
}

void MessageLog::setIconProvider(IconProvider provider) {
    m_icons = std::move(provider);
    // Cached pictures came from the old provider and would otherwise keep showing.
    m_iconCache.clear();
}

QIcon MessageLog::iconFor(int icon) const {
    if (!m_icons)
        return QIcon();
    // Painting asks for every visible line; finding a picture may read icon theme files.
    auto found = m_iconCache.constFind(icon);
    // Each number calls the provider once. A null QIcon result is cached as well, so the provider
    // is not asked again for that number.
    if (found == m_iconCache.constEnd())
        found = m_iconCache.insert(icon, m_icons(icon));
    return *found;
}

void MessageLog::write(const QString &message, int icon, const QString &command) {
    // A message equal to logline::kChangesAfterError is dropped without any line or notice.
    if (message == QStringView(logline::kChangesAfterError))
        return;
    const QTime now = QTime::currentTime();
    // Only the top line is compared. Writing "A", then "B", then "A" leaves two "A" lines, while
    // "A" twice in a row leaves one line carrying the newer time.
    if (m_list->count() > 0) {
        const Line top = lineOf(m_list->item(0));
        if (top.message == message && top.command == command)
            delete m_list->takeItem(0);
    }
    auto *item = new QListWidgetItem(logline::lineText(icon, now, message));
    item->setData(MessageRole, message);
    item->setData(CommandRole, command);
    // Any negative icon is stored as -1, the value readLine and the delegate treat as no icon.
    item->setData(IconRole, icon < 0 ? -1 : icon);
    item->setData(TimeRole, logline::timeText(now));
    item->setToolTip(message);
    m_list->insertItem(0, item);
    // Trims from the bottom after inserting, so at 3001 items the oldest one is deleted.
    while (m_list->count() > kMaxLines)
        delete m_list->takeItem(m_list->count() - 1);
    m_list->scrollToTop();
    // The picture is shown only while the list is visible, but the timer starts either way. Its
    // timeout then just hides an already hidden label.
    if (m_list->isVisible()) {
        m_exclam->show();
        m_exclam->raise();
    }
    m_exclamTimer.start();
}

void MessageLog::hideNotice() {
    m_exclam->hide();
    m_exclamTimer.stop();
}

void MessageLog::onItemClicked(QListWidgetItem *item) {
    if (!item)
        return;
    const QString command = lineOf(item).command;
    if (command.isEmpty())
        return;
    // The line goes first: the command may write to the log or open a window of its own.
    delete m_list->takeItem(m_list->row(item));
    if (m_runner)
        m_runner(command);
}

// Examples: "a|b|c" gives {"a", "b"}, "a|b" gives {"a", "b"}, "a" gives {"a", ""} and "|x" gives
// {"", "x"}.
std::pair<QString, QString> MessageLog::splitCommand(const QString &joined) {
    const qsizetype bar = joined.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return {joined, QString()};
    const qsizetype next = joined.indexOf(QLatin1Char('|'), bar + 1);
    return {joined.left(bar), next < 0 ? joined.mid(bar + 1) : joined.mid(bar + 1, next - bar - 1)};
}

MessageLog::Line MessageLog::lineOf(const QModelIndex &index) {
    return readLine([&](int role) { return index.data(role); });
}

MessageLog::Line MessageLog::lineOf(const QListWidgetItem *item) {
    return readLine([&](int role) { return item->data(role); });
}
