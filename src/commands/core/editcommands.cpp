/*
 * Turns command arguments and snippets into edits on an EditTarget. The parsers (parseCodeCode,
 * expandMarkers, fixedWrap) only build strings and caret offsets, and the command functions apply
 * them through replaceSelection and caret or selection calls. Most commands hold an UpdateScope so
 * that begin and end updates pair up. Offsets are counted from the start of the inserted text, so
 * each line break counts the two characters of kBreak.
 */
#include "commands/core/editcommands.h"

#include "commands/core/commandparser.h"
#include "foundation/edittarget.h"

#include <QHash>

namespace commandcore {

namespace {

const QString kBreak = QStringLiteral("\r\n");

// Brackets the edits of one command, so the editor repaints and announces once.
class UpdateScope {
public:
    explicit UpdateScope(EditTarget &target) : m_target(target) { m_target.beginUpdate(); }
    ~UpdateScope() { m_target.endUpdate(); }
    // Copying is deleted so that one beginUpdate is matched by exactly one endUpdate.
    UpdateScope(const UpdateScope &) = delete;
    UpdateScope &operator=(const UpdateScope &) = delete;

private:
    EditTarget &m_target;
};

// Replaces the selection and puts the caret at offset caret of the inserted text, or leaves
// it after the text when caret is -1.
void insertWithCaret(EditTarget &target, const QString &text, qsizetype caret) {
    // The start is read before the replacement, because afterwards the selection no longer marks
    // where the text began.
    const qsizetype start = target.selStart();
    target.replaceSelection(text);
    if (caret >= 0)
        target.setCaret(start + caret);
}

} // namespace

void surroundSelection(EditTarget &target, const QString &opening, const QString &closing,
                       qsizetype caretOffset) {
    const UpdateScope scope(target);
    const QString inserted = opening + target.selectedText() + closing;
    target.replaceSelection(inserted);
    // Counts back from the caret that replaceSelection leaves by the inserted length. For "<b>",
    // selection "x" and "</b>", the length is 8, so a caret at 20 gives start 12, and offset 3
    // lands between "<b>" and "x".
    const qsizetype start = target.caret() - inserted.size();
    if (caretOffset == -1)
        target.setSelection(start, inserted.size());
    else
        target.setCaret(start + caretOffset);
}

Expanded expandMarkers(const QString &text, const QString &selToken, const QString &selection,
                       const QString &caretToken) {
    Expanded result;
    // When the selection cannot hold the caret marker, replacing first and searching afterwards is
    // enough: "<b>#sel#</b>#|#" with "x" gives "<b>x</b>" and caret 8.
    if (!selection.contains(caretToken)) {
        result.text = text;
        result.text.replace(selToken, selection);
        result.caret = result.text.indexOf(caretToken);
        result.text.remove(caretToken);
        return result;
    }
    // The selection holds the marker's characters: they are the user's text, not a marker.
    const QStringList pieces = text.split(selToken);
    // Each piece between selection tokens is scanned on its own, and the selection is pasted
    // between the pieces unchanged. The caret is the length built so far plus the marker's place
    // in its piece, and only the first piece with a marker sets it.
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            result.text += selection;
        QString piece = pieces.at(i);
        const qsizetype at = piece.indexOf(caretToken);
        if (at >= 0 && result.caret < 0)
            result.caret = result.text.size() + at;
        piece.remove(caretToken);
        result.text += piece;
    }
    return result;
}

void insertMarkedText(EditTarget &target, const QString &text) {
    const UpdateScope scope(target);
    const Expanded e =
        expandMarkers(text, QStringLiteral("#sel#"), target.selectedText(), QStringLiteral("#|#"));
    // A missing marker gives -1, which is raised to 0 so that the caret goes before the inserted
    // text.
    insertWithCaret(target, e.text, qMax<qsizetype>(e.caret, 0));
}

Wrap parseCodeCode(const QString &argument) {
    QStringList parts(1);
    for (qsizetype i = 0; i < argument.size(); ++i) {
        // Matches the whole "[|]" escape, adds a literal bar and skips the other two characters.
        // Near the end the view is shorter than three and cannot match.
        if (argument.at(i) == u'[' && QStringView(argument).mid(i, 3) == u"[|]") {
            parts.last() += u'|';
            i += 2;
        } else if (argument.at(i) == u'|') {
            parts << QString();
        } else {
            parts.last() += argument.at(i);
        }
    }
    Wrap wrap;
    // Line breaks replace "[/]" only after splitting, so they never add or hide a separator.
    // "<b>|</b>|3" gives "<b>", "</b>" and 3; parts past the third are ignored.
    wrap.opening = parts.value(0).replace(QStringLiteral("[/]"), kBreak);
    wrap.closing = parts.value(1).replace(QStringLiteral("[/]"), kBreak);
    const QString caret = parts.value(2);
    // A given caret part that numberArgument cannot read falls back to -1, which makes
    // surroundSelection select the whole inserted text.
    wrap.caretOffset = caret.isEmpty() ? 0 : numberArgument(caret, -1);
    return wrap;
}

void codeCode(EditTarget &target, const QString &argument) {
    const Wrap wrap = parseCodeCode(argument);
    surroundSelection(target, wrap.opening, wrap.closing, wrap.caretOffset);
}

void codeInsert(EditTarget &target, const QString &argument) {
    QString text = argument;
    // Here "[|]" only becomes a bar: nothing is split and no caret offset is applied.
    text.replace(QStringLiteral("[|]"), QStringLiteral("|"));
    text.replace(QStringLiteral("[/]"), kBreak);
    target.replaceSelection(text);
}

void codeIns(EditTarget &target, const QString &argument, const MarkupContext &context) {
    const UpdateScope scope(target);
    // The layout markers are replaced before expandMarkers runs, so the selected text is never
    // scanned for them.
    QString text = argument;
    text.replace(QStringLiteral("[/]"), kBreak);
    text.replace(QStringLiteral("[-]"), context.indent);
    text.replace(QStringLiteral("[>]"), context.tagEnd);
    const Expanded e =
        expandMarkers(text, QStringLiteral("[.]"), target.selectedText(), QStringLiteral("[I]"));
    // Unlike insertMarkedText, a missing "[I]" passes -1 on, leaving the caret after the inserted
    // text.
    insertWithCaret(target, e.text, e.caret);
}

void moveCaret(EditTarget &target, const QString &argument) {
    if (argument.isEmpty())
        return;
    const QChar first = argument.at(0);
    // A leading digit gives an absolute offset. "+n" and "-n" count from the selection start, so
    // "+3" with the selection at 10 gives 13. The number falls back to 0.
    if (first >= u'0' && first <= u'9')
        target.setCaret(numberArgument(argument, 0));
    else if (first == u'+')
        target.setCaret(target.selStart() + numberArgument(argument.mid(1), 0));
    else if (first == u'-')
        target.setCaret(target.selStart() - numberArgument(argument.mid(1), 0));
}

void convertSelection(EditTarget &target, const std::function<QString(const QString &)> &convert) {
    const qsizetype start = target.selStart();
    const qsizetype length = target.selLength();
    // Both early returns come before the UpdateScope, so an empty selection or an unchanged text
    // starts no update.
    if (length == 0)
        return;
    const QString selected = target.selectedText();
    const QString converted = convert(selected);
    if (converted == selected)
        return;
    const UpdateScope scope(target);
    target.replaceSelection(converted);
    // Reselects with the converted length, which may differ from the old one.
    target.setSelection(start, converted.size());
}

std::optional<Wrap> fixedWrap(const QString &command, const MarkupContext &context,
                              bool hasSelection) {
    // Each simple command has a plain opening and closing with offset -1, so the wrapped result
    // ends up selected.
    static const QHash<QString, std::pair<QString, QString>> simple = {
        {QStringLiteral("code_bold"), {QStringLiteral("<b>"), QStringLiteral("</b>")}},
        {QStringLiteral("code_italic"), {QStringLiteral("<i>"), QStringLiteral("</i>")}},
        {QStringLiteral("code_underline"), {QStringLiteral("<u>"), QStringLiteral("</u>")}},
        {QStringLiteral("code_strike"), {QStringLiteral("<s>"), QStringLiteral("</s>")}},
        {QStringLiteral("code_quotes"), {QStringLiteral("&laquo;"), QStringLiteral("&raquo;")}},
        {QStringLiteral("code_sup"), {QStringLiteral("<sup>"), QStringLiteral("</sup>")}},
        {QStringLiteral("code_sub"), {QStringLiteral("<sub>"), QStringLiteral("</sub>")}},
    };
    static const QHash<QString, QString> alignments = {
        {QStringLiteral("code_align_left"), QStringLiteral("left")},
        {QStringLiteral("code_align_center"), QStringLiteral("center")},
        {QStringLiteral("code_align_right"), QStringLiteral("right")},
        {QStringLiteral("code_align_justify"), QStringLiteral("justify")},
    };
    const QString &indent = context.indent;
    const qsizetype indentLength = indent.size();

    if (const auto it = simple.constFind(command); it != simple.cend())
        return Wrap{it->first, it->second, -1};
    // The opening ends, and the closing starts, with a break and the indent, so the selection sits
    // on its own indented line.
    if (const auto it = alignments.constFind(command); it != alignments.cend())
        return Wrap{QStringLiteral("<p style=\"text-align:%1;\">").arg(*it) + kBreak + indent,
                    kBreak + indent + QStringLiteral("</p>"), -1};
    // 45 is the length of the opening, which puts the caret between the href quotes.
    if (command == QLatin1String("code_csslink"))
        return Wrap{QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\""),
                    QStringLiteral("\"") + context.tagEnd, 45};
    // 25 is the tag's 23 characters plus kBreak. Adding the indent length puts the caret right
    // before the wrapped selection.
    if (command == QLatin1String("code_styletag"))
        return Wrap{QStringLiteral("<style type=\"text/css\">") + kBreak + indent,
                    kBreak + indent + QStringLiteral("</style>"), 25 + indentLength};
    // Without XHTML or a selection, the paragraph is left unclosed.
    if (command == QLatin1String("tag_p"))
        return Wrap{QStringLiteral("<p>"),
                    context.xhtml || hasSelection ? QStringLiteral("</p>") : QString(), -1};
    // 36 is the opening's length, which puts the caret inside the src quotes.
    if (command == QLatin1String("js_link"))
        return Wrap{QStringLiteral("<script type=\"text/javascript\" src=\""),
                    QStringLiteral("\"></script>"), 36};
    // 61 is the 53-character tag plus two breaks and the four characters of "<!--". Each of the
    // two indents adds its length, so the caret lands right before the selection.
    if (command == QLatin1String("js_template"))
        return Wrap{QStringLiteral("<script language=\"JavaScript\" type=\"text/javascript\">") +
                        kBreak + indent + QStringLiteral("<!--") + kBreak + indent,
                    kBreak + indent + QStringLiteral("-->") + kBreak + indent +
                        QStringLiteral("</script>"),
                    61 + 2 * indentLength};
    // 9 is the length of "function ", so the caret sits before "(", where a name goes.
    if (command == QLatin1String("js_function"))
        return Wrap{QStringLiteral("function (){") + kBreak + indent,
                    kBreak + indent + QStringLiteral("}"), 9};
    return std::nullopt;
}

} // namespace commandcore
