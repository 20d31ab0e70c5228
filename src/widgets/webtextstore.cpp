/*
 * Keeps generated HTML as UTF-8 bytes keyed by a counter and answers the engine's requests on the
 * private scheme from that table.
 */
#include "widgets/webtextstore.h"

#include "widgets/webprofile.h"

#include <QBuffer>
#include <QWebEngineUrlRequestJob>

QUrl WebTextStore::add(const QString &html) {
    // The counter only grows, so a removed id is never handed out again: the first page gets path
    // "1", the next "2".
    const QString id = QString::number(m_next++);
    m_pages.insert(id, html.toUtf8());
    QUrl url;
    url.setScheme(QString::fromLatin1(WebProfile::textScheme()));
    url.setPath(id);
    return url;
}

void WebTextStore::remove(const QUrl &url) {
    m_pages.remove(url.path());
}

void WebTextStore::requestStarted(QWebEngineUrlRequestJob *job) {
    // Unknown or removed addresses fail as not found.
    const auto found = m_pages.constFind(job->requestUrl().path());
    if (found == m_pages.constEnd()) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    // The buffer is a child of the job and is freed with it.
    auto *buffer = new QBuffer(job);
    buffer->setData(found.value());
    buffer->open(QIODevice::ReadOnly);
    job->reply(QByteArrayLiteral("text/html;charset=utf-8"), buffer);
}
