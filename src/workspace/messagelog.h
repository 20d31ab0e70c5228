#pragma once

#include <QHash>
#include <QIcon>
#include <QObject>
#include <QTimer>
#include <functional>
#include <utility>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QModelIndex;

// The message log at the bottom of the main window: short tips and notices, newest first,
// each with its time, optionally an icon and a command that a click runs. It takes over the
// window's list widget HELPLOG.
//
// A line's command is kept in the item's data, apart from the message it shows, so no text
// shown in the log (a file name with "|", say) can ever turn into a command.
class MessageLog : public QObject {
    Q_OBJECT
public:
    enum Role {
        MessageRole = Qt::UserRole + 1, // the message as shown
        CommandRole,                    // the command a click runs; empty for none
        IconRole,                       // the icon number, -1 for none
        TimeRole                        // "hh : nn . ss"
    };
    // A long run must not grow the log without bound; the oldest lines go first.
    static constexpr int kMaxLines = 3000;
    // The notice picture disappears this long after the last message.
    static constexpr int kNoticeMs = 2000;
    static constexpr int kLineHeight = 20;

    using CommandRunner = std::function<void(const QString &)>;
    using IconProvider = std::function<QIcon(int)>;

    explicit MessageLog(QListWidget *list, QObject *parent = nullptr);

    // Writes a line at the top. A message equal to the top line's (command included)
    // replaces it instead of piling up.
    void write(const QString &message, int icon = -1, const QString &command = QString());

    // Who runs the commands of clicked lines; without one a click only removes the line.
    void setCommandRunner(CommandRunner runner) { m_runner = std::move(runner); }
    // The picture for an icon number.
    void setIconProvider(IconProvider provider);
    QIcon iconFor(int icon) const;

    // A click on a line: a line with a command is removed and its command run.
    void onItemClicked(QListWidgetItem *item);

    // For texts of the program's own making that join "message|command": the message before
    // the first "|" and the command up to the next "|".
    static std::pair<QString, QString> splitCommand(const QString &joined);

    // What a line shows and what its click runs, also for lines written by others straight
    // into the list (their command is never taken from the text).
    struct Line {
        QString time;
        int icon = -1;
        QString message;
        QString command;
    };
    static Line lineOf(const QModelIndex &index);
    static Line lineOf(const QListWidgetItem *item);

    QListWidget *logList() const { return m_list; }
    QLabel *noticeIcon() const { return m_exclam; }
    const QTimer &noticeTimer() const { return m_exclamTimer; }

private:
    void hideNotice();

    QListWidget *m_list;
    QLabel *m_exclam;
    QTimer m_exclamTimer;
    CommandRunner m_runner;
    IconProvider m_icons;
    mutable QHash<int, QIcon> m_iconCache;
};
