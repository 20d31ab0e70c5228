// The program's file dialogs in Russian: every column and the list of places show whole.
#include "widgets/filedialogfit.h"
#include "workspace/qttranslation.h"

#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

class TestFileDialogFit : public QObject {
    Q_OBJECT
private slots:
    void nothingIsCut();
};

void TestFileDialogFit::nothingIsCut() {
    QVERIFY(installRussianTranslation(*QCoreApplication::instance()));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("страница-с-длинным-именем.html")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(5000, 'x'));
    file.close();

    QFileDialog dialog(nullptr, QStringLiteral("Открытие документа"), folder.path(),
                       QStringLiteral("HTML (*.html)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    fitFileDialog(dialog);
    QSignalSpy loaded(&dialog, &QFileDialog::directoryEntered);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    QVERIFY(view);
    QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), 1);
    QTest::qWait(50);
    QHeaderView *header = view->header();
    // Qt's own captions, in Russian.
    QCOMPARE(header->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Имя"));
    const QModelIndex row = view->model()->index(0, 0, view->rootIndex());
    for (int column = 0; column < header->count(); ++column) {
        const QString caption = header->model()->headerData(column, Qt::Horizontal).toString();
        QVERIFY2(header->sectionSize(column) >= header->sectionSizeHint(column),
                 qPrintable(caption));
        // The size, type and date texts of the file fit their columns (the name column takes
        // what is left and is wide enough here anyway).
        const QString shown = row.siblingAtColumn(column).data().toString();
        QVERIFY2(header->sectionSize(column) >=
                     view->fontMetrics().horizontalAdvance(shown) + (column == 0 ? 20 : 0),
                 qPrintable(caption + QStringLiteral(": ") + shown));
    }
    auto *places = dialog.findChild<QListView *>(QStringLiteral("sidebar"));
    QVERIFY(places);
    QVERIFY(places->width() >= places->sizeHintForColumn(0));
}

QTEST_MAIN(TestFileDialogFit)
#include "tst_filedialogfit.moc"
