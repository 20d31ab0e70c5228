#pragma once

#include <QByteArray>
#include <QHash>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

// Serves generated pages from memory under addresses of the private scheme, as UTF-8 and of
// any size (the engine's own HTML-text call fails silently above about 2 MB).
class WebTextStore : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    // Keeps the text and gives its new address; each call gives a new one.
    QUrl add(const QString &html);
    void remove(const QUrl &url);
    int count() const { return int(m_pages.size()); }

    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    QHash<QString, QByteArray> m_pages;
    quint64 m_next = 1;
};
