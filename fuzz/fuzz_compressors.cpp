// Feeds arbitrary text to the export's HTML and CSS compressors and stops at the first broken
// promise: a second compression changes nothing more (the CSS rule order itself leaves
// blanks and semicolons before "}", and each further run may take one more of them, nothing
// else),
// the text never grows, and where a text holds no element kept as it is, the result equals
// the rules applied one replace-all after another.

#include "../tests/codeproc/stepwisecompression.h"
#include "codeproc/csscompressor.h"
#include "codeproc/htmlcompressor.h"
#include "codeproc/keptblocks.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void require(bool ok, const char *what) {
    if (!ok) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

bool onlyComments(const QString &text) {
    for (const keptblocks::Range &r : keptblocks::find(text))
        if (!QStringView(text).mid(r.start).startsWith(u"<!--"))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1)
        return 0;
    // One byte for the reading of the rest: bytes as characters (NUL, CR, LF and all) or as
    // raw UTF-16 units (lone surrogates too).
    const bool utf16 = data[0] & 1;
    ++data;
    --size;
    QString text;
    if (utf16) {
        text.resize(qsizetype(size / 2));
        std::memcpy(text.data(), data, (size / 2) * 2);
    } else {
        text = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    }

    const Compression html = htmlcompressor::compress(text);
    require(html.text.size() <= text.size(), "HTML never grows");
    require(htmlcompressor::compress(html.text).text == html.text, "HTML twice changes nothing");
    if (onlyComments(text))
        require(html.text == stepwisecompression::stepwiseHtml(text), "HTML follows the steps");

    const Compression css = csscompressor::compress(text);
    require(css.text.size() <= text.size(), "CSS never grows");
    require(css.text == stepwisecompression::stepwiseCss(text), "CSS follows the steps");
    const QString twice = csscompressor::compress(css.text).text;
    require(stepwisecompression::onlyDropped(css.text, twice, QStringLiteral(" ;")),
            "a second CSS run takes only blanks and semicolons");
    return 0;
}
