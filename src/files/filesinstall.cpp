/*
 * Wires the files feature into the main window. It registers factories for three dialogs under
 * string keys in the window registry, binds four interpreter commands to those dialogs, and then
 * adds the file panel page, the side-panel collapse button and the Поиск menu. Each install helper
 * first looks for the object it would create (a FilePanel on the page, or a button or menu found
 * by object name) and stops if that object is already there. All handlers and factories capture
 * the context by reference, so the context must outlive the registry and the interpreter.
 */
#include "files/filesinstall.h"

#include "commands/commandinterpreter.h"
#include "editor/codeeditor.h"
#include "files/documentpropertiesdialog.h"
#include "files/filepanel.h"
#include "files/findreplacedialog.h"
#include "files/linewrapdialog.h"
#include "foundation/jorverror.h"
#include "foundation/programsettings.h"
#include "framework/commandmenu.h"
#include "framework/featurecontext.h"
#include "framework/windowregistry.h"

#include <QBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Registry keys for the three dialogs. runLineWrap looks the wrap dialog up by the same literal,
// and each dialog sets the same string as its object name, so these values must stay equal to
// those.
const QString kFind = QStringLiteral("TFINDREPLACE");
const QString kProperties = QStringLiteral("TDOCUMENT_PROPERTIES");
const QString kWrap = QStringLiteral("TFOBRAM");

// Does nothing when there is no side panel, when no child is named PFILES, or when that page
// already holds a FilePanel. The zero-margin layout lets the panel fill the page.
void installFilePanel(FeatureContext &context) {
    QTabWidget *tabs = context.sidePanelTabs();
    if (!tabs)
        return;
    QWidget *page = tabs->findChild<QWidget *>(QStringLiteral("PFILES"));
    if (!page || page->findChild<FilePanel *>())
        return;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new FilePanel(context, page));
}

// "«" collapses the side panel and "»" brings it back; the state outlives the run.
void installCollapseButton(FeatureContext &context) {
    QTabWidget *tabs = context.sidePanelTabs();
    QWidget *panel = tabs ? tabs->parentWidget() : nullptr;
    QWidget *window = context.dialogParent();
    QWidget *bar = window ? window->findChild<QWidget *>(QStringLiteral("BARPARENT")) : nullptr;
    auto *barLayout = bar ? qobject_cast<QBoxLayout *>(bar->layout()) : nullptr;
    // All of these are required: the tab widget's parent is the widget that gets hidden, and the
    // button goes at index 0 of the box layout of the BARPARENT child. An existing FOLDCL button
    // means the button is already installed.
    if (!panel || !barLayout || bar->findChild<QToolButton *>(QStringLiteral("FOLDCL")))
        return;
    auto *button = new QToolButton(bar);
    button->setObjectName(QStringLiteral("FOLDCL"));
    button->setAutoRaise(true);
    button->setFixedSize(28, 18);
    button->setToolTip(QStringLiteral("Скрыть или показать боковую панель"));
    // « shows while the panel is visible (a click hides it) and » while it is hidden.
    const auto showState = [button](bool visible) {
        button->setText(visible ? QStringLiteral("«") : QStringLiteral("»"));
    };
    showState(!panel->isHidden());
    barLayout->insertWidget(0, button);
    QObject::connect(button, &QToolButton::clicked, button, [&context, panel, showState] {
        // The new visibility is the opposite of the current one. It is saved under FOLDERSPANEL;
        // if saving fails, the error is only logged and the toggle stays.
        const bool visible = panel->isHidden();
        panel->setVisible(visible);
        showState(visible);
        if (ProgramSettings *settings = context.settings()) {
            try {
                settings->setFlag(QStringLiteral("FOLDERSPANEL"), visible);
            } catch (const JorvError &e) {
                context.log(e.message());
            }
        }
        // Gives the keyboard back to the editor, so focus does not stay on the small button after
        // a click.
        if (CodeEditor *editor = context.editor())
            editor->setFocus();
    });
}

// Adds the menu once, recognised by its object name. Each item is tied to one of the command names
// that installFiles gives handlers.
void installMenu(FeatureContext &context) {
    QMenuBar *bar = context.menuBar();
    if (!bar || bar->findChild<QMenu *>(QStringLiteral("MENU_SEARCH")))
        return;
    QMenu *menu = bar->addMenu(QStringLiteral("Поиск"));
    menu->setObjectName(QStringLiteral("MENU_SEARCH"));
    commandmenu::addCommand(menu, context, QStringLiteral("Найти, заменить ..."),
                            QStringLiteral("windows_find"), QStringLiteral("Ctrl+F"))
        ->setIcon(QIcon::fromTheme(QStringLiteral("edit-find-replace")));
    commandmenu::addCommand(menu, context, QStringLiteral("Найти далее"),
                            QStringLiteral("m_findnext"), QStringLiteral("F3"));
    menu->addSeparator();
    commandmenu::addCommand(menu, context, QStringLiteral("Обрамление строк кодом ..."),
                            QStringLiteral("tools_obram"));
    commandmenu::addCommand(menu, context, QStringLiteral("Свойства документа"),
                            QStringLiteral("windows_docinfo"));
}

} // namespace

void installFiles(FeatureContext &context) {
    WindowRegistry *windows = context.windows();
    // The registry gets factories, not dialogs; the handlers below obtain an instance through
    // window<T>(key).
    windows->registerWindow(kFind, [&context] { return new FindReplaceDialog(context); });
    windows->registerWindow(kProperties,
                            [&context] { return new DocumentPropertiesDialog(context); });
    windows->registerWindow(kWrap, [&context] { return new LineWrapDialog(context); });

    // Without an interpreter the commands get no handlers, but the panel, button and menu are
    // still installed.
    if (CommandInterpreter *interpreter = context.interpreter()) {
        interpreter->setHandler(QStringLiteral("windows_find"), [&context](const QString &) {
            // A dialog from the registry is shown modeless and brought to the front; a null result
            // makes the command do nothing.
            if (auto *dialog = context.windows()->window<FindReplaceDialog>(kFind)) {
                dialog->show();
                dialog->raise();
                dialog->activateWindow();
            }
        });
        interpreter->setHandler(QStringLiteral("m_findnext"), [&context](const QString &) {
            if (auto *dialog = context.windows()->window<FindReplaceDialog>(kFind))
                dialog->findNext();
        });
        interpreter->setHandler(QStringLiteral("windows_docinfo"), [&context](const QString &) {
            // Document properties need an open editor; the dialog runs modally through exec.
            if (!context.editor())
                return;
            if (auto *dialog = context.windows()->window<DocumentPropertiesDialog>(kProperties))
                dialog->exec();
        });
        interpreter->setHandler(QStringLiteral("tools_obram"),
                                [&context](const QString &) { runLineWrap(context); });
    }
    installFilePanel(context);
    installCollapseButton(context);
    installMenu(context);
}
