/*
 * A fixed 360 by 420 dialog for picking an existing folder from a tree that shows only directories
 * and is rooted at /. selectFolder moves the tree's current item before exec. OK runs
 * acceptSelection, which stores the choice in m_chosen and accepts only when the current item is a
 * real folder. Cancel rejects the dialog and leaves m_chosen untouched.
 */
#include "installer/folderchooser.h"

#include "widgets/messagebox.h"

#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

FolderChooser::FolderChooser(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_model(new QFileSystemModel(this)), m_tree(new QTreeView(this)) {
    setObjectName(QStringLiteral("TFSELPATH"));
    setWindowTitle(QStringLiteral("Выбор пути установки"));
    setFixedSize(360, 420);

    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_model->setRootPath(QStringLiteral("/"));
    m_tree->setObjectName(QStringLiteral("PLIST"));
    m_tree->setModel(m_model);
    m_tree->setRootIndex(m_model->index(QStringLiteral("/")));
    // Only the name column stays; the model's size, type and date columns are hidden.
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_tree->hideColumn(column);
    m_tree->header()->hide();

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    auto *cancel = new QPushButton(QStringLiteral("Отмена"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &FolderChooser::acceptSelection);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tree);
    layout->addLayout(buttons);
}

void FolderChooser::selectFolder(const QString &path) {
    // A path the model does not know gives an invalid index, which leaves the tree with no current
    // item.
    const QModelIndex index = m_model->index(path);
    m_tree->setCurrentIndex(index);
    m_tree->scrollTo(index);
}

void FolderChooser::acceptSelection() {
    const QString path = m_model->filePath(m_tree->currentIndex());
    // Having no current item yields an empty path; isDir also refuses a folder that was removed
    // after the tree listed it.
    if (path.isEmpty() || !QFileInfo(path).isDir()) {
        showMessage(QStringLiteral("Выберите другой путь"), QStringLiteral("[progtitle]"), this);
        return;
    }
    m_chosen = path;
    accept();
}
