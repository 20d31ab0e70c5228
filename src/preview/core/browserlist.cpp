/*
 * Helpers for the external browsers: parsing the stored list, escaping menu captions, and finding
 * the three named browsers on the search path by trying their executable names. find and
 * notFoundMessage rely on executableNames and displayName, so a new Browser value needs a case in
 * both switches.
 */
#include "preview/core/browserlist.h"

#include <QStandardPaths>

namespace browserlist {

// Entries of only whitespace are dropped, but kept entries are not trimmed; an empty value gives
// an empty list.
QStringList parse(const QString &value) {
    QStringList paths;
    for (const QString &entry : value.split(QStringLiteral("¤¬")))
        if (!entry.trimmed().isEmpty())
            paths << entry;
    return paths;
}

// For example "A&B" becomes "A&&B", which a menu shows as "A&B".
QString menuCaption(const QString &path) {
    QString caption = path;
    caption.replace(QLatin1Char('&'), QLatin1String("&&"));
    return caption;
}

QStringList executableNames(Browser browser) {
    switch (browser) {
    case Browser::Chromium:
        return {QStringLiteral("chromium"), QStringLiteral("chromium-browser"),
                QStringLiteral("google-chrome"), QStringLiteral("google-chrome-stable")};
    case Browser::Opera:
        return {QStringLiteral("opera")};
    case Browser::Firefox:
        return {QStringLiteral("firefox"), QStringLiteral("firefox-esr")};
    }
    // Reached only for a value outside the enum.
    return {};
}

QString displayName(Browser browser) {
    switch (browser) {
    case Browser::Chromium:
        return QStringLiteral("Chromium");
    case Browser::Opera:
        return QStringLiteral("Opera");
    case Browser::Firefox:
        return QStringLiteral("Mozilla Firefox");
    }
    return QString();
}

// Names are tried in executableNames order, so chromium wins over google-chrome when both exist.
QString find(Browser browser, const QStringList &searchPaths) {
    for (const QString &name : executableNames(browser)) {
        const QString found = QStandardPaths::findExecutable(name, searchPaths);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

QString notFoundMessage(Browser browser) {
    return QStringLiteral("Браузер %1 не найден. Установите его или выберите другой в настройках.")
        .arg(displayName(browser));
}

} // namespace browserlist
