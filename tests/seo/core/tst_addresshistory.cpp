/*
 * Data-driven tests for the address history kept as one string and for the check that a text looks
 * like a site address. Each stored entry is followed by the separator below. The history functions
 * are checked for splitting that string into entries, appending only whole new entries, and
 * restoring a lost final separator.
 */
#include "seo/core/addresshistory.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Two-character separator placed after every stored entry; the expected strings below are built
// from it so they match the stored format exactly.
const QString sep = u"\u00A4\u00AC"_s;

} // namespace

class TestAddressHistory : public QObject {
    Q_OBJECT

private slots:
    void entries_data();
    void entries();
    void adding_data();
    void adding();
    void siteAddress_data();
    void siteAddress();
};

void TestAddressHistory::entries_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("two") << u"a.ru"_s + sep + u"b.ru"_s + sep << QStringList{u"a.ru"_s, u"b.ru"_s};
    // An entry at the very end with no separator after it still counts as a full entry.
    QTest::newRow("last separator lost")
        << u"a.ru"_s + sep + u"b.ru"_s << QStringList{u"a.ru"_s, u"b.ru"_s};
}

void TestAddressHistory::entries() {
    QFETCH(QString, stored);
    QFETCH(QStringList, entries);
    QCOMPARE(seo::historyEntries(stored), entries);
}

void TestAddressHistory::adding_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("result");
    QTest::newRow("first") << QString() << u"ya.ru"_s << u"ya.ru"_s + sep;
    // "ya.ru" is only the tail of the stored "maya.ru", and entries match as whole strings, so it
    // is appended as a new entry.
    QTest::newRow("tail of a longer entry is new")
        << u"maya.ru"_s + sep << u"ya.ru"_s << u"maya.ru"_s + sep + u"ya.ru"_s + sep;
    QTest::newRow("part of a longer entry is new")
        << u"site.ru/a"_s + sep << u"site.ru"_s << u"site.ru/a"_s + sep + u"site.ru"_s + sep;
    QTest::newRow("already there")
        << u"a.ru"_s + sep + u"b.ru"_s + sep << u"a.ru"_s << u"a.ru"_s + sep + u"b.ru"_s + sep;
    // The stored string lacks its final separator, so one is put back after "a.ru" before "b.ru"
    // and its own separator are appended.
    QTest::newRow("separator restored")
        << u"a.ru"_s << u"b.ru"_s << u"a.ru"_s + sep + u"b.ru"_s + sep;
    // Adding an empty address leaves the stored history exactly as it was.
    QTest::newRow("empty address") << u"a.ru"_s + sep << QString() << u"a.ru"_s + sep;
}

void TestAddressHistory::adding() {
    QFETCH(QString, stored);
    QFETCH(QString, address);
    QFETCH(QString, result);
    QCOMPARE(seo::addToHistory(stored, address), result);
}

void TestAddressHistory::siteAddress_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("looks");
    QTest::newRow("site") << u"site.ru"_s << true;
    // Blanks around the text do not stop it from counting as a site address.
    QTest::newRow("blanks around") << u"  www.site.ru "_s << true;
    QTest::newRow("Cyrillic") << u"сайт.рф"_s << true;
    // A site address needs at least one point, with text on both sides of it; the rows below fail
    // for a missing point, a point at either end, or two points in a row.
    QTest::newRow("no point") << u"localhost"_s << false;
    QTest::newRow("leading point") << u".ru"_s << false;
    QTest::newRow("trailing point") << u"site."_s << false;
    QTest::newRow("two points together") << u"site..ru"_s << false;
    QTest::newRow("empty") << QString() << false;
}

void TestAddressHistory::siteAddress() {
    QFETCH(QString, text);
    QFETCH(bool, looks);
    QCOMPARE(seo::looksLikeSiteAddress(text), looks);
}

QTEST_GUILESS_MAIN(TestAddressHistory)
#include "tst_addresshistory.moc"
