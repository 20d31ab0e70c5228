/*
 * Builds the side panel: a folder tree above a filtered list of the files in the tree's current
 * folder. Buttons run document commands, and a context menu opens, shows, describes or trashes the
 * selected file. m_folder is the state the parts share. Choosing a folder in the tree, following
 * the current document or the jump button sets it and calls rebuildList, which rereads the folder
 * with the chosen filter, order and view. Changes of filter, order or view and a saved document
 * also rebuild the list. Desktop operations go through DesktopActions, and icons are cached by
 * extension in m_icons.
 */
#include "files/filepanel.h"

#include "editor/codeeditor.h"
#include "files/desktopactions.h"
#include "files/filelistdelegate.h"
#include "foundation/textutil.h"
#include "framework/featurecontext.h"
#include "widgets/messagebox.h"

#include <QActionGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QSplitter>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// A flat toolbar button with the given name and hint. Its icon comes from the desktop theme, so it
// stays empty where the theme has none.
QToolButton *panelButton(QWidget *parent, const char *name, const QString &hint, const char *icon) {
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
    button->setAutoRaise(true);
    return button;
}

// Nine characters, read, write and execute for owner, group and others. For example, owner
// read-write with group and others read-only gives "rw-r--r--".
QString permissionsText(QFileDevice::Permissions p) {
    QString text;
    const QFileDevice::Permission bits[9] = {
        QFileDevice::ReadOwner, QFileDevice::WriteOwner, QFileDevice::ExeOwner,
        QFileDevice::ReadGroup, QFileDevice::WriteGroup, QFileDevice::ExeGroup,
        QFileDevice::ReadOther, QFileDevice::WriteOther, QFileDevice::ExeOther};
    const char letters[] = "rwxrwxrwx";
    for (int i = 0; i < 9; ++i)
        text += p.testFlag(bits[i]) ? QChar::fromLatin1(letters[i]) : u'-';
    return text;
}

} // namespace

FilePanel::FilePanel(FeatureContext &context, QWidget *parent)
    : QWidget(parent), m_context(context) {
    setObjectName(QStringLiteral("FILEPANEL"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);

    auto *buttons = new QHBoxLayout;
    auto *open =
        panelButton(this, "PFOPENBUT", QStringLiteral("Открыть файл ..."), "document-open");
    auto *saveAs = panelButton(this, "PFSAVEBUT", QStringLiteral("Сохранить файл как ..."),
                               "document-save-as");
    m_currentFolder = panelButton(
        this, "FILEPANELCURFOLDER",
        QStringLiteral("Переместиться в дереве в папку открытого документа"), "go-jump");
    buttons->addWidget(open);
    buttons->addWidget(saveAs);
    buttons->addWidget(m_currentFolder);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    m_split = new QSplitter(Qt::Vertical, this);
    m_split->setObjectName(QStringLiteral("PFSPLIT"));
    m_split->setChildrenCollapsible(false);
    layout->addWidget(m_split, 1);

    m_model = new QFileSystemModel(this);
    // Only folders, without "." and "..", so the tree never shows files; those go to the list
    // below.
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_model->setRootPath(QStringLiteral("/"));
    m_tree = new QTreeView(m_split);
    m_tree->setObjectName(QStringLiteral("FOLDERS"));
    m_tree->setModel(m_model);
    m_tree->setHeaderHidden(true);
    // The size, type and date columns are hidden, so only names show.
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_tree->hideColumn(column);
    m_tree->setRootIndex(m_model->index(QStringLiteral("/")));
    m_tree->setContextMenuPolicy(Qt::PreventContextMenu);
    // Events of the tree's viewport also pass through eventFilter, which acts only on the list's
    // viewport and passes these on.
    m_tree->viewport()->installEventFilter(this);

    auto *lower = new QWidget(m_split);
    auto *lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 1, 0, 0);
    lowerLayout->setSpacing(1);
    auto *filterRow = new QHBoxLayout;
    m_filter = new QComboBox(lower);
    m_filter->setObjectName(QStringLiteral("FFILTER"));
    m_filter->setMaxVisibleItems(20);
    // The combo's index doubles as the index into filelisting::filters(), which rebuildList relies
    // on.
    for (const filelisting::Filter &filter : filelisting::filters())
        m_filter->addItem(filter.caption);
    m_sortButton = panelButton(lower, "FILESORT",
                               QStringLiteral("Настройка отображения списка (упорядочивание,вид)"),
                               "view-sort-ascending");
    m_sortButton->setPopupMode(QToolButton::InstantPopup);
    auto *sortMenu = new QMenu(m_sortButton);
    sortMenu->setObjectName(QStringLiteral("FSORTMENU"));
    auto *orderGroup = new QActionGroup(sortMenu);
    QAction *byName = sortMenu->addAction(QStringLiteral("Имя"));
    QAction *byType = sortMenu->addAction(QStringLiteral("Тип"));
    sortMenu->addSeparator();
    auto *viewGroup = new QActionGroup(sortMenu);
    QAction *asList = sortMenu->addAction(QStringLiteral("Список"));
    QAction *asTable = sortMenu->addAction(QStringLiteral("Таблица"));
    for (QAction *a : {byName, byType, asList, asTable})
        a->setCheckable(true);
    // Two exclusive groups, so exactly one order and one view are checked at a time.
    orderGroup->addAction(byName);
    orderGroup->addAction(byType);
    viewGroup->addAction(asList);
    viewGroup->addAction(asTable);
    byName->setChecked(true);
    asList->setChecked(true);
    m_sortButton->setMenu(sortMenu);
    filterRow->addWidget(m_filter, 1);
    filterRow->addWidget(m_sortButton);
    lowerLayout->addLayout(filterRow);

    m_list = new QListWidget(lower);
    m_list->setObjectName(QStringLiteral("FILELIST"));
    m_list->setUniformItemSizes(true);
    m_list->setIconSize(QSize(16, 16));
    m_list->setItemDelegate(new FileListDelegate(m_list));
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setMouseTracking(true);
    // Tooltip events of the list's viewport go to eventFilter, which shows each file's size and
    // date.
    m_list->viewport()->installEventFilter(this);
    lowerLayout->addWidget(m_list, 1);
    m_split->addWidget(m_tree);
    m_split->addWidget(lower);
    m_split->setStretchFactor(0, 1);
    m_split->setStretchFactor(1, 1);

    m_fileMenu = new QMenu(this);
    m_fileMenu->setObjectName(QStringLiteral("FILEMENU"));
    m_fileMenu->addAction(QStringLiteral("Открыть"), this, &FilePanel::openSelected);
    m_fileMenu->addAction(QStringLiteral("Найти в проводнике"), this,
                          &FilePanel::showSelectedInFolder);
    m_fileMenu->addAction(QStringLiteral("Свойства файла"), this,
                          &FilePanel::showSelectedProperties);
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(QStringLiteral("Удалить"), this, &FilePanel::deleteSelected);

    connect(open, &QToolButton::clicked, this,
            [this] { m_context.runCommand(QStringLiteral("doc_open")); });
    connect(saveAs, &QToolButton::clicked, this,
            [this] { m_context.runCommand(QStringLiteral("doc_saveas")); });
    connect(m_currentFolder, &QToolButton::clicked, this, [this] {
        // The jump button is enabled only when the document has a file, and selectFolder ignores a
        // path that is not an existing folder.
        selectFolder(QFileInfo(m_context.documentPath()).absolutePath());
        m_tree->setFocus();
    });
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                const QString path = m_model->filePath(current);
                // Choosing the folder already listed does not reread it.
                if (!path.isEmpty() && path != m_folder) {
                    m_folder = path;
                    rebuildList();
                }
            });
    connect(m_filter, &QComboBox::currentIndexChanged, this, &FilePanel::rebuildList);
    connect(byName, &QAction::triggered, this, [this] { setOrder(filelisting::Order::Name); });
    connect(byType, &QAction::triggered, this, [this] { setOrder(filelisting::Order::Type); });
    connect(asList, &QAction::triggered, this, [this] { setTableView(false); });
    connect(asTable, &QAction::triggered, this, [this] { setTableView(true); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, &FilePanel::openSelected);
    connect(m_list, &QListWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // The item under the pointer, wherever the list is scrolled.
        QListWidgetItem *item = m_list->itemAt(pos);
        if (!item)
            return;
        // The clicked item becomes current, because the menu's actions read selectedPath.
        m_list->setCurrentItem(item);
        m_fileMenu->popup(m_list->viewport()->mapToGlobal(pos));
    });
    connect(m_split, &QSplitter::splitterMoved, this, &FilePanel::keepSplitterInRange);
    // The constructor's final call to followDocument chooses the first folder, and later document
    // switches move the tree with the document.
    connect(&m_context, &FeatureContext::currentDocumentChanged, this, &FilePanel::followDocument);
    // A saved file may be new to the folder, so the list is reread.
    connect(&m_context, &FeatureContext::documentSaved, this, &FilePanel::rebuildList);
    followDocument();
}

// Keeps both panes at least 100 pixels high. With height 500, a top of 450 becomes 400. With
// height 150, lowest is 50, so the top is always 100.
int FilePanel::clampedSplitterTop(int top, int height) {
    const int lowest = height - 100;
    if (lowest < 100)
        return 100;
    return qBound(100, top, lowest);
}

void FilePanel::keepSplitterInRange() {
    const QList<int> sizes = m_split->sizes();
    // Only the two panes the constructor adds are handled; any other layout is left alone.
    if (sizes.size() != 2)
        return;
    const int height = sizes[0] + sizes[1];
    const int top = clampedSplitterTop(sizes[0], height);
    // Sizes are rewritten only when the top pane has left its range, and not while the splitter
    // has no height.
    if (top != sizes[0] && height > 0)
        m_split->setSizes({top, qMax(height - top, 0)});
}

void FilePanel::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // Shrinking the panel can push the top pane past height - 100, so the range is checked again
    // after every resize.
    keepSplitterInRange();
}

void FilePanel::followDocument() {
    const QString path = m_context.documentPath();
    m_currentFolder->setEnabled(!path.isEmpty() && !m_context.documentIsNew());
    // A new or unnamed document has no folder to follow. The tree keeps its folder, and the home
    // folder is chosen only when none has been chosen yet.
    if (path.isEmpty() || m_context.documentIsNew()) {
        if (m_folder.isEmpty())
            selectFolder(QDir::homePath());
        return;
    }
    selectFolder(QFileInfo(path).absolutePath());
}

void FilePanel::selectFolder(const QString &path) {
    // Missing paths and paths to files are ignored, and the tree and list stay as they are.
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return;
    const QModelIndex index = m_model->index(path);
    // A folder the model gives no index for is still listed, though the tree does not move.
    if (index.isValid()) {
        m_tree->setCurrentIndex(index);
        m_tree->scrollTo(index);
    }
    // setCurrentIndex above may already have set m_folder and rebuilt through the currentChanged
    // handler. When the model's path equals this one, the check finds them equal and skips a
    // second rebuild.
    if (m_folder != path) {
        m_folder = path;
        rebuildList();
    }
}

void FilePanel::setOrder(filelisting::Order order) {
    m_order = order;
    rebuildList();
}

void FilePanel::setTableView(bool on) {
    m_tableView = on;
    rebuildList();
}

QIcon FilePanel::iconFor(const QString &name) {
    // By extension, not by content: sniffing every file of a large folder would take long.
    const QString key = textutil::extension(name).toLower();
    const auto found = m_icons.constFind(key);
    if (found != m_icons.constEnd())
        return *found;
    // Built once and kept for the rest of the program's run.
    static const QMimeDatabase mimes;
    const QMimeType mime = mimes.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    // Falls back from the type's own icon to its generic icon, then to a plain text icon.
    QIcon icon = QIcon::fromTheme(
        mime.iconName(), QIcon::fromTheme(mime.genericIconName(),
                                          QIcon::fromTheme(QStringLiteral("text-x-generic"))));
    m_icons.insert(key, icon);
    return icon;
}

void FilePanel::rebuildList() {
    m_list->clear();
    if (m_folder.isEmpty() || !QFileInfo(m_folder).isDir())
        return;
    // With no filter selected currentIndex is -1, and the first filter is used.
    const int filter = qMax(m_filter->currentIndex(), 0);
    const QStringList names =
        filelisting::listFolder(m_folder, filelisting::filters().at(filter).masks, m_order);
    // Repainting is held off while the items are added and turned back on at the end.
    m_list->setUpdatesEnabled(false);
    for (const QString &name : names) {
        auto *item = new QListWidgetItem(iconFor(name), name);
        // UserRole keeps the full file name, because the table view's text lacks the extension.
        // Selection, tooltips and opening all read this role.
        item->setData(Qt::UserRole, name);
        if (m_tableView) {
            // Splits at the last dot: "a.tar.gz" shows "a.tar" and "gz", and ".bashrc" shows an
            // empty name and "bashrc". "README" keeps its name, and its empty extension still
            // marks the item for the delegate.
            const qsizetype dot = name.lastIndexOf(u'.');
            item->setText(dot < 0 ? name : name.left(dot));
            item->setData(FileListDelegate::kExtensionRole,
                          dot < 0 ? QString() : name.mid(dot + 1));
        }
        m_list->addItem(item);
    }
    m_list->setUpdatesEnabled(true);
}

QString FilePanel::selectedPath() const {
    const QListWidgetItem *item = m_list->currentItem();
    // Empty when there is no current item or it is not selected, and every caller then does
    // nothing.
    if (!item || !item->isSelected())
        return QString();
    return QDir(m_folder).filePath(item->data(Qt::UserRole).toString());
}

QString FilePanel::hintFor(const QString &name) const {
    const QFileInfo info(QDir(m_folder).filePath(name));
    QString hint = name;
    // Size appears only for files; a date line is added whenever fileDateText gives text.
    if (info.isFile())
        hint += QStringLiteral("\r\nРазмер: ") + textutil::sizeText(info.size());
    const QString date = textutil::fileDateText(info.filePath());
    if (!date.isEmpty())
        hint += QStringLiteral("\r\nИзменен: ") + date;
    return hint;
}

bool FilePanel::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_list->viewport() && event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        if (QListWidgetItem *item = m_list->itemAt(help->pos()))
            QToolTip::showText(help->globalPos(), hintFor(item->data(Qt::UserRole).toString()),
                               m_list->viewport());
        else
            QToolTip::hideText();
        // Every tooltip event on the list's viewport is consumed, so the item's own tooltip never
        // shows.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FilePanel::openSelected() {
    const QString path = selectedPath();
    if (path.isEmpty())
        return;
    // The file may have vanished since the list was built.
    if (!QFileInfo(path).isFile()) {
        showMessage(QStringLiteral("Файл не найден"), QStringLiteral("[progtitle]"), this);
        return;
    }
    // A program is handed to the desktop, which shows or opens it; it is never run from here.
    if (textutil::extension(path).compare(QLatin1String("exe"), Qt::CaseInsensitive) == 0)
        DesktopActions::instance().open(path);
    else
        m_context.showDocument(path);
    // Focus goes back to the editor after opening.
    if (CodeEditor *editor = m_context.editor())
        editor->setFocus();
}

void FilePanel::showSelectedInFolder() {
    const QString path = selectedPath();
    if (!path.isEmpty())
        DesktopActions::instance().showInFolder(path);
}

void FilePanel::showSelectedProperties() {
    const QString path = selectedPath();
    // The file manager's window is tried first, and the message below appears only when it cannot
    // be shown.
    if (path.isEmpty() || DesktopActions::instance().showProperties(path))
        return;
    const QFileInfo info(path);
    static const QMimeDatabase mimes;
    const QString text =
        QStringLiteral("Имя: %1\r\nПапка: %2\r\nРазмер: %3\r\nИзменен: %4\r\nПрава: %5\r\nТип: %6")
            .arg(info.fileName(), info.absolutePath(), textutil::sizeText(info.size()),
                 textutil::fileDateText(path), permissionsText(info.permissions()),
                 mimes.mimeTypeForFile(info).name());
    showMessage(text, QStringLiteral("[progtitle]"), this);
}

void FilePanel::deleteSelected() {
    const QString path = selectedPath();
    if (path.isEmpty())
        return;
    const QString name = QFileInfo(path).fileName();
    // No is the default button, so pressing Enter does not trash the file.
    if (QMessageBox::question(this, MessageBoxDialog::captionFor(QStringLiteral("[progtitle]")),
                              QStringLiteral("Переместить файл «%1» в корзину?").arg(name),
                              QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) != QMessageBox::Yes)
        return;
    // Never deleted for good: when the trash does not take it, the file stays.
    if (!DesktopActions::instance().moveToTrash(path))
        showMessage(
            QStringLiteral("Не удалось переместить файл «%1» в корзину. Файл не удален.").arg(name),
            QStringLiteral("[progtitle]"), this);
    // The list is reread whether or not the move succeeded.
    rebuildList();
}
