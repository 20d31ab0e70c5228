#pragma once

// The compressors' rules applied literally, one replace-all after another over the whole
// text, as a slow reference for the one-pass compressors. The HTML model knows nothing of
// element contents, so it holds for texts without pre, textarea, script and style elements.

#include <QString>
#include <QStringList>

namespace stepwisecompression {

inline QString blanksForBreaks(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    while (text.contains(QStringLiteral("  ")))
        text.replace(QStringLiteral("  "), QStringLiteral(" "));
    return text;
}

inline QString stepwiseHtml(const QString &input) {
    QString text = blanksForBreaks(input);
    const QStringList before = {"<html", "<link", "<meta", "<body", "<div"};
    for (const QString &tag : before)
        text.replace(QLatin1Char(' ') + tag, tag, Qt::CaseInsensitive);
    const QStringList both = {"<td", "</td", "<tr", "</tr", "<br>", "<br/>", "<br />"};
    for (const QString &tag : both) {
        text.replace(QLatin1Char(' ') + tag, tag, Qt::CaseInsensitive);
        const QString closed = tag.endsWith(QLatin1Char('>')) ? tag : tag + QLatin1Char('>');
        text.replace(closed + QLatin1Char(' '), closed, Qt::CaseInsensitive);
    }
    QString out;
    bool armed = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        out += c;
        if (c == u' ' && i + 1 < text.size() && text.at(i + 1) == u'<') {
            armed = true;
        } else if (c == u'>') {
            if (armed && i + 1 < text.size() && text.at(i + 1) == u' ')
                ++i;
            armed = false;
        }
    }
    return out;
}

// " :" goes unless the colon's statement runs on to a "{" (a selector).
inline QString withoutBlankBeforeDeclarationColons(const QString &text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u' ' && i + 1 < text.size() && text.at(i + 1) == u':') {
            qsizetype end = i + 2;
            while (end < text.size() && text.at(end) != u'{' && text.at(end) != u';' &&
                   text.at(end) != u'}')
                ++end;
            const bool selector = end < text.size() && text.at(end) == u'{';
            if (!selector) {
                out += QLatin1Char(':');
                ++i;
                continue;
            }
        }
        out += text.at(i);
    }
    return out;
}

inline QString stepwiseCss(const QString &input) {
    QString text = blanksForBreaks(input);
    const QStringList pairs = {"{ ", "{",  " {", "{",  " }", "}",  "} ",
                               "}",  ";}", "}",  " ;", ";",  "; ", ";"};
    for (qsizetype i = 0; i < pairs.size(); i += 2)
        text.replace(pairs.at(i), pairs.at(i + 1));
    text = withoutBlankBeforeDeclarationColons(text);
    text.replace(QStringLiteral(": "), QStringLiteral(":"));
    text.replace(QStringLiteral(" )"), QStringLiteral(")"));
    text.replace(QStringLiteral("( "), QStringLiteral("("));
    return text;
}

// Whether shorter is longer with some of the characters in dropped taken out.
inline bool onlyDropped(const QString &longer, const QString &shorter, const QString &dropped) {
    qsizetype j = 0;
    for (qsizetype i = 0; i < longer.size(); ++i) {
        if (j < shorter.size() && longer.at(i) == shorter.at(j))
            ++j;
        else if (!dropped.contains(longer.at(i)))
            return false;
    }
    return j == shorter.size();
}

} // namespace stepwisecompression
