/*
 * Ties the colour menu, the side-panel page, the palette dialog and a caret sample frame to the
 * editor through the feature context. Most edits go through colourCodeAtCaret(), which finds the
 * code under the caret, optionally selects or replaces it and records its colour in m_current;
 * putColour() inserts a fresh code where there is none. The menu serves two modes. An ordinary
 * showing edits the document with its choice. In pick mode, which pickRecentColour() runs for the
 * palette dialog, itemChosen() only stores the choice in m_pickResult.
 */
#include "colour/colourtools.h"

#include "codeproc/colourundercaret.h"
#include "colour/colourmenu.h"
#include "colour/colourpanel.h"
#include "colour/core/documentcolours.h"
#include "colour/core/recentcolours.h"
#include "colour/palettedialog.h"
#include "editor/codeeditor.h"
#include "foundation/jorverror.h"
#include "foundation/programsettings.h"
#include "framework/featurecontext.h"
#include "framework/windowregistry.h"
#include "widgets/hovershape.h"

#include <QCursor>
#include <QFrame>
#include <QMouseEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

using textutil::ColourValue;

namespace {

const QString kPaletteName = QStringLiteral("TPALETTE_DIALOG");

} // namespace

ColourTools::ColourTools(FeatureContext &context, QObject *parent)
    : QObject(parent), m_context(context) {
    m_menu = new ColourMenu(context.dialogParent());
    connect(m_menu, &QMenu::triggered, this, &ColourTools::itemChosen);
    m_sampleTimer.setObjectName(QStringLiteral("COLORTIMER"));
    m_sampleTimer.setSingleShot(true);
    // The timer is single-shot and restarted at each showCaretSample(), so the sample hides one
    // second after its last showing.
    m_sampleTimer.setInterval(1000);
    connect(&m_sampleTimer, &QTimer::timeout, this, [this] {
        if (m_sample)
            m_sample->hide();
    });
}

ColourTools::~ColourTools() {
    // The menu is parented to the dialog parent, not to this object, so it is deleted here.
    delete m_menu;
}

bool ColourTools::shortenCodes() const {
    ProgramSettings *settings = m_context.settings();
    return settings && settings->flag(QStringLiteral("CL3TO6"));
}

void ColourTools::saveRecentColour(ColourValue colour) {
    // A failure to store is logged, not passed on, so the chosen colour is still used.
    try {
        recentcolours::add(colour);
    } catch (const JorvError &error) {
        m_context.log(error.message());
    }
}

// Returns false, changing nothing, when there is no editor or no code at the caret. The found
// colour is kept in m_recognised. Without put, the code is selected if asked and its colour
// becomes m_current. With put, the code is replaced, shortened if asked, and m_current follows put
// only when select is set. remember saves the result, the found colour or put, to the recent list.
bool ColourTools::colourCodeAtCaret(std::optional<ColourValue> put, bool select, bool shorten,
                                    bool remember) {
    CodeEditor *editor = m_context.editor();
    if (!editor)
        return false;
    const auto code = colourundercaret::codeAt(*editor);
    if (!code)
        return false;
    m_recognised = code->colour;
    ColourValue result = code->colour;
    if (!put) {
        if (select)
            editor->setSelection(code->start, code->length);
        m_current = code->colour;
    } else {
        colourundercaret::replaceCode(*editor, *code, *put, shorten, select);
        if (select)
            m_current = *put;
        result = *put;
    }
    if (remember)
        saveRecentColour(result);
    return true;
}

void ColourTools::insertColour(ColourValue colour, bool shorten) {
    m_context.replaceSelection(textutil::webColour(colour, shorten));
}

void ColourTools::putColour(ColourValue colour, bool shorten) {
    CodeEditor *editor = m_context.editor();
    if (!editor)
        return;
    // On a code, that code is replaced and selected. Otherwise the selection is collapsed to its
    // start and the new code is inserted and selected there: at offset 10, a 7-character code
    // leaves 10 to 17 selected.
    if (!colourCodeAtCaret(colour, true, shorten, false)) {
        const QString code = textutil::webColour(colour, shorten);
        const qsizetype at = editor->selStart();
        editor->setSelection(at, 0);
        editor->replaceSelection(code);
        editor->setSelection(at, code.size());
        m_current = colour;
    }
    editor->setFocus();
}

// The dialog is looked up on each call and linked once per instance. Its recent picker opens this
// menu in pick mode, and its live signals go to the callbacks from setLiveLink(), which are read
// when each signal fires, so callbacks set later still count.
PaletteDialog *ColourTools::palette() {
    auto *dialog = m_context.windows()->window<PaletteDialog>(kPaletteName);
    if (dialog && dialog != m_paletteLinked) {
        m_paletteLinked = dialog;
        dialog->setRecentPicker([this] { return pickRecentColour(); });
        connect(dialog, &PaletteDialog::liveColourChanged, this, [this](ColourValue c) {
            if (m_liveColour)
                m_liveColour(c);
        });
        connect(dialog, &PaletteDialog::liveRefreshDue, this, [this] {
            if (m_liveRefresh)
                m_liveRefresh();
        });
    }
    return dialog;
}

// Without a dialog, the given colour comes back unaccepted. Otherwise the dialog starts from the
// colour and run() decides acceptance, while the dialog's colour is returned either way.
ColourChooser::Choice ColourTools::choose(ColourValue colour) {
    PaletteDialog *dialog = palette();
    if (!dialog)
        return {colour, false};
    dialog->importColour(colour, true);
    const bool ok = dialog->run();
    return {dialog->colour(), ok};
}

bool ColourTools::colourAtCaret(bool select) {
    return colourCodeAtCaret(std::nullopt, select, false, false);
}

void ColourTools::changeColourAtCaret() {
    // Selecting the code first makes the later replaceSelection() overwrite exactly it; the new
    // code follows the CL3TO6 setting and is left selected.
    if (!colourCodeAtCaret(std::nullopt, true, false, false))
        return;
    const Choice choice = choose(m_current);
    if (!choice.accepted)
        return;
    m_current = choice.colour;
    CodeEditor *editor = m_context.editor();
    if (!editor)
        return;
    const QString code = textutil::webColour(m_current, shortenCodes());
    const qsizetype at = editor->selStart();
    editor->replaceSelection(code);
    editor->setSelection(at, code.size());
    editor->setFocus();
}

// Does nothing when the caret is already on a code. A black placeholder is inserted, selected and
// handed to changeColourAtCaret() for the real colour. With property color:; at offset 20, codeAt
// is 20 + 7 - 1 = 26, the semicolon's place, and the placeholder fills 26 to 33, giving
// color:#000000;.
void ColourTools::create(const QString &property) {
    CodeEditor *editor = m_context.editor();
    if (!editor || colourAtCaret())
        return;
    const qsizetype at = editor->selStart();
    editor->setSelection(at, 0);
    qsizetype codeAt = at;
    if (!property.isEmpty()) {
        // "color:;" with the caret before the ";".
        editor->replaceSelection(property);
        codeAt = at + property.size() - 1;
        editor->setSelection(codeAt, 0);
    }
    editor->replaceSelection(QStringLiteral("#000000"));
    editor->setSelection(codeAt, 7);
    changeColourAtCaret();
}

void ColourTools::popUpMenu() {
    m_pickMode = false;
    CodeEditor *editor = m_context.editor();
    std::optional<ColourValue> onCode;
    QList<ColourValue> document;
    if (editor) {
        if (colourAtCaret())
            onCode = m_current;
        document = documentcolours::collect(editor->text());
    }
    QList<ColourValue> recent;
    // If reading the recent colours throws, the error is logged and the menu shows without them.
    try {
        recent = recentcolours::colours();
    } catch (const JorvError &error) {
        m_context.log(error.message());
    }
    if (!m_menu)
        return;
    m_menu->prepare(false, onCode, recent, document);
    m_menu->exec(QCursor::pos());
}

std::optional<ColourValue> ColourTools::pickRecentColour() {
    m_pickMode = true;
    m_pickResult.reset();
    QList<ColourValue> document;
    if (CodeEditor *editor = m_context.editor())
        document = documentcolours::collect(editor->text());
    QList<ColourValue> recent;
    try {
        recent = recentcolours::colours();
    } catch (const JorvError &error) {
        m_context.log(error.message());
    }
    if (!m_menu)
        return std::nullopt;
    m_menu->prepare(true, std::nullopt, recent, document);
    m_menu->exec(QCursor::pos());
    // Closed without a choice: nothing is picked, and the next showing is an ordinary one.
    m_pickMode = false;
    return m_pickResult;
}

// Colour items are recognised by their colour property. In pick mode the colour is only stored and
// the menu is closed. Otherwise the colour replaces the code at the caret unshortened, or
// putColour() inserts it with the shortening setting.
void ColourTools::itemChosen(QAction *action) {
    if (const std::optional<ColourValue> colour = ColourMenu::itemColour(action)) {
        if (m_pickMode) {
            m_pickResult = *colour;
            m_pickMode = false;
            if (m_menu)
                m_menu->close();
            return;
        }
        m_current = *colour;
        CodeEditor *editor = m_context.editor();
        if (!editor)
            return;
        if (!colourCodeAtCaret(*colour, true, false, false))
            putColour(*colour, shortenCodes());
        editor->setFocus();
        return;
    }
    if (action == m_menu->createAction()) {
        create(QString());
    } else if (action == m_menu->changeAction()) {
        changeColourAtCaret();
    } else if (const QString property = ColourMenu::styleText(action); !property.isEmpty()) {
        create(property);
    }
}

ColourValue ColourTools::swatchColour(const HoverShape *swatch) {
    const QColor c = swatch->brush().color();
    return textutil::rgb(c.red(), c.green(), c.blue());
}

void ColourTools::setSwatchColour(HoverShape *swatch, ColourValue colour) {
    swatch->setBrush(
        QColor(textutil::redOf(colour), textutil::greenOf(colour), textutil::blueOf(colour)));
}

void ColourTools::editSwatch(HoverShape *swatch) {
    if (!swatch)
        return;
    setSwatchColour(swatch, choose(swatchColour(swatch)).colour);
}

// The copied colour lives in m_copied across menus, so a colour copied from one swatch can be
// pasted onto another; Paste stays disabled until something has been copied.
void ColourTools::popUpSwatchMenu(HoverShape *swatch, const QPoint &globalPosition) {
    if (!swatch)
        return;
    QMenu menu(swatch);
    menu.setObjectName(QStringLiteral("COLORCOPY"));
    QAction *copy =
        menu.addAction(ColourMenu::swatchIcon(swatchColour(swatch)), QStringLiteral("Копировать"));
    QAction *paste = menu.addAction(QStringLiteral("Вставить"));
    paste->setEnabled(m_copied.has_value());
    if (m_copied)
        paste->setIcon(ColourMenu::swatchIcon(*m_copied));
    // QPointer lets the handlers skip a swatch destroyed while the menu is open; the connections
    // end with the local menu's actions.
    QPointer<HoverShape> target(swatch);
    connect(copy, &QAction::triggered, this, [this, target] {
        if (target)
            m_copied = swatchColour(target);
    });
    connect(paste, &QAction::triggered, this, [this, target] {
        if (target && m_copied)
            setSwatchColour(target, *m_copied);
    });
    menu.exec(globalPosition);
}

void ColourTools::setLiveLink(std::function<void(ColourValue)> onColour,
                              std::function<void()> onRefresh) {
    m_liveColour = std::move(onColour);
    m_liveRefresh = std::move(onRefresh);
}

void ColourTools::showCaretSample() {
    CodeEditor *editor = m_context.editor();
    if (!editor)
        return;
    if (!m_sample || m_sample->parentWidget() != editor->viewport()) {
        delete m_sample;
        auto *frame = new QFrame(editor->viewport());
        frame->setObjectName(QStringLiteral("COLORDISP"));
        frame->setFrameShape(QFrame::Box);
        frame->setFixedSize(50, 50);
        frame->setCursor(Qt::PointingHandCursor);
        frame->installEventFilter(this);
        m_sample = frame;
    }
    QPalette p = m_sample->palette();
    p.setColor(QPalette::Window, QColor(textutil::redOf(m_current), textutil::greenOf(m_current),
                                        textutil::blueOf(m_current)));
    m_sample->setPalette(p);
    m_sample->setAutoFillBackground(true);
    // Just below the caret, but kept inside the editor so that a caret near its right or bottom
    // edge still shows it.
    const QPoint caret = editor->caretPoint();
    const QWidget *area = editor->viewport();
    const int size = m_sample->width();
    // Example: a viewport 300 wide and a caret at x 280 give x 250; when y + 50 passes the bottom,
    // the frame goes above the caret instead, never above 0.
    const int x = std::clamp(caret.x(), 0, std::max(0, area->width() - size));
    int y = caret.y() + editor->lineHeight();
    if (y + size > area->height())
        y = std::max(0, caret.y() - size);
    m_sample->move(x, y);
    m_sample->show();
    m_sample->raise();
    m_sampleTimer.start();

    // Greys, with all three channels equal, are skipped so the square keeps its hue: 128, 128, 128
    // leaves it as it is, while 200, 100, 100 redraws it.
    if (m_panel && m_panel->isVisible()) {
        const int r = textutil::redOf(m_current);
        if (r != textutil::greenOf(m_current) || r != textutil::blueOf(m_current))
            m_panel->drawSquare(textutil::hueColour(m_current));
    }
}

bool ColourTools::eventFilter(QObject *watched, QEvent *event) {
    if (watched != m_sample.data())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Kept from the editor below, which would move the caret off the code.
        return true;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            // A left release hides the sample at once and opens the palette for the code; releases
            // of other buttons are swallowed too.
            m_sampleTimer.stop();
            m_sample->hide();
            changeColourAtCaret();
        }
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

void ColourTools::buildPanel(QWidget *page) {
    if (!page || m_panel)
        return;
    auto *layout = page->layout() ? page->layout() : new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    m_panel = new ColourPanel(*this, page);
    layout->addWidget(m_panel);
}

ColourMenu *ColourTools::menu() const {
    return m_menu;
}

ColourPanel *ColourTools::panel() const {
    return m_panel;
}

QFrame *ColourTools::caretSample() const {
    return qobject_cast<QFrame *>(m_sample.data());
}
