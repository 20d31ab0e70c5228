/*
 * Handles keyboard and mouse input for the current document's editor in the main window. An
 * application-wide event filter maps fixed keys to commands or editing actions, acts on clicks in
 * the gutter and the text, and after each key release logs typing hints and may insert automatic
 * quotes. It also draws the matching bracket pair whenever an editor's content or selection
 * changes, and adds items to the editor's context menu. installEditorInput makes one instance as a
 * child of the feature context, which of() finds again by object name. Wrapping, case and
 * next-value keys are held from their press in m_pendingRelease and run on the matching release.
 */
#include "workspace/editorinput.h"

#include "codeproc/bracketmatch.h"
#include "codeproc/commentbounds.h"
#include "commands/commandinterpreter.h"
#include "commands/core/editcommands.h"
#include "commands/core/editorkeyrules.h"
#include "commands/core/virtualkeys.h"
#include "editor/codeeditor.h"
#include "foundation/htmlhelpers.h"
#include "foundation/programsettings.h"
#include "foundation/textutil.h"
#include "framework/colourchooser.h"
#include "framework/featurecontext.h"
#include "framework/windowregistry.h"
#include "tools/classnamedialog.h"
#include "tools/commentdialog.h"
#include "workspace/documentmanager.h"
#include "workspace/highlightermenu.h"
#include "workspace/stylestructure.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <array>

namespace {

// The last count characters before the caret on its line, read from the bytes next to the
// caret: the cost does not grow with the document or the line.
QString textBeforeCaret(const CodeEditor &editor, qsizetype count) {
    // The bytes before the caret come in two pieces, the second being the one that ends at the
    // caret.
    const CodeEditor::BytePieces pieces = editor.bytesBeforeCaret();
    // Example: count 3 gives want 12; if the second piece holds 5 bytes, the other 7 come from the
    // end of the first.
    const qsizetype want = count * 4; // a character takes at most four bytes
    QByteArray bytes;
    if (pieces.second.size() >= want) {
        bytes = pieces.second.last(want).toByteArray();
    } else {
        // fromFirst is capped at the first piece's size, so near the document start fewer bytes
        // than want are read.
        const qsizetype fromFirst = std::min(pieces.first.size(), want - pieces.second.size());
        bytes = pieces.first.last(fromFirst).toByteArray() + pieces.second.toByteArray();
    }
    QString text = QString::fromUtf8(bytes);
    // lastIndexOf gives -1 when absent, so max finds the last break of either kind and also covers
    // CR LF.
    const qsizetype lineBreak = std::max(text.lastIndexOf(u'\n'), text.lastIndexOf(u'\r'));
    if (lineBreak >= 0)
        text.remove(0, lineBreak + 1);
    // At most count characters are kept; fewer when the caret's line is shorter.
    return text.right(count);
}

// Splits the packed colour from the settings into its red, green and blue parts with the textutil
// helpers.
QColor toQColor(quint32 colour) {
    return QColor(textutil::redOf(colour), textutil::greenOf(colour), textutil::blueOf(colour));
}

} // namespace

// m_window is the top-level window of the dialog parent; while it is null the filter lets every
// key pass.
EditorInput::EditorInput(FeatureContext &context, DocumentManager &documents)
    : QObject(&context), m_context(context), m_documents(documents),
      m_window(context.dialogParent() ? context.dialogParent()->window() : nullptr) {
    setObjectName(QStringLiteral("EditorInput"));
    // The three settings are read once at start, through the same path as a later change.
    for (const char *key : {"2QUOTES", "SCOBLIGHT", "SCOBBG"})
        readSettings(QString::fromLatin1(key));
    // Every changed key comes here; readSettings ignores all keys but these three.
    connect(ProgramSettings::instance(), &ProgramSettings::changed, this,
            &EditorInput::readSettings);
    // Each editor that becomes current is watched; watchEditor skips one it has already seen.
    connect(&context, &FeatureContext::currentDocumentChanged, this,
            [this] { watchEditor(currentEditor()); });
    watchEditor(currentEditor());
    // Installed before the toolbar's filter, which therefore sees the keys first: a button's
    // hotkey wins over a fixed key.
    qApp->installEventFilter(this);
}

// The filter must go with the object, since qApp keeps calling it for every event.
EditorInput::~EditorInput() {
    qApp->removeEventFilter(this);
}

// The constructor sets this object name and makes the context the parent, so a direct-child search
// finds the instance; installEditorInput relies on it to make only one.
EditorInput *EditorInput::of(FeatureContext &context) {
    return context.findChild<EditorInput *>(QStringLiteral("EditorInput"),
                                            Qt::FindDirectChildrenOnly);
}

// Null for the hidden template editor too, so input acts only on a real document.
CodeEditor *EditorInput::currentEditor() const {
    CodeEditor *editor = m_documents.currentEditor();
    return editor && editor != m_documents.firstEditor() ? editor : nullptr;
}

void EditorInput::readSettings(const QString &key) {
    ProgramSettings *settings = ProgramSettings::instance();
    // A bracket setting redraws the current pair at once, so the change shows without moving the
    // caret.
    if (key == QLatin1String("2QUOTES")) {
        m_autoQuotes = settings->flag(key);
    } else if (key == QLatin1String("SCOBLIGHT") || key == QLatin1String("SCOBBG")) {
        if (key == QLatin1String("SCOBLIGHT"))
            m_bracketLight = settings->flag(key);
        else
            m_bracketColour = toQColor(settings->colour(key));
        if (CodeEditor *editor = currentEditor())
            updateBracePair(editor);
    }
}

void EditorInput::watchEditor(CodeEditor *editor) {
    // A dynamic property marks the editor, so the signal connection below is made once per editor
    // however often it becomes current again.
    if (!editor || editor->property("jorvEditorInput").toBool())
        return;
    editor->setProperty("jorvEditorInput", true);
    // Only content or selection updates redraw the pair; scroll-only updates are skipped.
    connect(editor, &QsciScintillaBase::SCN_UPDATEUI, this, [this, editor](int updated) {
        if (updated &
            (QsciScintillaBase::SC_UPDATE_CONTENT | QsciScintillaBase::SC_UPDATE_SELECTION))
            updateBracePair(editor);
    });
    // Draws the pair for the caret's present position before any update arrives.
    updateBracePair(editor);
}

// ---- Keys ----

const EditorInput::FixedKey *EditorInput::fixedKeyFor(const QKeyEvent *event) {
    using M = Qt::KeyboardModifier;
    // Each entry holds the modifiers, a virtual-key code, a scope and an action; only Command
    // entries name a command. Window keys act from any widget of the main window, Editor keys only
    // when the current editor receives them.
    static const FixedKey keys[] = {
        {M::NoModifier, 0x70, Scope::Window, Action::Command, "doc_create_empty"},
        {M::NoModifier, 0x71, Scope::Window, Action::Command, "doc_create_page"},
        {M::NoModifier, 0x72, Scope::Window, Action::Command, "m_findnext"},
        {M::NoModifier, 0x73, Scope::Window, Action::Command, "windows_docdir"},
        {M::NoModifier, 0x75, Scope::Window, Action::Command, "tools_font"},
        {M::NoModifier, 0x78, Scope::Window, Action::Command, "run"},
        {M::NoModifier, 0x79, Scope::Window, Action::Command, "run_out"},
        {M::NoModifier, 0x7A, Scope::Window, Action::Command, "settings"},
        {M::NoModifier, 0x7B, Scope::Window, Action::Command, "windows_help"},
        {M::ControlModifier, 'F', Scope::Window, Action::Command, "windows_find"},
        {M::ControlModifier, 'N', Scope::Window, Action::Command, "doc_create_empty"},
        {M::ControlModifier, 'O', Scope::Window, Action::Command, "doc_open"},
        {M::ControlModifier, 'S', Scope::Window, Action::Command, "doc_save"},
        {M::ControlModifier | M::AltModifier, 'S', Scope::Window, Action::Command, "doc_saveas"},
        {M::ControlModifier, 'E', Scope::Window, Action::Command, "doc_export"},
        {M::ControlModifier | M::AltModifier, 'P', Scope::Window, Action::PathDialog, nullptr},
        {M::ControlModifier, 'Z', Scope::Editor, Action::Undo, nullptr},
        {M::ControlModifier, 'R', Scope::Editor, Action::Redo, nullptr},
        {M::ControlModifier, 'C', Scope::Editor, Action::Command, "m_copy"},
        {M::ControlModifier, 'X', Scope::Editor, Action::Command, "m_cut"},
        {M::ControlModifier, 'V', Scope::Editor, Action::Command, "m_paste"},
        {M::ControlModifier, 'A', Scope::Editor, Action::SelectAll, nullptr},
        {M::ControlModifier, 'B', Scope::Editor, Action::LineBreakTag, nullptr},
        {M::ControlModifier, 0x20, Scope::Editor, Action::CssPanel, nullptr},
        {M::AltModifier, 'B', Scope::Editor, Action::WrapBold, nullptr},
        {M::AltModifier, 'I', Scope::Editor, Action::WrapItalic, nullptr},
        {M::AltModifier, 'U', Scope::Editor, Action::WrapUnderline, nullptr},
        {M::AltModifier, 'S', Scope::Editor, Action::WrapStrike, nullptr},
        {M::AltModifier, 0x26, Scope::Editor, Action::UpperCase, nullptr},
        {M::AltModifier, 0x28, Scope::Editor, Action::LowerCase, nullptr},
        {M::AltModifier, 0xC0, Scope::Editor, Action::NextValue, nullptr},
    };
    const int vk =
        virtualkeys::fromEvent(event->key(), event->nativeScanCode(), event->modifiers());
    // Zero means the event has no virtual key, so nothing in the table can match.
    if (vk == 0)
        return nullptr;
    // Only Ctrl, Alt and Shift count; other modifier flags are masked off.
    const Qt::KeyboardModifiers held =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    // The first entry in table order that fits wins.
    for (const FixedKey &key : keys) {
        if (key.vk != vk)
            continue;
        // The Alt keys ask only that Ctrl is not held; the others want their exact modifiers.
        const bool altKey =
            key.modifiers == Qt::KeyboardModifiers(Qt::AltModifier) && key.scope == Scope::Editor;
        // Example: Alt+Shift+B gives Alt once Shift is removed and fits WrapBold; Ctrl+Alt+S fits
        // neither Alt+S (Ctrl is held) nor Ctrl+S, only the Ctrl+Alt+S entry.
        const bool fits =
            altKey ? (held & ~Qt::ShiftModifier) == key.modifiers : held == key.modifiers;
        if (fits)
            return &key;
    }
    return nullptr;
}

// These actions run on the key's release: handleKey stores them as pending on the press and runs
// them when the same key is released.
bool EditorInput::actsOnRelease(Action action) {
    switch (action) {
    case Action::WrapBold:
    case Action::WrapItalic:
    case Action::WrapUnderline:
    case Action::WrapStrike:
    case Action::UpperCase:
    case Action::LowerCase:
    case Action::NextValue:
        return true;
    default:
        return false;
    }
}

// As an application filter this sees events for every object; true swallows the event.
bool EditorInput::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // Keys count for any widget inside the main window; other windows and dialogs keep their
        // own keys.
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || !m_window || widget->window() != m_window)
            return false;
        return handleKey(widget, static_cast<QKeyEvent *>(event));
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        CodeEditor *editor = currentEditor();
        // Mouse events count only on the current editor's viewport, the widget that receives its
        // clicks.
        if (!editor || watched != editor->viewport())
            return false;
        return handleMouse(editor, static_cast<QMouseEvent *>(event));
    }
    default:
        return false;
    }
}

// Walks from the widget up through its parents, matching by class name.
bool EditorInput::insideWebView(const QWidget *widget) {
    for (; widget; widget = widget->parentWidget())
        if (widget->inherits("QWebEngineView"))
            return true;
    return false;
}

// A key arrives as ShortcutOverride, then KeyPress, then KeyRelease, and each step settles the
// same key from the table.
bool EditorInput::handleKey(QWidget *receiver, QKeyEvent *event) {
    CodeEditor *editor = currentEditor();
    // The key is in the editor only when its receiver is the current editor itself.
    const bool inEditor = editor && receiver == editor;
    const FixedKey *key = fixedKeyFor(event);
    // Editor keys are dropped elsewhere, so in another field Ctrl+C and the like keep their usual
    // meaning.
    if (key && key->scope == Scope::Editor && !inEditor)
        key = nullptr;
    // In a web page F12 opens the page's developer tools, not the help.
    if (key && key->vk == 0x7B && insideWebView(receiver))
        key = nullptr;
    if (event->type() == QEvent::ShortcutOverride) {
        // Claimed here, the key is not taken by a menu shortcut and comes as a key press.
        if (!key)
            return false;
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        // A release that went elsewhere (the focus moved) must not act on a later key.
        if (m_pendingRelease && key != m_pendingRelease)
            m_pendingRelease = nullptr;
        // m_cssKeyFlag survives only as long as the editor gets no other key press; any release
        // clears it too.
        if (inEditor && !(key && key->action == Action::CssPanel))
            m_cssKeyFlag = false;
        if (!key)
            return false;
        event->accept();
        if (actsOnRelease(key->action)) {
            // The action comes with the key's release; the press must not reach the editor
            // or the menu bar.
            m_pendingRelease = key;
            return true;
        }
        // A held editing key repeats as usual; commands that open documents or windows run
        // once however long the key is held.
        if (!event->isAutoRepeat() ||
            (key->scope == Scope::Editor && key->action != Action::CssPanel))
            runKeyAction(editor, *key);
        return true;
    }
    // Release. X11 sends a release for every auto-repeated press: only the real one counts.
    if (!inEditor || event->isAutoRepeat())
        return false;
    // Hints and automatic quotes run on every real release in the editor, before any pending
    // action.
    onKeyReleased(editor, event);
    if (m_pendingRelease) {
        const int vk =
            virtualkeys::fromEvent(event->key(), event->nativeScanCode(), event->modifiers());
        // Only the release of the pending key itself runs the action; a release of Alt first
        // leaves it waiting for the letter.
        if (vk == m_pendingRelease->vk) {
            const FixedKey *pending = m_pendingRelease;
            m_pendingRelease = nullptr;
            runKeyAction(editor, *pending);
            // m_lastPosition follows the caret after each release in the editor and after each
            // mouse release.
            m_lastPosition = editor->caret();
            return true;
        }
    }
    m_lastPosition = editor->caret();
    // Unmatched releases still reach the editor.
    return false;
}

// Editor actions get here only when the current editor received the key, so editor is non-null for
// them; Window actions never use it, and it may be null then. wrap surrounds the selection, for
// "b" with <b> and </b>, between beginUpdate and endUpdate.
void EditorInput::runKeyAction(CodeEditor *editor, const FixedKey &key) {
    const auto wrap = [editor](const char *tag) {
        const QString name = QString::fromLatin1(tag);
        editor->beginUpdate();
        commandcore::surroundSelection(*editor, QLatin1Char('<') + name + QLatin1Char('>'),
                                       QStringLiteral("</") + name + QLatin1Char('>'), -1);
        editor->endUpdate();
    };
    switch (key.action) {
    case Action::None:
        break;
    case Action::Command:
        m_context.runCommand(QString::fromLatin1(key.command));
        break;
    case Action::PathDialog:
        m_documents.insertPathFromDialog();
        break;
    case Action::Undo:
        editor->undo();
        break;
    case Action::Redo:
        editor->redo();
        break;
    case Action::SelectAll:
        editor->selectAll();
        break;
    case Action::LineBreakTag:
        editor->replaceSelection(QStringLiteral("<br") + htmlhelpers::tagEnd());
        break;
    case Action::CssPanel:
        // Set before fast_css runs; the next other key press in the editor, or any release there,
        // clears it.
        m_cssKeyFlag = true;
        m_context.runCommand(QStringLiteral("fast_css"));
        break;
    case Action::WrapBold:
        wrap("b");
        break;
    case Action::WrapItalic:
        wrap("i");
        break;
    case Action::WrapUnderline:
        wrap("u");
        break;
    case Action::WrapStrike:
        wrap("s");
        break;
    case Action::UpperCase:
        m_context.runCommand(QStringLiteral("m_upcase"));
        break;
    case Action::LowerCase:
        m_context.runCommand(QStringLiteral("m_lowcase"));
        break;
    case Action::NextValue:
        selectNextValue();
        break;
    }
}

void EditorInput::onKeyReleased(CodeEditor *editor, const QKeyEvent *event) {
    // The caret cannot pass the line end while CARETENDSTR is on: the editor allows no virtual
    // space then (see CodeEditor::applySettings).
    m_cssKeyFlag = false;
    // Hints come from the last kHintLookBack characters of the caret's line. A hint holding '|' is
    // logged as its text before the bar plus the part after it as a third argument; for example
    // "abc|def" gives "abc" and "def".
    for (const editorkeyrules::Hint &hint :
         editorkeyrules::typingHints(textBeforeCaret(*editor, editorkeyrules::kHintLookBack))) {
        const qsizetype bar = hint.text.indexOf(u'|');
        if (bar < 0)
            m_context.log(hint.text, hint.icon);
        else
            m_context.log(hint.text.left(bar), hint.icon, hint.text.mid(bar + 1));
    }
    // Automatic quotes are tried only after the equals or colon key is released.
    if (m_autoQuotes) {
        const int vk =
            virtualkeys::fromEvent(event->key(), event->nativeScanCode(), event->modifiers());
        if (vk == editorkeyrules::kEqualsKey || vk == editorkeyrules::kColonKey)
            insertAutoQuotes(editor, vk);
    }
}

void EditorInput::insertAutoQuotes(CodeEditor *editor, int releasedVk) {
    const auto kind = editorkeyrules::autoQuote(
        textBeforeCaret(*editor, editorkeyrules::kQuoteLookBack), releasedVk);
    // Puts the caret between two inserted quotes: with the caret at 10 the insertion leaves it at
    // 12, then it moves back to 11.
    const auto quotes = [editor] {
        editor->replaceSelection(QStringLiteral("\"\""));
        editor->setCaret(editor->caret() - 1);
    };
    switch (kind) {
    case editorkeyrules::AutoQuote::None:
        return;
    case editorkeyrules::AutoQuote::Style:
        quotes();
        m_context.log(QStringLiteral("Введены кавычки для параметра STYLE"));
        m_context.runCommand(QStringLiteral("fast_css"));
        m_context.log(QStringLiteral("Вызвать автоподстрочник CSS можно сочетанием Ctrl + Пробел"),
                      48);
        return;
    case editorkeyrules::AutoQuote::Class: {
        m_context.log(QStringLiteral(
            "Выбор имени класса из всех классов в документе и внешних CSS-таблицах"));
        quotes();
        auto *dialog =
            m_context.windows()
                ? m_context.windows()->window<ClassNameDialog>(QStringLiteral("TCLASSNAME"))
                : nullptr;
        const auto name = dialog ? dialog->ask() : std::nullopt;
        // The chosen name goes between the quotes only if it is not empty and this editor is still
        // current when the dialog returns.
        if (name && !name->isEmpty() && editor == currentEditor())
            editor->replaceSelection(*name);
        return;
    }
    case editorkeyrules::AutoQuote::Colour: {
        m_context.log(QStringLiteral("Палитра выбора цвета появляется автоматически при вводе "
                                     "...color:"),
                      12);
        // Inserts "#000;" and selects the value without the semicolon. Example: caret at 20
        // becomes 25 after the insertion, so valueStart is 25 - 4 - 1 = 20 and the selection spans
        // 20 to 24.
        const QString value = QStringLiteral("#000");
        editor->replaceSelection(value + QLatin1Char(';'));
        const qsizetype valueStart = editor->caret() - value.size() - 1;
        editor->setSelection(valueStart, value.size());
        // After the colour editor the caret goes to the end of the selected value, just before the
        // semicolon, if the editor is still current.
        if (m_colourEditor) {
            m_colourEditor();
            if (editor == currentEditor())
                editor->setCaret(editor->selStart() + editor->selLength());
        }
        return;
    }
    }
}

bool EditorInput::selectNextValue() {
    CodeEditor *editor = currentEditor();
    if (!editor)
        return false;
    // The selection collapses to its end, and the next value is searched from there. With none
    // found the caret stays there and false is returned.
    const qsizetype end = editor->selStart() + editor->selLength();
    editor->setCaret(end);
    const auto value = editorkeyrules::nextValue(editor->text(), end);
    if (!value)
        return false;
    editor->setSelection(value->start, value->length);
    return true;
}

// ---- Mouse ----

bool EditorInput::handleMouse(CodeEditor *editor, QMouseEvent *event) {
    // Only the left button is handled. A press in the gutter is consumed here, while a press in
    // the text records the selection start and goes on to the editor.
    if (event->button() != Qt::LeftButton)
        return false;
    const bool inGutter = event->position().x() < editor->gutterWidth();
    if (event->type() == QEvent::MouseButtonPress) {
        if (inGutter) {
            onGutterPress(editor, event);
            return true;
        }
        m_mouseDownSelStart = editor->selStart();
        return false;
    }
    // A double click or a release in the gutter is consumed; in the text it passes on.
    if (event->type() == QEvent::MouseButtonDblClick || inGutter)
        return inGutter;
    // Release: handled once the editor has finished with it (caret and selection set).
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // The release is handled on a queued call, after the editor has set the caret and selection.
    // QPointer drops the call if the editor is deleted first, and the editor must still be current
    // then.
    QPointer<CodeEditor> target(editor);
    QMetaObject::invokeMethod(
        this,
        [this, target, modifiers] {
            if (target && target == currentEditor())
                onMouseReleased(target, modifiers);
        },
        Qt::QueuedConnection);
    return false;
}

void EditorInput::onGutterPress(CodeEditor *editor, const QMouseEvent *event) {
    // A negative line means the click lay below the last line.
    const int line = editor->lineAtY(int(event->position().y()));
    if (line < 0)
        return;
    const auto action =
        editorkeyrules::gutterAction(int(event->position().x()), editor->gutterWidth());
    if (action == editorkeyrules::GutterAction::SelectLine) {
        const qsizetype start = editor->lineStart(line);
        const qsizetype next =
            line + 1 < editor->lineCount() ? editor->lineStart(line + 1) : editor->textLength();
        editor->setSelection(start, next - start);
        return;
    }
    // Every bookmark number's line is gathered so that toggleBookmark can choose which number to
    // set or clear for the clicked line; no change means nothing happens.
    std::array<int, CodeEditor::kBookmarkCount> lines{};
    for (int n = 0; n < CodeEditor::kBookmarkCount; ++n)
        lines[n] = editor->bookmarkLine(n);
    const auto change = editorkeyrules::toggleBookmark(lines, line);
    if (!change)
        return;
    if (change->set)
        editor->setBookmark(change->number, line);
    else
        editor->clearBookmark(change->number);
}

void EditorInput::onMouseReleased(CodeEditor *editor, Qt::KeyboardModifiers modifiers) {
    m_lastPosition = editor->caret();
    // The query also makes the code's colour the current one, which the sample shows.
    ColourChooser *colours = ColourChooser::instance();
    const bool onColour = colours && colours->colourAtCaret();
    StyleStructure *structure = StyleStructure::of(m_context);
    // With Ctrl held: a colour sample is shown if the caret is on a colour. Then the image check
    // and the path check are tried in turn, and the first that returns true ends the click;
    // otherwise the comment at the caret is edited.
    if (modifiers & Qt::ControlModifier) {
        if (onColour)
            colours->showCaretSample();
        if (structure && structure->imageUnderCaret(false, m_lastPosition))
            return;
        if (structure && structure->pathUnderCaret(true))
            return;
        editCommentAtCaret();
        return;
    }
    if (onColour) {
        m_context.log(QStringLiteral("Кликните по появившемуся образцу цвета для редактирования "
                                     "цвета в палитре. Ctrl + клик - выделение всего кода цвета"),
                      12);
        colours->showCaretSample();
    }
    // A plain click only shows hints: the colour sample, an image hint, and the path query with
    // false.
    if (structure && structure->imageUnderCaret(true, m_lastPosition))
        m_context.log(QStringLiteral("Кликните удерживая Ctrl для отображения ресурса, удерживая "
                                     "Alt - для открытия папки ресурса"));
    if (structure)
        structure->pathUnderCaret(false);
}

// ---- Comments ----

bool EditorInput::editCommentAtCaret() {
    // Returns false without a real editor, window registry or comment, or when the comment's text
    // is empty; otherwise true once the dialog was shown, even if cancelled.
    CodeEditor *editor = currentEditor();
    if (!editor || !m_context.windows())
        return false;
    const auto comment = commentbounds::around(editor->text(), editor->caret());
    if (!comment || comment->text.isEmpty())
        return false;
    auto *dialog = m_context.windows()->window<CommentDialog>(QStringLiteral("TCOMMENTFORM"));
    if (!dialog)
        return false;
    dialog->setPreset(comment->text);
    // The dialog's HTML or CSS choice follows the kind of the comment found.
    if (comment->kind == commentbounds::Kind::Html)
        dialog->htmlRadio()->setChecked(true);
    else
        dialog->cssRadio()->setChecked(true);
    // The whole comment is selected, so an edited text replaces it entirely.
    editor->setSelection(comment->start, comment->length);
    const auto edited = dialog->ask();
    if (edited && editor == currentEditor())
        editor->replaceSelection(*edited);
    // Focus returns to the editor whether or not anything was edited.
    editor->setFocus();
    return true;
}

// ---- Brackets ----

std::optional<EditorInput::BracePair> EditorInput::bracePairAt(const CodeEditor &editor) {
    // Offsets are in bytes relative to the caret. The text before and after the caret each come in
    // two pieces, and byteAt reads index i across the split.
    const CodeEditor::BytePieces before = editor.bytesBeforeCaret();
    const CodeEditor::BytePieces after = editor.bytesFromCaret();
    const qsizetype beforeSize = before.first.size() + before.second.size();
    const qsizetype afterSize = after.first.size() + after.second.size();
    const auto byteAt = [](const CodeEditor::BytePieces &pieces, qsizetype i) -> char16_t {
        const QByteArrayView piece = i < pieces.first.size() ? pieces.first : pieces.second;
        const qsizetype at = i < pieces.first.size() ? i : i - pieces.first.size();
        return static_cast<unsigned char>(piece[at]);
    };
    // a is the byte just after the caret and b the byte just before it; 0 stands in at the
    // document's end or start. choose also learns whether the caret is at the end.
    const char16_t a = afterSize > 0 ? byteAt(after, 0) : 0;
    const char16_t b = beforeSize > 0 ? byteAt(before, beforeSize - 1) : 0;
    const auto side = bracketmatch::choose(a, b, afterSize == 0);
    if (side == bracketmatch::Side::None)
        return std::nullopt;
    const char16_t bracket = side == bracketmatch::Side::After ? a : b;
    // The bracket's offset from the caret is 0 when it follows the caret and -1 when it precedes
    // it.
    const qsizetype bracketAt = side == bracketmatch::Side::After ? 0 : -1;
    // Pieces without the bracket itself.
    const auto dropFirst = [](const CodeEditor::BytePieces &p) {
        return p.first.isEmpty() ? CodeEditor::BytePieces{p.first, p.second.sliced(1)}
                                 : CodeEditor::BytePieces{p.first.sliced(1), p.second};
    };
    const auto dropLast = [](const CodeEditor::BytePieces &p) {
        return p.second.isEmpty() ? CodeEditor::BytePieces{p.first.chopped(1), p.second}
                                  : CodeEditor::BytePieces{p.first, p.second.chopped(1)};
    };
    // An opening bracket is matched forward from just past itself. Example: bracket after the
    // caret (0) with the match at index 4 of the scan gives 0 + 4 + 1 = 5; bracket before the
    // caret (-1) with the match at 4 in the text after it gives 4.
    if (bracketmatch::isOpening(bracket)) {
        const CodeEditor::BytePieces scan = bracketAt == 0 ? dropFirst(after) : after;
        const qsizetype found = bracketmatch::matchForward({scan.first, scan.second}, bracket);
        if (found < 0)
            return std::nullopt;
        return BracePair{bracketAt, found + bracketAt + 1};
    }
    // A closing bracket is matched backward in the text before it, and the index found is turned
    // into a negative offset. Example: 100 bytes before the caret with the match at 90 gives 90 -
    // 100 = -10, in both cases.
    const CodeEditor::BytePieces scan = bracketAt == 0 ? before : dropLast(before);
    const qsizetype found = bracketmatch::matchBackward({scan.first, scan.second}, bracket);
    if (found < 0)
        return std::nullopt;
    return BracePair{bracketAt, found - beforeSize};
}

void EditorInput::updateBracePair(CodeEditor *editor) {
    // Update signals also come from editors that are no longer current; those are ignored.
    if (editor != currentEditor())
        return;
    // The pair is drawn only with the setting on, screen updates enabled, at most one character
    // selected and the caret not in virtual space; otherwise it is cleared.
    const bool draw = m_bracketLight && editor->updatesEnabled() && editor->selLength() < 2 &&
                      !editor->caretInVirtualSpace();
    const auto pair = draw ? bracePairAt(*editor) : std::nullopt;
    if (pair)
        editor->showBracePair(pair->bracket, pair->match, m_bracketColour);
    else
        editor->clearBracePair();
}

bool EditorInput::jumpToMatchingBracket() {
    CodeEditor *editor = currentEditor();
    if (!editor)
        return false;
    const bool hadSelection = editor->selLength() > 0;
    // With a selection the bracket is looked for at the caret end, where the editor keeps it.
    const auto pair = bracePairAt(*editor);
    if (!pair)
        return false;
    // The pair's caret-relative offset becomes a document position. With a selection the matching
    // bracket is selected, otherwise the caret moves onto it.
    const qsizetype match = editor->offsetFromCaret(pair->match);
    if (hadSelection)
        editor->setSelection(match, 1);
    else
        editor->setCaret(match);
    return true;
}

// ---- Context menu ----

void EditorInput::completeEditorMenu(QMenu &menu, CodeEditor *editor) {
    // Items are enabled by their caption: undo and redo follow the editor, and the selection-based
    // items need a selection. Two items are then added, each acting on whichever editor is current
    // when it is clicked.
    const bool selected = editor && editor->selLength() > 0;
    for (QAction *item : menu.actions()) {
        const QString caption = item->text();
        if (caption == u"Отмена")
            item->setEnabled(editor && editor->isUndoAvailable());
        else if (caption == u"Вернуть")
            item->setEnabled(editor && editor->isRedoAvailable());
        else if (caption == u"В верхний регистр" || caption == u"В нижний регистр" ||
                 caption == u"Копировать" || caption == u"Вырезать" ||
                 caption == u"Сохранить выделенное в файл" || caption == u"Транслит на латинский" ||
                 caption == u"Транслит на русский")
            item->setEnabled(selected);
    }
    menu.addSeparator();
    QAction *br = menu.addAction(QStringLiteral("<br>"), this, [this] {
        if (CodeEditor *e = currentEditor())
            e->replaceSelection(QStringLiteral("<br") + htmlhelpers::tagEnd());
    });
    // The shortcut is only shown in the menu; inside the editor Ctrl+B is caught by the fixed key
    // table.
    br->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    br->setObjectName(QStringLiteral("MENU_BR"));
    QAction *bracket = menu.addAction(QStringLiteral("Найти парную скобку"), this,
                                      [this] { jumpToMatchingBracket(); });
    bracket->setObjectName(QStringLiteral("MENU_MATCHINGBRACKET"));
}

void installEditorInput(FeatureContext &context, DocumentManager &documents) {
    // Installs only once per context; a later call does nothing, not even the highlighter menu.
    if (EditorInput::of(context))
        return;
    auto *input = new EditorInput(context, documents);
    input->setColourEditor([] {
        if (ColourChooser *colours = ColourChooser::instance())
            colours->changeColourAtCaret();
    });
    // The matching-bracket command is registered only when the context has an interpreter.
    if (CommandInterpreter *interpreter = context.interpreter())
        interpreter->setHandler(QStringLiteral("m_matchingbracket"),
                                [input](const QString &) { input->jumpToMatchingBracket(); });
    installHighlighterMenu(context, documents);
}
