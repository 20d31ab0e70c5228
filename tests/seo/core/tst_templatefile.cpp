/*
 * Checks templatefile's reading and writing against real files, then the stop list and page
 * template that programfolder::fillDefaults installs. Each test function and data row gets a fresh
 * temporary folder from init(), so files never carry over between rows. Reading must give the same
 * text from Windows-1251 bytes or from UTF-8 bytes, with or without a byte-order mark. It must
 * also refuse files over kSizeLimit and name the file in its errors. Writing stores Windows-1251
 * when the text fits and UTF-8 with a mark otherwise. The last three tests point programfolder at
 * the temporary folder before reading through stoplist and zkv.
 */
#include "foundation/programfolder.h"
#include "foundation/zkvstore.h"
#include "seo/core/pageanalysis.h"
#include "seo/core/stoplist.h"
#include "seo/core/templatefile.h"
#include "seo/core/wordstatistics.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A failing QVERIFY or QCOMPARE here returns from this helper only; Qt Test still records the
// failure, but the calling test keeps running. QIODevice::WriteOnly truncates, so a second call
// replaces the file's content.
void writeBytes(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Comparing the byte count catches a short write.
    QCOMPARE(f.write(bytes), bytes.size());
}

// An unopenable file yields a marker rather than empty bytes, so it can never equal an expected
// content such as "old".
QByteArray readBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

} // namespace

class TestTemplateFile : public QObject {
    Q_OBJECT

private slots:
    void init();
    void reading_data();
    void reading();
    void tooLarge();
    void unreadable();
    void writing_data();
    void writing();
    void failedWriteKeepsOldFile();
    void shippedStopList();
    void stopListMissing();
    void shippedPageTemplate();

private:
    // Replacing it in init() destroys the previous QTemporaryDir, which removes its folder with
    // everything written there.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestTemplateFile::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestTemplateFile::reading_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("Windows-1251") << QByteArray("{\xCA\xF3\xEF\xE8\xF2\xE5|\xB8}\r\n")
                                  << u"{Купите|ё}\r\n"_s;
    QTest::newRow("UTF-8") << u"{Купите|ё} 😀\n"_s.toUtf8() << u"{Купите|ё} 😀\n"_s;
    QTest::newRow("UTF-8 with a byte-order mark")
        << QByteArray("\xEF\xBB\xBF") + u"кот"_s.toUtf8() << u"кот"_s;
    QTest::newRow("ASCII") << QByteArray("{a|b}") << u"{a|b}"_s;
    // An empty file still reads with ok set and gives an empty string.
    QTest::newRow("empty") << QByteArray() << QString();
}

void TestTemplateFile::reading() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    const QString path = m_dir->filePath(u"t.txt"_s);
    writeBytes(path, bytes);
    const templatefile::ReadResult r = templatefile::read(path);
    QVERIFY(r.ok);
    QCOMPARE(r.text, text);
}

// Pins the limit as inclusive: exactly kSizeLimit bytes read, while one byte more fails with no
// text and an error naming the file.
void TestTemplateFile::tooLarge() {
    const QString path = m_dir->filePath(u"big.txt"_s);
    writeBytes(path, QByteArray(templatefile::kSizeLimit, 'a'));
    QVERIFY(templatefile::read(path).ok);
    writeBytes(path, QByteArray(templatefile::kSizeLimit + 1, 'a'));
    const templatefile::ReadResult r = templatefile::read(path);
    QVERIFY(!r.ok);
    QVERIFY(r.text.isEmpty());
    QVERIFY2(r.error.contains(u"big.txt"_s) && r.error.contains(u"слишком велик"_s),
             qPrintable(r.error));
}

void TestTemplateFile::unreadable() {
    const templatefile::ReadResult r = templatefile::read(m_dir->filePath(u"missing.txt"_s));
    QVERIFY(!r.ok);
    // The error carries the bare file name, not the full temporary path.
    QVERIFY2(r.error.startsWith(u"Не удалось открыть файл missing.txt"_s), qPrintable(r.error));
}

void TestTemplateFile::writing_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("fits Windows-1251")
        << u"{Купите|ё}\n"_s << QByteArray("{\xCA\xF3\xEF\xE8\xF2\xE5|\xB8}\n");
    // Text with a character Windows-1251 lacks goes out as UTF-8 with a byte-order mark.
    QTest::newRow("needs UTF-8") << u"кот 😀"_s << QByteArray("\xEF\xBB\xBF") + u"кот 😀"_s.toUtf8();
}

void TestTemplateFile::writing() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const QString path = m_dir->filePath(u"out.txt"_s);
    // An empty string from write() means success.
    QCOMPARE(templatefile::write(path, text), QString());
    QCOMPARE(readBytes(path), bytes);
    // What was written reads back the same.
    QCOMPARE(templatefile::read(path).text, text);
}

void TestTemplateFile::failedWriteKeepsOldFile() {
    // geteuid is POSIX; root ignores the folder's permission bits, so the write would succeed and
    // the test would prove nothing.
    if (geteuid() == 0)
        QSKIP("root writes into read-only folders");
    const QString folder = m_dir->filePath(u"ro"_s);
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + u"/t.txt"_s;
    writeBytes(path, "old");
    // Read and search rights without write rights stop new files from being made in the folder.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    const QString error = templatefile::write(path, u"new"_s);
    // Write rights come back before the checks, so QTemporaryDir can still remove the folder when
    // a check below fails.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY2(error.startsWith(u"Не удалось сохранить файл t.txt: "_s), qPrintable(error));
    QCOMPARE(readBytes(path), QByteArray("old"));
}

void TestTemplateFile::shippedStopList() {
    // The shipped list as the program folder gets it.
    programfolder::setPath(m_dir->path());
    // An empty result from fillDefaults means the shipped files were put in place without error.
    QVERIFY(programfolder::fillDefaults(m_dir->path()).isEmpty());
    QString error;
    const QSet<QString> words = seo::parseStopList(stoplist::read(&error));
    QVERIFY(error.isEmpty());
    for (const char *word : {"и", "в", "на", "безо", "или", "the", "thease"})
        QVERIFY2(words.contains(QString::fromUtf8(word)), word);
    // Entries match whole, so words that only overlap a listed entry stay out.
    for (const char *word : {"зо", "наш", "ли-"})
        QVERIFY2(!words.contains(QString::fromUtf8(word)), word);
}

void TestTemplateFile::stopListMissing() {
    programfolder::setPath(m_dir->path());
    QString error;
    // With nothing installed the list reads empty, and that is not an error.
    QVERIFY(stoplist::read(&error).isEmpty());
    QVERIFY(error.isEmpty());
    // Reading does not leave an empty settings file behind.
    QVERIFY(!QFile::exists(m_dir->filePath(u"BigVars.ZKV"_s)));
}

void TestTemplateFile::shippedPageTemplate() {
    // The page template shipped beside the stop list has every part the analysis writes to.
    programfolder::setPath(m_dir->path());
    QVERIFY(programfolder::fillDefaults(m_dir->path()).isEmpty());
    // Selects the BigVars store before reading a key from it.
    zkv::select(u"BigVars"_s);
    const QString page = zkv::read(u"NEWPAGE_TEMPLATE"_s);
    QVERIFY(page.startsWith(u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\""_s));
    // This check also pins CRLF line endings and an empty body in the template.
    QVERIFY(page.contains(u"<body>\r\n\r\n\r\n\r\n</body>\r\n</html>"_s));
    const seo::PageAnalysis a = seo::analysePage(page);
    QVERIFY(a.titleRange.found());
    QVERIFY(a.descriptionRange.found());
    QVERIFY(a.keywordsRange.found());
}

QTEST_GUILESS_MAIN(TestTemplateFile)
#include "tst_templatefile.moc"
