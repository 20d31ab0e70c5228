#pragma once

#include <QRandomGenerator>
#include <QString>
#include <vector>

// Variants of a text from a template: "{a|b|c}" stands for one of a, b and c, "{a}" for a or
// nothing, an empty alternative for nothing; "#|#", "#{#" and "#}#" are a literal "|", "{"
// and "}". Groups do not nest; a "{" without a "}" after it is dropped.
class TextVariantGenerator {
public:
    enum class Mode {
        Random,      // each alternative of a group equally likely
        FirstVariant // the first alternative of every group
    };
    struct Options {
        bool capitals = true;       // capital letter at the start of every sentence
        bool collapseBlanks = true; // runs of blanks made one
    };

    // Seeded once from the system's generator, so that two variants made in quick succession
    // differ.
    TextVariantGenerator();
    // A fixed seed gives the same variants every run.
    explicit TextVariantGenerator(quint32 seed);

    // The variant after the options are applied; empty for a template that is blank.
    QString generate(const QString &text, Mode mode, const Options &options);
    // The variant before the options.
    QString expand(const QString &text, Mode mode);

    // The first letter of the text and every letter after a sentence end ("." "!" or "?"
    // followed by white space) in upper case; blanks and line breaks between them do not
    // count.
    static QString capitalizeSentences(const QString &text);
    // Every run of two or more blanks becomes one; tabs and line breaks stay.
    static QString collapseBlanks(const QString &text);
    // Shift with the keys of "{" and "}" gives "ХЪ" on a Russian layout: every "ХЪ" becomes
    // "{}". The text keeps its length, so a cursor position stays valid.
    static QString fixRussianBraces(const QString &text);

private:
    QRandomGenerator m_random;
    // The last template in its worked form: variants are often made of one template in a row.
    QString m_cachedText;
    std::vector<char32_t> m_cachedUnits;
};
