#pragma once

#include <QImage>
#include <QPointer>
#include <QUrl>
#include <QWebEngineView>
#include <functional>

class QWebEngineLoadingInfo;
class WebPage;

// The embedded browser of every window that shows a page: the preview panel, the tool
// previews, the help and analysis windows. Loading is asynchronous: callers act on
// pageLoaded, which a load replaced by a newer one of the program never reaches. The view has
// no way to run the program's commands. F12 opens the developer tools in their own window.
class WebView : public QWebEngineView {
    Q_OBJECT
public:
    explicit WebView(QWidget *parent = nullptr);
    ~WebView() override;

    WebPage *webPage() const { return m_page; }

    // ---- The program's own loads (never filtered) ----
    // A generated text of any size, as UTF-8; relative pictures and style sheets resolve in
    // baseFolder. The engine does not follow links from such a page to local pages: a text
    // whose links must work is shown from a file.
    void showHtml(const QString &html, const QString &baseFolder = QString());
    // A local file; a text without a charset of its own is read in encoding ("utf-8",
    // "windows-1251", "koi8-r"…), or as the engine guesses when it is empty.
    void openFile(const QString &path, const QString &encoding = QString());
    void openAddress(const QUrl &url);
    // ---- As if the user had asked (the navigation filter applies) ----
    void navigateTo(const QUrl &url);

    // Gives true when the local file may be shown; others are refused with navigationRefused.
    void setNavigationFilter(std::function<bool(const QUrl &)> filter);

    // Zoom of the page's body, 0.1 and up (the view's own zoom refuses below 0.25); applies
    // to the page now on view.
    void setBodyZoom(double factor);
    double bodyZoom() const { return m_bodyZoom; }
    // The visible page as drawn.
    QImage grabPage();
    void clearHistory();
    // An own load has been asked for and has not finished.
    bool isWaitingForLoad() const { return !m_pending.isEmpty(); }
    // The developer tools window, when it has been opened.
    QWebEngineView *devTools() const { return m_devTools; }
    void showDevTools();

signals:
    // The page now loading finished: the program's latest own load or one the user started.
    void pageLoaded(bool ok);
    // A load began (not for an own load that a newer one already replaced).
    void loadBegun(const QUrl &url);
    // The address under the mouse; empty when none.
    void statusTextChanged(const QString &text);
    void historyChanged(bool canGoBack, bool canGoForward);
    void navigationRefused(const QUrl &url);
    // The page's render process ended abnormally; the next load starts a new one.
    void renderProcessCrashed(const QString &reason);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // F12 is taken before any shortcut of the window sees it (elsewhere it keeps its meaning).
    bool takeDevToolsKey(QEvent *event);
    void startOwnLoad(const QUrl &url);
    void onLoadingChanged(const QWebEngineLoadingInfo &info);
    void forgetText();

    WebPage *m_page = nullptr;
    QUrl m_pending;
    bool m_pendingStarted = false;
    QUrl m_text;
    QUrl m_refused;
    double m_bodyZoom = 1.0;
    QPointer<QWebEngineView> m_devTools;
};
