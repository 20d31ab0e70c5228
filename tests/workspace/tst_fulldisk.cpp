// Saving a document onto a full disk on the real window: the file, the message and the
// document's changed state.
#include "editor/codeeditor.h"
#include "support/smallfilesystem.h"
#include "support/windowfixture.h"
#include "widgets/messagebox.h"
#include "workspace/documentmanager.h"
#include "workspace/mainwindow.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

QByteArray readRaw(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Waits for the program's message box, lets look() see the world while it is up, then
// closes it.
void whenMessageShows(std::function<void(const QString &)> look, int attempts = 300) {
    QTimer::singleShot(10, [=] {
        if (auto *box = qobject_cast<MessageBoxDialog *>(QApplication::activeModalWidget())) {
            look(box->textLabel()->text());
            box->accept();
        } else if (attempts > 0) {
            whenMessageShows(look, attempts - 1);
        }
    });
}

} // namespace

class TestFullDisk : public QObject {
    Q_OBJECT
private slots:
    void saveOntoFullDisk_data();
    void saveOntoFullDisk();
};

void TestFullDisk::saveOntoFullDisk_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("fillFirst");
    // Under Qt's buffer size: the text once vanished and the document was marked saved.
    QTest::newRow("small document, disk already full") << 40 << true;
    // The temporary file once kept the disk full until the message was closed.
    QTest::newRow("document larger than the disk") << 300000 << false;
}

void TestFullDisk::saveOntoFullDisk() {
    QFETCH(int, size);
    QFETCH(bool, fillFirst);
    SmallFileSystem disk;
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.reason()));
    WindowFixture fixture;
    QVERIFY(fixture.isReady());
    MainWindow *form = fixture.showWindow();
    QVERIFY(form);

    const QByteArray old = "<p>old text</p>";
    QVERIFY(disk.put(QStringLiteral("page.html"), old));
    const QString path = disk.filePath(QStringLiteral("page.html"));
    QVERIFY(form->openFile(path));
    form->currentEditor()->selectAll();
    form->currentEditor()->replaceSelection(QString(size, QLatin1Char('n')));
    const QString typed = form->currentEditor()->text();
    if (fillFirst)
        disk.fill();

    QString message;
    QStringList namesMeanwhile;
    whenMessageShows([&](const QString &text) {
        message = text;
        namesMeanwhile = disk.names();
    });
    QVERIFY(!form->documents().saveDocument(path));
    QVERIFY2(message.startsWith(QStringLiteral("Не удалось сохранить документ")),
             qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("на диске нет свободного места")),
             qPrintable(message));
    QCOMPARE(namesMeanwhile, QStringList{QStringLiteral("page.html")});
    QCOMPARE(readRaw(path), old);
    QVERIFY(form->documents().isDocumentChanged());
    QCOMPARE(form->currentEditor()->text(), typed);
}

QTEST_MAIN(TestFullDisk)
#include "tst_fulldisk.moc"
