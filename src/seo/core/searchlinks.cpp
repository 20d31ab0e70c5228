/*
 * Holds a fixed table of search-service links, looks them up by key, and builds the browser
 * address for a link or for the site itself. A link with an empty template counts as gone, and
 * searchLinkAddress returns empty for it, so callers show goneServiceMessage instead of opening
 * it.
 */
#include "seo/core/searchlinks.h"

#include "foundation/textutil.h"

#include <QRegularExpression>
#include <QUrl>

namespace seo {

const QList<SearchLink> &searchLinks() {
    // The list is initialised once, on the first call. Pointers returned by searchLink stay valid
    // for the rest of the program because the list never changes.
    static const QList<SearchLink> links = {
        {QStringLiteral("GOOGLE_SAFETY"), LinkGroup::Google,
         QStringLiteral("Диагностика и безопасность"),
         QStringLiteral(
             "https://transparencyreport.google.com/safe-browsing/search?url={address}")},
        {QStringLiteral("GOOGLE_INDEXED"), LinkGroup::Google,
         QStringLiteral("Проиндексированные страницы"),
         QStringLiteral("https://www.google.com/search?q=site:{address}&hl=ru")},
        // Google no longer answers the link:, cache:, info: and related: operators.
        {QStringLiteral("GOOGLE_LINKS"), LinkGroup::Google, QStringLiteral("Ссылки на страницу"),
         QString()},
        {QStringLiteral("GOOGLE_CACHE"), LinkGroup::Google,
         QStringLiteral("Последний кэш-снимок страницы"), QString()},
        {QStringLiteral("GOOGLE_INFO"), LinkGroup::Google,
         QStringLiteral("Как выглядит в запросе (название и описание)"), QString()},
        {QStringLiteral("GOOGLE_RELATED"), LinkGroup::Google, QStringLiteral("Похожие страницы"),
         QString()},
        {QStringLiteral("GOOGLE_MENTIONS"), LinkGroup::Google,
         QStringLiteral("Упоминают этот адрес"),
         QStringLiteral("https://www.google.com/search?q=%22{address}%22&hl=ru")},
        {QStringLiteral("GOOGLE_WEBMASTER"), LinkGroup::Google, QStringLiteral("Вебместеру"),
         QStringLiteral("https://search.google.com/search-console")},
        {QStringLiteral("YANDEX_INDEXED"), LinkGroup::Yandex,
         QStringLiteral("Проиндексированные страницы"),
         QStringLiteral("https://webmaster.yandex.ru/")},
        {QStringLiteral("YANDEX_ADDSITE"), LinkGroup::Yandex, QStringLiteral("Добавить сайт"),
         QStringLiteral("https://webmaster.yandex.ru/")},
        {QStringLiteral("YANDEX_PLAIN"), LinkGroup::Yandex, QStringLiteral("Поиск без рекламы"),
         QStringLiteral("https://ya.ru/")},
        {QStringLiteral("YANDEX_WORDSTAT"), LinkGroup::QueryStatistics,
         QStringLiteral("Яндекс - статистика запросов"),
         QStringLiteral("https://wordstat.yandex.ru/")},
        {QStringLiteral("YANDEX_LIVE"), LinkGroup::QueryStatistics,
         QStringLiteral("Яндекс - прямой эфир"), QString()},
        {QStringLiteral("RAMBLER_STAT"), LinkGroup::QueryStatistics,
         QStringLiteral("Рамблер - статистика запросов"), QString()},
    };
    return links;
}

const SearchLink *searchLink(const QString &key) {
    // Linear scan in table order; with duplicate keys the first entry would win.
    for (const SearchLink &link : searchLinks())
        if (link.key == key)
            return &link;
    return nullptr;
}

QString goneServiceMessage() {
    return QStringLiteral("Этот сервис больше не существует.");
}

QString searchLinkAddress(const SearchLink &link, const QString &siteAddress) {
    if (link.gone())
        return QString();
    // The whole address is percent-encoded, slashes included, e.g. "site.ru/a b" becomes
    // "site.ru%2Fa%20b" before substitution.
    const QString encoded =
        QString::fromLatin1(QUrl::toPercentEncoding(textutil::trimC(siteAddress)));
    QString address = link.addressTemplate;
    // Every occurrence of the placeholder is replaced; a template without one, such as a plain
    // service page, comes back unchanged.
    return address.replace(QStringLiteral("{address}"), encoded);
}

QString siteBrowserAddress(const QString &siteAddress) {
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    const QString address = textutil::trimC(siteAddress);
    return scheme.match(address).hasMatch() ? address : QStringLiteral("https://") + address;
}

} // namespace seo
