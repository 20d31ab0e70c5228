// The markup checker on small documents: every kind of finding, what it leaves alone, the
// link test against a fake disk, and inputs that are not markup at all.
#include "codeproc/markupchecker.h"

#include <QSet>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Links in the checked documents resolve against this folder, so the value "x.html" makes the
// checker ask about "/site/x.html".
const QString kFolder = u"/site/"_s;
// The only line a clean document gets: a message at position 0, so no character is marked.
const QString kNoErrors = u"m0: Ошибок не обнаружено"_s;

// The fake disk: these files exist in the document's folder.
const QSet<QString> kDisk = {
    u"/site/pic.gif"_s,        u"/site/x.html"_s,    u"/site/Img/Logo.PNG"_s, u"/site/my pic.gif"_s,
    u"/site/sub/pic.gif"_s,    u"/site/page.html"_s, u"/site/Pic.GIF"_s,      u"/site/docs"_s,
    u"/site/a\"b(c)%20.png"_s, u"/site/фото.png"_s};

// Turns each finding into its line() text, the kind letter, the position and the message (as "i2:
// Неизвестный тег"), so whole results compare as string lists.
QStringList lines(const QList<MarkupChecker::Finding> &findings) {
    QStringList out;
    for (const auto &f : findings)
        out << f.line();
    return out;
}

// Checks text as HTML with kFolder as the document's folder. Each path the checker asks about is
// appended, in order, to *asked when it is given, and the answer comes from kDisk alone, so the
// test controls which files exist.
QStringList checkHtml(const QString &text, QStringList *asked = nullptr) {
    const MarkupChecker::FileExists exists = [asked](const QString &path) {
        if (asked)
            *asked << path;
        return kDisk.contains(path);
    };
    return lines(MarkupChecker::check(text, {true, u"HTML"_s}, kFolder, exists));
}

// Every finding lies inside the text and the list ends with its only fatal finding, if any.
void verifySane(const QString &text, const QList<MarkupChecker::Finding> &findings) {
    // Even a clean text yields its one message line, so an empty list is always wrong.
    QVERIFY(!findings.isEmpty());
    for (qsizetype i = 0; i < findings.size(); ++i) {
        const auto &f = findings[i];
        // Positions count from 1 and point at the character that was found, so the last character
        // of the text has position text.size().
        QVERIFY2(f.position >= 0 && f.position <= text.size(), qPrintable(f.line()));
        QVERIFY(f.position + f.length - 1 <= text.size());
        // A finding tied to a character marks exactly that one character; only a position-0
        // message has no length.
        QCOMPARE(f.length, f.position > 0 ? 1 : 0);
        // A fatal finding stops the scan, so nothing may come after it.
        if (f.kind == MarkupChecker::Kind::Fatal)
            QCOMPARE(i, findings.size() - 1);
    }
}

} // namespace

// Each data function feeds its test of the same name, row by row.
class TestMarkupChecker : public QObject {
    Q_OBJECT
private slots:
    void findings_data();
    void findings();
    void links_data();
    void links();
    void currentElements_data();
    void currentElements();
    void knownTagNames_data();
    void knownTagNames();
    void otherDocumentTypes_data();
    void otherDocumentTypes();
    void findingLine();
    void malformedStaysInside_data();
    void malformedStaysInside();
    void megabyteOnOneLine();
    void openQuoteOverManyLines();
};

// In each expected line the number after the kind letter is the 1-based position of the character
// at fault.
void TestMarkupChecker::findings_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    const auto row = [](const char *name, const QString &text, const QStringList &expected) {
        QTest::newRow(name) << text << expected;
    };
    const QString unclosed = u"f4: Предыдущий тег не закрыт символом \">\""_s;
    const QString unknown2 = u"i2: Неизвестный тег"_s;

    row("clean paragraph", u"<p>text</p>"_s, {kNoErrors});
    row("upper case markup", u"<P ALIGN=\"center\">TEXT</P>"_s, {kNoErrors});
    // The second "<" at index 3 comes while the first tag is still open, so it is fatal at
    // position 4.
    row("tag not closed", u"<p <b>"_s, {unclosed});
    // The unknown name is reported at its first letter, position 2. The fatal "<" at position 6
    // then stops the scan, so the later "<q <<" adds nothing.
    row("fatal ends the scan", u"<xyz <b> <q <<"_s,
        {unknown2, u"f6: Предыдущий тег не закрыт символом \">\""_s});
    // A ">" with no open tag is reported at the ">" itself: index 4, position 5.
    row("close without open", u"text>more"_s,
        {u"f5: Закрытие неоткрытого тега, или лишнее закрытие тега"_s});
    row("extra close after a tag", u"<p>text</p>>"_s,
        {u"f12: Закрытие неоткрытого тега, или лишнее закрытие тега"_s});
    row("blank after open", u"< p>text"_s, {u"i2: Пробел после открытия тега недопустим"_s});
    row("tab after open", u"<\tp>text"_s, {u"i2: Пробел после открытия тега недопустим"_s});
    row("empty tag", u"<>text"_s, {u"i2: Пустой тег: <>"_s});
    row("bad first character", u"<#p>text"_s, {u"i2: Недопустимый символ в имени тега"_s});
    row("bad character in name", u"<p#>text"_s, {u"i3: Недопустимый символ в имени тега"_s});
    // A CR straight after "<" counts as a bad name character, not as a blank.
    row("line break after open", u"<\r\np>text"_s, {u"i2: Недопустимый символ в имени тега"_s});
    row("unknown tag", u"<xyz>text"_s, {unknown2});
    // Names are matched whole: a piece of a known name, at its start or its end, is still unknown.
    row("part of a known name", u"<rong>text"_s, {unknown2});
    row("end of a known name", u"<iv>text"_s, {unknown2});
    row("unknown closing tag", u"<p>x</xyz>"_s, {u"i6: Неизвестный тег"_s});
    row("unknown tag with attributes", u"<xyz a=\"1\">"_s, {unknown2});
    row("empty element slashes", u"<br/><br /><hr/>text"_s, {kNoErrors});
    // A blank after "</" gives two findings at the same position: an empty name is also unknown.
    row("closing tag without name", u"</ b>text"_s,
        {unknown2, u"i2: Нет названия закрываемого тега"_s});
    row("bare slash at close", u"</>text"_s, {unknown2});
    row("comment hides markup", u"<!-- <b <i -->"_s, {kNoErrors});
    row("comment then markup", u"<!-- x --><xyz>"_s, {u"i12: Неизвестный тег"_s});
    // "<!-->" is a whole comment, so the "<p>" after it is scanned and is clean.
    row("shortest comment", u"<!-->abc<p>"_s, {kNoErrors});
    // The "<" inside the "<?" … "?>" section is not read as markup.
    row("processing section", u"<?php if ($a<$b) ?><p>"_s, {kNoErrors});
    row("processing then markup", u"<?php echo 1; ?><xyz>"_s, {u"i18: Неизвестный тег"_s});
    row("xml declaration", u"<?xml version=\"1.0\"?><p>"_s, {kNoErrors});
    row("script body", u"<script type=\"text/javascript\">if (a<b) x();</script>"_s, {kNoErrors});
    row("script body then markup", u"<script src=\"x.html\">a>b</script><xyz>"_s,
        {u"i35: Неизвестный тег"_s});
    row("script without attributes", u"<script>if (a<b) x();</script><p>"_s, {kNoErrors});
    row("upper case script end", u"<SCRIPT type=\"x\">a<b</SCRIPT><p>"_s, {kNoErrors});
    row("style body", u"<style>ul > li { color: red }</style><p>"_s, {kNoErrors});
    row("style with attributes", u"<style type=\"text/css\">a>b{}</style><p>"_s, {kNoErrors});
    // The blank at position 9 loses the value. The quote at position 10 then has no attribute name
    // before it.
    row("lost value at blank", u"<a href= \"x.html\">"_s,
        {u"i9: Потеряно значение параметра"_s,
         u"i10: Неверное употребление кавычек - отсутствует параметр до них"_s});
    row("lost value at close", u"<p align=>text"_s, {u"i10: Потеряно значение параметра"_s});
    row("quotes without a name", u"<p \"x\">"_s,
        {u"i4: Неверное употребление кавычек - отсутствует параметр до них"_s});
    row("doctype quotes", u"<!doctype html public \"-//w3c//dtd html 4.01//en\">"_s, {kNoErrors});
    row("bad attribute character", u"<p a_b=\"x\">"_s,
        {u"i5: Неверный символ в названии параметра"_s});
    row("several findings in one tag", u"<xyz a_b=>"_s,
        {unknown2, u"i7: Неверный символ в названии параметра"_s,
         u"i10: Потеряно значение параметра"_s});
    // A lone LF inside an attribute name is a bad character, while the CR LF pair in the next row
    // only separates attributes.
    row("bare line feed ends a name", u"<p a\nb>text"_s,
        {u"i5: Неверный символ в названии параметра"_s});
    row("CR LF between attributes", u"<p a\r\nb=1>text"_s, {kNoErrors});
    row("attribute without value", u"<input disabled name=\"x\">"_s, {kNoErrors});
    row("apostrophes", u"<p title='x'>"_s, {kNoErrors});
    row("mixed quotes", u"<p title='it\"s' alt=\"it's\">"_s, {kNoErrors});
    // The ">" at position 12 lies inside an open quote, and so does the CR at 13. Each is
    // remarked, and the quote is never closed.
    row("open quotes", u"<a title=\"x>\r\ntext"_s,
        {u"r12: Открытые кавычки возможно не были закрыты"_s,
         u"r13: Открытые кавычки возможно не были закрыты"_s});
    // Link findings sit at the closing quote of the value: index 10, position 11.
    row("empty link", u"<img src=\"\">"_s, {u"r11: Пустая ссылка"_s});
    row("anchor link", u"<a href=\"#top\">"_s, {kNoErrors});
    row("mail link", u"<a href=\"mailto:\">"_s, {kNoErrors});
    // Unlike the "unknown tag" row, a text of five characters or fewer is not scanned, so "<xyz>"
    // passes.
    row("five characters", u"<xyz>"_s, {kNoErrors});
    row("empty document", QString(), {kNoErrors});
    row("NUL in a name", u"<p\0>text"_s, {u"i3: Недопустимый символ в имени тега"_s});
    row("NUL in text", u"<p>a\0b</p>"_s, {kNoErrors});
    row("lone < at the end", u"<p>text<"_s, {kNoErrors});
    // A comment opener cut off at the end is read as a tag name, and the "-" at position 8 is its
    // bad character.
    row("comment start cut at the end", u"<p>xx<!-"_s, {u"i8: Недопустимый символ в имени тега"_s});
}

// Each row must give the same lines from check and from checkCharByChar.
void TestMarkupChecker::findings() {
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(checkHtml(text), expected);
    // Going character by character through every rule finds the same.
    const auto exists = [](const QString &path) { return kDisk.contains(path); };
    QCOMPARE(lines(MarkupChecker::checkCharByChar(text, {true, u"HTML"_s}, kFolder, exists)),
             expected);
}

// Each row holds a link value, the one path the checker should ask about, and the remark expected
// at the closing quote.
void TestMarkupChecker::links_data() {
    QTest::addColumn<QString>("value");
    // The file the checker asked about; empty when it asked about none.
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("remark");

    const QString missing = u"Неверный путь! Файл \"%1\" не найден на диске."_s;
    QTest::newRow("existing file") << u"x.html"_s << u"/site/x.html"_s << QString();
    // Everything from "?" on is cut before the disk is asked.
    QTest::newRow("query cut") << u"pic.gif?x=1"_s << u"/site/pic.gif"_s << QString();
    QTest::newRow("missing file") << u"nopic.gif?x=1"_s << u"/site/nopic.gif"_s
                                  << missing.arg(u"nopic.gif"_s);
    QTest::newRow("case kept") << u"Img/Logo.PNG"_s << u"/site/Img/Logo.PNG"_s << QString();
    // kDisk is case-sensitive, so a link that differs only in case asks about another file and
    // misses.
    QTest::newRow("other case is another file")
        << u"img/logo.png"_s << u"/site/img/logo.png"_s << missing.arg(u"img/logo.png"_s);
    QTest::newRow("message keeps case")
        << u"Img/Gone.PNG"_s << u"/site/Img/Gone.PNG"_s << missing.arg(u"Img/Gone.PNG"_s);
    QTest::newRow("leading slash") << u"/pic.gif"_s << u"/site/pic.gif"_s << QString();
    // A leading slash or backslash still means the document's folder, not the root of the disk.
    QTest::newRow("leading backslash") << u"\\pic.gif"_s << u"/site/pic.gif"_s << QString();
    QTest::newRow("backslashes") << u"sub\\pic.gif"_s << u"/site/sub/pic.gif"_s << QString();
    QTest::newRow("doubled slashes") << u"sub//pic.gif"_s << u"/site/sub/pic.gif"_s << QString();
    QTest::newRow("encoded blank") << u"my%20pic.gif"_s << u"/site/my pic.gif"_s << QString();
    // As the path dialog writes file names holding quotes, parentheses and percent signs.
    QTest::newRow("encoded quote, parentheses, percent")
        << u"a%22b%28c%29%2520.png"_s << u"/site/a\"b(c)%20.png"_s << QString();
    QTest::newRow("encoded Cyrillic")
        << u"%D1%84%D0%BE%D1%82%D0%BE.png"_s << u"/site/фото.png"_s << QString();
    QTest::newRow("folder") << u"docs"_s << u"/site/docs"_s << QString();
    QTest::newRow("fragment") << u"page.html#part"_s << u"/site/page.html"_s << QString();
    // The disk is asked without the fragment, but the remark quotes the value as written, fragment
    // included.
    QTest::newRow("missing with fragment")
        << u"gone.html#part"_s << u"/site/gone.html"_s << missing.arg(u"gone.html#part"_s);
    // The asked path keeps ".." as it is.
    QTest::newRow("parent folder")
        << u"../up.html"_s << u"/site/../up.html"_s << missing.arg(u"../up.html"_s);
    // With the query or the slash removed nothing is left, so no file is asked about and the link
    // is called empty.
    QTest::newRow("only a query") << u"?x=1"_s << QString() << u"Пустая ссылка"_s;
    QTest::newRow("only a slash") << u"/"_s << QString() << u"Пустая ссылка"_s;
    // Values with a scheme, a variable or a "//" host are never looked up on the disk.
    QTest::newRow("address") << u"http://x.ru/a.html"_s << QString() << QString();
    QTest::newRow("javascript") << u"JavaScript:go()"_s << QString() << QString();
    QTest::newRow("gopher") << u"gopher:x"_s << QString() << QString();
    QTest::newRow("variable") << u"$url"_s << QString() << QString();
    QTest::newRow("other site") << u"//cdn.x.ru/a.js"_s << QString() << QString();
    QTest::newRow("data address") << u"data:image/png;base64,AAAA"_s << QString() << QString();
    QTest::newRow("telephone") << u"tel:+7123"_s << QString() << QString();
    // A single letter before ":" is not taken as a scheme, so the path is looked up and missed.
    QTest::newRow("drive letter is no scheme")
        << u"c:/pic.gif"_s << u"/site/c:/pic.gif"_s << missing.arg(u"c:/pic.gif"_s);
}

// Each value is tried in two quoted forms and, when it allows, unquoted. Both the asked paths and
// the findings must match the row.
void TestMarkupChecker::links() {
    QFETCH(QString, value);
    QFETCH(QString, asked);
    QFETCH(QString, remark);

    // Quoted and unquoted values, under both attribute names that hold links.
    const QStringList forms = {u"<a href=\"%1\">"_s, u"<img src='%1'>"_s};
    for (const QString &form : forms) {
        const QString text = form.arg(value);
        QStringList askedPaths;
        const QStringList found = checkHtml(text, &askedPaths);
        QCOMPARE(askedPaths, asked.isEmpty() ? QStringList() : QStringList{asked});
        // The closing quote ends the value.
        const QString at = QString::number(text.size() - 1);
        QCOMPARE(found, remark.isEmpty() ? QStringList{kNoErrors}
                                         : QStringList{u"r"_s + at + u": "_s + remark});
    }
    // Without quotes a blank or a quote would split or change the value, so such values skip this
    // form.
    if (!value.contains(u' ') && !value.contains(u'\'') && !value.contains(u'"')) {
        QStringList askedPaths;
        const QString text = u"<a href=%1>text"_s.arg(value);
        const QStringList found = checkHtml(text, &askedPaths);
        QCOMPARE(askedPaths, asked.isEmpty() ? QStringList() : QStringList{asked});
        // "<a href=" is 8 characters, so the ">" after the value has 1-based position 9 +
        // value.size(). For "nopic.gif?x=1" (13 characters) that is r22.
        const QString at = QString::number(9 + value.size());
        QCOMPARE(found, remark.isEmpty() ? QStringList{kNoErrors}
                                         : QStringList{u"r"_s + at + u": "_s + remark});
    }
}

// Element names the checker must know, each given as its own row.
void TestMarkupChecker::currentElements_data() {
    QTest::addColumn<QString>("name");
    for (const char *name :
         {"section", "article",    "nav",   "header",   "footer",  "main",     "aside",
          "figure",  "figcaption", "video", "audio",    "source",  "track",    "canvas",
          "picture", "template",   "time",  "mark",     "details", "summary",  "dialog",
          "hgroup",  "search",     "data",  "datalist", "output",  "progress", "meter",
          "ruby",    "rt",         "rp",    "bdi",      "slot",    "svg",      "math"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Both opening and closing tags must be known, with an attribute in lower case and bare in upper
// case.
void TestMarkupChecker::currentElements() {
    QFETCH(QString, name);
    QCOMPARE(checkHtml(u"<%1 class=\"x\">text</%1>"_s.arg(name)), QStringList{kNoErrors});
    QCOMPARE(checkHtml(u"<%1>text</%1>"_s.arg(name.toUpper())), QStringList{kNoErrors});
}

// isKnownTag ignores case but matches only whole names. It includes "!doctype" and "!--", and gets
// the name without any leading "/".
void TestMarkupChecker::knownTagNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("known");
    QTest::newRow("classic") << u"BLOCKQUOTE"_s << true;
    QTest::newRow("lower case") << u"noindex"_s << true;
    QTest::newRow("doctype") << u"!doctype"_s << true;
    QTest::newRow("comment") << u"!--"_s << true;
    QTest::newRow("current") << u"Section"_s << true;
    QTest::newRow("part of a name") << u"sectio"_s << false;
    QTest::newRow("longer than any") << u"blockquoteblockquote"_s << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("slash is not stripped here") << u"/p"_s << false;
}

void TestMarkupChecker::knownTagNames() {
    QFETCH(QString, name);
    QFETCH(bool, known);
    QCOMPARE(MarkupChecker::isKnownTag(name), known);
}

// The document type comes from the file extension, in any case ("HTM", "php3"). Other types get a
// heading message line but are still scanned as markup.
void TestMarkupChecker::otherDocumentTypes_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    const QString css = u"m0: Проверка данного формата (CSS) скорее всего некорректна"_s;
    QTest::newRow("html") << u"/a/b.HTM"_s << u"<p>text</p>"_s << QStringList{kNoErrors};
    QTest::newRow("php") << u"/a/b.php3"_s << u"<p>text</p>"_s << QStringList{kNoErrors};
    QTest::newRow("style sheet, clean") << u"/a/b.css"_s << u"<p>text</p>"_s << QStringList{css};
    QTest::newRow("style sheet, findings")
        << u"/a/b.css"_s << u"a > b {}"_s
        << QStringList{css, u"f3: Закрытие неоткрытого тега, или лишнее закрытие тега"_s};
    // With no extension, the type name in the message is empty.
    QTest::newRow("no extension")
        << u"/a/README"_s << u"x"_s
        << QStringList{u"m0: Проверка данного формата () скорее всего некорректна"_s};
}

void TestMarkupChecker::otherDocumentTypes() {
    QFETCH(QString, path);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    const auto type = MarkupChecker::DocumentType::ofPath(path);
    // An empty FileExists is passed: these texts hold no links.
    QCOMPARE(lines(MarkupChecker::check(text, type, u"/a"_s, {})), expected);
}

// The "<>" spans indexes 2 and 3. The finding marks the ">" with position 4, while offset() gives
// the 0-based index 3.
void TestMarkupChecker::findingLine() {
    const auto findings = MarkupChecker::check(u"ab<>text"_s, {true, u"HTML"_s}, kFolder, {});
    QCOMPARE(findings.size(), 1);
    const MarkupChecker::Finding &f = findings.front();
    QCOMPARE(f.kind, MarkupChecker::Kind::Important);
    QCOMPARE(f.position, 4);
    QCOMPARE(f.offset(), 3);
    QCOMPARE(f.length, 1);
    QCOMPARE(f.message, u"Пустой тег: <>"_s);
    QCOMPARE(f.line(), u"i4: Пустой тег: <>"_s);
    QCOMPARE(MarkupChecker::kindLetter(MarkupChecker::Kind::Fatal), QChar(u'f'));
    QCOMPARE(MarkupChecker::kindLetter(MarkupChecker::Kind::Remark), QChar(u'r'));
    QCOMPARE(MarkupChecker::kindLetter(MarkupChecker::Kind::Message), QChar(u'm'));
}

// Each text ends the scan part-way through a construct, so the scanner must stop cleanly in each
// state.
void TestMarkupChecker::malformedStaysInside_data() {
    QTest::addColumn<QString>("text");
    // Documents that stop in every state of the scanner, and look-backs at both ends.
    const QStringList texts = {
        u"<a href=\"x"_s, u"<a href='"_s, u"<a href="_s, u"<a href"_s, u"<a \""_s,
        u"<a title=\"x>"_s, u"<!--"_s, u"<!-- -"_s, u"<!-- --"_s, u"-->abc"_s, u"<!-->"_s,
        u"<script "_s, u"<script type=x>"_s, u"<script>"_s, u"<script>x</scrip"_s,
        u"</script>abc"_s, u"<style>a>b"_s, u"<?"_s, u"<?php"_s, u"?>?>?>"_s, u"<?\?>"_s,
        u"<<<<<<"_s, u">>>>>>"_s, u"\"\"\"\"\"\""_s, u"<p\"'\"'\"'"_s, u"<p a=b c=d"_s,
        u"<img src=\"\\"_s, u"<img src=/"_s, u"<a href=#"_s, u"\0\0\0\0\0\0<\0"_s,
        u"<a b=\"\r\n\r\n"_s, u"<p>\xd800<\xdc00>"_s, u"<\xd83d\xde00>"_s,
        // A tag opened while an attribute name is being read.
        u"<tr a=\"x>\"d<t></td>\"data\" b\""_s};
    for (qsizetype i = 0; i < texts.size(); ++i)
        QTest::addRow("%d", int(i)) << texts[i];
}

void TestMarkupChecker::malformedStaysInside() {
    QFETCH(QString, text);
    // Checked as is and with padding, so that texts of five characters or fewer scan too.
    for (const QString &t : {text, u"xxxxxx"_s + text, text + u"      "_s}) {
        // Every file is missing, so each link in these texts also yields a remark.
        const auto missing = [](const QString &) { return false; };
        const auto findings = MarkupChecker::check(t, {true, u"HTML"_s}, kFolder, missing);
        verifySane(t, findings);
        // The rule-by-rule path must produce the same findings list, not only the same lines.
        QCOMPARE(MarkupChecker::checkCharByChar(t, {true, u"HTML"_s}, kFolder, missing), findings);
    }
}

void TestMarkupChecker::megabyteOnOneLine() {
    // 65536 repetitions of a 16-character piece make exactly 1,048,576 characters.
    const qsizetype reps = 1024 * 1024 / 16;
    // Valid markup, repeated on one line.
    QString clean;
    clean.reserve(reps * 16);
    for (qsizetype i = 0; i < reps; ++i)
        clean += u"<b>x</b> <i>y</i>"_s;
    QCOMPARE(checkHtml(clean), QStringList{kNoErrors});

    // One tag whose name and attribute name run a megabyte each.
    const QString longName =
        u"<"_s + QString(reps * 16, u'p') + u" "_s + QString(reps * 16, u'a') + u"=\"x\">text"_s;
    // However long they are, the name and the attribute name give only the one unknown-tag finding
    // at position 2.
    QCOMPARE(checkHtml(longName), QStringList{u"i2: Неизвестный тег"_s});

    // A megabyte without a single ">" after "<": nothing but the name's bad characters.
    const QString noClose = u"<p"_s + QString(reps * 16, u'#');
    const auto findings = MarkupChecker::check(noClose, {true, u"HTML"_s}, kFolder, {});
    verifySane(noClose, findings);
    // Each "#" is one bad-name finding, with no extra message, so the count equals the run length
    // and the last finding marks the last "#".
    QCOMPARE(findings.size(), reps * 16);
    QCOMPARE(findings.back().position, noClose.size());
}

void TestMarkupChecker::openQuoteOverManyLines() {
    // An attribute quote that never closes: every later ">" and line break is remarked once.
    QString text = u"<p title=\"x"_s;
    for (int i = 0; i < 1000; ++i)
        text += u"<b>line</b>\r\n"_s;
    const auto findings = MarkupChecker::check(text, {true, u"HTML"_s}, kFolder, {});
    verifySane(text, findings);
    // "<" inside the open tag is fatal at once.
    QCOMPARE(findings.size(), 1);
    // The "<" of "<b>" sits at index 11, right after "x", so the scan ends at position 12.
    QCOMPARE(findings.front().line(), u"f12: Предыдущий тег не закрыт символом \">\""_s);

    // Closed by nothing but line breaks: the ">" inside and every CR after it.
    QString noTags = u"<p title=\"x>"_s;
    for (int i = 0; i < 1000; ++i)
        noTags += u"line\r\n"_s;
    const auto remarks = MarkupChecker::check(noTags, {true, u"HTML"_s}, kFolder, {});
    verifySane(noTags, remarks);
    // One remark for the ">" at position 12, and then one for the CR of each of the 1000 lines;
    // the LFs are not remarked.
    QCOMPARE(remarks.size(), 1001);
    QCOMPARE(remarks.front().position, 12);
    for (const auto &f : remarks)
        QCOMPARE(f.message, u"Открытые кавычки возможно не были закрыты"_s);
}

// No GUI application is needed to run these tests.
QTEST_GUILESS_MAIN(TestMarkupChecker)
#include "tst_markupchecker.moc"
