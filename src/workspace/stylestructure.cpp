#include "workspace/stylestructure.h"

#include "codeproc/documentresources.h"
#include "codeproc/pathundercaret.h"
#include "commands/commandinterpreter.h"
#include "editor/codeeditor.h"
#include "tools/classchoicelists.h"
#include "tools/classnamedialog.h"
#include "tools/commentdialog.h"
#include "tools/numberinsertdialog.h"
#include "workspace/classespanel.h"
#include "workspace/codeprocactions.h"
#include "workspace/desktopshell.h"
#include "workspace/documentmanager.h"
#include "workspace/documentservices.h"
#include "workspace/mainwindow.h"
#include "workspace/messagelog.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>

namespace {

const char *const kProperty = "cssProperty";
const char *const kValue = "cssValue";
const char *const kPlaceholder = "cssPlaceholder";

// A menu caption shows "&" itself, not a keyboard accelerator.
QString caption(QString text) {
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

CommandInterpreter *interpreterOf(MainWindow *form) {
    if (auto *i = form->findChild<CommandInterpreter *>(QString(), Qt::FindDirectChildrenOnly))
        return i;
    return CommandInterpreter::instance();
}

} // namespace

StyleStructure::StyleStructure(MainWindow *form)
    : QObject(form), m_form(form), m_folderShower(desktopshell::showInFileManager) {
    setObjectName(QStringLiteral("StyleStructure"));
    m_menu = new QMenu(form);
    m_menu->setObjectName(QStringLiteral("STYLEPOPUP"));
}

StyleStructure *StyleStructure::of(MainWindow *form) {
    return form ? form->findChild<StyleStructure *>(QStringLiteral("StyleStructure"),
                                                    Qt::FindDirectChildrenOnly)
                : nullptr;
}

void StyleStructure::buildReferenceMenu() {
    if (m_built)
        return;
    m_built = true;
    QString error;
    const StyleHelp help = StyleHelp::load(&error);
    if (!error.isEmpty())
        m_form->services()->messageLog()->write(error);
    for (const StyleHelp::Group &group : help.groups()) {
        QMenu *groupMenu = m_menu->addMenu(caption(group.caption));
        groupMenu->setObjectName(QStringLiteral("R%1").arg(group.keyIndex));
        for (const StyleHelp::Property &property : group.properties) {
            QMenu *propertyMenu = groupMenu->addMenu(caption(property.name));
            propertyMenu->setObjectName(QStringLiteral("P%1").arg(property.keyIndex));
            for (const StyleHelp::Entry &entry : property.entries) {
                QAction *item = propertyMenu->addAction(caption(StyleHelp::menuCaption(entry)));
                item->setObjectName(QStringLiteral("V%1").arg(entry.keyIndex));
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
                connect(item, &QAction::triggered, this, [this, item] { onValueChosen(item); });
            }
        }
    }
}

void StyleStructure::menu_css() {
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
    CodeEditor *editor = m_form->currentEditor();
    if (!editor)
        return;
    using P = StyleHelp::Placeholder;
    const auto emptyValue = [&] {
        editor->replaceSelection(property + QStringLiteral(":;"));
        editor->setCaret(editor->caret() - 1);
    };
    switch (placeholder) {
    case P::Numeric: {
        const QString number = numInsertWindow(m_form)->ask(property + QLatin1Char(':'));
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
        if (auto *create = m_form->findChild<QAction *>(QStringLiteral("MENU_CREATECOLOR")))
            create->trigger();
        break;
    case P::Font:
        if (editor->selLength() > 0)
            editor->replaceSelection(QString());
        if (CommandInterpreter *interpreter = interpreterOf(m_form))
            interpreter->execute(QStringLiteral("tools_font"));
        break;
    case P::Border:
        if (CommandInterpreter *interpreter = interpreterOf(m_form))
            interpreter->execute(QStringLiteral("tools_border"));
        break;
    case P::Url: {
        const QString path = m_form->askRelativePath();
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
        editor->replaceSelection(property + QLatin1Char(':') + value + QLatin1Char(';'));
        break;
    }
    editor->setFocus();
}

QStringList StyleStructure::documentResources(bool pageResources, bool all) const {
    const CodeEditor *editor = m_form->currentEditor();
    if (!editor)
        return {};
    return documentresources::documentResources(editor->text(), pageResources, all);
}

bool StyleStructure::pathUnderCaret(bool open) {
    CodeEditor *editor = m_form->currentEditor();
    if (!editor)
        return false;
    const auto found = pathundercaret::documentPathAt(*editor, editor->caret());
    if (!found)
        return false;
    const QString file = documentresources::localFile(m_form->currentPath(), found->path);
    if (file.isEmpty())
        return false;
    if (open) {
        // A document already open is brought forward, not opened again.
        const int index = m_form->documents().indexOf(file);
        if (index >= 0)
            m_form->documents().setCurrentTab(index);
        else
            m_form->openFile(file);
    } else {
        m_form->services()->messageLog()->write(QStringLiteral("Редактировать ") +
                                                    QFileInfo(file).fileName() +
                                                    QStringLiteral(" (или Ctrl + клик в коде)"),
                                                34, QStringLiteral("m_open_path"));
    }
    return true;
}

bool StyleStructure::imageUnderCaret(bool info, std::optional<qsizetype> caret) {
    QLabel *status = m_form->statusPanel(0);
    if (status)
        status->clear();
    CodeEditor *editor = m_form->currentEditor();
    if (!editor)
        return false;
    const auto found = pathundercaret::imagePathAt(*editor, caret.value_or(editor->caret()));
    if (!found)
        return false;
    const QString file = documentresources::localFile(m_form->currentPath(), found->path);
    if (file.isEmpty())
        return false;
    if (info) {
        if (status)
            status->setText(QFileInfo(file).fileName() + QStringLiteral("  ") +
                            QString::asprintf("%8.3f", double(QFileInfo(file).size()) / 1024.0) +
                            QStringLiteral(" kB   Ctrl + Клик для показа"));
        if ((QApplication::queryKeyboardModifiers() & Qt::AltModifier) && m_folderShower)
            m_folderShower(file);
    } else {
        m_imagePath = file;
        if (m_viewer)
            m_viewer(file);
    }
    return true;
}

QMenu *StyleStructure::styleClassMenu(QWidget *parent) {
    MainWindow *form = m_form;
    return codeprocactions::styleClassMenu(
        form, parent,
        [form](const QString &style) {
            return classNameWindow(form)->ask(style).value_or(QString());
        },
        [form] { return classNameWindow(form)->ask().value_or(QString()); });
}

void installStyleStructure(MainWindow *form) {
    if (!form || StyleStructure::of(form))
        return;
    auto *structure = new StyleStructure(form);
    if (QTabWidget *side = form->sidePanelTabs())
        if (auto *page = side->findChild<QWidget *>(QStringLiteral("PCLASS")))
            new ClassesPanel(form, page);
    ClassChoiceLists::of(form);
    if (CommandInterpreter *interpreter = interpreterOf(form)) {
        interpreter->setHandler(QStringLiteral("menu_css"),
                                [structure](const QString &) { structure->menu_css(); });
        interpreter->setHandler(QStringLiteral("tools_comment"),
                                [form](const QString &) { runCommentTool(form); });
        interpreter->setHandler(QStringLiteral("m_open_path"),
                                [structure](const QString &) { structure->pathUnderCaret(true); });
    }
}
