#pragma once

#include <QDialog>
#include <QString>

class QFileSystemModel;
class QTreeView;

// "Выбор пути установки": the folder tree from the root of the file system, folders only.
// OK takes the selected folder when it exists, otherwise says so and stays open.
class FolderChooser : public QDialog {
    Q_OBJECT
public:
    explicit FolderChooser(QWidget *parent = nullptr);

    void selectFolder(const QString &path);
    // The folder OK accepted.
    QString chosenFolder() const { return m_chosen; }
    QTreeView *tree() const { return m_tree; }

private:
    void acceptSelection();

    QFileSystemModel *m_model;
    QTreeView *m_tree;
    QString m_chosen;
};
