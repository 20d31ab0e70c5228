#include "workspace/core/singleinstance.h"

#include "foundation/atomicwrite.h"
#include "foundation/cp1251.h"
#include "foundation/jorverror.h"
#include "foundation/programfolder.h"
#include "foundation/zkvstore.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cstdlib>

namespace {

const QString kRunning = QStringLiteral("Running");
const QString kUnical = QStringLiteral("Unical");
constexpr int kFreshSeconds = 15;

int yearSeconds(int year) {
    return QDate(year, 1, 1).daysTo(QDate(year + 1, 1, 1)) * 86400;
}

} // namespace

int SingleInstance::clockStamp(const QDateTime &when) {
    const QDate d = when.date();
    const QTime t = when.time();
    return t.second() + 60 * (t.minute() + 60 * (t.hour() + 24 * (d.dayOfYear() - 1)));
}

bool SingleInstance::isFresh(int stored, int now, const QDate &today) {
    int distance = std::abs(stored - now);
    // A stamp from the last seconds of the old year against one from the first seconds of
    // the new year: measure around the wrap.
    const int wrap = yearSeconds(today.year() - 1);
    if (distance > wrap / 2)
        distance = std::abs(wrap - distance);
    return distance <= kFreshSeconds;
}

void SingleInstance::writeStamp() {
    zkv::select(kRunning);
    zkv::write(kUnical, QString::number(clockStamp()));
}

void SingleInstance::clearStamp() {
    zkv::select(kRunning);
    zkv::write(kUnical, QStringLiteral("0"));
}

QString SingleInstance::handOverPath() {
    return programfolder::path() + QStringLiteral("msg.tmp");
}

QStringList SingleInstance::handOverLines(const QString &argument) {
    // Whatever the path is, the running copy takes it: one it cannot open is named in its
    // message log with the reason, rather than dropped here without a word.
    if (!argument.isEmpty())
        return {QStringLiteral("OPEN"), QFileInfo(argument).absoluteFilePath()};
    return {QStringLiteral("RESTORE")};
}

bool SingleInstance::writeHandOver(const QStringList &lines) {
    const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    // A path the code page cannot hold goes as UTF-8 with a byte-order mark, so that no
    // file name is mangled on its way.
    QByteArray bytes;
    if (cp1251::canEncodeAll(text))
        bytes = cp1251::encode(text);
    else
        bytes = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    return atomicwrite::writeFile(handOverPath(), bytes).ok;
}

QStringList SingleInstance::readHandOver() {
    QFile file(handOverPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    const QString text =
        bytes.startsWith("\xEF\xBB\xBF") ? QString::fromUtf8(bytes.mid(3)) : cp1251::decode(bytes);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n')) {
            lines << text.mid(start, i - start);
            if (text[i] == QLatin1Char('\r') && i + 1 < text.size() &&
                text[i + 1] == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

SingleInstance::HandOver SingleInstance::parseHandOver(const QStringList &lines) {
    HandOver h;
    if (lines.isEmpty())
        return h;
    const QString &first = lines.first();
    const QString second = lines.size() > 1 ? lines.at(1) : QString();
    if (first == QLatin1String("OPEN"))
        h = {Request::Open, second};
    else if (first == QLatin1String("RESTORE"))
        h = {Request::Restore, QString()};
    else if (first == QLatin1String("CLOSE_PROGRAM_COPY"))
        h = {Request::CloseProgramCopy, second};
    return h;
}

SingleInstance::Outcome SingleInstance::settle(const QStringList &arguments, int takeTimeoutMs) {
    const int now = clockStamp();
    bool otherRuns = false;
    if (zkv::exists(kRunning)) {
        zkv::select(kRunning);
        const QString stored = zkv::read(kUnical).trimmed();
        bool ok = false;
        const int value = stored.toInt(&ok);
        otherRuns = ok && value != 0 && isFresh(value, now, QDate::currentDate());
    }
    if (otherRuns) {
        const QString argument = arguments.size() > 1 ? arguments.at(1) : QString();
        if (!writeHandOver(handOverLines(argument)))
            return Outcome::HandedOver;
        QDeadlineTimer deadline(takeTimeoutMs);
        while (!deadline.hasExpired()) {
            if (!QFileInfo::exists(handOverPath()))
                return Outcome::HandedOver;
            QThread::msleep(20);
        }
        // Nobody took it: the stamp was left by a copy that died.
        QFile::remove(handOverPath());
    }
    // Stamp at once, so that a copy started right after this one sees it.
    zkv::select(kRunning);
    zkv::write(kUnical, QString::number(now));
    return Outcome::Run;
}
