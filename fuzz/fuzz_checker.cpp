// Feeds arbitrary text to the markup checker and stops at the first broken promise: every
// finding lies inside the text, a fatal finding is the last one, the list is never empty, and
// skipping ahead finds what going character by character finds.

#include "codeproc/markupchecker.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

void require(bool ok, const char *what) {
    if (!ok) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

void checkText(const QString &text, bool markup) {
    // Half the links exist, so both branches of the link test run.
    const MarkupChecker::FileExists exists = [](const QString &path) {
        return (path.size() & 1) == 0;
    };
    const auto findings = MarkupChecker::check(text, {markup, u"TXT"_s}, u"/site"_s, exists);
    require(!findings.isEmpty(), "a check always reports something");
    for (qsizetype i = 0; i < findings.size(); ++i) {
        const MarkupChecker::Finding &f = findings.at(i);
        require(f.position >= 0 && f.position <= text.size(), "position inside the text");
        require(f.length == (f.position > 0 ? 1 : 0), "one character or the whole document");
        require(!f.message.isEmpty(), "every finding says something");
        if (f.kind == MarkupChecker::Kind::Fatal)
            require(i == findings.size() - 1, "a fatal finding ends the scan");
        if (f.position == 0)
            require(f.kind == MarkupChecker::Kind::Message, "only messages have no position");
    }
    // Skipping ahead over characters that change nothing must not change the result.
    require(MarkupChecker::checkCharByChar(text, {markup, u"TXT"_s}, u"/site"_s, exists) ==
                findings,
            "skipping ahead gives the same findings");
    if (text.size() <= 5)
        require(findings.size() == 1, "short texts are not scanned");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0)
        return 0;
    const uint8_t mode = data[0];
    const char *rest = reinterpret_cast<const char *>(data + 1);
    const qsizetype n = qsizetype(size - 1);
    QString text;
    if (mode & 1) {
        // Raw UTF-16 code units: NULs and lone surrogates included.
        text = QString(n / 2, Qt::Uninitialized);
        std::memcpy(text.data(), rest, size_t(n / 2) * 2);
    } else {
        text = QString::fromUtf8(rest, n);
    }
    checkText(text, (mode & 2) != 0);
    return 0;
}
