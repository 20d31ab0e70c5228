#include "foundation/cp1251.h"
#include "foundation/encodings.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// The table encoder writes one byte a character into a buffer of the text's length and grows
// it for substitutes longer than one byte: these rows put such characters where the growth
// matters (first, last, many in a row, a surrogate pair).
class TestSingleByteCodec : public QObject {
    Q_OBJECT

private slots:
    void substitutes_data();
    void substitutes();
    void everyByteRoundTrips();
};

void TestSingleByteCodec::substitutes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("lost");
    QTest::newRow("none") << u"Мир"_s << 1 << QByteArray("\xCC\xE8\xF0") << 0;
    QTest::newRow("first") << u"日a"_s << 1 << QByteArray("&#26085;a") << 1;
    QTest::newRow("last") << u"a日"_s << 1 << QByteArray("a&#26085;") << 1;
    QTest::newRow("only") << u"日"_s << 3 << QByteArray("&#26085;") << 1;
    QTest::newRow("many in a row")
        << QString(50, u'日') << 1 << QByteArray("&#26085;").repeated(50) << 50;
    QTest::newRow("surrogate pair is one character")
        << u"x😀y"_s << 1 << QByteArray("x&#128512;y") << 1;
    QTest::newRow("lone surrogate")
        << QString(QChar(0xD800)) + u"a"_s << 3 << QByteArray("&#65533;a") << 1;
    QTest::newRow("NUL stays") << QString(QChar(0)) + u"Ё"_s << 1 << QByteArray("\0\xA8", 2) << 0;
    QTest::newRow("KOI8-R letters") << u"Мир—"_s << 3 << QByteArray("\xED\xC9\xD2&#8212;") << 1;
}

void TestSingleByteCodec::substitutes() {
    QFETCH(QString, text);
    QFETCH(int, encoding);
    QFETCH(QByteArray, bytes);
    QFETCH(int, lost);
    qsizetype missing = -1;
    QCOMPARE(encodings::encode(text, encoding, encodings::Unmappable::NumericReference, &missing),
             bytes);
    QCOMPARE(missing, qsizetype(lost));
    if (encoding == 1) {
        // Without a substitute each lost character is one "?".
        const QByteArray plain = cp1251::encode(text);
        QCOMPARE(plain.count('?') - text.count(u'?'), qsizetype(lost));
    }
}

void TestSingleByteCodec::everyByteRoundTrips() {
    QByteArray all(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        all[b] = char(b);
    for (int encoding : {1, 3, 4}) {
        qsizetype missing = -1;
        QCOMPARE(encodings::encode(encodings::decode(all, encoding), encoding,
                                   encodings::Unmappable::QuestionMark, &missing),
                 all);
        QCOMPARE(missing, qsizetype(0));
    }
}

QTEST_GUILESS_MAIN(TestSingleByteCodec)
#include "tst_singlebytecodec.moc"
