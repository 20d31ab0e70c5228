#pragma once

#include <QString>
#include <functional>

class EditTarget;
class QMenu;
class QWidget;
class FeatureContext;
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
void formatHtml(FeatureContext &context);
void formatCss(FeatureContext &context);
void trimLineStarts(FeatureContext &context);
void trimLines(FeatureContext &context);
void collapseBlanks(FeatureContext &context);
void tidyBlanksKeepingIndent(FeatureContext &context);
void joinLines(FeatureContext &context);
void deleteEmptyLines(FeatureContext &context);
void convertToHtmlText(FeatureContext &context);
void changeCase(FeatureContext &context, bool upper);
void changeLayout(FeatureContext &context, bool toLatin);
void indentBlock(FeatureContext &context);
void unindentBlock(FeatureContext &context);
void makeBulletedList(FeatureContext &context);
void makeNumberedList(FeatureContext &context);
void makeLinks(FeatureContext &context);

// Whether the caret of the current editor is inside the value of a style attribute.
bool caretInStyleValue(FeatureContext &context);
// That value, or an empty text.
QString styleValueAtCaret(FeatureContext &context);
// Replaces the style attribute at the caret by "class=" + className; false when there is no
// such attribute or the name is empty.
bool extractStyleToClass(FeatureContext &context, const QString &className);

// The editor's "Стиль и класс" submenu. askClassFor(style) asks the class name window for a
// class for that style value; askClass() asks it for a class to put in place of the
// selection. Either returns an empty text when the user chose nothing.
QMenu *styleClassMenu(FeatureContext &context, QWidget *parent,
                      std::function<QString(const QString &style)> askClassFor,
                      std::function<QString()> askClass);

} // namespace codeprocactions

// Gives the code processing commands their handlers and adds the "Обработка" menu (object
// name MENU_PROCESSING) to the menu bar, once.
void installCodeProcessing(FeatureContext &context);

// Runs a code processing command by its name (code_html_look, code_css_look,
// code_convert_html, code_links, code_onestring, code_del_emptylines, code_lines_trimleft,
// code_lines_trim, code_shortspaces, code_shortspaces2, code_marklist, code_numlist,
// m_upcase, m_lowcase, m_en, m_ru, m_block_moveright, m_block_moveleft). False for any other name.
// None of them takes an argument.
bool runCodeCommand(FeatureContext &context, const QString &name, const QString &argument);
