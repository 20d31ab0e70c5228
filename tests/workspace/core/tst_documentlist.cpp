// Line breaks of a document's file: what the editor gets and what goes back on saving.
#include "workspace/core/documentlist.h"

#include <QtTest>

class TestDocumentList : public QObject {
    Q_OBJECT
private slots:
    void breaks_data();
    void breaks();
    void patternMustFitTheText();
};

void TestDocumentList::breaks_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<int>("mostFrequent");
    using B = DocumentList::Breaks;
    QTest::newRow("mixed, LF most")
        << "a\nb\r\nc\nd\re" << int(B::Mixed) << QByteArray("ncnr") << int(B::Lf);
    QTest::newRow("mixed, CR LF on a tie") << "a\r\nb\n"
                                           << int(B::Mixed) << QByteArray("cn") << int(B::CrLf);
    QTest::newRow("CR at the end before LF") << "\r\r\n\n"
                                             << int(B::Mixed) << QByteArray("rcn") << int(B::CrLf);
    QTest::newRow("only CR") << "a\rb\r" << int(B::Cr) << QByteArray("rr") << int(B::Cr);
    QTest::newRow("none") << "abc" << int(B::None) << QByteArray() << int(B::CrLf);
}

void TestDocumentList::breaks() {
    QFETCH(QString, file);
    QFETCH(int, kind);
    QFETCH(QByteArray, pattern);
    QFETCH(int, mostFrequent);
    const auto breaks = DocumentList::analyseBreaks(file);
    QCOMPARE(int(breaks), kind);
    QCOMPARE(DocumentList::breakPattern(file), pattern);
    QCOMPARE(int(DocumentList::mostFrequentBreak(pattern)), mostFrequent);
    // In the editor every break is CR LF, so every break counts two.
    const QString crlf = DocumentList::toCrLf(file, breaks);
    QCOMPARE(crlf.count(QLatin1String("\r\n")), pattern.size());
    QCOMPARE(crlf.size(), file.size() + pattern.count('n') + pattern.count('r'));
    // And the file's own breaks come back exactly.
    QCOMPARE(DocumentList::withBreakPattern(crlf, pattern), file);
}

void TestDocumentList::patternMustFitTheText() {
    // An edit that added or removed a line leaves the pattern without a meaning.
    QVERIFY(DocumentList::withBreakPattern(QStringLiteral("a\r\nb\r\nc"), "n").isNull());
    QVERIFY(DocumentList::withBreakPattern(QStringLiteral("a\r\nb"), "nr").isNull());
    QCOMPARE(DocumentList::withBreakPattern(QStringLiteral("a\r\nb"), "r"), QStringLiteral("a\rb"));
}

QTEST_GUILESS_MAIN(TestDocumentList)
#include "tst_documentlist.moc"
