/*
 * Replaces unpaired surrogates and noncharacters with U+FFFD one unit at a time, leaving valid
 * pairs and the text's length unchanged.
 */
#include "foundation/edittarget.h"

QString EditTarget::storableText(const QString &text) {
    QString result = text;
    const qsizetype size = text.size();
    const QChar *data = text.constData();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = data[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < size && data[i + 1].isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(c, data[i + 1].unicode());
            // This catches the last two code points of every plane: U+1FFFF is D83F DFFF, and both
            // of its units become U+FFFD.
            if ((code & 0xFFFE) == 0xFFFE) {
                result[i] = QChar::ReplacementCharacter;
                result[i + 1] = QChar::ReplacementCharacter;
            }
            ++i;
        } else if (QChar::isSurrogate(c) || (c >= 0xFDD0 && c <= 0xFDEF) || c >= 0xFFFE) {
            result[i] = QChar::ReplacementCharacter;
        }
    }
    return result;
}
