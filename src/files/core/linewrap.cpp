/*
 * Wraps lines of a block in before and after texts that carry a running number. Each line is
 * either left as it is (blank, a comment, caught by the skip tests or missed by the apply tests)
 * or becomes before + line + after, with every "[n]" replaced by the counter, which then grows by
 * one. Lines are joined with CRLF, and a final line break is kept as CRLF.
 */
#include "files/core/linewrap.h"

#include "foundation/textutil.h"

#include <QStringList>

namespace linewrap {

namespace {

// Each CR, LF or CRLF pair becomes one CRLF: "a\rb\n" gives "a\r\nb\r\n".
QString crLf(const QString &text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out += QStringLiteral("\r\n");
        } else {
            out += c;
        }
    }
    return out;
}

// used counts the filled test fields, held those of them that hold for the line.
struct Used {
    int used = 0;
    int held = 0;
};

Used evaluate(const QString &upper, const Tests &tests) {
    Used u;
    const auto check = [&u](const QString &field, auto holds) {
        if (field.isEmpty())
            return;
        ++u.used;
        // The field is upper-cased like the line, so the tests ignore case.
        if (holds(textutil::upperCase(field)))
            ++u.held;
    };
    check(tests.begins, [&upper](const QString &f) { return upper.startsWith(f); });
    check(tests.contains, [&upper](const QString &f) { return upper.contains(f); });
    check(tests.ends, [&upper](const QString &f) { return upper.endsWith(f); });
    return u;
}

bool skipped(const QString &upper, const Tests &tests) {
    const Used u = evaluate(upper, tests);
    // With all set, at least one field must be filled for a line to be skipped.
    return tests.all ? u.used > 0 && u.held == u.used : u.held > 0;
}

bool applies(const QString &upper, const Tests &tests) {
    const Used u = evaluate(upper, tests);
    // Unlike skipped, with all set and no field filled every line applies (0 of 0 held).
    return tests.all ? u.held == u.used : u.held > 0;
}

} // namespace

Result wrap(QStringView block, const Options &options) {
    Result result;
    const QString before = crLf(options.before);
    const QString after = crLf(options.after);
    const bool finalBreak = block.endsWith(u'\n') || block.endsWith(u'\r');
    const QStringList lines = textutil::partsByDelimiter(block.toString(), QString());
    // The counter grows only on wrapped lines, so lines left alone take no number.
    qint64 counter = options.start;
    QStringList out;
    out.reserve(lines.size());
    for (const QString &line : lines) {
        const QString trimmed = textutil::trimC(line);
        const QString upper = textutil::upperCase(line);
        const bool leave = (options.skipBlank && trimmed.isEmpty()) ||
                           (options.skipComments && trimmed.startsWith(QLatin1String("<!--"))) ||
                           skipped(upper, options.skip) || !applies(upper, options.apply);
        if (leave) {
            out << line;
            continue;
        }
        const QString n = QString::number(counter);
        // Copies of the templates are edited, so each line starts from the unreplaced "[n]".
        out << QString(before).replace(QLatin1String("[n]"), n) + line +
                   QString(after).replace(QLatin1String("[n]"), n);
        ++counter;
        ++result.wrapped;
    }
    result.text = out.join(QStringLiteral("\r\n"));
    // The final break comes back as CRLF even when the block ended in LF or CR.
    if (finalBreak)
        result.text += QStringLiteral("\r\n");
    return result;
}

} // namespace linewrap
