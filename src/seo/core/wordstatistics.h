#pragma once

#include <QList>
#include <QSet>
#include <QString>

// Word statistics of a page's indexable text and the frequency of a phrase in it.
namespace seo {

struct WordFilter {
    // Words of the stop list are not counted.
    bool excludeStopWords = false;
    QSet<QString> stopWords;
    // Words shorter than minLength letters are not counted.
    bool excludeShort = false;
    int minLength = 0;
};

struct WordCount {
    QString word;
    int count = 0;
};

struct WordStatistics {
    // Every word of the page, a lone "-" and filtered words included.
    qsizetype wordCount = 0;
    // What the percentages are taken of: the page text's pieces between single blanks.
    qsizetype total = 0;
    // The counted words, most frequent first; equal counts in reverse order of first
    // appearance.
    QList<WordCount> words;

    // The report: heading, a rule, then "percent TAB count TAB word" per word, each line
    // ended by CR LF.
    QString reportText() const;
};

// The stop list as stored ("в,во,без,..."): its entries, trimmed and in lower case.
QSet<QString> parseStopList(const QString &stored);

// Counts the words of the page text (the indexable body text). A word is a run of Latin and
// Cyrillic letters ("ё" included), digits and "-".
WordStatistics computeWordStatistics(const QString &pageText, const WordFilter &filter);

// count / total * 100, rounded to the nearest integer with halves going to the even one; 0
// when total is 0.
qsizetype percentage(qsizetype count, qsizetype total);

// How often the phrase (trimmed, case ignored) stands in the page text as whole words;
// punctuation counts as a blank, and neighbouring matches may share the blank between them.
// 0 for an empty phrase.
qsizetype phraseFrequency(const QString &pageText, const QString &phrase);

} // namespace seo
