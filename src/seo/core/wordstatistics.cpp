/*
 * Counts the words of a page text and the occurrences of a phrase in it. computeWordStatistics
 * lowers the case of word characters into a copy and walks it for runs of word characters. It
 * keeps views into that copy as hash keys until the sorted list is turned into strings.
 * parseStopList gives the lower-case stop words the filter compares against, and reportText
 * formats the result with percentage.
 */
#include "seo/core/wordstatistics.h"

#include "foundation/textutil.h"

#include <QHash>
#include <QStringMatcher>
#include <algorithm>

namespace seo {

namespace {

// The marks that separate words for the phrase search.
bool isPunctuation(QChar c) {
    // The hyphen is not among these marks, so a hyphenated word is matched as one piece.
    switch (c.unicode()) {
    case u'!':
    case u'"':
    case u'#':
    case u'%':
    case u'\'':
    case u'(':
    case u')':
    case u'*':
    case u'+':
    case u',':
    case u'.':
    case u'/':
    case u':':
    case u';':
    case u'?':
    case u'[':
    case u'\\':
    case u']':
    case u'{':
    case u'|':
    case u'}':
    case u'~':
    case u'•':
    case u'«':
    case u'»':
        return true;
    default:
        return false;
    }
}

// The lower case of a word character; other characters are left as they are.
inline QChar lowerWordChar(QChar c) {
    const char16_t u = c.unicode();
    // Only Latin A–Z and Cyrillic А–Я move up by 32 to their lower case; Ё lies outside that range
    // and is mapped alone, and other letters keep their case.
    if ((u >= u'A' && u <= u'Z') || (u >= 0x0410 && u <= 0x042F))
        return QChar(char16_t(u + 32));
    if (u == 0x0401) // Ё
        return QChar(char16_t(0x0451));
    return c;
}

} // namespace

QString WordStatistics::reportText() const {
    QString report =
        QStringLiteral("%\tКол-во:\tСлово:\r\n") + QString(68, u'-') + QStringLiteral("\r\n");
    for (const WordCount &w : words) {
        report += QString::number(percentage(w.count, total));
        report += u'\t';
        report += QString::number(w.count);
        report += u'\t';
        report += w.word;
        report += QStringLiteral("\r\n");
    }
    return report;
}

QSet<QString> parseStopList(const QString &stored) {
    QSet<QString> entries;
    // Empty and blank pieces, as between two commas, give no entry, and duplicates collapse in the
    // set.
    for (const QString &piece : stored.split(u',')) {
        const QString entry = textutil::lowerCase(textutil::trimC(piece));
        if (!entry.isEmpty())
            entries.insert(entry);
    }
    return entries;
}

WordStatistics computeWordStatistics(const QString &pageText, const WordFilter &filter) {
    WordStatistics result;
    // Pieces of the untrimmed text split at every blank; one empty piece at the end is not
    // one.
    result.total = pageText.count(u' ') + 1;
    // Example: "a b " has two blanks, so 3 pieces minus the empty last one gives 2, and an empty
    // text gives 0; two blanks in a row count an empty piece between them.
    if (pageText.isEmpty() || pageText.endsWith(u' '))
        --result.total;

    // Only word characters matter, so the lower case of those is all that is made; the
    // blanks a trim would remove separate words anyway.
    QString text(pageText.size(), Qt::Uninitialized);
    {
        const QChar *from = pageText.constData();
        QChar *to = text.data();
        for (qsizetype i = 0; i < pageText.size(); ++i)
            to[i] = lowerWordChar(from[i]);
    }
    // The views point into text, which must stay unchanged and alive until they are copied into
    // result.words.
    struct Entry {
        QStringView word;
        int count;
    };
    std::vector<Entry> entries;
    QHash<QStringView, qsizetype> index;
    QSet<QStringView> skipped; // stop words met so far
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        if (!textutil::isWordChar(text[i])) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < n && textutil::isWordChar(text[i]))
            ++i;
        const QStringView word = QStringView(text).sliced(start, i - start);
        ++result.wordCount;
        // A lone hyphen counts toward wordCount but is never listed.
        if (word == u"-")
            continue;
        if (filter.excludeShort && word.size() < filter.minLength)
            continue;
        // A word already listed is counted without the stop check again; the stop list needs
        // lower-case entries, as parseStopList makes them, since the words here are lowered.
        auto found = index.constFind(word);
        if (found != index.constEnd()) {
            ++entries[*found].count;
            continue;
        }
        if (filter.excludeStopWords) {
            // skipped spares building a QString for a stop word met before.
            if (skipped.contains(word))
                continue;
            if (filter.stopWords.contains(word.toString())) {
                skipped.insert(word);
                continue;
            }
        }
        index.insert(word, qsizetype(entries.size()));
        entries.push_back({word, 1});
    }

    // Higher counts first; among equal counts the word seen last comes first.
    std::reverse(entries.begin(), entries.end());
    // Reversing first and sorting stably keeps that reversed order among equal counts: "a b" with
    // one each lists b before a.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry &a, const Entry &b) { return a.count > b.count; });
    result.words.reserve(qsizetype(entries.size()));
    for (const Entry &e : entries)
        result.words.append({e.word.toString(), e.count});
    return result;
}

qsizetype percentage(qsizetype count, qsizetype total) {
    if (total <= 0)
        return 0;
    const qsizetype scaled = count * 100;
    // Halves go to the even quotient: 1 of 8 is 12.5 and stays 12, while 3 of 8 is 37.5 and
    // becomes 38.
    qsizetype quotient = scaled / total;
    const qsizetype twiceRest = 2 * (scaled % total);
    if (twiceRest > total || (twiceRest == total && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

qsizetype phraseFrequency(const QString &pageText, const QString &phrase) {
    const QString wanted = textutil::lowerCase(textutil::trimC(phrase));
    if (wanted.isEmpty())
        return 0;
    // Blanks at both ends let a match at the start or end of the text be framed like one in the
    // middle.
    QString text = u' ' + textutil::lowerCase(pageText) + u' ';
    for (QChar &c : text)
        if (isPunctuation(c))
            c = u' ';
    const QStringMatcher matcher(u' ' + wanted + u' ');
    qsizetype count = 0;
    // Each search starts one past the last match, so in " a a a " the phrase "a" is found three
    // times, neighbours sharing a blank.
    for (qsizetype at = matcher.indexIn(text); at >= 0; at = matcher.indexIn(text, at + 1))
        ++count;
    return count;
}

} // namespace seo
