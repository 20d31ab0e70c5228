#include "widgets/localfileguard.h"

bool LocalFileGuard::refuses(const QUrl &url, QWebEngineUrlRequestInfo::ResourceType type) {
    if (!url.isLocalFile())
        return false;
    switch (type) {
    case QWebEngineUrlRequestInfo::ResourceTypeXhr:
    case QWebEngineUrlRequestInfo::ResourceTypePing:
    case QWebEngineUrlRequestInfo::ResourceTypeCspReport:
    case QWebEngineUrlRequestInfo::ResourceTypePrefetch:
        return true;
    default:
        return false;
    }
}

void LocalFileGuard::interceptRequest(QWebEngineUrlRequestInfo &info) {
    if (refuses(info.requestUrl(), info.resourceType()))
        info.block(true);
}
