#pragma once

#include <QWebEngineUrlRequestInterceptor>

// Keeps previewed pages from reading local files by script (XHR, fetch, beacons, frames) and
// sending them away. Pictures, style sheets, scripts and framed pages and pictures still load.
class LocalFileGuard : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo &info) override;
    // The rule itself: a request of this type to this address is refused.
    static bool refuses(const QUrl &url, QWebEngineUrlRequestInfo::ResourceType type);
};
