/*
 * Builds the preview panel's widgets in the constructor and makes the web view only when view() is
 * first called, wiring its signals to the title, status, progress, history buttons and address
 * field. Zoom flows from the slider through onZoomMoved into applyZoom, which sets the view's body
 * zoom, the zoom label and both rulers from one snapped value; every finished load applies
 * m_savedZoom again. emulateResolution overrides that zoom only until the next load, leaving the
 * slider alone. m_pageReady, set by loadBegun and pageLoaded, gates saveScreenshot.
 */
#include "preview/browserpanel.h"

#include "preview/core/previewrules.h"
#include "preview/core/rulermarks.h"
#include "preview/pixelruler.h"
#include "widgets/filedialogfit.h"
#include "widgets/messagebox.h"
#include "widgets/webprofile.h"
#include "widgets/webview.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSaveFile>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Makes an auto-raised, fixed-size tool button whose icon comes from the theme, or from the
// style's standard pixmap when the theme has none. Buttons wider than 30 pixels get 24×24 icons
// and smaller ones 12×12, so the 40- and 42-wide navigation buttons get large icons and the
// 22-wide go button a small one. An empty hint sets no tooltip.
QToolButton *barButton(QWidget *parent, const char *name, const char *icon,
                       QStyle::StandardPixmap fallback, const QString &hint, QSize size) {
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(
        QIcon::fromTheme(QString::fromLatin1(icon), parent->style()->standardIcon(fallback)));
    button->setAutoRaise(true);
    button->setFixedSize(size);
    button->setIconSize(size.width() > 30 ? QSize(24, 24) : QSize(12, 12));
    if (!hint.isEmpty())
        button->setToolTip(hint);
    return button;
}

} // namespace

// Stacks four rows: the 45-pixel bar, the top ruler, the left ruler beside the view area, and the
// status row. No view is made here; view() adds it to m_viewArea on demand.
BrowserPanel::BrowserPanel(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PAN"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("BRMENU"));
    bar->setFixedHeight(45);
    bar->setAutoFillBackground(true);
    QPalette barPalette = bar->palette();
    barPalette.setColor(QPalette::Window, QColor(0xDC, 0xE4, 0xEE));
    bar->setPalette(barPalette);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(2, 2, 2, 2);
    barLayout->setSpacing(2);
    m_back = barButton(bar, "BACK", "go-previous", QStyle::SP_ArrowBack,
                       QStringLiteral("Предыдущая страница"), QSize(40, 40));
    m_forward = barButton(bar, "FORWD", "go-next", QStyle::SP_ArrowForward,
                          QStringLiteral("Следующая страница"), QSize(40, 40));
    m_rerun = barButton(bar, "RERUN", "view-refresh", QStyle::SP_BrowserReload,
                        QStringLiteral("Просмотреть документ заново"), QSize(42, 40));
    // Nothing to go back or forward to until the view reports its history through historyChanged.
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    barLayout->addWidget(m_back);
    barLayout->addWidget(m_forward);
    barLayout->addWidget(m_rerun);

    auto *zoomColumn = new QVBoxLayout;
    zoomColumn->setSpacing(0);
    m_zoomInfo = new QLabel(QStringLiteral("Масштаб: 100 %"), bar);
    m_zoomInfo->setObjectName(QStringLiteral("ZOOMINFO"));
    m_zoom = new QSlider(Qt::Horizontal, bar);
    m_zoom->setObjectName(QStringLiteral("ZOOM"));
    m_zoom->setFixedWidth(150);
    m_zoom->setRange(10, 300);
    m_zoom->setTickInterval(10);
    m_zoom->setTickPosition(QSlider::TicksBelow);
    // Positions snap down to tens, so a step of one could never leave a ten.
    m_zoom->setSingleStep(10);
    m_zoom->setPageStep(10);
    // Starts at 100, matching the initial m_savedZoom and the label text.
    m_zoom->setValue(100);
    zoomColumn->addWidget(m_zoomInfo);
    zoomColumn->addWidget(m_zoom);
    barLayout->addLayout(zoomColumn);

    auto *addressColumn = new QVBoxLayout;
    addressColumn->setSpacing(1);
    m_title = new QLabel(bar);
    m_title->setObjectName(QStringLiteral("TIT"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setMinimumWidth(10);
    auto *addressRow = new QHBoxLayout;
    addressRow->setSpacing(1);
    m_address = new QLineEdit(bar);
    m_address->setObjectName(QStringLiteral("URL"));
    m_go =
        barButton(bar, "SpeedButton1", "go-jump", QStyle::SP_ArrowRight, QString(), QSize(22, 20));
    addressRow->addWidget(m_address, 1);
    addressRow->addWidget(m_go);
    addressColumn->addWidget(m_title);
    addressColumn->addLayout(addressRow);
    barLayout->addLayout(addressColumn, 1);

    m_close = barButton(bar, "BRPANELCLOSE", "window-close", QStyle::SP_TitleBarCloseButton,
                        QString(), QSize(18, 18));
    barLayout->addWidget(m_close, 0, Qt::AlignTop);
    column->addWidget(bar);

    auto *topRow = new QHBoxLayout;
    topRow->setContentsMargins(0, 0, 0, 0);
    topRow->setSpacing(0);
    topRow->addSpacing(18);
    m_topRuler = new PixelRuler(Qt::Horizontal, this);
    m_topRuler->setObjectName(QStringLiteral("TRUL"));
    topRow->addWidget(m_topRuler, 1);
    column->addLayout(topRow);

    auto *middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    m_leftRuler = new PixelRuler(Qt::Vertical, this);
    m_leftRuler->setObjectName(QStringLiteral("LRUL"));
    m_viewArea = new QWidget(this);
    m_viewLayout = new QVBoxLayout(m_viewArea);
    m_viewLayout->setContentsMargins(0, 0, 0, 0);
    middle->addWidget(m_leftRuler);
    middle->addWidget(m_viewArea, 1);
    column->addLayout(middle, 1);

    auto *statusRow = new QHBoxLayout;
    statusRow->setContentsMargins(2, 1, 2, 1);
    statusRow->setSpacing(4);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("PROGRESSBAR"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_progress->setFixedSize(100, 12);
    m_refresh = barButton(this, "REFRESH_OTHERDOC", "view-refresh", QStyle::SP_BrowserReload,
                          QStringLiteral("Обновлять просмотр при переходе к другому документу"),
                          QSize(18, 16));
    // Checkable: its toggled signal is forwarded as refreshToggled, while setRefreshOnSwitch
    // changes it without that signal.
    m_refresh->setCheckable(true);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("STATUS"));
    m_status->setTextFormat(Qt::PlainText);
    m_status->setMinimumWidth(10);
    statusRow->addWidget(m_progress);
    statusRow->addWidget(m_refresh);
    statusRow->addWidget(m_status, 1);
    column->addLayout(statusRow);

    connect(m_rerun, &QToolButton::clicked, this, &BrowserPanel::rerunRequested);
    connect(m_close, &QToolButton::clicked, this, &BrowserPanel::closeRequested);
    connect(m_refresh, &QToolButton::toggled, this, &BrowserPanel::refreshToggled);
    connect(m_zoom, &QSlider::valueChanged, this, &BrowserPanel::onZoomMoved);
    connect(m_address, &QLineEdit::returnPressed, this, &BrowserPanel::navigateToTyped);
    connect(m_go, &QToolButton::clicked, this, &BrowserPanel::navigateToTyped);
    // The back and forward buttons exist before any view does, so both lambdas check m_view first.
    connect(m_back, &QToolButton::clicked, this, [this] {
        if (m_view)
            m_view->back();
    });
    connect(m_forward, &QToolButton::clicked, this, [this] {
        if (m_view)
            m_view->forward();
    });
}

BrowserPanel::~BrowserPanel() {
    // The view goes before the labels it reports to.
    if (m_view)
        m_view->disconnect(this);
}

// The first call creates the view inside m_viewArea and wires it; later calls return that same
// view. The navigation filter passes each URL's local file path to previewrules::mayNavigateTo,
// and QUrl::toLocalFile gives an empty string for URLs that are not local files.
WebView *BrowserPanel::view() {
    if (m_view)
        return m_view;
    m_view = new WebView(m_viewArea);
    m_view->setObjectName(QStringLiteral("BROWSER"));
    m_viewLayout->addWidget(m_view);
    m_view->setNavigationFilter(
        [](const QUrl &url) { return previewrules::mayNavigateTo(url.toLocalFile()); });
    connect(m_view, &WebView::titleChanged, m_title, &QLabel::setText);
    connect(m_view, &WebView::statusTextChanged, m_status, &QLabel::setText);
    connect(m_view, &WebView::loadProgress, m_progress, &QProgressBar::setValue);
    connect(m_view, &WebView::historyChanged, this, [this](bool back, bool forward) {
        m_back->setEnabled(back);
        m_forward->setEnabled(forward);
    });
    // Addresses in WebProfile's text scheme are not shown; the field is cleared instead. Each
    // navigation start marks the page not ready, which blocks screenshots until pageLoaded.
    connect(m_view, &WebView::loadBegun, this, [this](const QUrl &url) {
        if (url.scheme() != QLatin1String(WebProfile::textScheme()))
            m_address->setText(url.toDisplayString());
        else
            m_address->clear();
        setPageReady(false);
    });
    // A pending startFreshHistory clears the history once, after the load finishes, so a new
    // preview has no back entry; the flag is reset first. Applying m_savedZoom again also undoes
    // any resolution emulation.
    connect(m_view, &WebView::pageLoaded, this, [this](bool) {
        if (m_freshHistory) {
            m_freshHistory = false;
            m_view->clearHistory();
        }
        m_progress->setValue(0);
        setPageReady(true);
        applyZoom(m_savedZoom);
    });
    connect(m_view, &WebView::navigationRefused, this, &BrowserPanel::navigationRefused);
    connect(m_view, &WebView::renderProcessCrashed, this, &BrowserPanel::renderProcessCrashed);
    return m_view;
}

// The blocker keeps the change from coming back out as refreshToggled, so only user toggles are
// reported.
void BrowserPanel::setRefreshOnSwitch(bool on) {
    const QSignalBlocker quiet(m_refresh);
    m_refresh->setChecked(on);
}

int BrowserPanel::screenWidth() const {
    const QScreen *s = screen();
    // Falls back to 1024 while the widget has no screen.
    return s ? s->geometry().width() : 1024;
}

// Slider moves while the panel is hidden are ignored. m_savedZoom keeps the raw position, not the
// snapped one. The slider is moved to the snapped value with its signals blocked so this handler
// does not run again.
void BrowserPanel::onZoomMoved(int position) {
    if (!isVisible())
        return;
    m_savedZoom = position;
    const int snapped = rulermarks::snapZoom(position);
    if (snapped != position) {
        const QSignalBlocker quiet(m_zoom);
        m_zoom->setValue(snapped);
    }
    applyZoom(snapped);
}

// Works before any view exists; only the body zoom step is skipped. The body zoom and ruler factor
// are the snapped percent as a fraction, e.g. 150 gives 1.5, and the label is built from the
// snapped value and the screen width.
void BrowserPanel::applyZoom(int position) {
    const int snapped = rulermarks::snapZoom(position);
    if (m_zoom->value() != snapped) {
        const QSignalBlocker quiet(m_zoom);
        m_zoom->setValue(snapped);
    }
    if (m_view)
        m_view->setBodyZoom(snapped / 100.0);
    m_zoomInfo->setText(rulermarks::zoomInfo(snapped, screenWidth()));
    setRulerFactor(snapped / 100.0);
}

void BrowserPanel::setRulerFactor(double factor) {
    m_topRuler->setFactor(factor);
    m_leftRuler->setFactor(factor);
}

// A width of 0 or less returns to the user's own monitor: saved zoom 100, then slider, label, view
// and rulers through applyZoom. A positive width sets only the view and rulers to
// rulermarks::resolutionFactor of the screen width and that width.
void BrowserPanel::emulateResolution(int width) {
    if (width <= 0) {
        if (m_view)
            m_view->setBodyZoom(1.0);
        m_savedZoom = 100;
        applyZoom(100);
        return;
    }
    // The track bar and its saved zoom stay: the next load returns to them.
    const double factor = rulermarks::resolutionFactor(screenWidth(), width);
    if (m_view)
        m_view->setBodyZoom(factor);
    setRulerFactor(factor);
}

// Emits only on a real change, so several loadBegun signals in one navigation emit once.
void BrowserPanel::setPageReady(bool ready) {
    if (m_pageReady == ready)
        return;
    m_pageReady = ready;
    emit pageReadyChanged(ready);
}

// Whitespace-only text, or no view yet, does nothing. fromUserInput resolves relative input
// against m_documentFolder, and AssumeLocalFile makes ambiguous input such as a bare file name
// resolve as a local file there.
void BrowserPanel::navigateToTyped() {
    const QString text = m_address->text().trimmed();
    if (text.isEmpty() || !m_view)
        return;
    m_view->navigateTo(QUrl::fromUserInput(text, m_documentFolder, QUrl::AssumeLocalFile));
}

// Offers JPEG, PNG and BMP, adding .jpg when the typed name has no suffix, then passes the chosen
// name through previewrules::screenshotPath. Cancelling does nothing; a failure shows
// saveScreenshot's reason in a message box.
void BrowserPanel::takeScreenshot() {
    QFileDialog dialog(window(), QStringLiteral("Скриншот"), m_documentFolder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({QStringLiteral("Jpeg (*.jpg)"), QStringLiteral("PNG (*.png)"),
                           QStringLiteral("BMP (*.bmp)")});
    dialog.setDefaultSuffix(QStringLiteral("jpg"));
    fitFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString error;
    const QString path = previewrules::screenshotPath(dialog.selectedFiles().constFirst());
    if (!saveScreenshot(path, &error))
        showMessage(error, QStringLiteral("[progtitle]"), window());
}

// Fails with no view or before the page is ready, on a null grab, or on an open, write or commit
// error; each failure puts the path and reason into *error when error is given. The format comes
// from the path, and JPEG is written at quality 100. QSaveFile replaces the target only on commit,
// and cancelWriting discards the data when the image writer fails.
bool BrowserPanel::saveScreenshot(const QString &path, QString *error) {
    const auto fail = [&](const QString &reason) {
        if (error)
            *error = QStringLiteral("Не удалось сохранить снимок страницы\r\n%1\r\n%2")
                         .arg(path, reason);
        return false;
    };
    if (!m_view || !m_pageReady)
        return fail(QStringLiteral("Страница ещё не показана."));
    const QImage image = m_view->grabPage();
    if (image.isNull())
        return fail(QStringLiteral("Не удалось снять изображение страницы."));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    const QByteArray format = previewrules::screenshotFormat(path);
    QImageWriter writer(&file, format);
    if (format == "JPEG")
        writer.setQuality(100);
    if (!writer.write(image)) {
        file.cancelWriting();
        return fail(writer.errorString());
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}
