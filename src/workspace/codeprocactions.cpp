#include "workspace/codeprocactions.h"

#include "codeproc/csslook.h"
#include "codeproc/htmllook.h"
#include "codeproc/linetools.h"
#include "codeproc/selectiontools.h"
#include "codeproc/styleextract.h"
#include "workspace/appwindows.h"
#include "workspace/codeeditor.h"
#include "workspace/mainwindow.h"
#include "workspace/waitmessage.h"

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

void run(TForm1 *form, Transformation transform, Look look) {
    CodeEditor *editor = form ? form->currentEditor() : nullptr;
    if (!editor)
        return;
    TWAITMESSAGE *wait = look == Look::Plain ? nullptr : AppWindows::instance().waitWindow();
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

void Code_html_look(TForm1 *form) {
    run(form, htmllook::Code_html_look, Look::Wait);
}

void Code_css_look(TForm1 *form) {
    run(form, csslook::Code_css_look, Look::Wait);
}

void Code_lines_trimleft(TForm1 *form) {
    run(form, linetools::Code_lines_trimleft, Look::WaitKeepTop);
}

void Code_lines_trim(TForm1 *form) {
    run(form, linetools::Code_lines_trim, Look::WaitKeepTop);
}

void Code_shortspaces(TForm1 *form) {
    run(form, linetools::Code_shortspaces, Look::WaitKeepTop);
}

void Code_shortspaces2(TForm1 *form) {
    run(form, linetools::Code_shortspaces2, Look::WaitKeepTop);
}

void Code_onestring(TForm1 *form) {
    run(form, linetools::Code_onestring, Look::Wait);
}

void DeleteUnuseLines(TForm1 *form) {
    run(form, linetools::DeleteUnuseLines, Look::Wait);
}

void Code_convert_html(TForm1 *form) {
    if (!form || !form->currentEditor())
        return;
    run(form, linetools::Code_convert_html, Look::Wait);
    form->HELPLOG_Write(
        QStringLiteral("\"Преобразовать в формат HTML\" может применяться ко всему тексту, или "
                       "к выделенному фрагменту в коде."));
}

void changeCase(TForm1 *form, bool upper) {
    run(form, upper ? selectiontools::M_upcase : selectiontools::M_lowcase, Look::Plain);
}

void changeLayout(TForm1 *form, bool toLatin) {
    run(form, toLatin ? selectiontools::M_en : selectiontools::M_ru, Look::Plain);
}

void Code_block_moveright(TForm1 *form) {
    run(form, selectiontools::Code_block_moveright, Look::Plain);
}

void Code_block_moveleft(TForm1 *form) {
    run(form, selectiontools::Code_block_moveleft, Look::Plain);
}

void code_marklist(TForm1 *form) {
    run(form, selectiontools::code_marklist, Look::Plain);
}

void code_numlist(TForm1 *form) {
    run(form, selectiontools::code_numlist, Look::Plain);
}

void code_links(TForm1 *form) {
    run(form, selectiontools::code_links, Look::Plain);
}

bool caretInStyleValue(TForm1 *form) {
    const CodeEditor *editor = form ? form->currentEditor() : nullptr;
    return editor && styleextract::styleAt(editor->text(), editor->caret()).has_value();
}

QString styleValueAtCaret(TForm1 *form) {
    const CodeEditor *editor = form ? form->currentEditor() : nullptr;
    if (!editor)
        return QString();
    const auto attribute = styleextract::styleAt(editor->text(), editor->caret());
    return attribute ? attribute->value : QString();
}

bool ExtractStyle(TForm1 *form, const QString &className) {
    CodeEditor *editor = form ? form->currentEditor() : nullptr;
    if (!editor)
        return false;
    const TextChange change =
        styleextract::ExtractStyle(editor->text(), editor->caret(), className);
    applyChange(*editor, change);
    return change.applies;
}

QMenu *styleClassMenu(TForm1 *form, QWidget *parent,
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
        ExtractStyle(form, askClassFor(style));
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

using Action = void (*)(TForm1 *);

const std::map<QString, Action> &commands() {
    using namespace codeprocactions;
    static const std::map<QString, Action> table = {
        {QStringLiteral("code_html_look"), Code_html_look},
        {QStringLiteral("code_css_look"), Code_css_look},
        {QStringLiteral("code_convert_html"), Code_convert_html},
        {QStringLiteral("code_links"), code_links},
        {QStringLiteral("code_onestring"), Code_onestring},
        {QStringLiteral("code_del_emptylines"), DeleteUnuseLines},
        {QStringLiteral("code_lines_trimleft"), Code_lines_trimleft},
        {QStringLiteral("code_lines_trim"), Code_lines_trim},
        {QStringLiteral("code_shortspaces"), Code_shortspaces},
        {QStringLiteral("code_shortspaces2"), Code_shortspaces2},
        {QStringLiteral("code_marklist"), code_marklist},
        {QStringLiteral("code_numlist"), code_numlist},
        {QStringLiteral("m_upcase"), [](TForm1 *f) { changeCase(f, true); }},
        {QStringLiteral("m_lowcase"), [](TForm1 *f) { changeCase(f, false); }},
        {QStringLiteral("m_en"), [](TForm1 *f) { changeLayout(f, true); }},
        {QStringLiteral("m_ru"), [](TForm1 *f) { changeLayout(f, false); }},
        {QStringLiteral("m_block_moveright"), Code_block_moveright},
        {QStringLiteral("m_block_moveleft"), Code_block_moveleft},
    };
    return table;
}

QAction *addCommand(QMenu *menu, TForm1 *form, const QString &caption, const QString &command,
                    const QString &objectName) {
    QAction *action = menu->addAction(caption);
    action->setObjectName(objectName);
    QObject::connect(action, &QAction::triggered, form,
                     [form, command] { runCodeCommand(form, command, QString()); });
    return action;
}

} // namespace

bool runCodeCommand(TForm1 *form, const QString &name, const QString &) {
    const auto found = commands().find(name);
    if (found == commands().end())
        return false;
    found->second(form);
    return true;
}

void installCodeProcessing(TForm1 *form) {
    if (!form || form->menuBar()->findChild<QMenu *>(QStringLiteral("MENU_PROCESSING")))
        return;
    QMenu *menu = form->menuBar()->addMenu(QStringLiteral("Обработка"));
    menu->setObjectName(QStringLiteral("MENU_PROCESSING"));
    QAction *eyeHtml = addCommand(menu, form, QStringLiteral("Упорядочить HTML для наглядности"),
                                  QStringLiteral("code_html_look"), QStringLiteral("EYEHTML"));
    QAction *eyeCss = addCommand(menu, form, QStringLiteral("Упорядочить CSS для наглядности"),
                                 QStringLiteral("code_css_look"), QStringLiteral("EYECSS"));
    QObject::connect(menu, &QMenu::aboutToShow, form, [form, eyeHtml, eyeCss] {
        eyeHtml->setEnabled(form->CurrentIsHTML());
        eyeCss->setEnabled(form->CurrentIsCSS());
    });
    menu->addSeparator();

    QMenu *spaces = menu->addMenu(QStringLiteral("Пробелы и отступы"));
    spaces->setObjectName(QStringLiteral("MENU_SPACES"));
    QObject::connect(spaces, &QMenu::aboutToShow, form, [form] {
        form->HELPLOG_Write(QStringLiteral("Инструменты из \"Пробелы и отступы\" могут применяться "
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
