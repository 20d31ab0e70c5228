/*
 * Makes the editor's key and mouse decisions as plain functions over the text before the caret,
 * click positions and bookmark arrays, so no window is needed. Text comparisons ignore case. Each
 * text check first cuts its input to a fixed look-back, so only the characters just typed can
 * match.
 */
#include "commands/core/editorkeyrules.h"

namespace editorkeyrules {

namespace {

bool endsWith(QStringView text, QLatin1StringView tail) {
    return text.endsWith(tail, Qt::CaseInsensitive);
}

bool isWordCharacter(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// text ends in word + sign with no word character before the word.
bool endsInWord(QStringView text, QLatin1StringView wordAndSign) {
    if (!endsWith(text, wordAndSign))
        return false;
    // start is where the word begins. "background-color:" passes because "-" is not a word
    // character, while "xcolor:" fails on the "x".
    const qsizetype start = text.size() - wordAndSign.size();
    return start == 0 || !isWordCharacter(text[start - 1]);
}

} // namespace

QList<Hint> typingHints(QStringView before) {
    // Eight characters cover the longest typed texts checked here, such as the seven of "<object".
    before = before.right(kHintLookBack);
    struct Entry {
        QLatin1StringView typed;
        const char16_t *text;
        int icon;
    };
    // The order matters because the loop stops at the first entry that ends the input, so this
    // table adds at most one hint.
    static const Entry chain[] = {
        {QLatin1StringView("<table"), u"Вызвать инструмент создания таблиц|tools_table", 20},
        {QLatin1StringView("style="),
         u"Вызвать автоподстрочник CSS для легкой вставки параметров в стиль (Ctrl + "
         u"пробел)|fast_css",
         48},
        {QLatin1StringView("font"), u"Вызвать инструмент создания шрифта|tools_font", 18},
        {QLatin1StringView("URL("),
         u"Для выбора относительного пути через файловый диалог, нажмите Ctrl+Alt+P", 2},
        {QLatin1StringView("src="),
         u"Для выбора относительного пути через файловый диалог, нажмите Ctrl+Alt+P", 2},
        {QLatin1StringView("href="),
         u"Для выбора относительного пути через файловый диалог, нажмите Ctrl+Alt+P", 2},
        {QLatin1StringView("<A "), u"Вызвать инструмент создания ссылки|tools_link", 19},
        {QLatin1StringView("<br>"), u"Для вставки <br> нажмите Ctrl+B.", 54},
        {QLatin1StringView("<br "), u"Для вставки <br> нажмите Ctrl+B.", 54},
        {QLatin1StringView("<embed"), u"Вызвать инструмент внедрения flash-ролика|tools_flash", 22},
        {QLatin1StringView("<object"), u"Вызвать инструмент внедрения flash-ролика|tools_flash",
         22},
        {QLatin1StringView("<form"), u"Вызвать инструмент создания формы|tools_form", 36},
        {QLatin1StringView("<input"),
         u"Для создания компонентов формы можно использовать закладку \"Форма\" на панели "
         u"инструментов",
         36},
        {QLatin1StringView("<img"), u"Вызвать инструмент вставки картинки|tools_img", 21},
        {QLatin1StringView("<!--"), u"Вызвать инструмент создания комментариев|tools_comment", 17},
    };
    QList<Hint> hints;
    for (const Entry &entry : chain) {
        if (endsWith(before, entry.typed)) {
            hints.append({QString::fromUtf16(entry.text), entry.icon});
            break;
        }
    }
    // The list hints are tested independently of the chain and are appended after whatever it
    // produced.
    if (endsWith(before, QLatin1StringView("<UL")) || endsWith(before, QLatin1StringView("<OL")))
        hints.append({QStringLiteral("Вызвать инструмент создания списков, в том числе для форм "
                                     "отправки данных|tools_list"),
                      53});
    if (endsWith(before, QLatin1StringView("<select")) ||
        endsWith(before, QLatin1StringView("<option")))
        hints.append(
            {QStringLiteral(
                 "Вызвать инструмент создания списков для формы отправки данных|tools_list_form"),
             53});
    return hints;
}

AutoQuote autoQuote(QStringView before, int releasedKey) {
    // Twenty characters leave room for each word and the character before it, so the boundary test
    // sees real text rather than the edge of the window.
    before = before.right(kQuoteLookBack);
    if (releasedKey == kEqualsKey) {
        if (endsInWord(before, QLatin1StringView("STYLE=")))
            return AutoQuote::Style;
        if (endsInWord(before, QLatin1StringView("CLASS=")))
            return AutoQuote::Class;
    } else if (releasedKey == kColonKey && endsInWord(before, QLatin1StringView("COLOR:"))) {
        return AutoQuote::Colour;
    }
    return AutoQuote::None;
}

std::optional<Span> nextValue(QStringView text, qsizetype from) {
    qsizetype start = -1;
    // Starts one character before from, so a caret just after ":" or a quote still finds that
    // value. The clamp keeps a from of 0 or beyond the end inside the text.
    for (qsizetype i = std::clamp<qsizetype>(from - 1, 0, text.size()); i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const bool quote = c == u'"' || c == u'\'';
        // The end test runs before the start test, so once a start is marked a quote closes the
        // value rather than opening a new one. A later ":" or "{" only moves the start. For
        // "color:red;" from 0, ":" at 5 marks 6 and ";" at 9 gives start 6, length 3.
        if (start >= 0 && (quote || c == u';' || c == u'}'))
            return Span{start, i - start};
        if (quote || c == u':' || c == u'{')
            start = i + 1;
        else if (c == u'<' || c == u'>')
            start = -1;
    }
    return std::nullopt;
}

GutterAction gutterAction(int x, int gutterWidth) {
    // With a gutter 50 pixels wide, clicks at x 30 or more select the line, and clicks to the left
    // toggle a bookmark.
    return x >= gutterWidth - kSelectLineZone ? GutterAction::SelectLine
                                              : GutterAction::ToggleBookmark;
}

std::optional<BookmarkChange> toggleBookmark(const std::array<int, 10> &lines, int line) {
    // The removal pass runs first, so a line that already holds a bookmark never gets a second
    // one.
    for (int n = 0; n < int(lines.size()); ++n)
        if (lines[n] == line)
            return BookmarkChange{n, false};
    // Only a line without a bookmark takes the lowest unset slot.
    for (int n = 0; n < int(lines.size()); ++n)
        if (lines[n] < 0)
            return BookmarkChange{n, true};
    return std::nullopt;
}

} // namespace editorkeyrules
