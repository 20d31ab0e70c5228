/*
 * A submenu with three fixed command entries and a separator, followed by one action per stored
 * snippet that refill rebuilds on every aboutToShow. m_items holds only the snippet actions, so
 * they can be deleted without touching the fixed entries. Each snippet action keeps its file line,
 * and insertSnippet reads the entry at that line again, indents it and passes it to the
 * interpreter's marked-text insertion. Store errors during filling are only logged, so the menu
 * still opens with its fixed entries.
 */
#include "snippets/snippetsmenu.h"

#include "commands/commandinterpreter.h"
#include "commands/core/currentindent.h"
#include "commands/toolbaricons.h"
#include "editor/codeeditor.h"
#include "foundation/jorverror.h"
#include "framework/commandmenu.h"
#include "framework/featurecontext.h"
#include "snippets/core/snippetstore.h"
#include "snippets/core/snippettext.h"
#include "widgets/messagebox.h"

SnippetsMenu::SnippetsMenu(FeatureContext &context, QWidget *parent)
    : QMenu(QStringLiteral("Заготовки"), parent), m_context(context) {
    setObjectName(QStringLiteral("MACROS"));
    setToolTipsVisible(true);
    commandmenu::addCommand(this, context, QStringLiteral("Добавить ..."),
                            QStringLiteral("templates_new"));
    m_fromSelection =
        commandmenu::addCommand(this, context, QStringLiteral("Создать из выделенного"),
                                QStringLiteral("templates_new_sel"));
    commandmenu::addCommand(this, context, QStringLiteral("Управление заготовками ..."),
                            QStringLiteral("templates_manage"));
    addSeparator();
    // Refilling on every open lets the menu follow changes made in the manager or the editor.
    connect(this, &QMenu::aboutToShow, this, &SnippetsMenu::refill);
}

void SnippetsMenu::refill() {
    // Deleting the actions also removes them from the menu, while the fixed entries and the
    // separator stay.
    qDeleteAll(m_items);
    m_items.clear();
    // The common enable refresh runs first, then "Создать из выделенного" is set again: it is
    // enabled only when its command is available and the editor has a non-empty selection.
    commandmenu::refreshEnabled(this, m_context);
    const CodeEditor *editor = m_context.editor();
    m_fromSelection->setEnabled(m_context.commandAvailable(QStringLiteral("templates_new_sel")) &&
                                editor && editor->selLength() > 0);
    QList<snippetstore::Entry> entries;
    try {
        // After an error, entries stays empty and only the fixed entries are shown.
        entries = snippetstore::entries();
    } catch (const JorvError &e) {
        m_context.log(e.message());
    }
    const QIcon icon = toolbaricons::icon(QStringLiteral("47"), QStringLiteral("З"));
    for (const snippetstore::Entry &entry : std::as_const(entries)) {
        QAction *item = addAction(icon, snippettext::menuCaption(entry.name));
        item->setObjectName(QStringLiteral("MACROS_ITEM_%1").arg(entry.line));
        item->setData(entry.line);
        item->setToolTip(entry.text);
        // Only the line is captured. If the file has changed since the menu opened, the item
        // inserts whatever that line holds then, or nothing when entryAt reports no entry.
        const int line = entry.line;
        connect(item, &QAction::triggered, this, [this, line] { insertSnippet(line); });
        m_items << item;
    }
}

void SnippetsMenu::insertSnippet(int line) {
    CommandInterpreter *interpreter = m_context.interpreter();
    CodeEditor *editor = m_context.editor();
    if (!interpreter || !editor)
        return;
    snippetstore::Entry entry;
    try {
        entry = snippetstore::entryAt(line);
    } catch (const JorvError &e) {
        showMessage(e.message(), QStringLiteral("[progtitle]"), m_context.dialogParent());
        return;
    }
    if (entry.line < 0)
        return;
    // The interpreter's indent is refreshed before commandcore::currentIndent is read and applied
    // to the snippet text.
    interpreter->refreshIndent();
    interpreter->insertMarkedText(snippettext::indented(entry.text, commandcore::currentIndent()));
    // Focus goes back to the editor once the menu has closed.
    editor->setFocus();
}
