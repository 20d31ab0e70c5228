// The <base> element put into generated pages.
#include "foundation/basehref.h"

#include <QtTest>

class TestBaseHref : public QObject {
    Q_OBJECT
private slots:
    void insert_data();
    void insert();
};

void TestBaseHref::insert_data() {
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");
    // The tag expected when the folder /srv/site/ is given.
    const QString b = QStringLiteral("<base href=\"file:///srv/site/\">");
    QTest::newRow("plain text") << "<p>x</p>"
                                << "/srv/site/" << b + "<p>x</p>";
    // With a doctype, the tag goes right after it rather than before it.
    QTest::newRow("after doctype") << "<!DOCTYPE html><html>"
                                   << "/srv/site/"
                                   << "<!DOCTYPE html>" + b + "<html>";
    // The doctype is found in any case and after leading blanks, and those blanks are kept.
    QTest::newRow("doctype any case after blanks") << "\n  <!doctype HTML>\n<p>"
                                                   << "/srv/site/"
                                                   << "\n  <!doctype HTML>" + b + "\n<p>";
    // A page that already has its own base element, in any case, is returned unchanged.
    QTest::newRow("own base kept") << "<head><BASE href=\"http://x/\"></head>"
                                   << "/srv/site/"
                                   << "<head><BASE href=\"http://x/\"></head>";
    // An element whose name only starts with "base" does not count as one.
    QTest::newRow("basefont is no base") << "<basefont size=3>"
                                         << "/srv/site/" << b + "<basefont size=3>";
    // With an empty URL nothing is inserted.
    QTest::newRow("no folder") << "<p>x</p>"
                               << ""
                               << "<p>x</p>";
    // Blank, hash and percent are percent-encoded as %20, %23 and %25.
    QTest::newRow("blank hash percent") << ""
                                        << "/srv/my site#1 100%/"
                                        << "<base href=\"file:///srv/my%20site%231%20100%25/\">";
    // Cyrillic is percent-encoded as UTF-8 bytes.
    QTest::newRow("cyrillic") << ""
                              << "/srv/сайт/"
                              << "<base href=\"file:///srv/%D1%81%D0%B0%D0%B9%D1%82/\">";
    // The ampersand is written as an HTML entity, while the quote is percent-encoded so it cannot
    // end the attribute.
    QTest::newRow("ampersand and quote") << ""
                                         << "/srv/a&b\"c/"
                                         << "<base href=\"file:///srv/a&amp;b%22c/\">";
}

void TestBaseHref::insert() {
    QFETCH(QString, html);
    QFETCH(QString, folder);
    QFETCH(QString, expected);
    // An empty folder gives an empty QUrl; otherwise the trailing slash of the folder ends the
    // href.
    const QUrl base = folder.isEmpty() ? QUrl() : QUrl::fromLocalFile(folder);
    QCOMPARE(basehref::insert(html, base), expected);
}

QTEST_GUILESS_MAIN(TestBaseHref)
#include "tst_basehref.moc"
