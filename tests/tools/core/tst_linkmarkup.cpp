/*
 * Tests for linkmarkup. build writes an <a> element from a Fields record, and classNameProblem
 * returns a message for a bad or missing CSS class name. classCss writes the rules for a link
 * class and its state pseudo-classes.
 */
#include "tools/core/linkmarkup.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Registering Fields lets whole link records travel through QTest data columns.
Q_DECLARE_METATYPE(linkmarkup::Fields)

class LinkMarkupTest : public QObject {
    Q_OBJECT
private slots:
    void link_data();
    void link();
    void className_data();
    void className();
    void classCss();
};

void LinkMarkupTest::link_data() {
    QTest::addColumn<linkmarkup::Fields>("fields");
    QTest::addColumn<QString>("expected");

    linkmarkup::Fields mail;
    mail.protocol = u"mailto:"_s;
    mail.href = u"info"_s;
    mail.text = u"Почта"_s;
    // An address with no scheme gets the protocol put in front of it.
    QTest::newRow("protocol and address") << mail << u"<a href=\"mailto:info\">Почта</a>"_s;

    linkmarkup::Fields full = mail;
    full.href = u"https://example.org/a?b=1&c=2"_s;
    full.target = u"В новом окне"_s;
    full.title = u"Say \"hi\""_s;
    full.name = u"n"_s;
    full.id = u"i"_s;
    full.style = u" color:red; "_s;
    full.leftMargin = u"10"_s;
    full.leftUnit = u"em"_s;
    // Because the address already has a scheme, the protocol is ignored, and & stays raw in href.
    // The new-window target text maps to _blank, and the style is trimmed with the margin
    // appended. The title's quotes become &quot;.
    QTest::newRow("address with scheme ignores the protocol; order of attributes")
        << full
        << u"<a href=\"https://example.org/a?b=1&c=2\" target=\"_blank\" "
           "style=\"color:red;margin-left:10em;\" name=\"n\" id=\"i\" title=\"Say &quot;hi&quot;\">"
           "Почта</a>"_s;

    linkmarkup::Fields disk;
    // With diskMarker as the protocol, the address is written unchanged. A literal target such as
    // _top passes through, and an emptied margin adds nothing to the style.
    disk.protocol = linkmarkup::diskMarker();
    disk.href = u"docs/a%20b.html"_s;
    disk.target = u"_top"_s;
    disk.rightMargin = QString();
    QTest::newRow("file from disk, emptied margin")
        << disk << u"<a href=\"docs/a%20b.html\" target=\"_top\"></a>"_s;

    linkmarkup::Fields classMode;
    classMode.classMode = true;
    classMode.className = u"menu"_s;
    classMode.style = u"ignored"_s;
    classMode.rightMargin = u"5"_s;
    classMode.target = u"В текущем окне"_s;
    // In class mode the style field is ignored but margins still form a style, with px as the
    // default unit. The current-window target text gives no target attribute.
    QTest::newRow("class mode")
        << classMode << u"<a href=\"\" class=\"menu\" style=\"margin-right:5px;\"></a>"_s;
}

void LinkMarkupTest::link() {
    QFETCH(linkmarkup::Fields, fields);
    QFETCH(QString, expected);
    QCOMPARE(linkmarkup::build(fields), expected);
}

void LinkMarkupTest::className_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("problem");
    const QString wrong = u"Имя класса задано не верно"_s;
    const QString none = u"Введите или выберите из списка имя класса"_s;
    // Names starting with a digit, names with a digit right after letters, and Cyrillic names are
    // rejected, while "col-2_" passes. Empty text and the list's prompt text get the missing-name
    // message instead.
    QTest::newRow("2col") << u"2col"_s << wrong;
    QTest::newRow("col2") << u"col2"_s << wrong;
    QTest::newRow("col-2_") << u"col-2_"_s << QString();
    QTest::newRow("a") << u"a"_s << QString();
    QTest::newRow("empty") << QString() << none;
    QTest::newRow("placeholder") << u"Выбор класса"_s << none;
    QTest::newRow("Cyrillic") << u"меню"_s << wrong;
}

void LinkMarkupTest::className() {
    QFETCH(QString, name);
    QFETCH(QString, problem);
    QCOMPARE(linkmarkup::classNameProblem(name).value_or(QString()), problem);
}

void LinkMarkupTest::classCss() {
    // The five slots map by position: slot 0 gives the plain rule, slot 3 :active and slot 4
    // :hover. Empty slots are skipped, values are trimmed, and each rule ends with CRLF. An empty
    // list gives an empty string.
    QCOMPARE(linkmarkup::classCss(u"menu"_s, {u"color:#000;"_s, QString(), QString(), QString(),
                                              u" color:#F00; "_s}),
             u".menu{color:#000;}\r\n.menu:hover{color:#F00;}\r\n"_s);
    QCOMPARE(linkmarkup::classCss(u"m"_s, {QString(), QString(), QString(), u"x"_s, QString()}),
             u".m:active{x}\r\n"_s);
    QCOMPARE(linkmarkup::classCss(u"m"_s, {}), QString());
}

QTEST_GUILESS_MAIN(LinkMarkupTest)
#include "tst_linkmarkup.moc"
