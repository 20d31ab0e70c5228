#include "widgets/filedialogfit.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QSplitter>
#include <QTreeView>

void fitFileDialog(QFileDialog &dialog) {
    dialog.resize(qMax(dialog.width(), 860), qMax(dialog.height(), 500));
    if (auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *header = view->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    auto *splitter = dialog.findChild<QSplitter *>(QStringLiteral("splitter"));
    auto *places = dialog.findChild<QListView *>(QStringLiteral("sidebar"));
    if (splitter && places && splitter->count() == 2) {
        const int side = qMax(places->sizeHintForColumn(0) + 24, 170);
        splitter->setSizes({side, qMax(dialog.width() - side, 200)});
    }
}
