/*
 * Connects the text rewrites of the codeproc modules to the current editor and to the user
 * interface. Each rewrite is a function from the editor's text, selection start and selection
 * length to a TextChange. run() feeds it the editor's state, and applyChange() writes the result
 * back, optionally under a wait window. The commands() table maps command names to these actions,
 * and installCodeProcessing() registers them with the interpreter and builds the "Обработка" menu,
 * whose items call the same names. styleClassMenu() builds a separate submenu whose enabled items
 * follow the caret's position in a style attribute.
 */
#include "workspace/codeprocactions.h"

#include "codeproc/csslook.h"
#include "codeproc/htmllook.h"
#include "codeproc/linetools.h"
#include "codeproc/selectiontools.h"
#include "codeproc/styleextract.h"
#include "commands/commandinterpreter.h"
#include "editor/codeeditor.h"
#include "foundation/filetypes.h"
#include "framework/commandmenu.h"
#include "framework/featurecontext.h"
#include "widgets/waitwindow.h"
#include "workspace/documentmanager.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <map>

namespace codeprocactions {

namespace {

using Transformation = TextChange (*)(const QString &, qsizetype, qsizetype);

// How run() wraps a rewrite: the layout formatters, joining lines, deleting empty lines and HTML
// conversion use Wait; the four whitespace rewrites use WaitKeepTop; the selection tools use
// Plain.
enum class Look {
    Plain,      // no wait window
    Wait,       // the wait window while it works
    WaitKeepTop // and the editor's painting held, its top line kept
};

// Reads the whole text and the selection, passes them to transform and applies the returned
// change. The wait window is shown only when the look asks for it and the context supplies one,
// and a shown window is closed once the change is in.
void run(FeatureContext &context, Transformation transform, Look look) {
    CodeEditor *editor = context.editor();
    if (!editor)
        return;
    WaitWindow *wait = look == Look::Plain ? nullptr : context.waitWindow();
    if (wait)
        wait->showWait();
    // Taken before any edit so it can be restored after a rewrite that changes the line count
    // above the view; it is read for every look but used only by WaitKeepTop.
    const int top = editor->topLine();
    if (look == Look::WaitKeepTop)
        editor->beginUpdate();
    applyChange(*editor, transform(editor->text(), editor->selStart(), editor->selLength()));
    if (look == Look::WaitKeepTop) {
        editor->endUpdate();
        // Set after endUpdate, so the view ends on the line that was at its top before the
        // rewrite.
        editor->setTopLine(top);
    }
    if (wait)
        wait->closeWait();
}

} // namespace

// Selects the span the change covers, replaces it, then sets the selection the change asks for,
// all between beginUpdate and endUpdate on the target. For a whole-text change on a 120-character
// text the selection is (0, 120) whatever from and removed hold; otherwise it is (from, removed).
void applyChange(EditTarget &target, const TextChange &change) {
    if (!change.applies)
        return;
    target.beginUpdate();
    if (change.wholeText)
        target.setSelection(0, target.textLength());
    else
        target.setSelection(change.from, change.removed);
    const QString replacement = change.replacement();
    // Comparing first keeps an unchanged span from becoming an edit, so a rewrite that finds
    // nothing to change only moves the selection.
    if (target.selectedText() != replacement)
        target.replaceSelection(replacement);
    target.setSelection(change.selStart, change.selLength);
    target.endUpdate();
}

void formatHtml(FeatureContext &context) {
    run(context, htmllook::formatHtml, Look::Wait);
}

void formatCss(FeatureContext &context) {
    run(context, csslook::formatCss, Look::Wait);
}

void trimLineStarts(FeatureContext &context) {
    run(context, linetools::trimLineStarts, Look::WaitKeepTop);
}

void trimLines(FeatureContext &context) {
    run(context, linetools::trimLines, Look::WaitKeepTop);
}

void collapseBlanks(FeatureContext &context) {
    run(context, linetools::collapseBlanks, Look::WaitKeepTop);
}

void tidyBlanksKeepingIndent(FeatureContext &context) {
    run(context, linetools::tidyBlanksKeepingIndent, Look::WaitKeepTop);
}

void joinLines(FeatureContext &context) {
    run(context, linetools::joinLines, Look::Wait);
}

void deleteEmptyLines(FeatureContext &context) {
    run(context, linetools::deleteEmptyLines, Look::Wait);
}

void convertToHtmlText(FeatureContext &context) {
    // Checked here as well as in run() so that the hint below is logged only when there is an
    // editor to work on.
    if (!context.editor())
        return;
    run(context, linetools::convertToHtmlText, Look::Wait);
    context.log(
        QStringLiteral("\"Преобразовать в формат HTML\" может применяться ко всему тексту, или "
                       "к выделенному фрагменту в коде."));
}

void changeCase(FeatureContext &context, bool upper) {
    run(context, upper ? selectiontools::toUpperCase : selectiontools::toLowerCase, Look::Plain);
}

void changeLayout(FeatureContext &context, bool toLatin) {
    run(context, toLatin ? selectiontools::toLatinLayout : selectiontools::toRussianLayout,
        Look::Plain);
}

void indentBlock(FeatureContext &context) {
    run(context, selectiontools::indentBlock, Look::Plain);
}

void unindentBlock(FeatureContext &context) {
    run(context, selectiontools::unindentBlock, Look::Plain);
}

void makeBulletedList(FeatureContext &context) {
    run(context, selectiontools::makeBulletedList, Look::Plain);
}

void makeNumberedList(FeatureContext &context) {
    run(context, selectiontools::makeNumberedList, Look::Plain);
}

void makeLinks(FeatureContext &context) {
    run(context, selectiontools::makeLinks, Look::Plain);
}

bool caretInStyleValue(FeatureContext &context) {
    const CodeEditor *editor = context.editor();
    return editor && styleextract::styleAt(editor->text(), editor->caret()).has_value();
}

QString styleValueAtCaret(FeatureContext &context) {
    const CodeEditor *editor = context.editor();
    if (!editor)
        return QString();
    const auto attribute = styleextract::styleAt(editor->text(), editor->caret());
    // Without an editor or an attribute the result is a null QString, which the menu's trigger
    // rejects through isNull().
    return attribute ? attribute->value : QString();
}

bool extractStyleToClass(FeatureContext &context, const QString &className) {
    CodeEditor *editor = context.editor();
    if (!editor)
        return false;
    const TextChange change =
        styleextract::extractStyleToClass(editor->text(), editor->caret(), className);
    applyChange(*editor, change);
    return change.applies;
}

QMenu *styleClassMenu(FeatureContext &context, QWidget *parent,
                      std::function<QString(const QString &style)> askClassFor,
                      std::function<QString()> askClass) {
    auto *menu = new QMenu(QStringLiteral("Стиль и класс"), parent);
    menu->setObjectName(QStringLiteral("MENU_STYLECLASS"));
    QAction *toClass = menu->addAction(QStringLiteral("Преобразовать стиль в класс"));
    toClass->setObjectName(QStringLiteral("STYLE_TO_CLASS"));
    QAction *choose = menu->addAction(QStringLiteral("Выбрать класс"));
    choose->setObjectName(QStringLiteral("CHOOSE_CLASS"));
    // Exactly one of the two items is enabled: converting needs the caret inside a style value,
    // choosing a class needs it outside one. It runs once now and again each time the menu is
    // about to show, because the caret may have moved. It keeps a reference to context, so the
    // context must outlive the menu.
    const auto update = [&context, toClass, choose] {
        const bool inStyle = caretInStyleValue(context);
        toClass->setEnabled(inStyle);
        choose->setEnabled(!inStyle);
    };
    update();
    QObject::connect(menu, &QMenu::aboutToShow, menu, update);
    QObject::connect(toClass, &QAction::triggered, menu, [&context, askClassFor] {
        const QString style = styleValueAtCaret(context);
        // Stops when the caret has left the style value since the menu opened or when no asking
        // function was given; an empty class name from askClassFor is still passed on to
        // extractStyleToClass.
        if (style.isNull() || !askClassFor)
            return;
        extractStyleToClass(context, askClassFor(style));
    });
    QObject::connect(choose, &QAction::triggered, menu, [&context, askClass] {
        CodeEditor *editor = context.editor();
        if (!editor || !askClass)
            return;
        const QString chosen = askClass();
        // An empty answer leaves the selection as it is; any other answer goes straight to the
        // editor, not through applyChange.
        if (!chosen.isEmpty())
            editor->replaceSelection(chosen);
    });
    return menu;
}

} // namespace codeprocactions

namespace {

using Action = void (*)(FeatureContext &);

// Builds the name-to-action table on first use and returns the same instance afterwards. The case
// and layout commands share one function each, so capture-free lambdas bind the flag and convert
// to the plain function pointer Action.
const std::map<QString, Action> &commands() {
    using namespace codeprocactions;
    static const std::map<QString, Action> table = {
        {QStringLiteral("code_html_look"), formatHtml},
        {QStringLiteral("code_css_look"), formatCss},
        {QStringLiteral("code_convert_html"), convertToHtmlText},
        {QStringLiteral("code_links"), makeLinks},
        {QStringLiteral("code_onestring"), joinLines},
        {QStringLiteral("code_del_emptylines"), deleteEmptyLines},
        {QStringLiteral("code_lines_trimleft"), trimLineStarts},
        {QStringLiteral("code_lines_trim"), trimLines},
        {QStringLiteral("code_shortspaces"), collapseBlanks},
        {QStringLiteral("code_shortspaces2"), tidyBlanksKeepingIndent},
        {QStringLiteral("code_marklist"), makeBulletedList},
        {QStringLiteral("code_numlist"), makeNumberedList},
        {QStringLiteral("m_upcase"), [](FeatureContext &f) { changeCase(f, true); }},
        {QStringLiteral("m_lowcase"), [](FeatureContext &f) { changeCase(f, false); }},
        {QStringLiteral("m_en"), [](FeatureContext &f) { changeLayout(f, true); }},
        {QStringLiteral("m_ru"), [](FeatureContext &f) { changeLayout(f, false); }},
        {QStringLiteral("m_block_moveright"), indentBlock},
        {QStringLiteral("m_block_moveleft"), unindentBlock},
    };
    return table;
}

} // namespace

// The argument is ignored, since no command takes one; an unknown name returns false without
// touching the context.
bool runCodeCommand(FeatureContext &context, const QString &name, const QString &) {
    const auto found = commands().find(name);
    if (found == commands().end())
        return false;
    found->second(context);
    return true;
}

void installCodeProcessing(FeatureContext &context) {
    // Handlers are registered on every call whenever an interpreter exists, before the once-only
    // menu check below; each lambda holds a reference to context and a copy of the action pointer.
    if (CommandInterpreter *interpreter = context.interpreter()) {
        for (const auto &entry : commands()) {
            const Action action = entry.second;
            interpreter->setHandler(entry.first,
                                    [&context, action](const QString &) { action(context); });
        }
    }
    QMenuBar *bar = context.menuBar();
    // The object name MENU_PROCESSING marks a menu that was already added, so a second call leaves
    // the menu bar as it is.
    if (!bar || bar->findChild<QMenu *>(QStringLiteral("MENU_PROCESSING")))
        return;
    QMenu *menu = bar->addMenu(QStringLiteral("Обработка"));
    menu->setObjectName(QStringLiteral("MENU_PROCESSING"));
    QAction *eyeHtml =
        commandmenu::addCommand(menu, context, QStringLiteral("Упорядочить HTML для наглядности"),
                                QStringLiteral("code_html_look"));
    eyeHtml->setObjectName(QStringLiteral("EYEHTML"));
    QAction *eyeCss =
        commandmenu::addCommand(menu, context, QStringLiteral("Упорядочить CSS для наглядности"),
                                QStringLiteral("code_css_look"));
    eyeCss->setObjectName(QStringLiteral("EYECSS"));
    // The two layout items are enabled only for HTML and CSS documents, decided from the document
    // path each time the menu opens. Using context as the receiver ties the connection to the
    // context's lifetime.
    QObject::connect(menu, &QMenu::aboutToShow, &context, [&context, eyeHtml, eyeCss] {
        eyeHtml->setEnabled(filetypes::isHtml(context.documentPath()));
        eyeCss->setEnabled(filetypes::isCss(context.documentPath()));
    });
    menu->addSeparator();

    QMenu *spaces = menu->addMenu(QStringLiteral("Пробелы и отступы"));
    spaces->setObjectName(QStringLiteral("MENU_SPACES"));
    QObject::connect(spaces, &QMenu::aboutToShow, &context, [&context] {
        context.log(QStringLiteral("Инструменты из \"Пробелы и отступы\" могут применяться "
                                   "ко всему тексту, или к выделенному фрагменту в коде."));
    });
    struct Item {
        const char *caption;
        const char *command;
    };
    // Each item runs its command through commandmenu and gets an object name built from that
    // command; for example, code_lines_trim gives MENU_CODE_LINES_TRIM. Captions are read as UTF-8
    // because they are Cyrillic narrow literals, while command names are read as Latin-1.
    const auto addItems = [&context](QMenu *to, std::initializer_list<Item> items) {
        for (const Item &item : items) {
            const QString command = QString::fromLatin1(item.command);
            commandmenu::addCommand(to, context, QString::fromUtf8(item.caption), command)
                ->setObjectName(QStringLiteral("MENU_") + command.toUpper());
        }
    };
    addItems(spaces, {{"Удалить отступы и пробелы в начале строк", "code_lines_trimleft"},
                      {"Удалить отступы и пробелы в начале и конце строк", "code_lines_trim"},
                      {"Преобразовать множественные пробелы в одиночные", "code_shortspaces"},
                      {"Преобразовать множественные пробелы в одиночные, кроме начала строк",
                       "code_shortspaces2"}});
    addItems(menu, {{"Удалить пустые строки", "code_del_emptylines"},
                    {"Преобразовать в одну строку", "code_onestring"},
                    {"Преобразовать в HTML", "code_convert_html"},
                    {"Преобразовать текст в ссылки", "code_links"},
                    {"Преобразовать в маркированный список", "code_marklist"},
                    {"Преобразовать в нумерованный список", "code_numlist"}});
    menu->addSeparator();
    addItems(menu, {{"Сделать выделенное большими буквами", "m_upcase"},
                    {"Сделать выделенное малыми буквами", "m_lowcase"},
                    {"Транслит на латинский", "m_en"},
                    {"Транслит на русский", "m_ru"},
                    {"Переместить блок кода вправо", "m_block_moveright"},
                    {"Переместить блок кода влево", "m_block_moveleft"}});
}
