#pragma once

#include <QUrl>
#include <QWidget>

class PixelRuler;
class QLabel;
class QLineEdit;
class QProgressBar;
class QSlider;
class QToolButton;
class QVBoxLayout;
class WebView;

// The preview panel: navigation bar with zoom, title and address, the page between its two
// pixel rulers, and the status line with progress and the refresh-on-switch toggle. The view
// inside is made on the first preview. What is loaded, and where the panel stands, is the
// preview controller's business.
class BrowserPanel : public QWidget {
    Q_OBJECT
public:
    explicit BrowserPanel(QWidget *parent = nullptr);
    ~BrowserPanel() override;

    // The view, made now on first use.
    WebView *view();
    WebView *existingView() const { return m_view; }

    // Addresses typed into the address field resolve against this folder.
    void setDocumentFolder(const QString &folder) { m_documentFolder = folder; }
    void setRefreshOnSwitch(bool on);
    // The next finished load starts a fresh history (a new preview has no "back").
    void startFreshHistory() { m_freshHistory = true; }

    // The zoom the track bar keeps, in percent, applied again after every load.
    int savedZoom() const { return m_savedZoom; }
    // A page has finished loading and no other navigation has begun since.
    bool pageReady() const { return m_pageReady; }
    // The logical width of the screen the panel is on.
    int screenWidth() const;

    // The view menu's functions: a screen width to emulate (0: the user's own monitor), and a
    // screenshot asked for with the save dialog.
    void emulateResolution(int width);
    void takeScreenshot();
    // Writes the visible page to path in the format its extension names; false with the
    // reason in *error.
    bool saveScreenshot(const QString &path, QString *error);

    QToolButton *backButton() const { return m_back; }
    QToolButton *forwardButton() const { return m_forward; }
    QToolButton *rerunButton() const { return m_rerun; }
    QToolButton *closeButton() const { return m_close; }
    QToolButton *refreshToggle() const { return m_refresh; }
    QToolButton *goButton() const { return m_go; }
    QSlider *zoomSlider() const { return m_zoom; }
    QLabel *zoomInfo() const { return m_zoomInfo; }
    QLabel *titleLabel() const { return m_title; }
    QLineEdit *addressField() const { return m_address; }
    QLabel *statusLabel() const { return m_status; }
    QProgressBar *progressBar() const { return m_progress; }
    PixelRuler *topRuler() const { return m_topRuler; }
    PixelRuler *leftRuler() const { return m_leftRuler; }

signals:
    void rerunRequested();
    void closeRequested();
    void refreshToggled(bool on);
    void pageReadyChanged(bool ready);
    // A local file the navigation filter refused.
    void navigationRefused(const QUrl &url);
    void renderProcessCrashed(const QString &reason);

private:
    void onZoomMoved(int position);
    void applyZoom(int position);
    void setRulerFactor(double factor);
    void setPageReady(bool ready);
    void navigateToTyped();

    WebView *m_view = nullptr;
    QWidget *m_viewArea = nullptr;
    QVBoxLayout *m_viewLayout = nullptr;
    QToolButton *m_back = nullptr;
    QToolButton *m_forward = nullptr;
    QToolButton *m_rerun = nullptr;
    QToolButton *m_close = nullptr;
    QToolButton *m_refresh = nullptr;
    QToolButton *m_go = nullptr;
    QSlider *m_zoom = nullptr;
    QLabel *m_zoomInfo = nullptr;
    QLabel *m_title = nullptr;
    QLineEdit *m_address = nullptr;
    QLabel *m_status = nullptr;
    QProgressBar *m_progress = nullptr;
    PixelRuler *m_topRuler = nullptr;
    PixelRuler *m_leftRuler = nullptr;
    QString m_documentFolder;
    int m_savedZoom = 100;
    bool m_pageReady = false;
    bool m_freshHistory = false;
};
