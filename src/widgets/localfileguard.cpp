#include "widgets/localfileguard.h"

#include <QFileInfo>

bool LocalFileGuard::refuses(const QUrl &url, QWebEngineUrlRequestInfo::ResourceType type) {
    if (!url.isLocalFile())
        return false;
    switch (type) {
    case QWebEngineUrlRequestInfo::ResourceTypeXhr:
    case QWebEngineUrlRequestInfo::ResourceTypePing:
    case QWebEngineUrlRequestInfo::ResourceTypeCspReport:
    case QWebEngineUrlRequestInfo::ResourceTypePrefetch:
        return true;
    case QWebEngineUrlRequestInfo::ResourceTypeSubFrame:
    case QWebEngineUrlRequestInfo::ResourceTypeObject: {
        // A local frame is the same origin as its page, so script could read any file shown
        // in one; only what pages put in frames loads there, never a folder or a plain file.
        static const QStringList shown = {
            QStringLiteral("htm"),  QStringLiteral("html"),  QStringLiteral("xhtml"),
            QStringLiteral("xht"),  QStringLiteral("shtml"), QStringLiteral("shtm"),
            QStringLiteral("stm"),  QStringLiteral("htt"),   QStringLiteral("php"),
            QStringLiteral("svg"),  QStringLiteral("svgz"),  QStringLiteral("png"),
            QStringLiteral("jpg"),  QStringLiteral("jpeg"),  QStringLiteral("gif"),
            QStringLiteral("webp"), QStringLiteral("bmp"),   QStringLiteral("ico"),
            QStringLiteral("pdf")};
        return !shown.contains(QFileInfo(url.path()).suffix(), Qt::CaseInsensitive);
    }
    default:
        return false;
    }
}

void LocalFileGuard::interceptRequest(QWebEngineUrlRequestInfo &info) {
    if (refuses(info.requestUrl(), info.resourceType()))
        info.block(true);
}
