#pragma once

// The layout rules written out as plain replace-all steps, one after the other, for the
// formatter tests and the fuzz target. Slow on purpose: every step is its own pass.

#include "foundation/textutil.h"

#include <QString>

namespace stepwiselayout {

using namespace Qt::StringLiterals;
using textutil::replaceAll;

// The formatters must give the same result on every text without the parts they keep whole.
inline QString linesWithContent(const QString &t) {
    QString out;
    qsizetype start = 0;
    while (start < t.size()) {
        qsizetype end = start;
        while (end < t.size() && t[end] != u'\r' && t[end] != u'\n')
            ++end;
        const QString line = t.mid(start, end - start);
        for (QChar c : line)
            if (c != u' ' && c != u'\t') {
                out += line + u"\r\n"_s;
                break;
            }
        start = end;
        if (start < t.size())
            start += t.mid(start, 2) == u"\r\n" ? 2 : 1;
    }
    return out;
}

inline QString stepwiseHtml(QString t) {
    t = replaceAll(t, u">"_s, u">\r\n"_s);
    t = replaceAll(t, u"<"_s, u"\r\n<"_s);
    // Each line break tag only loses the line break put in front of it: the "<br />" step
    // goes first, so that it cannot take a second break in front of a "<br/>" turned into
    // "<br />".
    t = replaceAll(t, u"\r\n<br>"_s, u"<br>"_s, true);
    t = replaceAll(t, u"\r\n<br />"_s, u"<br />"_s, true);
    t = replaceAll(t, u"\r\n<br/>"_s, u"<br />"_s, true);
    t = linesWithContent(t);
    t = replaceAll(t, u"<table"_s, u"\r\n<table"_s, true);
    t = replaceAll(t, u"<div"_s, u"\r\n<div"_s, true);
    t = replaceAll(t, u"</table>"_s, u"</table>\r\n"_s, true);
    t = replaceAll(t, u"</div>"_s, u"</div>\r\n"_s, true);
    return textutil::trimC(t);
}

// A blank after the first colon of every statement inside a block that does not go on to
// "{" (texts here hold no strings, comments or url()).
inline QString declarationBlanks(const QString &t) {
    QString out;
    for (qsizetype k = 0; k < t.size(); ++k) {
        out += t[k];
        if (t[k] != u':')
            continue;
        int depth = 0;
        qsizetype statement = -1;
        for (qsizetype j = 0; j < k; ++j) {
            if (t[j] == u'{')
                ++depth;
            else if (t[j] == u'}' && depth > 0)
                --depth;
            if (t[j] == u'{' || t[j] == u'}' || t[j] == u';')
                statement = j;
        }
        if (depth == 0 || t.mid(statement + 1, k - statement - 1).contains(u':'))
            continue;
        qsizetype next = k + 1;
        while (next < t.size() && t[next] != u'{' && t[next] != u'}' && t[next] != u';')
            ++next;
        if (next == t.size() || t[next] != u'{')
            out += u' ';
    }
    return out;
}

inline QString stepwiseCss(QString t) {
    const auto twice = [](QString s) {
        s = replaceAll(s, u"\r\n\r\n"_s, u"\r\n"_s);
        return replaceAll(s, u"\r\n\r\n"_s, u"\r\n"_s);
    };
    t = twice(declarationBlanks(t));
    t = replaceAll(t, u"{"_s, u" {\r\n\t"_s);
    t = replaceAll(t, u"}"_s, u"\r\n}"_s);
    t = replaceAll(t, u";"_s, u";\r\n\t"_s);
    t = twice(t);
    t = replaceAll(t, u"\r\n\t\r\n\t"_s, u"\r\n\t"_s);
    t = replaceAll(t, u"\r\n\t\r\n"_s, u"\r\n"_s);
    t = replaceAll(t, u"}"_s, u"\t}\r\n"_s);
    return textutil::trimC(textutil::collapseRepeats(t, u' '));
}

} // namespace stepwiselayout
