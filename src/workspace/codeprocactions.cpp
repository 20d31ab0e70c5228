#include "workspace/codeprocactions.h"

#include "codeproc/csslook.h"
#include "codeproc/htmllook.h"
#include "codeproc/linetools.h"
#include "codeproc/selectiontools.h"
#include "codeproc/styleextract.h"
#include "editor/codeeditor.h"
#include "widgets/waitwindow.h"
#include "workspace/appwindows.h"
#include "workspace/documentmanager.h"
#include "workspace/mainwindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <map>

namespace codeprocactions {

namespace {

using Transformation = TextChange (*)(const QString &, qsizetype, qsizetype);

enum class Look {
    Plain,      // no wait window
    Wait,       // the wait window while it works
    WaitKeepTop // and the editor's painting held, its top line kept
};

void run(MainWindow *form, Transformation transform, Look look) {
    CodeEditor *editor = form ? form->currentEditor() : nullptr;
    if (!editor)
        return;
    WaitWindow *wait = look == Look::Plain ? nullptr : AppWindows::instance().waitWindow();
    if (wait)
        wait->showWait();
    const int top = editor->topLine();
    if (look == Look::WaitKeepTop)
        editor->beginUpdate();
    applyChange(*editor, transform(editor->text(), editor->selStart(), editor->selLength()));
    if (look == Look::WaitKeepTop) {
        editor->endUpdate();
        editor->setTopLine(top);
    }
    if (wait)
        wait->closeWait();
}

} // namespace

void applyChange(EditTarget &target, const TextChange &change) {
    if (!change.applies)
        return;
    target.beginUpdate();
    if (change.wholeText)
        target.setSelection(0, target.textLength());
    else
        target.setSelection(change.from, change.removed);
    const QString replacement = change.replacement();
    if (target.selectedText() != replacement)
        target.replaceSelection(replacement);
    target.setSelection(change.selStart, change.selLength);
    target.endUpdate();
}

void formatHtml(MainWindow *form) {
    run(form, htmllook::formatHtml, Look::Wait);
}

void formatCss(MainWindow *form) {
    run(form, csslook::formatCss, Look::Wait);
}

void trimLineStarts(MainWindow *form) {
    run(form, linetools::trimLineStarts, Look::WaitKeepTop);
}

void trimLines(MainWindow *form) {
    run(form, linetools::trimLines, Look::WaitKeepTop);
}

void collapseBlanks(MainWindow *form) {
    run(form, linetools::collapseBlanks, Look::WaitKeepTop);
}

void tidyBlanksKeepingIndent(MainWindow *form) {
    run(form, linetools::tidyBlanksKeepingIndent, Look::WaitKeepTop);
}

void joinLines(MainWindow *form) {
    run(form, linetools::joinLines, Look::Wait);
}

void deleteEmptyLines(MainWindow *form) {
    run(form, linetools::deleteEmptyLines, Look::Wait);
}

void convertToHtmlText(MainWindow *form) {
    if (!form || !form->currentEditor())
        return;
    run(form, linetools::convertToHtmlText, Look::Wait);
    form->writeLog(
        QStringLiteral("\"Преобразовать в формат HTML\" может применяться ко всему тексту, или "
                       "к выделенному фрагменту в коде."));
}

void changeCase(MainWindow *form, bool upper) {
    run(form, upper ? selectiontools::toUpperCase : selectiontools::toLowerCase, Look::Plain);
}

void changeLayout(MainWindow *form, bool toLatin) {
    run(form, toLatin ? selectiontools::toLatinLayout : selectiontools::toRussianLayout,
        Look::Plain);
}

void indentBlock(MainWindow *form) {
    run(form, selectiontools::indentBlock, Look::Plain);
}

void unindentBlock(MainWindow *form) {
    run(form, selectiontools::unindentBlock, Look::Plain);
}

void makeBulletedList(MainWindow *form) {
    run(form, selectiontools::makeBulletedList, Look::Plain);
}

void makeNumberedList(MainWindow *form) {
    run(form, selectiontools::makeNumberedList, Look::Plain);
}

void makeLinks(MainWindow *form) {
    run(form, selectiontools::makeLinks, Look::Plain);
}

bool caretInStyleValue(MainWindow *form) {
    const CodeEditor *editor = form ? form->currentEditor() : nullptr;
    return editor && styleextract::styleAt(editor->text(), editor->caret()).has_value();
}

QString styleValueAtCaret(MainWindow *form) {
    const CodeEditor *editor = form ? form->currentEditor() : nullptr;
    if (!editor)
        return QString();
    const auto attribute = styleextract::styleAt(editor->text(), editor->caret());
    return attribute ? attribute->value : QString();
}

bool extractStyleToClass(MainWindow *form, const QString &className) {
    CodeEditor *editor = form ? form->currentEditor() : nullptr;
    if (!editor)
        return false;
    const TextChange change =
        styleextract::extractStyleToClass(editor->text(), editor->caret(), className);
    applyChange(*editor, change);
    return change.applies;
}

QMenu *styleClassMenu(MainWindow *form, QWidget *parent,
                      std::function<QString(const QString &style)> askClassFor,
                      std::function<QString()> askClass) {
    auto *menu = new QMenu(QStringLiteral("Стиль и класс"), parent);
    menu->setObjectName(QStringLiteral("MENU_STYLECLASS"));
    QAction *toClass = menu->addAction(QStringLiteral("Преобразовать стиль в класс"));
    toClass->setObjectName(QStringLiteral("STYLE_TO_CLASS"));
    QAction *choose = menu->addAction(QStringLiteral("Выбрать класс"));
    choose->setObjectName(QStringLiteral("CHOOSE_CLASS"));
    const auto update = [form, toClass, choose] {
        const bool inStyle = caretInStyleValue(form);
        toClass->setEnabled(inStyle);
        choose->setEnabled(!inStyle);
    };
    update();
    QObject::connect(menu, &QMenu::aboutToShow, menu, update);
    QObject::connect(toClass, &QAction::triggered, menu, [form, askClassFor] {
        const QString style = styleValueAtCaret(form);
        if (style.isNull() || !askClassFor)
            return;
        extractStyleToClass(form, askClassFor(style));
    });
    QObject::connect(choose, &QAction::triggered, menu, [form, askClass] {
        CodeEditor *editor = form ? form->currentEditor() : nullptr;
        if (!editor || !askClass)
            return;
        const QString chosen = askClass();
        if (!chosen.isEmpty())
            editor->replaceSelection(chosen);
    });
    return menu;
}

} // namespace codeprocactions

namespace {

using Action = void (*)(MainWindow *);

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
        {QStringLiteral("m_upcase"), [](MainWindow *f) { changeCase(f, true); }},
        {QStringLiteral("m_lowcase"), [](MainWindow *f) { changeCase(f, false); }},
        {QStringLiteral("m_en"), [](MainWindow *f) { changeLayout(f, true); }},
        {QStringLiteral("m_ru"), [](MainWindow *f) { changeLayout(f, false); }},
        {QStringLiteral("m_block_moveright"), indentBlock},
        {QStringLiteral("m_block_moveleft"), unindentBlock},
    };
    return table;
}

QAction *addCommand(QMenu *menu, MainWindow *form, const QString &caption, const QString &command,
                    const QString &objectName) {
    QAction *action = menu->addAction(caption);
    action->setObjectName(objectName);
    QObject::connect(action, &QAction::triggered, form,
                     [form, command] { runCodeCommand(form, command, QString()); });
    return action;
}

} // namespace

bool runCodeCommand(MainWindow *form, const QString &name, const QString &) {
    const auto found = commands().find(name);
    if (found == commands().end())
        return false;
    found->second(form);
    return true;
}

void installCodeProcessing(MainWindow *form) {
    if (!form || form->menuBar()->findChild<QMenu *>(QStringLiteral("MENU_PROCESSING")))
        return;
    QMenu *menu = form->menuBar()->addMenu(QStringLiteral("Обработка"));
    menu->setObjectName(QStringLiteral("MENU_PROCESSING"));
    QAction *eyeHtml = addCommand(menu, form, QStringLiteral("Упорядочить HTML для наглядности"),
                                  QStringLiteral("code_html_look"), QStringLiteral("EYEHTML"));
    QAction *eyeCss = addCommand(menu, form, QStringLiteral("Упорядочить CSS для наглядности"),
                                 QStringLiteral("code_css_look"), QStringLiteral("EYECSS"));
    QObject::connect(menu, &QMenu::aboutToShow, form, [form, eyeHtml, eyeCss] {
        eyeHtml->setEnabled(form->documents().currentIsHtml());
        eyeCss->setEnabled(form->documents().currentIsCss());
    });
    menu->addSeparator();

    QMenu *spaces = menu->addMenu(QStringLiteral("Пробелы и отступы"));
    spaces->setObjectName(QStringLiteral("MENU_SPACES"));
    QObject::connect(spaces, &QMenu::aboutToShow, form, [form] {
        form->writeLog(QStringLiteral("Инструменты из \"Пробелы и отступы\" могут применяться "
                                      "ко всему тексту, или к выделенному фрагменту в коде."));
    });
    struct Item {
        const char *caption;
        const char *command;
    };
    const auto addItems = [form](QMenu *to, std::initializer_list<Item> items) {
        for (const Item &item : items) {
            const QString command = QString::fromLatin1(item.command);
            addCommand(to, form, QString::fromUtf8(item.caption), command,
                       QStringLiteral("MENU_") + command.toUpper());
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
