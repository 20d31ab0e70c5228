#pragma once

#include <QList>
#include <QString>

// The search-service pages the analysis window links to, in one table. A link whose service
// has closed keeps its place and caption but has no address.
namespace seo {

enum class LinkGroup { Google, Yandex, QueryStatistics };

struct SearchLink {
    QString key; // the label's object name
    LinkGroup group;
    QString caption;
    // https address; "{address}" stands for the percent-encoded site address. Empty for a
    // service that no longer exists.
    QString addressTemplate;

    bool gone() const { return addressTemplate.isEmpty(); }
};

const QList<SearchLink> &searchLinks();
// nullptr for an unknown key.
const SearchLink *searchLink(const QString &key);

// What the window says instead of opening a closed service.
QString goneServiceMessage();

// The link's address for a site address (trimmed, then percent-encoded as a query value);
// empty for a closed service.
QString searchLinkAddress(const SearchLink &link, const QString &siteAddress);

// The site itself: the trimmed address as it is when it names its scheme, else over https.
QString siteBrowserAddress(const QString &siteAddress);

} // namespace seo
