/*
 * A modal dialog that edits one HighlighterScheme::Attribute. For each colour a check box says
 * whether it is set and the swatch beside it holds the chosen colour, kept in m_foreground or
 * m_background even while unchecked; four boxes hold the font styles. edit loads the attribute
 * through setAttribute, runs the dialog and, on OK, reads it back through attribute(). Each change
 * redraws a sample in the editor's font over the editor's background.
 */
#include "settings/highlightfontdialog.h"

#include "foundation/textutil.h"
#include "settings/colourchooser.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QColor toQColor(quint32 c) {
    return QColor(textutil::redOf(c), textutil::greenOf(c), textutil::blueOf(c));
}

// What the swatches show and offer the chooser for a colour the attribute does not set; they are
// stored only once the box is checked.
const quint32 kBlack = textutil::rgb(0, 0, 0);
const quint32 kWhite = textutil::rgb(255, 255, 255);

} // namespace

HighlightFontDialog::HighlightFontDialog(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFONTRED"));
    setWindowTitle(QStringLiteral("Шрифт"));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    auto *colours = new QGridLayout;
    // Swatches get no text; their colour comes from the style sheet paintSwatch sets.
    auto makeSwatch = [this](const char *name) {
        auto *swatch = new QPushButton(this);
        swatch->setObjectName(QLatin1String(name));
        swatch->setFixedSize(40, 20);
        swatch->setCursor(Qt::PointingHandCursor);
        return swatch;
    };
    m_colourCheck = new QCheckBox(QStringLiteral("Цвет:"), this);
    m_colourCheck->setObjectName(QStringLiteral("COLCHECK"));
    m_colourSwatch = makeSwatch("FCOL");
    m_backgroundCheck = new QCheckBox(QStringLiteral("Фон:"), this);
    m_backgroundCheck->setObjectName(QStringLiteral("BGCHECK"));
    m_backgroundSwatch = makeSwatch("FBG");
    colours->addWidget(m_colourCheck, 0, 0);
    colours->addWidget(m_colourSwatch, 0, 1);
    colours->addWidget(m_backgroundCheck, 1, 0);
    colours->addWidget(m_backgroundSwatch, 1, 1);
    colours->setColumnStretch(2, 1);
    layout->addLayout(colours);

    // Each style box is drawn in the style it stands for.
    auto makeStyle = [this, layout](const char *name, const QString &caption,
                                    void (QFont::*set)(bool)) {
        auto *box = new QCheckBox(caption, this);
        box->setObjectName(QLatin1String(name));
        QFont font = box->font();
        (font.*set)(true);
        box->setFont(font);
        layout->addWidget(box);
        // Toggling a style box redraws the sample at once.
        connect(box, &QCheckBox::toggled, this, &HighlightFontDialog::redrawSample);
        return box;
    };
    m_bold = makeStyle("BOLD", QStringLiteral("Жирный"), &QFont::setBold);
    m_italic = makeStyle("ITAL", QStringLiteral("Курсив"), &QFont::setItalic);
    m_underline = makeStyle("UNDER", QStringLiteral("Подчеркнутый"), &QFont::setUnderline);
    m_strikeOut = makeStyle("STRIKE", QStringLiteral("Зачеркнутый"), &QFont::setStrikeOut);

    // The patch is a strip in the editor's background holding the sample label, so a set
    // background shows as a block inside the editor colour.
    m_patch = new QWidget(this);
    m_patch->setAutoFillBackground(true);
    auto *patchLayout = new QHBoxLayout(m_patch);
    m_sample = new QLabel(QStringLiteral("Пример <tag> &nbsp;"), m_patch);
    m_sample->setObjectName(QStringLiteral("EXAMPLE"));
    // Plain text keeps "<tag>" and "&nbsp;" visible as written instead of being read as markup.
    m_sample->setTextFormat(Qt::PlainText);
    m_sample->setAutoFillBackground(true);
    patchLayout->addWidget(m_sample);
    patchLayout->addStretch();
    layout->addWidget(m_patch);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKBUT"));
    ok->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_colourCheck, &QCheckBox::toggled, this, &HighlightFontDialog::redrawSample);
    connect(m_backgroundCheck, &QCheckBox::toggled, this, &HighlightFontDialog::redrawSample);
    // The member colour is passed by reference, so chooseColour writes the chosen colour straight
    // into m_foreground or m_background.
    connect(m_colourSwatch, &QPushButton::clicked, this,
            [this] { chooseColour(m_colourSwatch, m_colourCheck, m_foreground); });
    connect(m_backgroundSwatch, &QPushButton::clicked, this,
            [this] { chooseColour(m_backgroundSwatch, m_backgroundCheck, m_background); });
}

void HighlightFontDialog::setAttribute(const HighlighterScheme::Attribute &attribute,
                                       const QColor &editorBackground, const QFont &editorFont) {
    m_editorBackground = editorBackground;
    m_editorFont = editorFont;
    // An unset colour starts as black or white only for the swatch and the chooser.
    m_foreground = attribute.foreground.value_or(kBlack);
    m_background = attribute.background.value_or(kWhite);
    // Blocking the six boxes keeps each setChecked from redrawing with the others still unset; the
    // single redraw at the end shows the finished state, and the blockers release on return.
    const QSignalBlocker blockColour(m_colourCheck), blockBackground(m_backgroundCheck),
        blockBold(m_bold), blockItalic(m_italic), blockUnderline(m_underline),
        blockStrike(m_strikeOut);
    m_colourCheck->setChecked(attribute.foreground.has_value());
    m_backgroundCheck->setChecked(attribute.background.has_value());
    m_bold->setChecked(attribute.bold);
    m_italic->setChecked(attribute.italic);
    m_underline->setChecked(attribute.underline);
    m_strikeOut->setChecked(attribute.strikeOut);
    paintSwatch(m_colourSwatch, m_foreground);
    paintSwatch(m_backgroundSwatch, m_background);
    redrawSample();
}

HighlighterScheme::Attribute HighlightFontDialog::attribute() const {
    HighlighterScheme::Attribute result;
    // An unchecked box gives no colour even when the swatch holds one: choosing red and then
    // unchecking gives no foreground.
    if (m_colourCheck->isChecked())
        result.foreground = m_foreground;
    if (m_backgroundCheck->isChecked())
        result.background = m_background;
    result.bold = m_bold->isChecked();
    result.italic = m_italic->isChecked();
    result.underline = m_underline->isChecked();
    result.strikeOut = m_strikeOut->isChecked();
    return result;
}

bool HighlightFontDialog::edit(HighlighterScheme::Attribute &attribute,
                               const QColor &editorBackground, const QFont &editorFont) {
    setAttribute(attribute, editorBackground, editorFont);
    // Any close but OK, such as Esc or the close button, leaves attribute as it was.
    if (exec() != QDialog::Accepted)
        return false;
    attribute = this->attribute();
    return true;
}

void HighlightFontDialog::chooseColour(QPushButton *swatch, QCheckBox *box, quint32 &colour) {
    // Clicking a swatch checks its box first; if the chooser is then cancelled, the box stays
    // checked with the previous colour.
    box->setChecked(true);
    // An empty result keeps colour and swatch as they were.
    if (const std::optional<textutil::ColourValue> chosen = colourchooser::choose(colour, this)) {
        colour = *chosen;
        paintSwatch(swatch, colour);
    }
    redrawSample();
}

void HighlightFontDialog::paintSwatch(QPushButton *swatch, quint32 colour) {
    // QColor::name gives the "#rrggbb" form the style sheet takes.
    swatch->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black")
                              .arg(toQColor(colour).name()));
}

void HighlightFontDialog::redrawSample() {
    QPalette patch = m_patch->palette();
    patch.setColor(QPalette::Window, m_editorBackground);
    m_patch->setPalette(patch);

    QPalette sample = m_sample->palette();
    // An unchecked colour is shown in black and an unchecked background in the editor's
    // background.
    sample.setColor(QPalette::WindowText,
                    m_colourCheck->isChecked() ? toQColor(m_foreground) : Qt::black);
    sample.setColor(QPalette::Window,
                    m_backgroundCheck->isChecked() ? toQColor(m_background) : m_editorBackground);
    m_sample->setPalette(sample);
    // Starting from the editor's font keeps its family and size; only the four style flags change.
    QFont font = m_editorFont;
    font.setBold(m_bold->isChecked());
    font.setItalic(m_italic->isChecked());
    font.setUnderline(m_underline->isChecked());
    font.setStrikeOut(m_strikeOut->isChecked());
    m_sample->setFont(font);
}
