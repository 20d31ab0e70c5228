// The program's file dialogs in Russian: every column and the list of places show whole.
#include "foundation/qttranslation.h"
#include "support/filedialoganswer.h"
#include "widgets/filedialogfit.h"

#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

class TestFileDialogFit : public QObject {
    Q_OBJECT
private slots:
    void nothingIsCut();
    void choosersAreFitted_data();
    void choosersAreFitted();
};

void TestFileDialogFit::nothingIsCut() {
    // Qt's own captions must be in Russian, since the checks below are about their width.
    QVERIFY(installRussianTranslation(*QCoreApplication::instance()));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // A long name and 5000 bytes give the name and size columns real text to fit.
    QFile file(folder.filePath(QStringLiteral("страница-с-длинным-именем.html")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(5000, 'x'));
    file.close();

    QFileDialog dialog(nullptr, QStringLiteral("Открытие документа"), folder.path(),
                       QStringLiteral("HTML (*.html)"));
    // Only Qt's own dialog has the treeView and sidebar children the checks look up; a native
    // dialog has none.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // Applied before show, so the first layout is already fitted.
    fitFileDialog(dialog);
    QSignalSpy loaded(&dialog, &QFileDialog::directoryEntered);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    QVERIFY(view);
    // The model lists the folder asynchronously, so this waits until the one file is there; the
    // short wait after lets the sizes settle.
    QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), 1);
    QTest::qWait(50);
    QHeaderView *header = view->header();
    // Qt's own captions, in Russian.
    QCOMPARE(header->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Имя"));
    const QModelIndex row = view->model()->index(0, 0, view->rootIndex());
    for (int column = 0; column < header->count(); ++column) {
        const QString caption = header->model()->headerData(column, Qt::Horizontal).toString();
        // Each section must be at least as wide as its own size hint; a failure names the column
        // by its caption.
        QVERIFY2(header->sectionSize(column) >= header->sectionSizeHint(column),
                 qPrintable(caption));
        // The size, type and date texts of the file fit their columns (the name column takes
        // what is left and is wide enough here anyway).
        const QString shown = row.siblingAtColumn(column).data().toString();
        // Column 0 needs 20 pixels beyond its text; the other columns need just the text width.
        QVERIFY2(header->sectionSize(column) >=
                     view->fontMetrics().horizontalAdvance(shown) + (column == 0 ? 20 : 0),
                 qPrintable(caption + QStringLiteral(": ") + shown));
    }
    auto *places = dialog.findChild<QListView *>(QStringLiteral("sidebar"));
    QVERIFY(places);
    // The sidebar must be as wide as its widest entry.
    QVERIFY(places->width() >= places->sizeHintForColumn(0));
}

void TestFileDialogFit::choosersAreFitted_data() {
    QTest::addColumn<int>("kind"); // 0 one file, 1 several, 2 a name to save under
    QTest::addColumn<bool>("accept");
    QTest::newRow("open") << 0 << true;
    QTest::newRow("open several") << 1 << true;
    QTest::newRow("save") << 2 << true;
    QTest::newRow("cancelled") << 0 << false;
}

void TestFileDialogFit::choosersAreFitted() {
    QFETCH(int, kind);
    QFETCH(bool, accept);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("шаблон.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Saving takes a new name; an existing one would be asked about first.
    const QString wanted = kind == 2 ? folder.filePath(QStringLiteral("новый.txt")) : path;

    int width = 0;
    bool columnsFitted = false;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    // Polls every 10 ms, up to 200 times, for the modal file dialog the chooser opens. It records
    // the dialog's width, its accept mode and whether column 1 sizes to its contents, then cancels
    // or types the wanted path and accepts.
    std::function<void(int)> answer = [&](int attempts) {
        // The timer lambda holds the locals by reference; they stay alive because the chooser call
        // blocks until the dialog is closed.
        QTimer::singleShot(10, [&, attempts] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog) {
                if (attempts > 0)
                    answer(attempts - 1);
                return;
            }
            width = dialog->width();
            mode = dialog->acceptMode();
            if (auto *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView")))
                columnsFitted =
                    view->header()->sectionResizeMode(1) == QHeaderView::ResizeToContents;
            if (!accept) {
                dialog->reject();
                return;
            }
            typeIntoFileDialog(dialog, wanted);
            // Called through QDialog; accept is virtual, so QFileDialog's own accept still runs.
            static_cast<QDialog *>(dialog)->accept();
        });
    };
    // Armed before the chooser call, which blocks inside the dialog.
    answer(200);
    const QString caption = QStringLiteral("Открыть");
    const QString filter = QStringLiteral("TXT (*.txt)");
    QStringList chosen;
    if (kind == 0)
        chosen << chooseFileToOpen(nullptr, caption, folder.path(), filter);
    else if (kind == 1)
        chosen = chooseFilesToOpen(nullptr, caption, folder.path(), filter);
    else
        chosen << chooseFileToSave(nullptr, caption, folder.path(), filter);
    // Every chooser must open at least 860 pixels wide.
    QVERIFY(width >= 860);
    QVERIFY(columnsFitted);
    QCOMPARE(mode, kind == 2 ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A cancelled single-file chooser yields an empty string, which is removed here so the list is
    // empty.
    chosen.removeAll(QString());
    QCOMPARE(chosen, accept ? QStringList{wanted} : QStringList());
}

QTEST_MAIN(TestFileDialogFit)
#include "tst_filedialogfit.moc"
