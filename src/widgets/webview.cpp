/*
 * Wraps the engine view around a WebPage and tracks which load the caller is waiting for. Own
 * loads go through startOwnLoad, which records the address in m_pending and tells the page to let
 * it through. onLoadingChanged drops the start and end signals of refused navigations and of own
 * loads that a newer one replaced, then emits loadBegun and pageLoaded. Generated texts live in
 * the shared WebTextStore, and the view removes its previous text when it shows another one or is
 * destroyed.
 */
#include "widgets/webview.h"

#include "foundation/basehref.h"
#include "widgets/webpage.h"
#include "widgets/webprofile.h"
#include "widgets/webtextstore.h"

#include <QAction>
#include <QChildEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineScript>
#include <QWebEngineSettings>

WebView::WebView(QWidget *parent) : QWebEngineView(parent) {
    m_page = new WebPage(this);
    setPage(m_page);
    // The right button belongs to the page; the engine's own menu offers nothing here.
    setContextMenuPolicy(Qt::NoContextMenu);

    connect(m_page, &QWebEnginePage::loadingChanged, this, &WebView::onLoadingChanged);
    connect(m_page, &QWebEnginePage::linkHovered, this, &WebView::statusTextChanged);
    connect(m_page, &WebPage::navigationRefused, this, [this](const QUrl &url) {
        // Remembered so that onLoadingChanged can hide the start and stop that this refused
        // address still produces.
        m_refused = url;
        emit navigationRefused(url);
    });
    // Sends both flags whenever either history action changes, so a listener always gets the full
    // state.
    const auto announceHistory = [this] {
        emit historyChanged(m_page->action(QWebEnginePage::Back)->isEnabled(),
                            m_page->action(QWebEnginePage::Forward)->isEnabled());
    };
    connect(m_page->action(QWebEnginePage::Back), &QAction::changed, this, announceHistory);
    connect(m_page->action(QWebEnginePage::Forward), &QAction::changed, this, announceHistory);
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                // A normal end is not reported as a crash.
                if (status == QWebEnginePage::NormalTerminationStatus)
                    return;
                // Nothing that was loading will finish now.
                m_pending.clear();
                m_pendingStarted = false;
                // A killed process is reported as stopped; any other abnormal end is reported with
                // its exit code.
                const QString why = status == QWebEnginePage::KilledTerminationStatus
                                        ? QStringLiteral("процесс остановлен")
                                        : QStringLiteral("код %1").arg(exitCode);
                emit renderProcessCrashed(why);
            });
}

bool WebView::event(QEvent *event) {
    // Keys reach the engine's own child widget, which the view does not make itself.
    if (event->type() == QEvent::ChildAdded)
        if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
            child->installEventFilter(this);
    // Checks the view's own events here; events of the engine's child widget arrive through
    // eventFilter.
    if (takeDevToolsKey(event))
        return true;
    return QWebEngineView::event(event);
}

bool WebView::eventFilter(QObject *watched, QEvent *event) {
    if (takeDevToolsKey(event))
        return true;
    return QWebEngineView::eventFilter(watched, event);
}

bool WebView::takeDevToolsKey(QEvent *event) {
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // Only plain F12 is taken; Shift+F12 or Ctrl+F12 pass through unchanged.
    if (key->key() != Qt::Key_F12 || key->modifiers() != Qt::NoModifier)
        return false;
    // Accepting the override claims the key for this widget, so no window shortcut on F12 fires.
    event->accept();
    showDevTools();
    return true;
}

WebView::~WebView() {
    // Late signals of the page must not reach owners that are going away with this view.
    m_page->disconnect(this);
    forgetText();
    // m_devTools is a QPointer, so a tools window that was closed, and therefore deleted on close,
    // leaves null here and is not deleted twice.
    delete m_devTools;
}

void WebView::showHtml(const QString &html, const QString &baseFolder) {
    // The trailing slash makes the folder itself the base: for "/docs/site", "pic.png" resolves to
    // /docs/site/pic.png, not /docs/pic.png.
    const QUrl base = baseFolder.isEmpty()
                          ? QUrl()
                          : QUrl::fromLocalFile(QDir(baseFolder).absolutePath() + QLatin1Char('/'));
    WebTextStore *texts = WebProfile::texts();
    const QUrl previous = m_text;
    // Each call gives a new address, so the load below always differs from the page on view.
    m_text = texts->add(basehref::insert(html, base));
    startOwnLoad(m_text);
    // The previous text is dropped once the new one has its own address, so the view keeps at most
    // one text in the store.
    if (!previous.isEmpty())
        texts->remove(previous);
}

void WebView::openFile(const QString &path, const QString &encoding) {
    // The encoding is set in the page's settings, so it also holds for later loads until it is
    // changed again.
    m_page->settings()->setDefaultTextEncoding(encoding);
    // A relative path is resolved against the current directory before it becomes a file URL.
    startOwnLoad(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

void WebView::openAddress(const QUrl &url) {
    startOwnLoad(url);
}

void WebView::navigateTo(const QUrl &url) {
    // A user-like load ends any wait for an own load, so its end reaches pageLoaded; no own load
    // is announced, so the filter applies.
    m_pending.clear();
    m_pendingStarted = false;
    m_page->load(url);
}

void WebView::setNavigationFilter(std::function<bool(const QUrl &)> filter) {
    m_page->setNavigationFilter(std::move(filter));
}

void WebView::startOwnLoad(const QUrl &url) {
    m_pending = url;
    m_pendingStarted = false;
    // Must come before load, or the page would check the navigation without the expectation and
    // send a local file to the filter.
    m_page->expectOwnLoad(url);
    m_page->load(url);
}

void WebView::onLoadingChanged(const QWebEngineLoadingInfo &info) {
    // A refused navigation still starts and stops; the page on view stays as it was.
    if (!m_refused.isEmpty() && WebPage::sameAddress(info.url(), m_refused)) {
        // Only a stop or a failure clears the refused address; the start keeps it, so the matching
        // end is hidden as well.
        if (info.status() != QWebEngineLoadingInfo::LoadStartedStatus)
            m_refused.clear();
        return;
    }
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
        // While an own load is pending, starts of any other address belong to older loads and are
        // not announced.
        if (!m_pending.isEmpty()) {
            if (!WebPage::sameAddress(info.url(), m_pending))
                return;
            m_pendingStarted = true;
        }
        emit loadBegun(info.url());
        return;
    }
    // Example: showHtml(A), then showHtml(B) before A starts. A's end arrives while m_pending is B
    // and not started, so it is dropped; B's end clears m_pending and is reported.
    if (!m_pending.isEmpty()) {
        // The end of a load that the latest own load replaced.
        if (!m_pendingStarted)
            return;
        m_pending.clear();
        m_pendingStarted = false;
    }
    // Only LoadSucceededStatus gives true; stopped or failed loads give false.
    emit pageLoaded(info.status() == QWebEngineLoadingInfo::LoadSucceededStatus);
}

void WebView::setBodyZoom(double factor) {
    // Clamped to at least 0.01; a factor of 1.5 is sent as '1.5' ('g' with 8 significant digits).
    m_bodyZoom = qMax(0.01, factor);
    // Runs in the application's own script world, apart from the page's scripts. With no body yet
    // the script changes nothing, though bodyZoom still reports the new factor.
    m_page->runJavaScript(QStringLiteral("if (document.body) document.body.style.zoom = '%1';")
                              .arg(QString::number(m_bodyZoom, 'g', 8)),
                          QWebEngineScript::ApplicationWorld);
}

QImage WebView::grabPage() {
    return grab().toImage();
}

void WebView::clearHistory() {
    m_page->history()->clear();
}

void WebView::showDevTools() {
    if (!m_devTools) {
        // Made without a parent, so it opens as a window of its own. Closing it deletes it and the
        // QPointer becomes null, so the next F12 makes a new one.
        m_devTools = new QWebEngineView;
        m_devTools->setAttribute(Qt::WA_DeleteOnClose);
        m_devTools->setPage(new QWebEnginePage(WebProfile::shared(), m_devTools));
        m_devTools->setWindowTitle(QStringLiteral("Инструменты разработчика"));
        m_devTools->resize(900, 600);
        // Links the inspected page to the tools page, once for each tools window.
        m_page->setDevToolsPage(m_devTools->page());
    }
    m_devTools->show();
    m_devTools->raise();
    m_devTools->activateWindow();
}

void WebView::forgetText() {
    if (m_text.isEmpty())
        return;
    // existingTexts never makes the profile, so a view destroyed before the profile exists or
    // after it is gone does not start the engine.
    if (WebTextStore *texts = WebProfile::existingTexts())
        texts->remove(m_text);
    m_text.clear();
}
