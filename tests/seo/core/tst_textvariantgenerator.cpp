/*
 * Checks TextVariantGenerator, which turns a template of {a|b} groups into one variant. It takes
 * either each group's first alternative or, in Random mode, one drawn from a generator seeded in
 * its constructor. generate() wraps expand() with two tidying options, sentence capitals first and
 * blank collapsing second in Options, as optionsOrder shows. The static helpers for capitals,
 * blanks and typed braces are tested on their own. Random mode is judged by counting kRuns
 * expansions with a fixed seed, so the counts repeat from run to run.
 */
#include "seo/core/textvariantgenerator.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using Mode = TextVariantGenerator::Mode;

namespace {

// With two variants each is expected 1500 times and must land within 300 of that; with four, 750
// within 150.
constexpr int kRuns = 3000;

// Both options off, so the rows see the raw expansion.
TextVariantGenerator::Options plain() {
    return {false, false};
}

// How often each variant came out of kRuns random expansions with a fixed seed.
QMap<QString, int> spread(const QString &text) {
    // A new generator with the same seed on each call keeps each row's counts reproducible;
    // expand() takes no options, so nothing tidies the variants.
    TextVariantGenerator generator(20261213);
    QMap<QString, int> seen;
    for (int i = 0; i < kRuns; ++i)
        ++seen[generator.expand(text, Mode::Random)];
    return seen;
}

} // namespace

class TestTextVariantGenerator : public QObject {
    Q_OBJECT

private slots:
    void firstVariant_data();
    void firstVariant();
    void randomVariants_data();
    void randomVariants();
    void sameSeedSameVariants();
    void placeholdersInText();
    void capitals_data();
    void capitals();
    void blanks_data();
    void blanks();
    void optionsOrder();
    void russianBraces_data();
    void russianBraces();
};

void TestTextVariantGenerator::firstVariant_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::newRow("group") << u"{a|b|c}"_s << u"a"_s;
    QTest::newRow("text around") << u"x{y}z"_s << u"xyz"_s;
    QTest::newRow("empty first alternative") << u"{|a}"_s << QString();
    // A # makes the next mark literal, so no group forms here.
    QTest::newRow("literal marks") << u"#{#a#|#b#}#"_s << u"{a|b}"_s;
    QTest::newRow("literal bar inside a group") << u"{a#|#b|c}"_s << u"a|b"_s;
    // Trace: the group opens at the first brace and its first alternative is "a{b" up to the bar.
    // The closing brace ends the group, and "d}" follows as plain text.
    QTest::newRow("groups do not nest") << u"{a{b|c}d}"_s << u"a{bd}"_s;
    // An unclosed group loses only its brace; the rest is copied as text, bar included.
    QTest::newRow("unclosed brace dropped") << u"a{b|c"_s << u"ab|c"_s;
    QTest::newRow("stray closing brace copied") << u"a}b"_s << u"a}b"_s;
    // A closing brace right after an opening one is content, so the group runs to the next brace:
    // first alternative "}a", then "c" outside.
    QTest::newRow("empty group joins the next brace") << u"{}a|b}c"_s << u"}ac"_s;
    QTest::newRow("empty group at the end") << u"x{}"_s << u"x}"_s;
    // Both CRLF and LF end an alternative the way a bar does.
    QTest::newRow("line breaks separate alternatives") << u"{a\r\nb\nc}!"_s << u"a!"_s;
    QTest::newRow("line breaks outside groups stay") << u"a\r\nb"_s << u"a\r\nb"_s;
    // A template of blanks only expands to an empty string even with both options off.
    QTest::newRow("blank template") << u" \r\n\t"_s << QString();
    QTest::newRow("surrogate pairs kept whole") << u"{😀|b}😀"_s << u"😀😀"_s;
}

void TestTextVariantGenerator::firstVariant() {
    QFETCH(QString, text);
    QFETCH(QString, result);
    TextVariantGenerator generator(1);
    QCOMPARE(generator.generate(text, Mode::FirstVariant, plain()), result);
}

void TestTextVariantGenerator::randomVariants_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("variants"); // each equally likely
    QTest::newRow("three alternatives") << u"{a|b|c}"_s << QStringList{u"a"_s, u"b"_s, u"c"_s};
    // A group with one alternative is optional: "y" or nothing, half the time each.
    QTest::newRow("one alternative or nothing") << u"x{y}z"_s << QStringList{u"xyz"_s, u"xz"_s};
    // An empty alternative is a choice of its own and is drawn as often as the others.
    QTest::newRow("leading empty alternative") << u"{|a}"_s << QStringList{QString(), u"a"_s};
    QTest::newRow("empty middle alternative")
        << u"{a||b}"_s << QStringList{u"a"_s, QString(), u"b"_s};
    QTest::newRow("trailing empty alternative") << u"{a|}"_s << QStringList{u"a"_s, QString()};
    QTest::newRow("literal marks never vary") << u"#{#a#|#b#}#"_s << QStringList{u"{a|b}"_s};
    QTest::newRow("two groups") << u"{a|b}{1|2}"_s
                                << QStringList{u"a1"_s, u"a2"_s, u"b1"_s, u"b2"_s};
}

void TestTextVariantGenerator::randomVariants() {
    QFETCH(QString, text);
    QFETCH(QStringList, variants);
    const QMap<QString, int> seen = spread(text);
    QStringList variantsSorted = variants;
    variantsSorted.sort();
    // QMap keys come sorted, so comparing with the sorted list proves each variant appears and no
    // other does.
    QCOMPARE(QStringList(seen.keys()), variantsSorted);
    // Equal chances: each within a fifth of its expected share.
    const double expected = double(kRuns) / variants.size();
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        QVERIFY2(qAbs(it.value() - expected) < expected / 5,
                 qPrintable(u"%1: %2 of %3"_s.arg(it.key()).arg(it.value()).arg(kRuns)));
}

void TestTextVariantGenerator::sameSeedSameVariants() {
    const QString text = u"{Купите|Закажите} {у нас|сегодня} {a|b|c|d|e}"_s;
    TextVariantGenerator one(7);
    TextVariantGenerator two(7);
    QStringList first;
    QStringList second;
    for (int i = 0; i < 50; ++i) {
        first << one.expand(text, Mode::Random);
        second << two.expand(text, Mode::Random);
    }
    QCOMPARE(first, second);
    // The groups give twenty combinations; more than five distinct in fifty draws shows the output
    // actually varies.
    QVERIFY(QSet<QString>(first.begin(), first.end()).size() > 5);
}

void TestTextVariantGenerator::placeholdersInText() {
    // The names the markers once had, and private-use characters, are plain text.
    const QString text = u"_spec_synonym _spec_vertline _spec_leftbracket _spec_rightbracket "
                         "_spec_reshetka \uE000\uE001\uE002\uE003\uE004 {a|b}"_s;
    TextVariantGenerator generator(3);
    // Only the group at the end is expanded; everything before it passes through as written.
    QCOMPARE(generator.expand(text, Mode::FirstVariant),
             u"_spec_synonym _spec_vertline _spec_leftbracket _spec_rightbracket "
             "_spec_reshetka \uE000\uE001\uE002\uE003\uE004 a"_s);
}

void TestTextVariantGenerator::capitals_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    // The first letter of the text is raised, and so is the first letter after ., ! or ? and the
    // blanks that follow.
    QTest::newRow("sentences") << u"привет. мир! ок"_s << u"Привет. Мир! Ок"_s;
    QTest::newRow("question and blanks") << u"  да?   нет"_s << u"  Да?   Нет"_s;
    // A point followed directly by a letter or digit is not a sentence end.
    QTest::newRow("point inside a word") << u"сайт site.ru и v1.x"_s << u"Сайт site.ru и v1.x"_s;
    QTest::newRow("line break after a sentence") << u"конец.\r\nначало"_s << u"Конец.\r\nНачало"_s;
    // Only a line break after a sentence end starts a sentence; a break on its own does not.
    QTest::newRow("line break alone changes nothing") << u"раз\r\nдва"_s << u"Раз\r\nдва"_s;
    // A non-letter at a sentence start ends the chance, so the word after it stays lower case.
    QTest::newRow("other marks end the chance") << u"«цитата» текст"_s << u"«цитата» текст"_s;
    QTest::newRow("ё") << u"ёлка. ёж"_s << u"Ёлка. Ёж"_s;
    QTest::newRow("ends with a point") << u"всё."_s << u"Всё."_s;
}

void TestTextVariantGenerator::capitals() {
    QFETCH(QString, text);
    QFETCH(QString, result);
    QCOMPARE(TextVariantGenerator::capitalizeSentences(text), result);
}

void TestTextVariantGenerator::blanks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::newRow("runs of blanks") << u"a  b     c"_s << u"a b c"_s;
    // Only spaces are merged; tabs and line breaks stay as they are.
    QTest::newRow("tabs and line breaks stay") << u"a\t\tb\r\n\r\nc"_s << u"a\t\tb\r\n\r\nc"_s;
}

void TestTextVariantGenerator::blanks() {
    QFETCH(QString, text);
    QFETCH(QString, result);
    QCOMPARE(TextVariantGenerator::collapseBlanks(text), result);
}

void TestTextVariantGenerator::optionsOrder() {
    // An empty alternative leaves two blanks; both options tidy the variant.
    TextVariantGenerator generator(1);
    // Trace: the empty first alternative leaves " хороший  текст. да". Collapsing merges the
    // double blank, and capitals raise "Х" after the leading blank and "Д" after ". ". The leading
    // blank itself stays.
    QCOMPARE(generator.generate(u"{|очень} хороший  текст. да"_s, Mode::FirstVariant, {true, true}),
             u" Хороший текст. Да"_s);
    QCOMPARE(
        generator.generate(u"{|очень} хороший  текст. да"_s, Mode::FirstVariant, {false, true}),
        u" хороший текст. да"_s);
}

void TestTextVariantGenerator::russianBraces_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    // The upper-case pair "ХЪ" becomes a pair of braces; lower and mixed case are left alone.
    QTest::newRow("typed braces") << u"текст ХЪ"_s << u"текст {}"_s;
    QTest::newRow("twice") << u"ХЪаХЪ"_s << u"{}а{}"_s;
    QTest::newRow("lower case stays") << u"хъ Хъ"_s << u"хъ Хъ"_s;
}

void TestTextVariantGenerator::russianBraces() {
    QFETCH(QString, text);
    QFETCH(QString, result);
    const QString fixed = TextVariantGenerator::fixRussianBraces(text);
    QCOMPARE(fixed, result);
    // Each character is replaced one for one, so lengths and offsets into the text stay the same.
    QCOMPARE(fixed.size(), text.size());
}

QTEST_GUILESS_MAIN(TestTextVariantGenerator)
#include "tst_textvariantgenerator.moc"
