/*
 * Checks the text of one message log line: an optional icon marker, the time and then the message
 * after a tab. The icon part is B followed by the number padded to at least three digits; -1 means
 * no icon and leaves the time first. The time has spaces around its separators.
 */
#include "workspace/core/logline.h"

#include <QtTest>

// The pieces of a message log line.
class TestLogLine : public QObject {
    Q_OBJECT
private slots:
    void line_data();
    void line();
};

void TestLogLine::line_data() {
    QTest::addColumn<int>("icon");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no icon") << -1 << QTime(9, 5, 7) << QStringLiteral("Текст")
                             << QStringLiteral("09 : 05 . 07\tТекст");
    QTest::newRow("icon 2") << 2 << QTime(18, 30, 0) << QStringLiteral("a")
                            << QStringLiteral("B00218 : 30 . 00\ta");
    QTest::newRow("icon 54") << 54 << QTime(0, 0, 1) << QStringLiteral("b")
                             << QStringLiteral("B05400 : 00 . 01\tb");
    // Padding only adds zeros, so 1234 keeps all four digits and runs straight into the hour 01.
    QTest::newRow("icon 1234 keeps every digit")
        << 1234 << QTime(1, 2, 3) << QStringLiteral("c") << QStringLiteral("B123401 : 02 . 03\tc");
}

void TestLogLine::line() {
    QFETCH(int, icon);
    QFETCH(QTime, time);
    QFETCH(QString, message);
    QFETCH(QString, expected);
    QCOMPARE(logline::lineText(icon, time, message), expected);
}

QTEST_GUILESS_MAIN(TestLogLine)
#include "tst_logline.moc"
