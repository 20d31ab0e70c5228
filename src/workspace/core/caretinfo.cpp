/*
 * Builds the status-bar text from the caret line only. It gives the 1-based line number, the
 * caret's 1-based offset in the whole text, the character under the caret with its code, and the
 * size of the selection. The EditTarget overload reads these values and forwards them.
 * characterCode prefers the character's single Windows-1251 byte.
 */
#include "workspace/core/caretinfo.h"

#include "foundation/cp1251.h"
#include "foundation/edittarget.h"
#include "foundation/plural.h"

namespace caretinfo {

// ASCII keeps its value. A character above U+FFFF becomes two UTF-16 units, fails the size check
// and keeps its code point.
uint characterCode(char32_t c) {
    if (c < 0x80)
        return uint(c);
    const QString s = QString::fromUcs4(&c, 1);
    if (s.size() == 1 && cp1251::canEncode(s.at(0))) {
        const QByteArray b = cp1251::encode(s);
        if (b.size() == 1)
            return uchar(b.at(0));
    }
    return uint(c);
}

QString text(int caretLine, qsizetype caretLineStart, const QString &lineText, qsizetype selStart,
             qsizetype selLength) {
    const QString line = QString::number(caretLine + 1);
    QString result = QStringLiteral("Строка ") + line;
    const qsizetype lineLength = lineText.size();
    // The selection start lies on the caret line when it is within the line's characters;
    // a selection that begins on an earlier line shows the line number only.
    if (selStart < caretLineStart || selStart > caretLineStart + lineLength)
        return result;
    // On an empty line there is no character to show, only the offset.
    if (lineLength == 0)
        return result + QStringLiteral(" символ ") + QString::number(selStart + 1);

    // Example: the line starts at offset 100 and holds "abc", and selStart is 101 with nothing
    // selected. Then column is 2, and the text reads "... символ 102, 2 символ в строке: "b" (код:
    // 98)".
    const qsizetype column = selStart - caretLineStart + 1;
    const bool onCharacter = lineLength >= column;
    // At the line end (column = length + 1), the offset is shown only when exactly one character
    // is selected.
    if ((selLength < 2 && onCharacter) || (selLength == 1 && column == lineLength + 1))
        result += QStringLiteral(" символ ") + QString::number(selStart + 1);
    if (onCharacter && selLength < 2) {
        const qsizetype i = column - 1;
        QString shown;
        char32_t code = lineText.at(i).unicode();
        // A surrogate pair is read as one code point, and both units are shown.
        if (lineText.at(i).isHighSurrogate() && i + 1 < lineLength &&
            lineText.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(lineText.at(i), lineText.at(i + 1));
            shown = lineText.mid(i, 2);
        } else {
            shown = lineText.mid(i, 1);
        }
        // A tab is shown as a word, since between quotes it would look like blanks.
        if (code == U'\t')
            shown = QStringLiteral("отступ");
        result += QStringLiteral(", ") + QString::number(column) +
                  QStringLiteral(" символ в строке: \"") + shown + QStringLiteral("\" (код: ") +
                  QString::number(characterCode(code)) + QLatin1Char(')');
    }
    const QString characters = textutil::countText(
        selLength, QStringLiteral("символ"), QStringLiteral("символа"), QStringLiteral("символов"));
    if (selLength > 1)
        result += QStringLiteral(", выделено ") + characters;
    else if (selLength == 1)
        result += QStringLiteral(", выделено: ") + characters;
    return result;
}

QString text(const EditTarget &target) {
    const int line = target.caretLine();
    return text(line, target.lineStart(line), target.lineText(line), target.selStart(),
                target.selLength());
}

} // namespace caretinfo
