/*
 * Encodes UTF-16 text into single bytes through a caller's 65536-entry table. Each character whose
 * entry is 0 goes to the substitute callback, or becomes "?" without one, and is counted in lost.
 */
#include "foundation/singlebytecodec.h"

#include <cstring>

namespace singlebytecodec {

QByteArray encode(QStringView text, const unsigned char *table, const Substitute &substitute,
                  qsizetype *lost) {
    const qsizetype n = text.size();
    const auto *s = reinterpret_cast<const char16_t *>(text.data());
    // Room for one byte a character; a substitute longer than one byte grows the buffer.
    QByteArray out(n, Qt::Uninitialized);
    char *d = out.data();
    qsizetype written = 0;
    qsizetype missing = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i];
        // The table is indexed by UTF-16 unit. A zero entry means the code page lacks the
        // character, except for U+0000 itself.
        const unsigned char b = table[c];
        if (b != 0 || c == 0) {
            d[written++] = char(b);
            continue;
        }
        char32_t code = c;
        // A high surrogate followed by a low one is consumed as one character, and the substitute
        // sees its full code point. A lone surrogate is passed as itself.
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(s[i + 1]))
            code = QChar::surrogateToUcs4(c, s[++i]);
        ++missing;
        const QByteArray in = substitute ? substitute(code) : QByteArray("?");
        // needed reserves one byte for every unit still to come, so plain bytes never need a size
        // check. Growth is at least by half, to limit reallocations.
        const qsizetype needed = written + in.size() + (n - i - 1);
        if (needed > out.size()) {
            out.resize(qMax(needed, out.size() + out.size() / 2));
            d = out.data();
        }
        std::memcpy(d + written, in.constData(), size_t(in.size()));
        written += in.size();
    }
    out.truncate(written);
    if (lost)
        *lost = missing;
    return out;
}

} // namespace singlebytecodec
