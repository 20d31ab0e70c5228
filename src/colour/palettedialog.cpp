/*
 * Shows a PaletteModel as a modal window: a 256-pixel square and a 361-row hue bar, drag handles
 * and arrow buttons beside them, and fields for R, G, B, H, S, L and the code. Inputs change the
 * model first and then reach refresh. refresh redraws the square only when the hue or limit
 * changed, and rewrites each indicator and field from the model. Moves by hand go through
 * moved(true), which also emits liveColourChanged and restarts a 100 ms single-shot timer;
 * imports, typed entries and limits do not. run reports whether OK closed the window, and OK adds
 * the colour to the recent colours.
 */
#include "colour/palettedialog.h"

#include "colour/colourimageview.h"
#include "colour/core/recentcolours.h"
#include "colour/draghandle.h"
#include "colour/systemcolours.h"
#include "foundation/jorverror.h"
#include "framework/featurecontext.h"
#include "widgets/hovershape.h"
#include "widgets/messagebox.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using textutil::ColourValue;

namespace {

// Where the square and the bar sit in the picking area.
constexpr QPoint kSquareAt(20, 20);
// The bar is 361 rows high from y = 10, so step 0 lies at y = 370 of the area.
constexpr QPoint kBarAt(340, 10);
constexpr int kHueSelectorWidth = 34;
// The hue selector is widened while dragged and set back on drop; placeSelectors centres it over
// the 29-pixel bar at either width.
constexpr int kHueSelectorDragWidth = 50;

QColor qColour(ColourValue c) {
    return QColor(textutil::redOf(c), textutil::greenOf(c), textutil::blueOf(c));
}

// Paints the widget's window role; autoFillBackground makes a plain frame actually fill with that
// colour.
void fill(QWidget *w, ColourValue c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, qColour(c));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QFrame *mark(QWidget *parent, const QString &name, int size) {
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::Box);
    f->setFixedSize(size, size);
    return f;
}

QToolButton *arrow(QWidget *parent, const QString &name, Qt::ArrowType type, QRect geometry) {
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setArrowType(type);
    b->setAutoRaise(true);
    // Auto-repeat makes a held arrow keep stepping.
    b->setAutoRepeat(true);
    b->setGeometry(geometry);
    return b;
}

} // namespace

PaletteDialog::PaletteDialog(FeatureContext &context, QWidget *parent)
    : QDialog(parent), m_context(context) {
    setObjectName(QStringLiteral("TPALETTE_DIALOG"));
    setWindowTitle(QStringLiteral("Палитра"));
    setModal(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    auto *layout = new QHBoxLayout(this);
    auto *area = new QWidget(this);
    // 380 × 395 leaves room for the 29-pixel bar at x 340, its 361 rows from y 10, and the hue
    // arrows below it.
    area->setFixedSize(kBarAt.x() + 40, kBarAt.y() + colourgrid::kPaletteBarHeight + 24);
    buildPicker(area);
    layout->addWidget(area);
    layout->addWidget(buildFields());
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Every live move restarts this timer, so liveRefreshDue fires once, 100 ms after the last
    // move of a drag.
    m_liveTimer.setSingleShot(true);
    m_liveTimer.setInterval(100);
    connect(&m_liveTimer, &QTimer::timeout, this, &PaletteDialog::liveRefreshDue);

    // The bar never changes and is drawn once here; refresh draws the square, which depends on the
    // hue and the limit.
    colourgrid::drawPaletteBar(m_hueBar->image().bits(), m_hueBar->image().bytesPerLine());
    refresh();
}

void PaletteDialog::buildPicker(QWidget *area) {
    auto *frame = new QFrame(area);
    frame->setObjectName(QStringLiteral("PALETTE_FRAME"));
    frame->setFrameShape(QFrame::Box);
    // The box sits one pixel outside the square on each side, 258 × 258.
    frame->setGeometry(kSquareAt.x() - 1, kSquareAt.y() - 1, colourgrid::kPaletteSquareSize + 2,
                       colourgrid::kPaletteSquareSize + 2);
    m_square =
        new ColourImageView(colourgrid::kPaletteSquareSize, colourgrid::kPaletteSquareSize, area);
    m_square->setObjectName(QStringLiteral("PALETTE_CANVAS"));
    m_square->move(kSquareAt);
    m_square->setCursor(Qt::CrossCursor);
    connect(m_square, &ColourImageView::pressed, this, [this](QPoint p) {
        // The point follows the hand; the pointer would only hide what is under it.
        m_square->setCursor(Qt::BlankCursor);
        squarePointed(p);
    });
    // Moves without a held button are ignored, so hovering never changes the colour.
    connect(m_square, &ColourImageView::moved, this, [this](QPoint p, bool held) {
        if (held)
            squarePointed(p);
    });
    // The release point is also taken, and then the cross cursor hidden at the press comes back.
    connect(m_square, &ColourImageView::released, this, [this](QPoint p) {
        squarePointed(p);
        m_square->setCursor(Qt::CrossCursor);
    });

    // The selector is a child of the square and is placed in square coordinates; it is transparent
    // to the mouse, so presses on it reach the square underneath.
    m_selector = new QFrame(m_square);
    m_selector->setObjectName(QStringLiteral("COLOR_SELECTOR"));
    m_selector->setFixedSize(11, 11);
    m_selector->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *selectorLayout = new QVBoxLayout(m_selector);
    selectorLayout->setContentsMargins(0, 0, 0, 0);
    auto *colourFrame = new QFrame(m_selector);
    colourFrame->setObjectName(QStringLiteral("COLOR_COLORFRAME"));
    colourFrame->setFrameShape(QFrame::Box);
    colourFrame->setStyleSheet(QStringLiteral("QFrame { border: 1px solid black; }"));
    selectorLayout->addWidget(colourFrame);

    // right and below are both 282, so the arrows and handles sit 6 pixels past the square's right
    // and bottom edges.
    const int right = kSquareAt.x() + colourgrid::kPaletteSquareSize + 6;
    const int below = kSquareAt.y() + colourgrid::kPaletteSquareSize + 6;
    QToolButton *ligUp = arrow(area, QStringLiteral("LIG_UP"), Qt::UpArrow, {right, 0, 16, 14});
    QToolButton *ligDown =
        arrow(area, QStringLiteral("LIG_DOWN"), Qt::DownArrow, {right, below, 16, 14});
    QToolButton *satDown =
        arrow(area, QStringLiteral("SAT_DOWN"), Qt::LeftArrow, {0, below, 14, 16});
    QToolButton *satUp =
        arrow(area, QStringLiteral("SAT_UP"), Qt::RightArrow, {right + 18, below, 14, 16});
    // The lightness arrows move y and the saturation arrows move x, one step each; setPoint clamps
    // at 0 and 255.
    connect(ligUp, &QToolButton::clicked, this, [this] { stepPoint(0, 1); });
    connect(ligDown, &QToolButton::clicked, this, [this] { stepPoint(0, -1); });
    connect(satUp, &QToolButton::clicked, this, [this] { stepPoint(1, 0); });
    connect(satDown, &QToolButton::clicked, this, [this] { stepPoint(-1, 0); });

    m_ligHandle = new DragHandle(area);
    m_ligHandle->setObjectName(QStringLiteral("LIG_SELECTOR"));
    m_ligHandle->resize(16, 9);
    // The start value is kept so that each drag distance is applied to it rather than added up
    // move by move.
    connect(m_ligHandle, &DragHandle::grabbed, this, [this] { m_dragStart = m_model.y(); });
    connect(m_ligHandle, &DragHandle::draggedBy, this, [this](QPoint d) {
        // Screen y grows downwards while y grows upwards, hence the subtraction: dragging 10
        // pixels up from y = 100 gives 110.
        m_model.setPoint(m_model.x(), m_dragStart - d.y());
        moved(true);
    });
    m_satHandle = new DragHandle(area);
    m_satHandle->setObjectName(QStringLiteral("SAT_SELECTOR"));
    m_satHandle->resize(9, 16);
    connect(m_satHandle, &DragHandle::grabbed, this, [this] { m_dragStart = m_model.x(); });
    connect(m_satHandle, &DragHandle::draggedBy, this, [this](QPoint d) {
        // x grows to the right like the screen, so the distance is added.
        m_model.setPoint(m_dragStart + d.x(), m_model.y());
        moved(true);
    });

    m_maxMark = mark(area, QStringLiteral("COLOR_MAX"), 12);
    // The maximum mark stays fixed at the square's top; the other two marks follow the point's row
    // in placeSelectors.
    m_maxMark->move(right + 18, kSquareAt.y());
    m_desatMark = mark(area, QStringLiteral("COLOR_DESAT"), 12);
    m_maxSatMark = mark(area, QStringLiteral("COLOR_MAXSAT"), 12);

    m_hueBar =
        new ColourImageView(colourgrid::kPaletteBarWidth, colourgrid::kPaletteBarHeight, area);
    m_hueBar->setObjectName(QStringLiteral("HUE_CANVAS"));
    m_hueBar->move(kBarAt);
    m_hueBar->setCursor(Qt::CrossCursor);
    const auto huePointed = [this](QPoint p) {
        // Row 360 − i shows step i, so a press at bar row 100 gives hue 260; setHue clamps rows
        // outside the bar.
        m_model.setHue(360 - p.y());
        moved(true);
    };
    connect(m_hueBar, &ColourImageView::pressed, this, huePointed);
    connect(m_hueBar, &ColourImageView::moved, this, [huePointed](QPoint p, bool held) {
        if (held)
            huePointed(p);
    });
    m_hueSelector = new DragHandle(area);
    m_hueSelector->setObjectName(QStringLiteral("HUE_SELECTOR"));
    m_hueSelector->setFrameShadow(QFrame::Plain);
    m_hueSelector->setLineWidth(2);
    m_hueSelector->resize(kHueSelectorWidth, 9);
    connect(m_hueSelector, &DragHandle::grabbed, this, [this] {
        m_dragStart = m_model.hue();
        m_hueSelector->resize(kHueSelectorDragWidth, m_hueSelector->height());
        placeSelectors();
    });
    connect(m_hueSelector, &DragHandle::draggedBy, this, [this](QPoint d) {
        // Up is a larger hue, as on the bar itself.
        m_model.setHue(m_dragStart - d.y());
        moved(true);
    });
    connect(m_hueSelector, &DragHandle::dropped, this, [this] {
        m_hueSelector->resize(kHueSelectorWidth, m_hueSelector->height());
        placeSelectors();
    });
    const int barBelow = kBarAt.y() + colourgrid::kPaletteBarHeight + 4;
    QToolButton *hueUp =
        arrow(area, QStringLiteral("HUE_UP"), Qt::UpArrow, {kBarAt.x(), barBelow, 14, 16});
    QToolButton *hueDown =
        arrow(area, QStringLiteral("HUE_DOWN"), Qt::DownArrow, {kBarAt.x() + 15, barBelow, 14, 16});
    // Up raises the hue by one, which moves the selector one row up the bar.
    connect(hueUp, &QToolButton::clicked, this, [this] { stepHue(1); });
    connect(hueDown, &QToolButton::clicked, this, [this] { stepHue(-1); });
}

QWidget *PaletteDialog::buildFields() {
    auto *panel = new QWidget(this);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);

    m_imported = new QFrame(panel);
    m_imported->setObjectName(QStringLiteral("COLOR_IMPORTED"));
    m_imported->setFrameShape(QFrame::Box);
    m_imported->setFixedSize(64, 64);
    m_imported->setToolTip(QStringLiteral("Исходный цвет"));
    fill(m_imported, 0xFFFFFF);
    // The new colour sits inside the imported one, and the 12-pixel ring around it keeps showing
    // the imported colour for comparison.
    m_new = new QFrame(m_imported);
    m_new->setObjectName(QStringLiteral("COLOR_NEW"));
    m_new->setFrameShape(QFrame::Box);
    m_new->setGeometry(12, 12, 40, 40);
    column->addWidget(m_imported, 0, Qt::AlignHCenter);

    auto *grid = new QGridLayout;
    const QString rgbNames[3] = {QStringLiteral("R_INPUT"), QStringLiteral("G_INPUT"),
                                 QStringLiteral("B_INPUT")};
    const QString rgbCaptions[3] = {QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B")};
    const QString hslNames[3] = {QStringLiteral("HUE_INPUT"), QStringLiteral("SAT_INPUT"),
                                 QStringLiteral("LIG_INPUT")};
    const QString hslCaptions[3] = {QStringLiteral("H"), QStringLiteral("S"), QStringLiteral("L")};
    // Each grid row k holds a caption, the R, G or B field and its mark, then a caption, the H, S
    // or L readout and its mark: k = 0 for red and hue, 1 for green and saturation, 2 for blue and
    // lightness.
    for (int k = 0; k < 3; ++k) {
        grid->addWidget(new QLabel(rgbCaptions[k], panel), k, 0);
        m_rgb[k] = new QLineEdit(panel);
        m_rgb[k]->setObjectName(rgbNames[k]);
        m_rgb[k]->setFixedWidth(44);
        connect(m_rgb[k], &QLineEdit::returnPressed, this, &PaletteDialog::rgbEntered);
        grid->addWidget(m_rgb[k], k, 1);
        m_rgbMarks[k] = mark(panel, rgbNames[k] + QStringLiteral("_MARK"), 12);
        grid->addWidget(m_rgbMarks[k], k, 2);
        grid->addWidget(new QLabel(hslCaptions[k], panel), k, 3);
        m_hsl[k] = new QLabel(panel);
        m_hsl[k]->setObjectName(hslNames[k]);
        m_hsl[k]->setFrameShape(QFrame::Panel);
        m_hsl[k]->setFrameShadow(QFrame::Sunken);
        m_hsl[k]->setFixedWidth(36);
        grid->addWidget(m_hsl[k], k, 4);
        m_hslMarks[k] = mark(panel, hslNames[k] + QStringLiteral("_MARK"), 12);
        grid->addWidget(m_hslMarks[k], k, 5);
    }
    column->addLayout(grid);

    auto *limits = new QHBoxLayout;
    m_webSafe = new QCheckBox(QStringLiteral("Безопас."), panel);
    m_webSafe->setObjectName(QStringLiteral("WEBSAFE"));
    m_short = new QCheckBox(QStringLiteral("Краткие"), panel);
    m_short->setObjectName(QStringLiteral("WEBSHORT"));
    // Both boxes share limitToggled, which needs to know which box changed.
    connect(m_webSafe, &QCheckBox::toggled, this, [this](bool on) { limitToggled(m_webSafe, on); });
    connect(m_short, &QCheckBox::toggled, this, [this](bool on) { limitToggled(m_short, on); });
    limits->addWidget(m_webSafe);
    limits->addWidget(m_short);
    column->addLayout(limits);

    auto *codeRow = new QHBoxLayout;
    m_code = new QLineEdit(panel);
    m_code->setObjectName(QStringLiteral("WEB_COLOR"));
    m_code->setFixedWidth(96);
    connect(m_code, &QLineEdit::returnPressed, this, &PaletteDialog::codeEntered);
    m_copyButton = new QToolButton(panel);
    m_copyButton->setObjectName(QStringLiteral("COPYCODE"));
    m_copyButton->setIcon(QIcon::fromTheme(QStringLiteral("edit-copy")));
    m_copyButton->setToolTip(QStringLiteral("Копировать код цвета в буфер"));
    // Copies the field's text as it stands, which may be an edit not yet entered.
    connect(m_copyButton, &QToolButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(m_code->text()); });
    m_modeButton = new QToolButton(panel);
    m_modeButton->setObjectName(QStringLiteral("CODEMODE"));
    m_modeButton->setText(QStringLiteral("…"));
    m_modeButton->setToolTip(QStringLiteral("Выбрать режим кода цвета"));
    m_modeButton->setPopupMode(QToolButton::InstantPopup);
    auto *modeMenu = new QMenu(m_modeButton);
    modeMenu->addAction(QStringLiteral("Выбрать режим кода цвета:"))->setEnabled(false);
    modeMenu->addSeparator();
    // The group is exclusive by default, so only one notation is checked at a time.
    auto *modes = new QActionGroup(modeMenu);
    const QStringList captions = PaletteModel::notationCaptions();
    for (int i = 0; i < captions.size(); ++i) {
        QAction *action = modeMenu->addAction(captions[i]);
        action->setCheckable(true);
        action->setObjectName(PaletteModel::notationNames()[i]);
        modes->addAction(action);
        // The index i is the position in notationCaptions and, through notationAt, picks the
        // notation.
        connect(action, &QAction::triggered, this, [this, i] { setNotation(i); });
        m_modeActions.append(action);
    }
    // Index 1 is WebShort, the model's starting notation.
    m_modeActions[1]->setChecked(true);
    m_modeButton->setMenu(modeMenu);
    codeRow->addWidget(m_code);
    codeRow->addWidget(m_copyButton);
    codeRow->addWidget(m_modeButton);
    codeRow->addStretch(1);
    column->addLayout(codeRow);

    m_systemColours = new QComboBox(panel);
    m_systemColours->setObjectName(QStringLiteral("SYSCOLORS"));
    m_systemColours->setToolTip(QStringLiteral("Стандартные цвета операционной системы"));
    for (const textutil::SystemColour &colour : textutil::systemColours())
        m_systemColours->addItem(colour.name, QVariant::fromValue(colour.reference));
    // No entry is selected at first; activated fires only on a choice by the user, not on
    // setCurrentIndex.
    m_systemColours->setCurrentIndex(-1);
    connect(m_systemColours, &QComboBox::activated, this, &PaletteDialog::systemColourChosen);
    column->addWidget(m_systemColours);

    auto *swatches = new QGridLayout;
    swatches->setSpacing(2);
    const ColourValue basic[10] = {textutil::rgb(255, 0, 0),     textutil::rgb(255, 128, 0),
                                   textutil::rgb(255, 255, 0),   textutil::rgb(0, 255, 0),
                                   textutil::rgb(0, 255, 255),   textutil::rgb(0, 0, 255),
                                   textutil::rgb(255, 255, 255), textutil::rgb(255, 0, 255),
                                   textutil::rgb(128, 128, 128), textutil::rgb(0, 0, 0)};
    for (int i = 0; i < 10; ++i) {
        auto *swatch = new HoverShape(panel);
        swatch->setObjectName(QStringLiteral("BASIC_%1").arg(i));
        swatch->setFixedSize(20, 20);
        swatch->setBrush(qColour(basic[i]));
        // Presses on the swatches are handled in eventFilter.
        swatch->installEventFilter(this);
        // A hovered swatch is raised above its neighbours in the grid.
        connect(swatch, &HoverShape::mouseEntered, swatch, &QWidget::raise);
        swatches->addWidget(swatch, i / 5, i % 5);
        m_basic.append(swatch);
    }
    column->addLayout(swatches);

    auto *buttons = new QHBoxLayout;
    m_recentButton = new QToolButton(panel);
    m_recentButton->setObjectName(QStringLiteral("RECENTBUT"));
    m_recentButton->setText(QStringLiteral("…"));
    m_recentButton->setIcon(QIcon::fromTheme(QStringLiteral("document-open-recent")));
    m_recentButton->setToolTip(QStringLiteral("Недавние цвета и цвета документа"));
    connect(m_recentButton, &QToolButton::clicked, this, &PaletteDialog::recentChosen);
    m_okButton = new QPushButton(QStringLiteral("OK"), panel);
    m_okButton->setObjectName(QStringLiteral("OK_BUT"));
    // As the auto-default button, OK would otherwise also be pressed by Return in the R, G, B or
    // code field.
    m_okButton->setAutoDefault(false);
    connect(m_okButton, &QPushButton::clicked, this, &PaletteDialog::okClicked);
    buttons->addWidget(m_recentButton);
    buttons->addStretch(1);
    buttons->addWidget(m_okButton);
    column->addStretch(1);
    column->addLayout(buttons);
    return panel;
}

bool PaletteDialog::eventFilter(QObject *watched, QEvent *event) {
    // A press on a basic swatch imports the swatch's fill colour without changing the imported
    // ring. The press is consumed, so the swatch itself never sees it; all other events pass on.
    if (event->type() == QEvent::MouseButtonPress) {
        for (HoverShape *swatch : std::as_const(m_basic)) {
            if (swatch != watched)
                continue;
            const QColor c = swatch->brush().color();
            importColour(textutil::rgb(c.red(), c.green(), c.blue()), false);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PaletteDialog::importColour(ColourValue colour, bool showAsImported) {
    // Settings hold desktop colours by reference; the palette shows what the desktop shows.
    if (textutil::isSystemColour(colour))
        colour = systemcolours::resolve(colour).value_or(colour);
    m_model.importColour(colour);
    // Only an import meant as the starting colour repaints the outer ring; the basic swatches, the
    // R, G and B fields and the system colours pass false.
    if (showAsImported)
        fill(m_imported, m_model.colour());
    // Imports emit no liveColourChanged and start no timer.
    refresh();
}

bool PaletteDialog::run() {
    // m_ok is reset on each run, so closing by Escape or the title bar reports false; only
    // okClicked sets it.
    m_ok = false;
    exec();
    return m_ok;
}

void PaletteDialog::setNotation(int index) {
    m_model.setNotation(PaletteModel::notationAt(index));
    // notationAt clamps the index, but the check mark is set only for an index within the actions.
    if (index >= 0 && index < m_modeActions.size())
        m_modeActions[index]->setChecked(true);
    refresh();
}

void PaletteDialog::redrawSquare() {
    // Drawing the square covers 65,536 pixels, so point moves, which keep the hue and the limit,
    // skip it.
    if (m_drawnHue == m_model.hue() && m_drawnLimit == m_model.limit())
        return;
    colourgrid::drawPaletteSquare(m_model.hueColour(), m_model.limit(), m_square->image().bits(),
                                  m_square->image().bytesPerLine());
    m_drawnHue = m_model.hue();
    m_drawnLimit = m_model.limit();
    m_square->update();
}

void PaletteDialog::placeSelectors() {
    const int row = 255 - m_model.y();
    // The selector's top-left corner goes to the point in square coordinates.
    m_selector->move(m_model.x(), row);
    const int right = kSquareAt.x() + colourgrid::kPaletteSquareSize + 6;
    const int below = kSquareAt.y() + colourgrid::kPaletteSquareSize + 6;
    // Handles are centred on the point's row or column: the 9-pixel lightness handle starts 4
    // pixels above the row.
    m_ligHandle->move(right, kSquareAt.y() + row - m_ligHandle->height() / 2);
    m_satHandle->move(kSquareAt.x() + m_model.x() - m_satHandle->width() / 2, below);
    // The 12-pixel marks start 6 pixels above the row, so they are centred on it.
    m_desatMark->move(kSquareAt.x() - 16, kSquareAt.y() + row - 6);
    m_maxSatMark->move(right + 18, kSquareAt.y() + row - 6);
    // At hue 120 the bar row is 10 + 240 = 250, and the 34 × 9 selector goes to (338, 246).
    const int barRow = kBarAt.y() + 360 - m_model.hue();
    m_hueSelector->move(kBarAt.x() + (colourgrid::kPaletteBarWidth - m_hueSelector->width()) / 2,
                        barRow - m_hueSelector->height() / 2);
    QPalette framePalette = m_hueSelector->palette();
    // The plain frame draws its line in WindowText, so the selector's border takes the hue's
    // colour.
    framePalette.setColor(QPalette::WindowText, qColour(m_model.hueColour()));
    m_hueSelector->setPalette(framePalette);
    // Raised so that it is drawn above the bar.
    m_hueSelector->raise();
}

void PaletteDialog::refresh() {
    // Handlers that check m_updating do nothing until all the fields have been rewritten.
    m_updating = true;
    redrawSquare();
    placeSelectors();
    const ColourValue c = m_model.colour();
    fill(m_new, c);
    fill(m_selector, c);
    fill(m_maxMark, m_model.maximumColour());
    fill(m_desatMark, m_model.desaturatedColour());
    fill(m_maxSatMark, m_model.saturatedColour());
    m_hsl[0]->setText(QString::number(m_model.hue()));
    m_hsl[1]->setText(QString::number(m_model.saturationPercent()));
    m_hsl[2]->setText(QString::number(m_model.brightnessPercent()));
    fill(m_hslMarks[0], m_model.hueColour());
    // The S mark shows the top row at the point's column, which is the colour at full brightness;
    // the L mark shows the grey of y.
    fill(m_hslMarks[1], m_model.pixel(m_model.x(), 0));
    const int grey = m_model.y();
    fill(m_hslMarks[2], textutil::rgb(grey, grey, grey));
    const int parts[3] = {textutil::redOf(c), textutil::greenOf(c), textutil::blueOf(c)};
    for (int k = 0; k < 3; ++k) {
        m_rgb[k]->setText(QString::number(parts[k]));
        // Each mark shows only its own component: (200, 100, 50) gives a red mark of (200, 0, 0).
        fill(m_rgbMarks[k],
             textutil::rgb(k == 0 ? parts[0] : 0, k == 1 ? parts[1] : 0, k == 2 ? parts[2] : 0));
    }
    m_code->setText(m_model.code());
    m_updating = false;
}

void PaletteDialog::moved(bool live) {
    refresh();
    // Limit changes pass false, so the colour is refreshed but not sent live.
    if (!live)
        return;
    emit liveColourChanged(m_model.colour());
    m_liveTimer.start();
}

void PaletteDialog::squarePointed(QPoint point) {
    // Square rows count from the top and y from the bottom, so a point at row 0 gives y = 255;
    // points beyond the square are clamped by setPoint.
    m_model.setPoint(point.x(), 255 - point.y());
    moved(true);
}

void PaletteDialog::stepHue(int delta) {
    m_model.setHue(m_model.hue() + delta);
    moved(true);
}

void PaletteDialog::stepPoint(int dx, int dy) {
    m_model.setPoint(m_model.x() + dx, m_model.y() + dy);
    moved(true);
}

void PaletteDialog::limitToggled(QCheckBox *box, bool on) {
    if (m_updating)
        return;
    // The two limits exclude each other.
    QCheckBox *other = box == m_webSafe ? m_short : m_webSafe;
    // The other box is unchecked with m_updating set, so its own toggled call returns at once and
    // the limit is set only once, below.
    if (on && other->isChecked()) {
        m_updating = true;
        other->setChecked(false);
        m_updating = false;
    }
    colourgrid::Limit limit = colourgrid::Limit::None;
    // The limit is read from both boxes rather than from on: unchecking the only checked box gives
    // None.
    if (m_webSafe->isChecked())
        limit = colourgrid::Limit::WebSafe;
    else if (m_short->isChecked())
        limit = colourgrid::Limit::Short;
    m_model.setLimit(limit);
    moved(false);
}

void PaletteDialog::rgbEntered() {
    if (m_updating)
        return;
    const PaletteModel::RgbCheck check =
        PaletteModel::checkRgb(m_rgb[0]->text(), m_rgb[1]->text(), m_rgb[2]->text());
    // A bad field shows its message and leaves the model and every field as they were.
    if (!check.colour) {
        showMessage(check.message, QStringLiteral("[progtitle]"), this);
        return;
    }
    importColour(*check.colour, false);
}

void PaletteDialog::codeEntered() {
    if (m_updating)
        return;
    // A refused code stays in the field as typed; an accepted one is rewritten in the current
    // notation by refresh.
    if (m_model.takeCode(m_code->text(), systemcolours::resolve))
        refresh();
}

void PaletteDialog::systemColourChosen(int index) {
    // The item data holds the desktop colour reference; a reference that resolve does not know
    // changes nothing.
    const auto value = systemcolours::resolve(m_systemColours->itemData(index).value<quint32>());
    if (value)
        importColour(*value, false);
}

void PaletteDialog::recentChosen() {
    // With no picker set, the button does nothing; a colour picked there also becomes the imported
    // colour.
    if (!m_recentPicker)
        return;
    if (const std::optional<ColourValue> picked = m_recentPicker())
        importColour(*picked, true);
}

void PaletteDialog::okClicked() {
    // The fields show the colour as it is; the point under the selector is only near it.
    refresh();
    // m_ok is set before accept so that run, returning from exec, reports true.
    m_ok = true;
    try {
        recentcolours::add(m_model.colour());
    } catch (const JorvError &error) {
        m_context.log(error.message());
    }
    accept();
}
