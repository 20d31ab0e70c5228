/*
 * Checks that textutil::countText picks the right Russian noun form for each count, including
 * numbers ending in 1, in 2 to 4 and in 11 to 14, negatives and the smallest qint64, by comparing
 * the whole returned string for every data row.
 */
#include "foundation/plural.h"

#include <QtTest>

class TestPlural : public QObject {
    Q_OBJECT
private slots:
    void forms_data();
    void forms();
};

void TestPlural::forms_data() {
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("expected");
    // Each row is named after its count through %lld, so a failing row reports the number it
    // tested.
    const auto row = [](qint64 count, const char *expected) {
        QTest::addRow("%lld", count) << count << QString::fromUtf8(expected);
    };
    row(0, "0 символов");
    row(1, "1 символ");
    row(2, "2 символа");
    row(4, "4 символа");
    row(5, "5 символов");
    row(11, "11 символов");
    row(12, "12 символов");
    row(14, "14 символов");
    row(20, "20 символов");
    row(21, "21 символ");
    row(22, "22 символа");
    row(25, "25 символов");
    row(101, "101 символ");
    row(111, "111 символов");
    row(112, "112 символов");
    row(1000, "1000 символов");
    row(1001, "1001 символ");
    row(-1, "-1 символ");
    row(-12, "-12 символов");
    row(std::numeric_limits<qint64>::min(), "-9223372036854775808 символов");
}

void TestPlural::forms() {
    QFETCH(qint64, count);
    QFETCH(QString, expected);
    QCOMPARE(textutil::countText(count, QStringLiteral("символ"), QStringLiteral("символа"),
                                 QStringLiteral("символов")),
             expected);
}

QTEST_GUILESS_MAIN(TestPlural)
#include "tst_plural.moc"
