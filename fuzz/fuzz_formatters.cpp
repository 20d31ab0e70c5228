// Feeds arbitrary text to the HTML and CSS layout formatters and to every line and selection
// rewrite, and stops at the first broken promise. Where a text holds none of the parts the
// formatters keep whole, their result must equal the plain replace-all steps.

#include "../tests/codeproc/stepwiselayout.h"
#include "codeproc/csslook.h"
#include "codeproc/htmllook.h"
#include "codeproc/keptblocks.h"
#include "codeproc/linetools.h"
#include "codeproc/selectiontools.h"
#include "codeproc/styleextract.h"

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

// The characters above code 32, ASCII letters in lower case when asked.
QString visible(const QString &text, bool lower) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() <= 32)
            continue;
        out += lower && c >= u'A' && c <= u'Z' ? QChar(c.unicode() + 32) : c;
    }
    return out;
}

bool hasCssKeptPieces(const QString &text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (csslook::keptEnd(text, i) >= 0)
            return true;
    return false;
}

void checkChange(const QString &old, const TextChange &c) {
    require(c.from >= 0 && c.removed >= 0 && c.inserted >= 0, "span not negative");
    require(c.from + c.removed <= old.size(), "span inside the old text");
    require(c.text.size() == old.size() - c.removed + c.inserted, "lengths add up");
    require(QStringView(c.text).left(c.from) == QStringView(old).left(c.from), "head unchanged");
    require(QStringView(c.text).mid(c.from + c.inserted) ==
                QStringView(old).mid(c.from + c.removed),
            "tail unchanged");
    require(c.selStart >= 0 && c.selLength >= 0 && c.selStart + c.selLength <= c.text.size(),
            "selection inside the new text");
    require(c.applies || c.text == old, "no change when it does not apply");
}

using Transformation = TextChange (*)(const QString &, qsizetype, qsizetype);

const Transformation kTransformations[] = {
    linetools::trimLineStarts,
    linetools::trimLines,
    linetools::collapseBlanks,
    linetools::tidyBlanksKeepingIndent,
    linetools::joinLines,
    linetools::deleteEmptyLines,
    linetools::convertToHtmlText,
    selectiontools::toUpperCase,
    selectiontools::toLowerCase,
    selectiontools::toLatinLayout,
    selectiontools::toRussianLayout,
    selectiontools::indentBlock,
    selectiontools::unindentBlock,
    selectiontools::makeBulletedList,
    selectiontools::makeNumberedList,
    selectiontools::makeLinks,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 5)
        return 0;
    // Two bytes each for the selection start and length, one for the reading of the rest:
    // bytes as characters (NUL, CR, LF and all) or as raw UTF-16 units (lone surrogates too).
    const int selStart = data[0] | (data[1] << 8);
    const int selLength = int(int16_t(data[2] | (data[3] << 8)));
    const bool utf16 = data[4] & 1;
    data += 5;
    size -= 5;
    QString text;
    if (utf16) {
        text.resize(qsizetype(size / 2));
        std::memcpy(text.data(), data, (size / 2) * 2);
    } else {
        text = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    }

    const QString html = htmllook::formatted(text);
    require(visible(html, true) == visible(text, true), "HTML layout moves only white space");
    require(html.isEmpty() || html.front().unicode() > 32, "HTML layout trims the front");
    if (keptblocks::find(text).isEmpty()) {
        require(html == stepwiselayout::stepwiseHtml(text), "HTML layout follows the steps");
        require(htmllook::formatted(html) == html, "HTML layout is stable");
    }

    const QString css = csslook::formatted(text);
    require(visible(css, false) == visible(text, false), "CSS layout moves only white space");
    if (!hasCssKeptPieces(text))
        require(css == stepwiselayout::stepwiseCss(text), "CSS layout follows the steps");

    for (Transformation transform : kTransformations)
        checkChange(text, transform(text, selStart, selLength));
    checkChange(text, styleextract::extractStyleToClass(text, selStart, QStringLiteral("c")));
    return 0;
}
