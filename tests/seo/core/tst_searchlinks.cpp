/*
 * Tests for the table of search-service links, the addresses built from them, the browser address
 * of a site, and the texts shown for site ratings. The table test walks every link, checking that
 * keys are unique and that each address is a valid https URL, or empty for a service marked as
 * gone. The last test checks that the retired rating service answers inside rate() itself.
 */
#include "seo/core/ratingservice.h"
#include "seo/core/retiredratingservice.h"
#include "seo/core/searchlinks.h"

#include <QUrl>
#include <QtTest>

using namespace Qt::StringLiterals;
using seo::RatingStatus;

class TestSearchLinks : public QObject {
    Q_OBJECT

private slots:
    void table();
    void addresses_data();
    void addresses();
    void browserAddress_data();
    void browserAddress();
    void ratingTexts_data();
    void ratingTexts();
    void retiredServiceAnswersAtOnce();
};

void TestSearchLinks::table() {
    QSet<QString> keys;
    // The set of keys seen so far catches any duplicate key in the table.
    for (const seo::SearchLink &link : seo::searchLinks()) {
        QVERIFY2(!keys.contains(link.key), qPrintable(link.key));
        keys.insert(link.key);
        QVERIFY(!link.caption.isEmpty());
        if (link.gone())
            continue;
        // Strict mode makes the URL invalid on any character that should have been
        // percent-encoded.
        const QUrl url(seo::searchLinkAddress(link, u"site.ru"_s), QUrl::StrictMode);
        QVERIFY2(url.isValid(), qPrintable(link.key));
        QCOMPARE(url.scheme(), u"https"_s);
    }
    // The services that closed keep their place.
    for (const char *gone : {"GOOGLE_LINKS", "GOOGLE_CACHE", "GOOGLE_INFO", "GOOGLE_RELATED",
                             "YANDEX_LIVE", "RAMBLER_STAT"}) {
        const seo::SearchLink *link = seo::searchLink(QString::fromLatin1(gone));
        QVERIFY2(link && link->gone(), gone);
        QVERIFY(seo::searchLinkAddress(*link, u"site.ru"_s).isEmpty());
    }
    // The table has 14 entries, gone services included, and an unknown key gives a null pointer.
    QCOMPARE(seo::searchLinks().size(), 14);
    QVERIFY(!seo::searchLink(u"NONE"_s));
}

void TestSearchLinks::addresses_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("address");
    // Blanks around the site are removed before it is put into the query.
    QTest::newRow("indexed pages") << u"GOOGLE_INDEXED"_s << u" site.ru "_s
                                   << u"https://www.google.com/search?q=site:site.ru&hl=ru"_s;
    // The site is percent-encoded, so its '&', '=' and '#' stay inside the q parameter, and hl=ru
    // is still added after it.
    QTest::newRow("extra parameters stay inside the query")
        << u"GOOGLE_INDEXED"_s << u"a b&hl=en#x"_s
        << u"https://www.google.com/search?q=site:a%20b%26hl%3Den%23x&hl=ru"_s;
    // Non-ASCII letters go into the query as UTF-8 percent escapes, here between encoded double
    // quotes.
    QTest::newRow("Cyrillic address")
        << u"GOOGLE_MENTIONS"_s << u"сайт.рф"_s
        << u"https://www.google.com/search?q=%22%D1%81%D0%B0%D0%B9%D1%82.%D1%80%D1%84%22&hl=ru"_s;
    // Slashes, '?' and '=' in the site are encoded so the whole address travels as the single url
    // parameter.
    QTest::newRow("safe browsing") << u"GOOGLE_SAFETY"_s << u"site.ru/a?b=1"_s
                                   << u"https://transparencyreport.google.com/safe-browsing/"
                                      "search?url=site.ru%2Fa%3Fb%3D1"_s;
    // Some links open a fixed page and ignore the site entirely.
    QTest::newRow("without the address")
        << u"YANDEX_PLAIN"_s << u"site.ru"_s << u"https://ya.ru/"_s;
}

void TestSearchLinks::addresses() {
    QFETCH(QString, key);
    QFETCH(QString, site);
    QFETCH(QString, address);
    const seo::SearchLink *link = seo::searchLink(key);
    QVERIFY(link);
    QCOMPARE(seo::searchLinkAddress(*link, site), address);
}

void TestSearchLinks::browserAddress_data() {
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("address");
    // An address without a scheme gets https in front of it, while any scheme already present is
    // kept, including its case.
    QTest::newRow("no scheme") << u" site.ru "_s << u"https://site.ru"_s;
    QTest::newRow("own scheme kept") << u"http://site.ru"_s << u"http://site.ru"_s;
    QTest::newRow("scheme in capitals") << u"HTTPS://site.ru/"_s << u"HTTPS://site.ru/"_s;
}

void TestSearchLinks::browserAddress() {
    QFETCH(QString, site);
    QFETCH(QString, address);
    QCOMPARE(seo::siteBrowserAddress(site), address);
}

void TestSearchLinks::ratingTexts_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("firstText");
    QTest::addColumn<QString>("message");
    // A message appears when both ratings fail in the same way; a mix of failures, or one rating
    // obtained, gives none.
    const QString gone = u"Сервисы тИЦ и PageRank закрыты: оценки сайта больше не выдаются."_s;
    // A closed service is shown as "нет сервиса", a lost connection as "?", and an obtained rating
    // as its value.
    QTest::newRow("both gone") << int(RatingStatus::ServiceGone) << int(RatingStatus::ServiceGone)
                               << u"нет сервиса"_s << gone;
    QTest::newRow("no connection")
        << int(RatingStatus::NoConnection) << int(RatingStatus::NoConnection) << u"?"_s
        << u"Проверьте подключение к интернету!"_s;
    QTest::newRow("one obtained") << int(RatingStatus::Obtained) << int(RatingStatus::NotObtained)
                                  << u"10"_s << QString();
    QTest::newRow("mixed failures")
        << int(RatingStatus::ServiceGone) << int(RatingStatus::NoConnection) << u"нет сервиса"_s
        << QString();
}

void TestSearchLinks::ratingTexts() {
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QString, firstText);
    QFETCH(QString, message);
    seo::SiteRatings ratings;
    // The value 10 is stored with every status, so the shown text shows whether the status decides
    // if that value appears.
    ratings.citationIndex = {RatingStatus(first), 10};
    ratings.pageRank = {RatingStatus(second), 3};
    QCOMPARE(seo::ratingText(ratings.citationIndex), firstText);
    QCOMPARE(seo::ratingsMessage(ratings), message);
}

void TestSearchLinks::retiredServiceAnswersAtOnce() {
    RetiredRatingService service;
    int calls = 0;
    seo::SiteRatings answer;
    service.rate(u"site.ru"_s, [&](const seo::SiteRatings &r) {
        ++calls;
        answer = r;
    });
    // The callback must already have run exactly once when rate() returns, so the answer arrives
    // at once and not later.
    QCOMPARE(calls, 1);
    QCOMPARE(answer.citationIndex.status, RatingStatus::ServiceGone);
    QCOMPARE(answer.pageRank.status, RatingStatus::ServiceGone);
}

QTEST_GUILESS_MAIN(TestSearchLinks)
#include "tst_searchlinks.moc"
