#pragma once

#include "preview/core/browserlist.h"
#include "preview/core/placement.h"
#include "preview/previewplaces.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

class BrowserPanel;
class FeatureContext;
class QAction;
class QMenu;
class QPoint;

// Turns the current document into something a browser shows: in the panel above the document
// tabs, over the whole editing area, in an external browser, or through an address assigned
// to the document. Requests never wait for a page: they prepare the source, place the panel
// and start the load.
class PreviewController : public QObject {
    Q_OBJECT
public:
    using Starter = std::function<bool(const QString &program, const QStringList &arguments,
                                       const QString &folder)>;
    using Opener = std::function<bool(const QString &pathOrUrl)>;

    PreviewController(FeatureContext &context, const PreviewPlaces &places,
                      QObject *parent = nullptr);
    ~PreviewController() override;

    // A preview request (the "run" family); a re-run keeps the placement and reloads.
    void run(placement::Placement request, bool rerun);
    void rerun();
    placement::Placement current() const { return m_current; }
    // The panel, once a preview has made it.
    BrowserPanel *panel() const;
    // When the panel option is on, the first preview after start-up, once the window is idle.
    void openAtStartup();

    // The external previews.
    void runOut();
    void runBrowser(browserlist::Browser browser);
    void runAssignUrl();

    // The view menu, made on first use and brought up to date each time it opens.
    QMenu *viewMenu();
    void popupMenu(const QPoint &globalPos);
    // The panel's height for the panel placement: "RUNPANELHEIGHT" held to what the window has
    // room for.
    int panelHeight() const;

    // Replace the desktop (tests never start programs) and the folders searched for browsers.
    void setStarter(Starter starter) { m_starter = std::move(starter); }
    void setOpener(Opener opener) { m_opener = std::move(opener); }
    void setBrowserSearchPaths(const QStringList &paths) { m_searchPaths = paths; }

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    BrowserPanel *ensurePanel();
    void applyPlacement(placement::Placement target);
    void writePanelFlag(bool on);
    void onCloseClicked();
    void onRefreshToggled(bool on);
    void onDocumentSwitched();
    void tellRefusedNavigation();
    void updateMenu();
    QString externalTarget() const;
    void tell(const QString &text);

    FeatureContext &m_context;
    PreviewPlaces m_places;
    QPointer<BrowserPanel> m_panel;
    placement::Placement m_current = placement::Closed;
    bool m_running = false;
    bool m_refusalPending = false;
    QTimer m_switchRerun;
    QMenu *m_menu = nullptr;
    QAction *m_runAction = nullptr;
    QAction *m_runOutAction = nullptr;
    QList<QAction *> m_userBrowsers;
    QAction *m_userBrowsersEnd = nullptr;
    Starter m_starter;
    Opener m_opener;
    QStringList m_searchPaths;
};
