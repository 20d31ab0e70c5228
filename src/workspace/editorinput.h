#pragma once

#include <QColor>
#include <QObject>
#include <functional>
#include <optional>

class CodeEditor;
class DocumentManager;
class FeatureContext;
class QKeyEvent;
class QMenu;
class QMouseEvent;
class QWidget;

// The editors' key and mouse handling: the fixed keys of the main window (matched on the
// physical key, so they work with any layout), the typing hints, automatic quotes and value
// selection on key release, the gutter's click zones, the Ctrl+click chain (colour, picture,
// document path, comment), the colour sample under the caret and the highlight of the
// matching bracket. Settings it follows are read once and kept up to date from the settings'
// change signal, so no event reads Program.ZKV.
class EditorInput : public QObject {
    Q_OBJECT
public:
    EditorInput(FeatureContext &context, DocumentManager &documents);
    ~EditorInput() override;
    // The one installed in the context, or nullptr.
    static EditorInput *of(FeatureContext &context);

    // m_matchingbracket: the caret goes before the matching bracket, or with a selection the
    // matching bracket is selected. False when the caret is at no bracket with a match.
    bool jumpToMatchingBracket();
    // Opens the comment around the caret in the comment window, which replaces it; false when
    // the caret is in no comment (or an empty one).
    bool editCommentAtCaret();
    // Alt+`: selects the next value after the caret; false when none ends before the end.
    bool selectNextValue();

    // Adds the editor's own items to its context menu and enables the items that need a
    // selection or something to undo or redo.
    void completeEditorMenu(QMenu &menu, CodeEditor *editor);

    // What typing "color:" runs to edit the inserted colour; without one the code is just left
    // selected. A click on the caret's colour sample is handled by the colour tools.
    void setColourEditor(std::function<void()> editor) { m_colourEditor = std::move(editor); }
    // Caret offset after the last key or mouse release in an editor.
    qsizetype lastPosition() const { return m_lastPosition; }
    qsizetype mouseDownSelectionStart() const { return m_mouseDownSelStart; }
    // The CSS panel key flag: set by Ctrl+Space, cleared by any other key.
    bool cssPanelKeyFlag() const { return m_cssKeyFlag; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Scope { Window, Editor };
    enum class Action {
        None,
        Command,
        Undo,
        Redo,
        SelectAll,
        LineBreakTag,
        PathDialog,
        CssPanel,
        WrapBold,
        WrapItalic,
        WrapUnderline,
        WrapStrike,
        UpperCase,
        LowerCase,
        NextValue,
    };
    struct FixedKey {
        Qt::KeyboardModifiers modifiers;
        int vk;
        Scope scope;
        Action action;
        const char *command;
    };
    static const FixedKey *fixedKeyFor(const QKeyEvent *event);
    static bool actsOnRelease(Action action);
    static bool insideWebView(const QWidget *widget);

    CodeEditor *currentEditor() const;
    void watchEditor(CodeEditor *editor);
    void readSettings(const QString &key);

    bool handleKey(QWidget *receiver, QKeyEvent *event);
    void runKeyAction(CodeEditor *editor, const FixedKey &key);
    void onKeyReleased(CodeEditor *editor, const QKeyEvent *event);
    void insertAutoQuotes(CodeEditor *editor, int releasedVk);
    bool handleMouse(CodeEditor *editor, QMouseEvent *event);
    void onGutterPress(CodeEditor *editor, const QMouseEvent *event);
    void onMouseReleased(CodeEditor *editor, Qt::KeyboardModifiers modifiers);
    void updateBracePair(CodeEditor *editor);

    // Where the bracket next to the caret and its match are, as byte distances from the caret.
    struct BracePair {
        qsizetype bracket = 0;
        qsizetype match = 0;
    };
    static std::optional<BracePair> bracePairAt(const CodeEditor &editor);

    FeatureContext &m_context;
    DocumentManager &m_documents;
    QWidget *m_window;
    std::function<void()> m_colourEditor;
    bool m_autoQuotes = true;
    bool m_bracketLight = true;
    QColor m_bracketColour = Qt::yellow;
    bool m_cssKeyFlag = false;
    const FixedKey *m_pendingRelease = nullptr;
    qsizetype m_lastPosition = 0;
    qsizetype m_mouseDownSelStart = 0;
};

// Installs the editors' key and mouse handling, the m_matchingbracket command and the
// "Подсветка синтаксиса" menu. A second call does nothing.
void installEditorInput(FeatureContext &context, DocumentManager &documents);
