#pragma once

#include <QUrl>
#include <QWebEnginePage>
#include <functional>

// The page of every embedded view: it applies the owner's navigation filter to local files
// the user navigates to, while the program's own loads always pass.
class WebPage : public QWebEnginePage {
    Q_OBJECT
public:
    // Gives true when the local file at url may be shown.
    using Filter = std::function<bool(const QUrl &url)>;

    explicit WebPage(QObject *parent = nullptr);

    void setNavigationFilter(Filter filter) { m_filter = std::move(filter); }
    // The next main-frame navigation to url is the program's own and is not filtered.
    void expectOwnLoad(const QUrl &url) { m_ownLoad = url; }

    // The same address, whichever way either was encoded.
    static bool sameAddress(const QUrl &a, const QUrl &b);

signals:
    void navigationRefused(const QUrl &url);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    Filter m_filter;
    QUrl m_ownLoad;
};
