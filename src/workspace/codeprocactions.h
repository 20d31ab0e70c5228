#pragma once

#include <QString>
#include <functional>

class EditTarget;
class QMenu;
class QWidget;
class MainWindow;
struct TextChange;

// The code processing operations on the current document of the main window: the two layout
// formatters and the line and text rewrites, the "Обработка" menu that offers them, and the
// command names the interpreter hands over. Every rewrite is one undoable edit.
namespace codeprocactions {

// Puts a change into an editor as one undoable edit: a whole-text change selects everything
// and replaces it, any other change replaces just its span; then the change's selection is
// set. A change that does not apply leaves the editor alone, and a span that already holds
// its replacement is not edited again.
void applyChange(EditTarget &target, const TextChange &change);

// Each works on the current editor and does nothing without one.
void formatHtml(MainWindow *form);
void formatCss(MainWindow *form);
void trimLineStarts(MainWindow *form);
void trimLines(MainWindow *form);
void collapseBlanks(MainWindow *form);
void tidyBlanksKeepingIndent(MainWindow *form);
void joinLines(MainWindow *form);
void deleteEmptyLines(MainWindow *form);
void convertToHtmlText(MainWindow *form);
void changeCase(MainWindow *form, bool upper);
void changeLayout(MainWindow *form, bool toLatin);
void indentBlock(MainWindow *form);
void unindentBlock(MainWindow *form);
void makeBulletedList(MainWindow *form);
void makeNumberedList(MainWindow *form);
void makeLinks(MainWindow *form);

// Whether the caret of the current editor is inside the value of a style attribute.
bool caretInStyleValue(MainWindow *form);
// That value, or an empty text.
QString styleValueAtCaret(MainWindow *form);
// Replaces the style attribute at the caret by "class=" + className; false when there is no
// such attribute or the name is empty.
bool extractStyleToClass(MainWindow *form, const QString &className);

// The editor's "Стиль и класс" submenu. askClassFor(style) asks the class name window for a
// class for that style value; askClass() asks it for a class to put in place of the
// selection. Either returns an empty text when the user chose nothing.
QMenu *styleClassMenu(MainWindow *form, QWidget *parent,
                      std::function<QString(const QString &style)> askClassFor,
                      std::function<QString()> askClass);

} // namespace codeprocactions

// Adds the "Обработка" menu (object name MENU_PROCESSING) to the main window's menu bar, once.
void installCodeProcessing(MainWindow *form);

// Runs a code processing command by its name (code_html_look, code_css_look,
// code_convert_html, makeLinks, code_onestring, code_del_emptylines, code_lines_trimleft,
// code_lines_trim, code_shortspaces, code_shortspaces2, makeBulletedList, makeNumberedList,
// m_upcase, m_lowcase, m_en, m_ru, m_block_moveright, m_block_moveleft). False for any other name.
// None of them takes an argument.
bool runCodeCommand(MainWindow *form, const QString &name, const QString &argument);
