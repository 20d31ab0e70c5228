/*
 * Checks the CSS class tools against fixed texts and against files written to a temporary folder:
 * class names taken from selectors, selectors scanned from a style text, the location of a
 * document's style block, the file references of a document, and how a reference resolves to a
 * local file. ClassCollector is then run on a document together with its linked sheets, through a
 * reader hook that can be swapped out: its merged selectors, its sheet reports, searching for a
 * selector, decoding files and its progress messages. init() gives every test function a new empty
 * folder, and write() puts files into it.
 */
#include "codeproc/classcollector.h"
#include "codeproc/classnames.h"
#include "codeproc/documentresources.h"
#include "foundation/cp1251.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestClassCollector : public QObject {
    Q_OBJECT

private slots:
    void init();
    void className_data();
    void className();
    void classChoices();
    void scanStyle_data();
    void scanStyle();
    void styleBlock_data();
    void styleBlock();
    void resources_data();
    void resources();
    void remoteReferences_data();
    void remoteReferences();
    void localFileKeepsCase();
    void documentAndLinkedSheet();
    void missingAndRemoteSheetsReported();
    void searchInDocument();
    void searchInLinkedSheet();
    void searchNotFound();
    void diskFileDecodedWithCrLf();
    void progressMessages();

private:
    QString write(const QString &name, const QByteArray &bytes);
    // Replaced in each init(), so no test sees files left behind by another; the folder that is
    // replaced is removed with its QTemporaryDir.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestClassCollector::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Creates any missing parent folders, then writes the bytes. The path is returned even when the
// file could not be opened, and the comparisons that follow then fail.
QString TestClassCollector::write(const QString &name, const QByteArray &bytes) {
    const QString path = m_dir->filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

void TestClassCollector::className_data() {
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plain");
    // "plain" is checked on its own: ".menu:hover" still yields "menu" but is not plain, and "."
    // yields no name but is plain.
    QTest::newRow("class") << u".menu"_s << u"menu"_s << true;
    QTest::newRow("pseudo-class") << u".menu:hover"_s << u"menu"_s << false;
    QTest::newRow("id") << u"#top"_s << QString() << false;
    QTest::newRow("tag") << u"p"_s << QString() << false;
    // A tag before the dot gives no name at all, while a descendant selector gives its last class
    // (".nav .item" gives "item").
    QTest::newRow("tag with class") << u"p.note"_s << QString() << false;
    QTest::newRow("descendant") << u".nav .item"_s << u"item"_s << true;
    QTest::newRow("colon before last dot") << u".a:hover .b"_s << u"b"_s << true;
    // Everything after the dot is kept, the comma and the tag included.
    QTest::newRow("list of selectors") << u".top, h1"_s << u"top, h1"_s << true;
    QTest::newRow("pseudo-element") << u".x::before"_s << u"x"_s << false;
    QTest::newRow("empty") << QString() << QString() << false;
    QTest::newRow("dot only") << u"."_s << QString() << true;
    QTest::newRow("Cyrillic kept") << u".Меню"_s << u"Меню"_s << true;
}

void TestClassCollector::className() {
    QFETCH(QString, selector);
    QFETCH(QString, name);
    QFETCH(bool, plain);
    QCOMPARE(classnames::classNameOfSelector(selector), name);
    QCOMPARE(classnames::isPlainClassSelector(selector), plain);
}

void TestClassCollector::classChoices() {
    const QStringList selectors = {u".menu"_s, QString(), u".top, h1"_s, u".a:hover"_s,
                                   u"#top"_s,  u".a"_s,   u"p"_s,        u".menu"_s};
    // Empty, id, tag and pseudo-class selectors drop out; the rest keep their order, and "menu"
    // appears twice because duplicates stay.
    QCOMPARE(classnames::classChoices(selectors),
             (QStringList{u"menu"_s, u"top, h1"_s, u"a"_s, u"menu"_s}));
}

void TestClassCollector::scanStyle_data() {
    QTest::addColumn<QString>("style");
    QTest::addColumn<QStringList>("selectors");
    // Each "{" ends one selector, and text up to it is the selector; the comment before ".top, h1"
    // adds its own empty entry.
    QTest::newRow("three lines with a comment")
        << u"\r\n.menu{color:red}\r\n/* x */ .top, h1 {margin:0}\r\n"_s
        << QStringList{u".menu"_s, QString(), u".top, h1"_s};
    QTest::newRow("one line") << u".a{}"_s << QStringList{u".a"_s};
    QTest::newRow("comment inside a rule adds nothing")
        << u".a{color:red /* why */}.b{}"_s << QStringList{u".a"_s, u".b"_s};
    QTest::newRow("braces inside a comment")
        << u"/* .x{} */ .y{}"_s << QStringList{QString(), u".y"_s};
    // CR and LF each become one blank, so ".a,\r\n.b" turns into ".a," then two blanks then ".b".
    QTest::newRow("line breaks read as blanks")
        << u".a,\r\n.b\r\n{}"_s << QStringList{u".a,  .b"_s};
    QTest::newRow("text after the last rule is not a selector")
        << u".a{} .b"_s << QStringList{u".a"_s};
    QTest::newRow("duplicates kept") << u".a{}.a{}"_s << QStringList{u".a"_s, u".a"_s};
}

void TestClassCollector::scanStyle() {
    QFETCH(QString, style);
    QFETCH(QStringList, selectors);
    QStringList found;
    // With an empty selector to search for, scan reports not found and only fills the list.
    QVERIFY(!ClassCollector::scan(style, QString(), &found));
    QCOMPARE(found, selectors);
}

void TestClassCollector::styleBlock_data() {
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("style");
    // start and length cover only the text between the opening tag's ">" and "</style>".
    QTest::newRow("plain") << u"<head><style>.a{}</style></head>"_s << u".a{}"_s;
    QTest::newRow("attributes, any case")
        << u"<STYLE type=\"text/css\">\r\n.a{}\r\n</STYLE>"_s << u"\r\n.a{}\r\n"_s;
    QTest::newRow("only the first block")
        << u"<style>.a{}</style><style>.b{}</style>"_s << u".a{}"_s;
    // The old habit of hiding CSS in an HTML comment: the style text ends at its "<".
    QTest::newRow("hidden in a comment") << u"<style><!-- .a{} --></style>"_s << QString();
    // Without "</style>", the block runs to the end of the document.
    QTest::newRow("unclosed") << u"<style>.a{}"_s << u".a{}"_s;
}

void TestClassCollector::styleBlock() {
    QFETCH(QString, document);
    QFETCH(QString, style);
    const auto block = ClassCollector::styleBlock(document);
    QVERIFY(block);
    QCOMPARE(document.mid(block->start, block->length), style);
    QVERIFY(!ClassCollector::styleBlock(u"<p>no style</p><link rel=stylesheet>"_s));
    // An opening tag with no ">" gives no block.
    QVERIFY(!ClassCollector::styleBlock(u"<style"_s));
}

void TestClassCollector::resources_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("pageResources");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QStringList>("found");
    // One text for three modes: stylesheets, scripts, url() and img sources count as page
    // resources, while a href targets are linked files.
    const QString page = u"<link rel=\"stylesheet\" href=\"CSS/Site.css\">\r\n"
                         u"<script src='js/app.JS'></script>\r\n"
                         u"<div style=\"background:url(img/Back Ground.png)\"></div>\r\n"
                         u"<a href=\"Docs/Guide.pdf\">x</a> <a href=about.html>y</a>\r\n"
                         u"<img src=\"my pic.jpg\" alt=\"a.b\"><img src=\"my pic.jpg\">"_s;
    QTest::newRow("page resources") << page << true << false
                                    << QStringList{u"CSS/Site.css"_s, u"js/app.JS"_s,
                                                   u"img/Back Ground.png"_s, u"my pic.jpg"_s};
    QTest::newRow("linked files") << page << false << false
                                  << QStringList{u"Docs/Guide.pdf"_s, u"about.html"_s};
    // "all" lists every reference in document order; the alt value "a.b" is included because it
    // looks like a file name, and the repeated "my pic.jpg" appears once.
    QTest::newRow("all") << page << false << true << QStringList{u"CSS/Site.css"_s,
                                                                 u"js/app.JS"_s,
                                                                 u"img/Back Ground.png"_s,
                                                                 u"Docs/Guide.pdf"_s,
                                                                 u"about.html"_s,
                                                                 u"my pic.jpg"_s,
                                                                 u"a.b"_s};
    QTest::newRow("css url and import")
        << u"@import url('base.css');\r\n.a{background:url(i/a.gif) no-repeat}"_s << true << false
        << QStringList{u"base.css"_s, u"i/a.gif"_s};
    // The unquoted "b.css" ends at the line break before ">".
    QTest::newRow("line break ends a reference")
        << u"<link href=\"a.css\"\r\nrel=stylesheet><link href=b.css\r\n>"_s << true << false
        << QStringList{u"a.css"_s, u"b.css"_s};
    // "A.png" and "a.png" are distinct entries; the third reference repeats "A.png" and is
    // dropped.
    QTest::newRow("letter case tells entries apart")
        << u"<img src=\"A.png\"><img src=\"a.png\"><img src='A.png'>"_s << true << false
        << QStringList{u"A.png"_s, u"a.png"_s};
    QTest::newRow("reference at the very end")
        << u"x=a.css"_s << true << false << QStringList{u"a.css"_s};
    // "folder/" has no extension, so it is not reported even with all set.
    QTest::newRow("no extension") << u"<a href=\"folder/\">"_s << true << true << QStringList{};
}

void TestClassCollector::resources() {
    QFETCH(QString, text);
    QFETCH(bool, pageResources);
    QFETCH(bool, all);
    QFETCH(QStringList, found);
    QCOMPARE(documentresources::documentResources(text, pageResources, all), found);
}

void TestClassCollector::remoteReferences_data() {
    QTest::addColumn<QString>("reference");
    QTest::addColumn<bool>("remote");
    QTest::newRow("https") << u"https://cdn.example.org/a.css"_s << true;
    QTest::newRow("scheme-relative") << u"//cdn.example.org/a.css"_s << true;
    QTest::newRow("data") << u"data:text/css,.a{}"_s << true;
    QTest::newRow("relative") << u"css/a.css"_s << false;
    QTest::newRow("parent") << u"../a.css"_s << false;
    QTest::newRow("root") << u"/css/a.css"_s << false;
    // A colon after a slash does not count as a scheme.
    QTest::newRow("colon later") << u"a/b:c.css"_s << false;
}

void TestClassCollector::remoteReferences() {
    QFETCH(QString, reference);
    QFETCH(bool, remote);
    QCOMPARE(documentresources::isRemote(reference), remote);
}

void TestClassCollector::localFileKeepsCase() {
    const QString doc = write(u"site/index.html"_s, "x");
    const QString sheet = write(u"site/CSS/Main.css"_s, ".a{}");
    const QString blank = write(u"site/my file.css"_s, ".b{}");
    QCOMPARE(documentresources::localFile(doc, u"CSS/Main.css"_s), sheet);
    // The lowercase spelling gives nothing: names must match the letter case on disk.
    QVERIFY(documentresources::localFile(doc, u"css/main.css"_s).isEmpty());
    QVERIFY(documentresources::localFile(doc, u"CSS\\Main.css"_s).isEmpty());
    // "." and ".." parts are resolved, and "%20" is read as a blank.
    QCOMPARE(documentresources::localFile(doc, u"./CSS/../CSS/Main.css"_s), sheet);
    QCOMPARE(documentresources::localFile(doc, u"my%20file.css"_s), blank);
    QCOMPARE(documentresources::localFile(doc, u"my file.css"_s), blank);
    // An existing folder is not a file, and a document with no path gives no folder to resolve
    // against.
    QVERIFY(documentresources::localFile(doc, u"CSS"_s).isEmpty()); // a folder
    QVERIFY(documentresources::localFile(QString(), u"CSS/Main.css"_s).isEmpty());
}

void TestClassCollector::documentAndLinkedSheet() {
    write(u"css/Site.css"_s, "/* site */\n.Zeta{color:red}\n.alpha:hover{}\n#top{}\n");
    const QString doc = m_dir->filePath(u"index.html"_s);
    const QString text =
        u"<html><head>\r\n<link rel=\"stylesheet\" href=\"css/Site.css\">\r\n"
        u"<style type=\"text/css\">\r\n.menu{color:red}\r\n.Beta, h1 {margin:0}\r\n</style>\r\n"
        u"</head><body class=\"menu\"></body></html>"_s;
    const ClassCollector collector(text, doc);
    const ClassCollector::Result r = collector.classNames();
    QCOMPARE(r.selectors, (QStringList{QString(), u"#top"_s, u".alpha:hover"_s, u".Beta, h1"_s,
                                       u".menu"_s, u".Zeta"_s}));
    QCOMPARE(r.sheetsRead, QStringList{m_dir->filePath(u"css/Site.css"_s)});
    QVERIFY(r.missingSheets.isEmpty());
    QVERIFY(!r.found);
    QCOMPARE(collector.classNamesText(), r.selectors.join(u"\r\n"_s));
    // Only plain class selectors remain as choices.
    QCOMPARE(classnames::classChoices(r.selectors),
             (QStringList{u"Beta, h1"_s, u"menu"_s, u"Zeta"_s}));
}

// The four links test a sheet that is missing, a remote sheet, an empty sheet and a reference with
// no extension; "error" is reported nowhere, and ".error" comes from the style block.
void TestClassCollector::missingAndRemoteSheetsReported() {
    const QString doc = m_dir->filePath(u"index.html"_s);
    write(u"empty.css"_s, "");
    const QString text = u"<link href=\"gone.css\" rel=stylesheet>"
                         u"<link href=\"https://cdn.example.org/x.css\">"
                         u"<link href='empty.css'><link href=\"error\">"
                         u"<style>.error{}</style>"_s;
    ClassCollector collector(text, doc);
    QStringList asked;
    collector.setReader([&](const QString &path) -> std::optional<QString> {
        asked << path;
        return ClassCollector::readDiskFile(path);
    });
    const ClassCollector::Result r = collector.classNames();
    QCOMPARE(r.selectors, QStringList{u".error"_s});
    QCOMPARE(r.missingSheets, QStringList{u"gone.css"_s});
    QCOMPARE(r.remoteSheets, QStringList{u"https://cdn.example.org/x.css"_s});
    // The empty sheet counts as read even though it adds no selectors.
    QCOMPARE(r.sheetsRead, QStringList{m_dir->filePath(u"empty.css"_s)});
    // Only local files that exist are read; nothing goes near the network.
    QCOMPARE(asked, QStringList{m_dir->filePath(u"empty.css"_s)});

    // A sheet that exists but cannot be read is reported as missing, not taken as empty.
    write(u"locked.css"_s, ".hidden{}");
    ClassCollector locked(u"<link href=\"locked.css\">"_s, doc);
    // The reader hook returns nothing, as if the existing file could not be read.
    locked.setReader([](const QString &) { return std::optional<QString>(); });
    const auto lr = locked.classNames();
    QCOMPARE(lr.missingSheets, QStringList{u"locked.css"_s});
    QVERIFY(lr.selectors.isEmpty());

    // A document without a file has no folder to look in.
    const auto nr = ClassCollector(u"<link href=\"empty.css\">"_s, QString()).classNames();
    QCOMPARE(nr.missingSheets, QStringList{u"empty.css"_s});
}

void TestClassCollector::searchInDocument() {
    const QString doc = m_dir->filePath(u"index.html"_s);
    const QString text = u"<style>\r\n.menu{color:red}\r\n.Top, h1 {margin:0}\r\n</style>"_s;
    ClassCollector collector(text, doc);
    // The search ignores letter case, so ".top, H1" finds ".Top, h1".
    const auto r = collector.classNames(u".top, H1"_s);
    QVERIFY(r.found);
    QCOMPARE(r.found->file, doc);
    // 1-based position of the "{" in the document text.
    QCOMPARE(text.at(r.found->position - 1), u'{');
    // ".Top, h1 {" is 10 characters long with "{" at its 0-based index 9, so the 1-based position
    // is the match index + 10.
    QCOMPARE(r.found->position, text.indexOf(u".Top, h1 {"_s) + 10);
    const auto menu = collector.classNames(u".menu"_s);
    QVERIFY(menu.found);
    QCOMPARE(menu.found->position, text.indexOf(u".menu{"_s) + 6);
}

void TestClassCollector::searchInLinkedSheet() {
    // LF line breaks on disk: the position counts CR LF, as the editor shows the file.
    const QString sheet = write(u"css/site.css"_s, "body{}\n.nav a{}\n.only-here {x:1}\n");
    const QString doc = m_dir->filePath(u"index.html"_s);
    ClassCollector collector(u"<link href=\"css/site.css\"><style>.local{}</style>"_s, doc);
    const auto r = collector.classNames(u".only-here"_s);
    QVERIFY(r.found);
    QCOMPARE(r.found->file, sheet);
    const QString shown = u"body{}\r\n.nav a{}\r\n.only-here {x:1}\r\n"_s;
    // The expected position is counted in the CR LF form, where each earlier line is one character
    // longer than on disk.
    QCOMPARE(r.found->position, shown.indexOf(u'{', shown.indexOf(u".only-here"_s)) + 1);
}

void TestClassCollector::searchNotFound() {
    ClassCollector collector(u"<style>.a{} /* .b{} */</style>"_s, m_dir->filePath(u"i.html"_s));
    // ".b" exists only inside a comment, so it is not found.
    QVERIFY(!collector.classNames(u".b"_s).found);
    QVERIFY(!collector.classNames(u".c"_s).found);
    // The blanks around " .A " are dropped, and the case-insensitive comparison finds ".a".
    QVERIFY(collector.classNames(u" .A "_s).found);
}

void TestClassCollector::diskFileDecodedWithCrLf() {
    const QString utf8 = write(u"u.css"_s, "/* Меню */\n.a{}\r\n.b{}\r");
    // The UTF-8 text is detected; the LF and the trailing lone CR each become CR LF.
    QCOMPARE(ClassCollector::readDiskFile(utf8),
             std::optional<QString>(u"/* Меню */\r\n.a{}\r\n.b{}\r\n"_s));
    const QString ansi = write(u"w.css"_s, cp1251::encode(u"/* Шапка */\r\n"_s));
    // Bytes in CP1251 come back as the same Cyrillic text.
    QCOMPARE(ClassCollector::readDiskFile(ansi), std::optional<QString>(u"/* Шапка */\r\n"_s));
    QVERIFY(!ClassCollector::readDiskFile(m_dir->filePath(u"none.css"_s)));
}

void TestClassCollector::progressMessages() {
    write(u"a.css"_s, ".x{}");
    ClassCollector collector(u"<link href=\"a.css\"><style>.y{}</style>"_s,
                             m_dir->filePath(u"i.html"_s));
    QStringList messages;
    collector.setProgress([&](const QString &m) { messages << m; });
    collector.classNames();
    // Four steps in order: the page, the external sheets, one message per sheet named by its
    // reference, and the end of processing.
    QCOMPARE(messages,
             (QStringList{u"Обработка CSS: страница ..."_s, u"Обработка CSS: внешние таблицы ..."_s,
                          u"Обработка CSS: a.css ..."_s, u"Обработка CSS завершена."_s}));
}

QTEST_GUILESS_MAIN(TestClassCollector)
#include "tst_classcollector.moc"
