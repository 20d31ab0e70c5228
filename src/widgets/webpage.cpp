/*
 * Checks main-frame navigations of embedded pages. An address announced by expectOwnLoad passes
 * once, non-local addresses always pass, and local files pass only when no filter is set or the
 * filter allows them.
 */
#include "widgets/webpage.h"

#include "widgets/webprofile.h"

WebPage::WebPage(QObject *parent) : QWebEnginePage(WebProfile::shared(), parent) {}

bool WebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) {
    Q_UNUSED(type);
    // Frames of a page are its content, as are pictures.
    if (!isMainFrame)
        return true;
    // The expectation is used up by the first matching navigation, so a later navigation to the
    // same file is filtered again.
    if (!m_ownLoad.isEmpty() && sameAddress(url, m_ownLoad)) {
        m_ownLoad.clear();
        return true;
    }
    if (!url.isLocalFile() || !m_filter || m_filter(url))
        return true;
    emit navigationRefused(url);
    return false;
}

bool WebPage::sameAddress(const QUrl &a, const QUrl &b) {
    const auto path = [](const QUrl &url) {
        const QString p = url.path(QUrl::FullyDecoded);
        return p.isEmpty() && !url.host().isEmpty() ? QStringLiteral("/") : p;
    };
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port() == b.port() &&
           path(a) == path(b) && a.query(QUrl::FullyDecoded) == b.query(QUrl::FullyDecoded);
}
