/*
 * Fits the widget-based file dialog by finding its children under their Qt object names,
 * "treeView", "splitter" and "sidebar". Any child that is not found is skipped, so a dialog
 * without them keeps its own layout. The three choosers share one helper that builds the dialog,
 * fits it, runs it modally and returns the selection, or an empty list on cancel.
 */
#include "widgets/filedialogfit.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QSplitter>
#include <QTreeView>

void fitFileDialog(QFileDialog &dialog) {
    // The dialog only grows: one already larger than 860 x 500 keeps its size.
    dialog.resize(qMax(dialog.width(), 860), qMax(dialog.height(), 500));
    if (auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *header = view->header();
        // With the last section no longer stretching, the name column takes the spare width and
        // the rest size to their contents.
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    auto *splitter = dialog.findChild<QSplitter *>(QStringLiteral("splitter"));
    auto *places = dialog.findChild<QListView *>(QStringLiteral("sidebar"));
    // Sizes are set only when the splitter holds exactly the sidebar and the file pane.
    if (splitter && places && splitter->count() == 2) {
        // A sidebar whose widest entry needs 120 pixels gets 144, raised to 170; in an 860-wide
        // dialog the file pane then gets 690.
        const int side = qMax(places->sizeHintForColumn(0) + 24, 170);
        splitter->setSizes({side, qMax(dialog.width() - side, 200)});
    }
}

namespace {

QStringList choose(QWidget *parent, const QString &caption, const QString &folder,
                   const QString &filter, QFileDialog::AcceptMode mode,
                   QFileDialog::FileMode fileMode) {
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(fileMode);
    fitFileDialog(dialog);
    // Cancelling or closing the dialog gives an empty list, which the single-file choosers turn
    // into an empty string.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

} // namespace

QString chooseFileToOpen(QWidget *parent, const QString &caption, const QString &folder,
                         const QString &filter) {
    const QStringList files =
        choose(parent, caption, folder, filter, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
    // The first entry of the selection is taken.
    return files.isEmpty() ? QString() : files.constFirst();
}

QStringList chooseFilesToOpen(QWidget *parent, const QString &caption, const QString &folder,
                              const QString &filter) {
    return choose(parent, caption, folder, filter, QFileDialog::AcceptOpen,
                  QFileDialog::ExistingFiles);
}

QString chooseFileToSave(QWidget *parent, const QString &caption, const QString &folder,
                         const QString &filter) {
    const QStringList files =
        choose(parent, caption, folder, filter, QFileDialog::AcceptSave, QFileDialog::AnyFile);
    return files.isEmpty() ? QString() : files.constFirst();
}
