#include "seo/core/textvariantgenerator.h"

#include "foundation/textutil.h"

#include <algorithm>
#include <vector>

namespace {

// The template is worked on as a sequence of units: UTF-16 code units of the text, and
// markers above 0xFFFF that no text can hold, so a template may contain any character at all.
using Unit = char32_t;
using Units = std::vector<Unit>;

constexpr Unit kVerticalLine = 0x10000; // "#|#"
constexpr Unit kLeftBrace = 0x10001;    // "#{#"
constexpr Unit kRightBrace = 0x10002;   // "#}#"
constexpr Unit kEmpty = 0x10003;        // an empty alternative before "|" or "}"

// Every occurrence of pattern, left to right, each search going on after the inserted text.
Units replaced(const Units &units, const Units &pattern, const Units &replacement) {
    Units result;
    result.reserve(units.size() + units.size() / 4);
    const size_t n = units.size();
    const size_t m = pattern.size();
    size_t i = 0;
    while (i < n) {
        if (i + m <= n && std::equal(pattern.begin(), pattern.end(), units.begin() + i)) {
            result.insert(result.end(), replacement.begin(), replacement.end());
            i += m;
        } else {
            result.push_back(units[i++]);
        }
    }
    return result;
}

Units protectedUnits(const QString &text) {
    Units units;
    units.reserve(size_t(text.size()));
    for (const QChar c : text)
        units.push_back(c.unicode());
    units = replaced(units, {u'#', u'|', u'#'}, {kVerticalLine});
    units = replaced(units, {u'#', u'{', u'#'}, {kLeftBrace});
    units = replaced(units, {u'#', u'}', u'#'}, {kRightBrace});
    units = replaced(units, {u'|', u'}'}, {u'|', kEmpty, u'}'});
    units = replaced(units, {u'|', u'|'}, {u'|', kEmpty, u'|'});
    return units;
}

void appendRestored(QString &out, Units::const_iterator from, Units::const_iterator to) {
    for (auto it = from; it != to; ++it) {
        switch (*it) {
        case kVerticalLine:
            out += u'|';
            break;
        case kLeftBrace:
            out += u'{';
            break;
        case kRightBrace:
            out += u'}';
            break;
        case kEmpty:
            break;
        default:
            out += QChar(char16_t(*it));
        }
    }
}

struct Span {
    Units::const_iterator begin;
    Units::const_iterator end;
};

// A group's alternatives: split at "|" and at line breaks (CR LF, CR, LF); empty pieces count,
// except one after a final separator, so an empty group has none.
std::vector<Span> alternatives(Units::const_iterator begin, Units::const_iterator end) {
    std::vector<Span> result;
    auto start = begin;
    for (auto it = begin; it != end;) {
        const Unit c = *it;
        if (c == u'|' || c == u'\r' || c == u'\n') {
            result.push_back({start, it});
            ++it;
            if (c == u'\r' && it != end && *it == u'\n')
                ++it;
            start = it;
        } else {
            ++it;
        }
    }
    if (start != end)
        result.push_back({start, end});
    return result;
}

bool isLayoutBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

} // namespace

TextVariantGenerator::TextVariantGenerator() : m_random(QRandomGenerator::global()->generate()) {}

TextVariantGenerator::TextVariantGenerator(quint32 seed) : m_random(seed) {}

QString TextVariantGenerator::expand(const QString &text, Mode mode) {
    if (textutil::trimC(text).isEmpty())
        return QString();
    if (m_cachedUnits.empty() || text != m_cachedText) {
        m_cachedUnits = protectedUnits(text);
        m_cachedText = text;
    }
    const Units &units = m_cachedUnits;
    QString out;
    out.reserve(text.size());
    const auto end = units.cend();
    auto it = units.cbegin();
    while (it != end) {
        if (*it != u'{') {
            appendRestored(out, it, it + 1);
            ++it;
            continue;
        }
        const auto open = it;
        auto close = std::find(open + 1, end, Unit(u'}'));
        std::vector<Span> choices;
        // An empty group does not end at its "}": the group runs on to the next one.
        while (close != end) {
            choices = alternatives(open + 1, close);
            if (!choices.empty())
                break;
            close = std::find(close + 1, end, Unit(u'}'));
        }
        if (close == end) {
            ++it; // an unclosed "{" is dropped
            continue;
        }
        const qsizetype n = qsizetype(choices.size());
        qsizetype pick = 0;
        if (mode == Mode::Random) {
            // One alternative means it or nothing, each as likely.
            pick = m_random.bounded(n == 1 ? 2 : int(n));
        }
        if (pick < n)
            appendRestored(out, choices[size_t(pick)].begin, choices[size_t(pick)].end);
        it = close + 1;
    }
    return out;
}

QString TextVariantGenerator::generate(const QString &text, Mode mode, const Options &options) {
    QString result = expand(text, mode);
    if (options.capitals)
        result = capitalizeSentences(result);
    if (options.collapseBlanks)
        result = collapseBlanks(result);
    return result;
}

QString TextVariantGenerator::capitalizeSentences(const QString &text) {
    QString result = text;
    bool capital = true;
    const qsizetype n = result.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = result[i];
        if (isLayoutBlank(c))
            continue;
        // "site.ru" and "v1.2" hold a point that ends no sentence.
        if ((c == u'.' || c == u'!' || c == u'?') && (i + 1 == n || isLayoutBlank(result[i + 1]))) {
            capital = true;
            continue;
        }
        if (capital)
            result[i] = c.toUpper();
        capital = false;
    }
    return result;
}

QString TextVariantGenerator::collapseBlanks(const QString &text) {
    return textutil::collapseRepeats(text, u' ');
}

QString TextVariantGenerator::fixRussianBraces(const QString &text) {
    QString result = text;
    return result.replace(QStringLiteral("ХЪ"), QStringLiteral("{}"));
}
