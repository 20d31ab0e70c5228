/*
 * Connects the snippet feature to the program. It registers factories for the editor ("TMRED") and
 * manager ("TMACROSFORM") windows, creates the "Заготовки" menu once under the dialog parent, and
 * binds five interpreter commands. The manager's edit callback and the two "new" commands reach
 * the editor through runSnippetEditor, which takes the dialog from the registry and runs it
 * modally. snippetsMenu finds the menu again by its object name among the dialog parent's direct
 * children.
 */
#include "snippets/snippetsinstall.h"

#include "commands/commandinterpreter.h"
#include "editor/codeeditor.h"
#include "framework/featurecontext.h"
#include "framework/windowregistry.h"
#include "snippets/documentexchangeactions.h"
#include "snippets/snippeteditordialog.h"
#include "snippets/snippetmanagerwindow.h"
#include "snippets/snippetsmenu.h"

namespace {

// Shows the snippet editor modally: adding (line -1, with text) or editing the snippet on a
// line of Macros.ZKV.
void runSnippetEditor(FeatureContext &context, int line, const QString &text = QString()) {
    // If the registry yields no editor, nothing happens.
    auto *editor = context.windows()->window<SnippetEditorDialog>(QStringLiteral("TMRED"));
    if (!editor)
        return;
    if (line >= 0) {
        // When the line holds no snippet, or reading it failed, the dialog is not run.
        if (!editor->startEditing(line))
            return;
    } else {
        editor->startAdding(text);
    }
    // exec blocks until the editor closes, and SnippetManagerWindow::runEditor relies on that
    // before showing itself again.
    editor->exec();
}

} // namespace

void installSnippets(FeatureContext &context) {
    WindowRegistry *windows = context.windows();
    // The factories capture context by reference, so context must outlive every later call to
    // them.
    windows->registerWindow(QStringLiteral("TMRED"),
                            [&context] { return new SnippetEditorDialog(context.dialogParent()); });
    windows->registerWindow(QStringLiteral("TMACROSFORM"), [&context] {
        return new SnippetManagerWindow(context,
                                        [&context](int line) { runSnippetEditor(context, line); });
    });
    // A second call finds the existing menu by name and creates no new one.
    if (!snippetsMenu(context))
        new SnippetsMenu(context, context.dialogParent());

    CommandInterpreter *interpreter = context.interpreter();
    // Without an interpreter the windows and the menu are still installed, but no commands are
    // bound.
    if (!interpreter)
        return;
    interpreter->setHandler(QStringLiteral("templates_new"),
                            [&context](const QString &) { runSnippetEditor(context, -1); });
    interpreter->setHandler(QStringLiteral("templates_new_sel"), [&context](const QString &) {
        // Without an editor the snippet starts with empty text.
        const CodeEditor *editor = context.editor();
        runSnippetEditor(context, -1, editor ? editor->selectedText() : QString());
    });
    interpreter->setHandler(QStringLiteral("templates_manage"), [&context](const QString &) {
        // When the registry yields the manager, it is shown non-modally and brought to the front.
        if (QWidget *manager = context.windows()->window(QStringLiteral("TMACROSFORM"))) {
            manager->show();
            manager->raise();
            manager->activateWindow();
        }
    });
    interpreter->setHandler(QStringLiteral("doc_export"),
                            [&context](const QString &) { exportDocument(context); });
    interpreter->setHandler(QStringLiteral("doc_import"),
                            [&context](const QString &) { importDocument(context); });
}

QMenu *snippetsMenu(const FeatureContext &context) {
    QWidget *parent = context.dialogParent();
    // FindDirectChildrenOnly matches the menu created in installSnippets, whose parent is the
    // dialog parent itself. A null parent gives nullptr.
    return parent ? parent->findChild<SnippetsMenu *>(QStringLiteral("MACROS"),
                                                      Qt::FindDirectChildrenOnly)
                  : nullptr;
}
