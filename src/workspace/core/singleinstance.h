#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// One running copy per program folder. The running copy stamps Running.ZKV ("Unical")
// with its clock every 10 seconds; a starting copy that finds a fresh stamp writes its
// request into msg.tmp and ends, and the running copy picks the request up.
class SingleInstance {
public:
    enum class Request { None, Open, Restore, CloseProgramCopy };

    struct HandOver {
        Request request = Request::None;
        QString path;
    };

    enum class Outcome { Run, HandedOver };

    // Seconds since 1 January 00:00:00 of the stamp's year, local time.
    static int clockStamp(const QDateTime &when);
    static int clockStamp() { return clockStamp(QDateTime::currentDateTime()); }

    // Whether a stored stamp belongs to a copy that is still alive (at most 15 seconds
    // apart). The distance is taken around the turn of the year too.
    static bool isFresh(int stored, int now, const QDate &today);

    // Settles the start: decides whether another copy runs, hands the command-line file
    // over to it and waits for it to take the request. A request not taken within
    // takeTimeoutMs means the other copy is gone (it crashed): the request file is removed
    // and this copy runs.
    static Outcome settle(const QStringList &arguments, int takeTimeoutMs = 2000);

    // Heartbeat: the running copy's stamp, or "0" when no copy runs.
    static void writeStamp();
    static void clearStamp();

    static QString handOverPath();
    static QStringList handOverLines(const QString &argument);
    static bool writeHandOver(const QStringList &lines);
    static HandOver parseHandOver(const QStringList &lines);
    // Reads msg.tmp; an empty list when it is missing or unreadable.
    static QStringList readHandOver();
};
