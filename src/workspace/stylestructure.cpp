/*
 * Gives the editor a CSS reference popup and several caret-driven helpers. The popup is built from
 * StyleHelp the first time it is shown, and each enabled value item carries its property, value
 * text and placeholder kind, which insertValue turns into text at the editor's selection.
 * pathUnderCaret and imageUnderCaret resolve a path at the caret to a local file, then open,
 * report or view it. installStyleStructure creates one instance under the feature context, adds a
 * classes panel and registers the menu_css and m_open_path handlers. m_open_path is also the
 * command on pathUnderCaret's log line.
 */
#include "workspace/stylestructure.h"

#include "codeproc/documentresources.h"
#include "codeproc/pathundercaret.h"
#include "commands/commandinterpreter.h"
#include "editor/codeeditor.h"
#include "framework/desktopshell.h"
#include "framework/featurecontext.h"
#include "framework/windowregistry.h"
#include "tools/classnamedialog.h"
#include "tools/numberinsertdialog.h"
#include "workspace/classespanel.h"
#include "workspace/codeprocactions.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>

namespace {

// Dynamic property names under which each value action keeps its data until onValueChosen reads it
// back.
const char *const kProperty = "cssProperty";
const char *const kValue = "cssValue";
const char *const kPlaceholder = "cssPlaceholder";

// A menu caption shows "&" itself, not a keyboard accelerator.
QString caption(QString text) {
    // Example: "a&b" becomes "a&&b", which the menu shows as "a&b".
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// Gives nullopt when no TCLASSNAME window is registered, otherwise whatever the dialog returns.
std::optional<QString> askClassName(FeatureContext &context, const QString &style = QString()) {
    auto *dialog = context.windows()->window<ClassNameDialog>(QStringLiteral("TCLASSNAME"));
    return dialog ? dialog->ask(style) : std::nullopt;
}

} // namespace

StyleStructure::StyleStructure(FeatureContext &context)
    : QObject(&context), m_context(context), m_folderShower(desktopshell::showInFileManager) {
    setObjectName(QStringLiteral("StyleStructure"));
    // The popup is parented to the dialog parent, not to this object.
    m_menu = new QMenu(context.dialogParent());
    m_menu->setObjectName(QStringLiteral("STYLEPOPUP"));
}

StyleStructure *StyleStructure::of(FeatureContext &context) {
    return context.findChild<StyleStructure *>(QStringLiteral("StyleStructure"),
                                               Qt::FindDirectChildrenOnly);
}

void StyleStructure::buildReferenceMenu() {
    // m_built is set before loading, so a failed load is not retried and the menu keeps whatever
    // groups loaded.
    if (m_built)
        return;
    m_built = true;
    QString error;
    const StyleHelp help = StyleHelp::load(&error);
    if (!error.isEmpty())
        m_context.log(error);
    for (const StyleHelp::Group &group : help.groups()) {
        QMenu *groupMenu = m_menu->addMenu(caption(group.caption));
        groupMenu->setObjectName(QStringLiteral("R%1").arg(group.keyIndex));
        for (const StyleHelp::Property &property : group.properties) {
            QMenu *propertyMenu = groupMenu->addMenu(caption(property.name));
            propertyMenu->setObjectName(QStringLiteral("P%1").arg(property.keyIndex));
            for (const StyleHelp::Entry &entry : property.entries) {
                QAction *item = propertyMenu->addAction(caption(StyleHelp::menuCaption(entry)));
                item->setObjectName(QStringLiteral("V%1").arg(entry.keyIndex));
                // Entries that are not values stay visible but disabled. A Note is also followed
                // by a separator.
                if (entry.kind != StyleHelp::Entry::Kind::Value) {
                    item->setEnabled(false);
                    if (entry.kind == StyleHelp::Entry::Kind::Note)
                        propertyMenu->addSeparator()->setObjectName(
                            QStringLiteral("U%1").arg(entry.keyIndex));
                    continue;
                }
                item->setProperty(kProperty, property.name);
                item->setProperty(kValue, entry.text);
                item->setProperty(kPlaceholder, int(entry.placeholder));
                // Capturing item is enough because the lambda reads everything else from its
                // properties when triggered.
                connect(item, &QAction::triggered, this, [this, item] { onValueChosen(item); });
            }
        }
    }
}

void StyleStructure::popUpReferenceMenu() {
    buildReferenceMenu();
    m_menu->popup(QCursor::pos());
}

void StyleStructure::onValueChosen(QAction *item) {
    if (!item)
        return;
    insertValue(item->property(kProperty).toString(), item->property(kValue).toString(),
                StyleHelp::Placeholder(item->property(kPlaceholder).toInt()));
}

void StyleStructure::insertValue(const QString &property, const QString &value,
                                 StyleHelp::Placeholder placeholder) {
    CodeEditor *editor = m_context.editor();
    if (!editor)
        return;
    using P = StyleHelp::Placeholder;
    // Writes "property:;" and moves the caret back one, between ":" and ";", ready for typing.
    const auto emptyValue = [&] {
        editor->replaceSelection(property + QStringLiteral(":;"));
        editor->setCaret(editor->caret() - 1);
    };
    switch (placeholder) {
    case P::Numeric: {
        auto *dialog =
            m_context.windows()->window<NumberInsertDialog>(QStringLiteral("TNUM_INSERT"));
        const QString number = dialog ? dialog->ask(property + QLatin1Char(':')) : QString();
        // An empty answer, or no TNUM_INSERT window, inserts nothing but still refocuses the
        // editor.
        if (number.isEmpty())
            break;
        editor->replaceSelection(property + QLatin1Char(':') + number + QLatin1Char(';'));
        break;
    }
    case P::String:
    case P::Multi:
        emptyValue();
        break;
    case P::Color:
        emptyValue();
        // The colour menu fills the value in, once it is part of the window.
        if (QWidget *window = m_context.dialogParent())
            if (auto *create = window->findChild<QAction *>(QStringLiteral("MENU_CREATECOLOR")))
                create->trigger();
        break;
    case P::Font:
        if (editor->selLength() > 0)
            editor->replaceSelection(QString());
        m_context.runCommand(QStringLiteral("tools_font"));
        break;
    case P::Border:
        m_context.runCommand(QStringLiteral("tools_border"));
        break;
    case P::Url: {
        // With a path, "src" gives "src:URL(img/a.png);". With none, "src:URL();" is written and
        // the caret moves back two, between the parentheses.
        const QString path = m_context.askRelativePath();
        if (!path.isEmpty()) {
            editor->replaceSelection(property + QStringLiteral(":URL(") + path +
                                     QStringLiteral(");"));
        } else {
            editor->replaceSelection(property + QStringLiteral(":URL();"));
            editor->setCaret(editor->caret() - 2);
        }
        break;
    }
    case P::None:
        // Example: property "display" with value "none" gives "display:none;" in place of the
        // selection.
        editor->replaceSelection(property + QLatin1Char(':') + value + QLatin1Char(';'));
        break;
    }
    // Every case ends here, so focus returns to the editor even after a cancelled dialog.
    editor->setFocus();
}

QStringList StyleStructure::documentResources(bool pageResources, bool all) const {
    const CodeEditor *editor = m_context.editor();
    if (!editor)
        return {};
    return documentresources::documentResources(editor->text(), pageResources, all);
}

bool StyleStructure::pathUnderCaret(bool open) {
    CodeEditor *editor = m_context.editor();
    if (!editor)
        return false;
    const auto found = pathundercaret::documentPathAt(*editor, editor->caret());
    if (!found)
        return false;
    // The found path is resolved against the document's own path. An empty result means no local
    // file, and nothing happens.
    const QString file = documentresources::localFile(m_context.documentPath(), found->path);
    if (file.isEmpty())
        return false;
    if (open) {
        // A document already open is brought forward, not opened again.
        m_context.showDocument(file);
    } else {
        // The log line carries the command m_open_path. Clicking it runs this method again with
        // open set, through the handler that installStyleStructure registers.
        m_context.log(QStringLiteral("Редактировать ") + QFileInfo(file).fileName() +
                          QStringLiteral(" (или Ctrl + клик в коде)"),
                      34, QStringLiteral("m_open_path"));
    }
    return true;
}

bool StyleStructure::imageUnderCaret(bool info, std::optional<qsizetype> caret) {
    // The hint is cleared first so a stale one does not stay when no image is found.
    m_context.showHint(QString());
    CodeEditor *editor = m_context.editor();
    if (!editor)
        return false;
    const auto found = pathundercaret::imagePathAt(*editor, caret.value_or(editor->caret()));
    if (!found)
        return false;
    const QString file = documentresources::localFile(m_context.documentPath(), found->path);
    if (file.isEmpty())
        return false;
    if (info) {
        // The size is shown in kB with three decimals: 2048 bytes gives "   2.000".
        m_context.showHint(QFileInfo(file).fileName() + QStringLiteral("  ") +
                           QString::asprintf("%8.3f", double(QFileInfo(file).size()) / 1024.0) +
                           QStringLiteral(" kB   Ctrl + Клик для показа"));
        // Holding Alt while the info is shown also opens the file's folder through m_folderShower.
        if ((QApplication::queryKeyboardModifiers() & Qt::AltModifier) && m_folderShower)
            m_folderShower(file);
    } else {
        // The path is remembered even when no viewer is set.
        m_imagePath = file;
        if (m_viewer)
            m_viewer(file);
    }
    return true;
}

QMenu *StyleStructure::styleClassMenu(QWidget *parent) {
    FeatureContext *context = &m_context;
    // The first callback asks for a class name starting from an existing style, and the second
    // asks with an empty one.
    return codeprocactions::styleClassMenu(
        m_context, parent,
        [context](const QString &style) {
            return askClassName(*context, style).value_or(QString());
        },
        [context] { return askClassName(*context).value_or(QString()); });
}

void installStyleStructure(FeatureContext &context) {
    // A second install for the same context does nothing, so handlers and panels are not doubled.
    if (StyleStructure::of(context))
        return;
    auto *structure = new StyleStructure(context);
    if (QTabWidget *side = context.sidePanelTabs())
        if (auto *page = side->findChild<QWidget *>(QStringLiteral("PCLASS")))
            new ClassesPanel(context, page);
    if (CommandInterpreter *interpreter = context.interpreter()) {
        // The handlers hold a raw pointer to the structure, which lives as long as its parent
        // context.
        interpreter->setHandler(QStringLiteral("menu_css"),
                                [structure](const QString &) { structure->popUpReferenceMenu(); });
        interpreter->setHandler(QStringLiteral("m_open_path"),
                                [structure](const QString &) { structure->pathUnderCaret(true); });
    }
}
