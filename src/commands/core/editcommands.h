#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

class EditTarget;

// The editing half of the commands, on any EditTarget. Offsets are those of EditTarget: a
// line break inside the editor counts two characters, and every caret position below is
// computed from the lengths of the texts inserted.
namespace commandcore {

// What a command's markup depends on besides the selection.
struct MarkupContext {
    QString indent;                       // currentIndent
    QString tagEnd = QStringLiteral(">"); // " />" in XHTML mode
    bool xhtml = false;
};

// Replaces the selection S by opening + S + closing. A caret offset of -1 then selects the
// whole inserted text; any other offset puts the caret that many characters after its start.
void surroundSelection(EditTarget &target, const QString &opening, const QString &closing,
                       qsizetype caretOffset);

// Replaces the selection by a snippet text: "#sel#" stands for the selected text, the first
// "#|#" marks where the caret ends up (every "#|#" is dropped). Without "#|#" the caret ends
// before the inserted text.
void insertMarkedText(EditTarget &target, const QString &text);

// A text with the selection put in place of selToken and caretToken markers removed. caret is
// where the first marker stood in the result, or -1. Markers are looked for in the text's own
// characters only, so a selection that itself holds the marker's characters keeps them.
struct Expanded {
    QString text;
    qsizetype caret = -1;
};
Expanded expandMarkers(const QString &text, const QString &selToken, const QString &selection,
                       const QString &caretToken);

// The parts of a code_code argument "opening|closing|caret": "[|]" does not split and stands
// for "|", "[/]" is a line break. The caret part, when given, follows the number rule with
// default -1; an absent or empty caret part gives 0.
struct Wrap {
    QString opening;
    QString closing;
    qsizetype caretOffset = 0;
};
Wrap parseCodeCode(const QString &argument);

// code_code, code_insert and code_ins with a non-empty argument (markers "[-]" and "[/>]"
// already replaced by the caller).
void codeCode(EditTarget &target, const QString &argument);
void codeInsert(EditTarget &target, const QString &argument);
void codeIns(EditTarget &target, const QString &argument, const MarkupContext &context);

// m_caret with a non-empty argument: "n" puts the caret at offset n, "+n" and "-n" move it
// from the start of the selection. Any other first character does nothing.
void moveCaret(EditTarget &target, const QString &argument);

// Replaces the selected text by convert(selected) and selects the same characters again.
// Nothing happens without a selection or when the text does not change.
void convertSelection(EditTarget &target, const std::function<QString(const QString &)> &convert);

// The fixed wraps of the text, tag and script commands (code_bold ... code_align_justify,
// code_csslink, code_styletag, tag_p, js_link, js_template, js_function); nothing for any
// other name.
std::optional<Wrap> fixedWrap(const QString &command, const MarkupContext &context,
                              bool hasSelection);

} // namespace commandcore
