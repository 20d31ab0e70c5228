/*
 * Builds the side-panel colour page and wires its pictures, limit boxes, swatches and fields to
 * the shared colour tools. A press or a held drag on the hue bar sets m_hue and redraws the square
 * for it. Pointing at the square moves the marker and previews the pixel under it, and only the
 * release puts that colour at the caret. Because m_hue is kept, toggling a limit box redraws the
 * square for the same hue, and both images are first painted on the first show.
 */
#include "colour/colourpanel.h"

#include "colour/colourimageview.h"
#include "colour/colourtools.h"
#include "framework/featurecontext.h"
#include "widgets/hovershape.h"
#include "widgets/numberedit.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using textutil::ColourValue;

namespace {

QColor qColour(ColourValue c) {
    return QColor(textutil::redOf(c), textutil::greenOf(c), textutil::blueOf(c));
}

// Autofill is needed, or the widget would not paint its Window colour as its background.
void fill(QWidget *w, ColourValue c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, qColour(c));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

ColourValue fromRgb(QRgb pixel) {
    return textutil::rgb(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

} // namespace

ColourPanel::ColourPanel(ColourTools &tools, QWidget *parent) : QWidget(parent), m_tools(tools) {
    setObjectName(QStringLiteral("COLOURPANEL"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);

    auto *pictures = new QHBoxLayout;
    pictures->setSpacing(4);
    m_hueBar = new ColourImageView(colourgrid::kPanelBarWidth, colourgrid::kPanelBarHeight, this);
    m_hueBar->setObjectName(QStringLiteral("PHUE"));
    m_hueBar->setCursor(Qt::CrossCursor);
    m_hueBar->setTrackAll(true);
    m_square =
        new ColourImageView(colourgrid::kPanelSquareSize, colourgrid::kPanelSquareSize, this);
    m_square->setObjectName(QStringLiteral("PPAL"));
    m_square->setTrackAll(true);
    // The marker shows the point; the pointer would only hide the colour under it.
    m_square->setCursor(Qt::BlankCursor);
    // A child of the square, so its position is in square coordinates and it is clipped to the
    // square.
    m_marker = new QFrame(m_square);
    m_marker->setObjectName(QStringLiteral("PPIPET"));
    m_marker->setFixedSize(11, 11);
    // Presses fall through to the square, so the marker never hides the point under it from the
    // mouse.
    m_marker->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_marker->setStyleSheet(
        QStringLiteral("#PPIPET { border: 1px solid white; background: transparent; "
                       "outline: 1px solid black; border-radius: 5px; }"));
    // Half of the 11-pixel size is 5, so this centres the marker on the square's corner (0, 0)
    // before anything is pointed at.
    m_marker->move(-5, -5);
    pictures->addWidget(m_hueBar);
    pictures->addWidget(m_square);
    pictures->addStretch(1);
    column->addLayout(pictures);

    auto *pointed = new QHBoxLayout;
    m_viewer = new QFrame(this);
    m_viewer->setObjectName(QStringLiteral("PCOLORVIEWER"));
    m_viewer->setFrameShape(QFrame::Box);
    m_viewer->setFixedSize(44, 44);
    fill(m_viewer, m_hue);
    m_readout = new QLabel(this);
    m_readout->setObjectName(QStringLiteral("PCOLORCAPT"));
    m_readout->setTextInteractionFlags(Qt::TextSelectableByMouse);
    pointed->addWidget(m_viewer, 0, Qt::AlignTop);
    pointed->addWidget(m_readout, 1);
    column->addLayout(pointed);

    m_webSafe = new QCheckBox(QStringLiteral("Безопасные"), this);
    m_webSafe->setObjectName(QStringLiteral("PWEBSAFE"));
    m_short = new QCheckBox(QStringLiteral("Сокращенные"), this);
    m_short->setObjectName(QStringLiteral("PWEBSHORT"));
    // Either box changes limit(), so the square is redrawn for the kept hue rather than for a new
    // one.
    connect(m_webSafe, &QCheckBox::toggled, this, [this] { drawSquare(m_hue); });
    connect(m_short, &QCheckBox::toggled, this, [this] { drawSquare(m_hue); });
    column->addWidget(m_webSafe);
    column->addWidget(m_short);

    auto *swatches = new QGridLayout;
    swatches->setSpacing(2);
    const ColourValue basic[11] = {
        textutil::rgb(255, 0, 0),     textutil::rgb(255, 128, 0), textutil::rgb(255, 255, 0),
        textutil::rgb(0, 255, 0),     textutil::rgb(0, 255, 255), textutil::rgb(0, 0, 255),
        textutil::rgb(0, 0, 128),     textutil::rgb(255, 0, 255), textutil::rgb(255, 255, 255),
        textutil::rgb(128, 128, 128), textutil::rgb(0, 0, 0)};
    for (int i = 0; i < 11; ++i) {
        auto *swatch = new HoverShape(this);
        // The first swatch is named FONTCOLOR and the rest FONTCOLOR2 to FONTCOLOR11, from index
        // plus one.
        swatch->setObjectName(i == 0 ? QStringLiteral("FONTCOLOR")
                                     : QStringLiteral("FONTCOLOR%1").arg(i + 1));
        swatch->setFixedSize(21, 21);
        swatch->setBrush(qColour(basic[i]));
        // Left releases on the swatch are taken in eventFilter().
        swatch->installEventFilter(this);
        connect(swatch, &HoverShape::mouseEntered, swatch, &QWidget::raise);
        // Six swatches per row: index 8, white, goes to row 1, column 2.
        swatches->addWidget(swatch, i / 6, i % 6);
        m_swatches.append(swatch);
    }
    column->addLayout(swatches);

    auto *fields = new QGridLayout;
    const QString names[3] = {QStringLiteral("PCR"), QStringLiteral("PCG"), QStringLiteral("PCB")};
    const QString captions[3] = {QStringLiteral("R:"), QStringLiteral("G:"), QStringLiteral("B:")};
    for (int k = 0; k < 3; ++k) {
        fields->addWidget(new QLabel(captions[k], this), k, 0);
        auto *field = new NumberEdit(this);
        field->setObjectName(names[k]);
        field->setMinimumValue(0);
        field->setMaximumValue(255);
        field->setEmptyValue(0);
        field->setText(QStringLiteral("0"));
        field->setFixedWidth(40);
        connect(field, &NumberEdit::changed, this, &ColourPanel::fieldsChanged);
        m_fields[k] = field;
        auto *up = new QToolButton(this);
        up->setArrowType(Qt::UpArrow);
        up->setAutoRepeat(true);
        up->setFixedSize(14, 10);
        auto *down = new QToolButton(this);
        down->setArrowType(Qt::DownArrow);
        down->setAutoRepeat(true);
        down->setFixedSize(14, 10);
        // Clamped before writing, so one step above 255 stays 255 and one below 0 stays 0;
        // auto-repeat keeps stepping while an arrow is held.
        const auto step = [field](int delta) {
            field->setText(QString::number(std::clamp(field->intValue() + delta, 0, 255)));
        };
        connect(up, &QToolButton::clicked, field, [step] { step(1); });
        connect(down, &QToolButton::clicked, field, [step] { step(-1); });
        auto *arrows = new QVBoxLayout;
        arrows->setSpacing(0);
        arrows->addWidget(up);
        arrows->addWidget(down);
        fields->addWidget(field, k, 1);
        fields->addLayout(arrows, k, 2);
    }
    m_fieldsView = new QFrame(this);
    m_fieldsView->setObjectName(QStringLiteral("CREATERGBVIEW"));
    m_fieldsView->setFrameShape(QFrame::Box);
    m_fieldsView->setFixedSize(52, 52);
    fill(m_fieldsView, 0);
    // Spans the three field rows in column 3; the stretch in column 4 keeps the grid to the left.
    fields->addWidget(m_fieldsView, 0, 3, 3, 1);
    fields->setColumnStretch(4, 1);
    column->addLayout(fields);

    m_createButton = new QPushButton(QStringLiteral("Создать"), this);
    m_createButton->setObjectName(QStringLiteral("CREATERGB"));
    m_createButton->setToolTip(
        QStringLiteral("Вставить в документ цвет, созданный из составляющих"));
    // Inserts the fields' colour in place of the selection, shortened when the Short box is
    // checked.
    connect(m_createButton, &QPushButton::clicked, this,
            [this] { m_tools.insertColour(fieldsColour(), m_short->isChecked()); });
    m_menuButton = new QPushButton(QStringLiteral("Меню цвета"), this);
    m_menuButton->setObjectName(QStringLiteral("PCOLORMENU"));
    m_menuButton->setToolTip(QStringLiteral("Меню цвета"));
    connect(m_menuButton, &QPushButton::clicked, this,
            [this] { m_tools.context().runCommand(QStringLiteral("menu_color")); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_createButton);
    buttons->addWidget(m_menuButton);
    buttons->addStretch(1);
    column->addLayout(buttons);
    column->addStretch(1);

    connect(m_hueBar, &ColourImageView::pressed, this, &ColourPanel::barPointed);
    // With a button held, a move re-hues the square like a press. Without one, it only previews
    // the bar pixel in the viewer and readout and leaves the square as it is.
    connect(m_hueBar, &ColourImageView::moved, this, [this](QPoint p, bool held) {
        if (held)
            barPointed(p);
        else
            showPointed(fromRgb(m_hueBar->pixelAt(p)));
    });
    connect(m_hueBar, &ColourImageView::released, this, [this] {
        // The square's top-right corner: the hue, limited as the square is.
        m_tools.putColour(squarePixel({colourgrid::kPanelSquareSize - 1, 0}), m_short->isChecked());
    });
    // Press and drag only move the marker and preview the colour; only the release writes to the
    // document, so a drag does not edit it at each move.
    connect(m_square, &ColourImageView::pressed, this, [this](QPoint p) { squareMoved(p, false); });
    connect(m_square, &ColourImageView::moved, this,
            [this](QPoint p, bool) { squareMoved(p, false); });
    connect(m_square, &ColourImageView::released, this, [this](QPoint p) { squareMoved(p, true); });
}

// Web-safe wins: with both boxes checked the limit is WebSafe.
colourgrid::Limit ColourPanel::limit() const {
    if (m_webSafe->isChecked())
        return colourgrid::Limit::WebSafe;
    if (m_short->isChecked())
        return colourgrid::Limit::Short;
    return colourgrid::Limit::None;
}

ColourValue ColourPanel::fieldsColour() const {
    return textutil::rgb(m_fields[0]->intValue(), m_fields[1]->intValue(), m_fields[2]->intValue());
}

// For red (255, 0, 0) this gives the code, then the lines R:, G: and B: with 255, 0 and 0 after a
// tab.
QString ColourPanel::readoutText(ColourValue colour) const {
    return textutil::webColour(colour, m_short->isChecked()) + QStringLiteral("\nR:\t") +
           QString::number(textutil::redOf(colour)) + QStringLiteral("\nG:\t") +
           QString::number(textutil::greenOf(colour)) + QStringLiteral("\nB:\t") +
           QString::number(textutil::blueOf(colour)) + QStringLiteral("\n");
}

// The hue is stored first so later limit changes redraw the same hue. The image is written in
// place through its raw bits and row stride, then update() repaints it.
void ColourPanel::drawSquare(ColourValue hue) {
    m_hue = hue;
    colourgrid::drawPanelSquare(hue, limit(), m_square->image().bits(),
                                m_square->image().bytesPerLine());
    m_square->update();
}

// Both images are painted once, on the first show; later shows keep them, and only drawSquare()
// redraws the square.
void ColourPanel::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (m_drawn)
        return;
    m_drawn = true;
    colourgrid::drawPanelBar(m_hueBar->image().bits(), m_hueBar->image().bytesPerLine());
    m_hueBar->update();
    drawSquare(m_hue);
    showPointed(m_hue);
}

// Only a left-button release on one of this panel's swatches is consumed; other events and other
// objects go to the base filter.
bool ColourPanel::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        for (HoverShape *swatch : std::as_const(m_swatches)) {
            if (swatch == watched &&
                static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
                swatchReleased(swatch);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ColourPanel::showPointed(ColourValue colour) {
    fill(m_viewer, colour);
    m_readout->setText(readoutText(colour));
}

ColourValue ColourPanel::squarePixel(QPoint point) const {
    return fromRgb(m_square->pixelAt(point));
}

// Clamping lets a drag beyond the square still read an edge pixel: with last = S - 1, the point
// (-3, S + 10) becomes (0, S - 1).
void ColourPanel::squareMoved(QPoint point, bool put) {
    const int last = colourgrid::kPanelSquareSize - 1;
    const QPoint kept(std::clamp(point.x(), 0, last), std::clamp(point.y(), 0, last));
    // Subtracting half the marker's size (5, 5) centres it on the kept point.
    m_marker->move(kept - QPoint(m_marker->width() / 2, m_marker->height() / 2));
    const ColourValue colour = squarePixel(kept);
    showPointed(colour);
    if (put)
        m_tools.putColour(colour, m_short->isChecked());
}

// The bar pixel becomes the square's hue and is shown at once, so the viewer agrees with the new
// square before any point in it is chosen.
void ColourPanel::barPointed(QPoint point) {
    const QRgb pixel = m_hueBar->pixelAt(point);
    drawSquare(fromRgb(pixel));
    showPointed(fromRgb(pixel));
}

void ColourPanel::fieldsChanged() {
    fill(m_fieldsView, fieldsColour());
}

// The swatch colour becomes the current colour and the square's hue. When the caret is on a code,
// that code gets the square's top-right pixel, which is the swatch colour under the current limit;
// otherwise the swatch colour itself is put. The check passes no colour and no selection, so it
// only looks for a code.
void ColourPanel::swatchReleased(HoverShape *swatch) {
    const ColourValue colour = ColourTools::swatchColour(swatch);
    m_tools.setCurrentColour(colour);
    drawSquare(colour);
    if (m_tools.colourCodeAtCaret(std::nullopt, false, false, false))
        m_tools.putColour(squarePixel({colourgrid::kPanelSquareSize - 1, 0}), m_short->isChecked());
    else
        m_tools.putColour(colour, m_short->isChecked());
}
