/*
 * Checks the documentinfo functions that build the texts of a document summary: size and line
 * count, a caption for the file format, the preview address, resource weight, the compression row
 * for export and modem download times. Most slots are data-driven: each row feeds one function and
 * compares the result with an exact string, so the Russian wording, the locale's decimal separator
 * and the rounding are all fixed by the rows. The resources slot is the only one that touches the
 * disk. It builds real files, a folder and a named pipe in a temporary folder and checks which
 * paths add bytes.
 */
#include "files/core/documentinfo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

class TestDocumentInfo : public QObject {
    Q_OBJECT

private slots:
    void sizeText_data();
    void sizeText();
    void formatCaption_data();
    void formatCaption();
    void lineCount_data();
    void lineCount();
    void previewAddress_data();
    void previewAddress();
    void resources();
    void exportRow_data();
    void exportRow();
    void modemTime_data();
    void modemTime();
};

void TestDocumentInfo::sizeText_data() {
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    // 2048 / 1024 is exactly 2 and is shown with no decimals. 1536 / 1024 is 1.5, printed with the
    // locale's separator: a comma in ru_RU and a point in C.
    QTest::newRow("whole") << qsizetype(2048) << u"ru_RU"_s << u"2 килобайт   (2048 символов)"_s;
    QTest::newRow("comma") << qsizetype(1536) << u"ru_RU"_s << u"1,5 килобайт   (1536 символов)"_s;
    QTest::newRow("point") << qsizetype(1536) << u"C"_s << u"1.5 килобайт   (1536 символов)"_s;
    // Only zeros after the separator go.
    QTest::newRow("ten") << qsizetype(10240) << u"ru_RU"_s << u"10 килобайт   (10240 символов)"_s;
    // 1000 / 1024 is 0.9765…, rounded to two decimals as 0.98.
    QTest::newRow("two decimals") << qsizetype(1000) << u"C"_s
                                  << u"0.98 килобайт   (1000 символов)"_s;
    // Two mebibytes is 2048 kilobytes. Even in ru_RU neither the kilobytes nor the 2097152
    // characters get a group separator.
    QTest::newRow("no group separator")
        << qsizetype(2048 * 1024) << u"ru_RU"_s << u"2048 килобайт   (2097152 символов)"_s;
    // Zero length still gives a full sentence rather than an empty text.
    QTest::newRow("empty") << qsizetype(0) << u"C"_s << u"0 килобайт   (0 символов)"_s;
}

void TestDocumentInfo::sizeText() {
    QFETCH(qsizetype, length);
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QCOMPARE(documentinfo::sizeText(length, QLocale(locale)), text);
}

void TestDocumentInfo::formatCaption_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("caption");
    // The extension is compared without case, so ".HTML" is a web page.
    QTest::newRow("html") << u"/a/b.HTML"_s << u"Веб-страница"_s;
    QTest::newRow("ssi") << u"/a/b.shtm"_s << u"Веб-страница SSI"_s;
    QTest::newRow("css") << u"/a/b.css"_s << u"Каскадная таблица стилей"_s;
    // An unknown extension is shown in upper case with a warning that the format may display
    // wrongly.
    QTest::newRow("md") << u"/a/notes.md"_s << u"MD - формат может отобразиться неверно"_s;
    // A name that starts with a dot takes everything after the dot as its extension, so
    // ".htaccess" reads as HTACCESS.
    QTest::newRow("dot-file") << u"/a/.htaccess"_s
                              << u"HTACCESS - формат может отобразиться неверно"_s;
}

void TestDocumentInfo::formatCaption() {
    QFETCH(QString, path);
    QFETCH(QString, caption);
    QCOMPARE(documentinfo::formatCaption(path), caption);
}

void TestDocumentInfo::lineCount_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    // A final break opens no extra line, so "a\r\nb\r\n" counts 2, the same as the next row. Two
    // bare breaks count 2 empty lines, and empty text counts 0 while "a" counts 1.
    QTest::newRow("final break") << u"a\r\nb\r\n"_s << 2;
    QTest::newRow("no final break") << u"a\r\nb"_s << 2;
    QTest::newRow("empty lines") << u"\r\n\r\n"_s << 2;
    QTest::newRow("one line") << u"a"_s << 1;
    QTest::newRow("empty") << QString() << 0;
}

void TestDocumentInfo::lineCount() {
    QFETCH(QString, text);
    QFETCH(int, lines);
    QCOMPARE(documentinfo::lineCount(text), lines);
}

void TestDocumentInfo::previewAddress_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("assigned");
    QTest::addColumn<QString>("address");
    // With no assigned address, the preview is a file URL to the temp_ copy beside the document.
    // The absolute path's leading slash gives the third slash.
    QTest::newRow("three slashes")
        << u"/home/u/site/a.html"_s << QString() << u"file:///home/u/site/temp_a.html"_s;
    QTest::newRow("blanks") << u"/home/u/my site/a.html"_s << QString()
                            << u"file:///home/u/my%20site/temp_a.html"_s;
    // "#" and "%" would start a fragment or an escape in a URL, so they become %23 and %25. The
    // next rows show "?" encoded too, while Cyrillic stays as it is.
    QTest::newRow("hash and percent")
        << u"/w/C#/100%/a.html"_s << QString() << u"file:///w/C%23/100%25/temp_a.html"_s;
    QTest::newRow("question mark")
        << u"/w/why?/a.html"_s << QString() << u"file:///w/why%3F/temp_a.html"_s;
    QTest::newRow("Cyrillic stays readable")
        << u"/w/сайт/a.html"_s << QString() << u"file:///w/сайт/temp_a.html"_s;
    // An assigned address is used in place of the file path. Its backslash turns into a slash and
    // its blank into %20, and the temp_ prefix is not added.
    QTest::newRow("assigned") << u"/w/a.html"_s << u"http://localhost/my site\\a.php"_s
                              << u"http://localhost/my%20site/a.php"_s;
}

void TestDocumentInfo::previewAddress() {
    QFETCH(QString, path);
    QFETCH(QString, assigned);
    QFETCH(QString, address);
    QCOMPARE(documentinfo::previewAddress(path, assigned), address);
}

void TestDocumentInfo::resources() {
    QTemporaryDir dir;
    // Parent folders are made first so "img/a.png" can be written. A failed QVERIFY inside the
    // lambda returns only from the lambda.
    const auto write = [&dir](const QString &name, qsizetype size) {
        QDir().mkpath(QFileInfo(dir.filePath(name)).absolutePath());
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(size, 'x'));
    };
    write(u"img/a.png"_s, 3000);
    write(u"my pic.gif"_s, 2000);
    // The folder has a style-sheet name, and the list also holds a missing file, a pipe and an
    // empty path. All of these are expected to add nothing.
    QDir().mkpath(dir.filePath(u"folder.css"_s));
    // A pipe is never read: reading it would wait for ever.
    QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(u"pipe.js"_s)).constData(), 0600) == 0);
    QStringList files;
    for (const QString &name :
         {u"img/a.png"_s, u"my pic.gif"_s, u"missing.css"_s, u"folder.css"_s, u"pipe.js"_s})
        files << dir.filePath(name);
    files << QString();
    const qint64 bytes = documentinfo::resourceBytes(files);
    // Only the two regular files count: 3000 + 2000 bytes.
    QCOMPARE(bytes, qint64(5000));
    // 5000 / 1024 is 4.88, shown as "4 kb": whole kilobytes, rounded down.
    QCOMPARE(documentinfo::resourceWeightText(bytes), u"4 kb"_s);
}

void TestDocumentInfo::exportRow_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("saving"); // below zero: no figure, "---"
    const QString html = u"Экспорт в \"Сжатый HTML\""_s;
    const QString css = u"Экспорт в \"Сжатый CSS\""_s;
    // The style-sheet row below uses 100 - 100 × left / before. By that formula, 50 means three of
    // the six characters remain.
    QTest::newRow("page, upper-case extension") << u"/s/page.HTM"_s << u"a    b"_s << html << 50.0;
    // The style sheet compressor, not the page's: "a{b}" of seven characters.
    QTest::newRow("style sheet") << u"/s/site.css"_s << u"a { b }"_s << css << 100.0 - 400.0 / 7;
    // An empty page has no length to divide by, so the row expects "---" instead of a figure.
    QTest::newRow("empty page") << u"/s/new.html"_s << QString() << html << -1.0;
    // Scripts and SSI pages have no export row. The key is empty and the value is never asked for.
    QTest::newRow("script has none") << u"/s/a.js"_s << u"a  b"_s << QString() << 0.0;
    QTest::newRow("SSI page has none") << u"/s/a.shtml"_s << u"a  b"_s << QString() << 0.0;
}

void TestDocumentInfo::exportRow() {
    QFETCH(QString, path);
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(double, saving);
    QCOMPARE(documentinfo::exportRowKey(path), key);
    if (key.isEmpty())
        return;
    QLocale locale;
    // The expected figure uses the default locale, two decimals and no group separator, so it
    // follows whatever locale the test runs in.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString figure = saving < 0 ? u"---"_s : locale.toString(saving, 'f', 2);
    QCOMPARE(documentinfo::exportRowValue(path, text), u"сжатие "_s + figure + u" %"_s);
}

void TestDocumentInfo::modemTime_data() {
    QTest::addColumn<qint64>("page");
    QTest::addColumn<qint64>("resources");
    QTest::addColumn<QString>("text");
    // 9600 bytes take 2 seconds, so the rate is 4800 bytes a second. Page plus resources is 14400
    // bytes, which takes 3 seconds.
    QTest::newRow("whole seconds")
        << qint64(9600) << qint64(4800) << u"2 сек. страница, 3 сек. с ресурсами"_s;
    // Two divisions: 4799 + 4799 bytes are 0 + 0 seconds, not 1.
    QTest::newRow("separate divisions")
        << qint64(4799) << qint64(4799) << u"0 сек. страница, 0 сек. с ресурсами"_s;
}

void TestDocumentInfo::modemTime() {
    QFETCH(qint64, page);
    QFETCH(qint64, resources);
    QFETCH(QString, text);
    QCOMPARE(documentinfo::modemTimeText(page, resources), text);
}

// No widget is created, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestDocumentInfo)
#include "tst_documentinfo.moc"
