#pragma once

#include "files/core/filelisting.h"

#include <QHash>
#include <QIcon>
#include <QWidget>

class FeatureContext;
class QComboBox;
class QFileSystemModel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QSplitter;
class QToolButton;
class QTreeView;

// The "Файлы" page of the side panel: a folder tree and, below it, the files of the selected
// folder that the chosen filter shows, with icons, hints and a menu; a double click opens a
// file as a document. The tree follows the current document.
class FilePanel : public QWidget {
    Q_OBJECT
public:
    explicit FilePanel(FeatureContext &context, QWidget *parent = nullptr);

    QTreeView *folderTree() const { return m_tree; }
    QListWidget *fileList() const { return m_list; }
    QComboBox *filterBox() const { return m_filter; }
    QMenu *fileMenu() const { return m_fileMenu; }
    QSplitter *splitter() const { return m_split; }

    // The folder whose files are listed ("" before any is chosen).
    QString folder() const { return m_folder; }
    // Selects the folder in the tree (opening the branches on the way) and lists its files.
    void selectFolder(const QString &path);
    void rebuildList();
    void setOrder(filelisting::Order order);
    void setTableView(bool on);
    bool tableView() const { return m_tableView; }

    // The selected item's full path; empty when none is selected.
    QString selectedPath() const;
    // "Открыть", "Найти в проводнике", "Свойства файла", "Удалить" on the selected item.
    void openSelected();
    void showSelectedInFolder();
    void showSelectedProperties();
    void deleteSelected();

    // The splitter's top kept between 100 and the height less 100 (100 when those cross).
    static int clampedSplitterTop(int top, int height);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void followDocument();
    QIcon iconFor(const QString &name);
    QString hintFor(const QString &name) const;
    void keepSplitterInRange();

    FeatureContext &m_context;
    QFileSystemModel *m_model;
    QTreeView *m_tree;
    QSplitter *m_split;
    QComboBox *m_filter;
    QToolButton *m_sortButton;
    QListWidget *m_list;
    QMenu *m_fileMenu;
    QToolButton *m_currentFolder;
    QString m_folder;
    filelisting::Order m_order = filelisting::Order::Name;
    bool m_tableView = false;
    QHash<QString, QIcon> m_icons; // by extension in lower case
};
