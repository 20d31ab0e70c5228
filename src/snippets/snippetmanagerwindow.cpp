/*
 * A non-modal tool window that lists the stored snippets by name, while m_lines keeps, row for
 * row, the file line snippetstore reported for each entry. Each add, edit, delete or move goes to
 * snippetstore first, and then rebuild reads every entry again. The list and m_lines are therefore
 * rebuilt from the store rather than patched. Adding and editing go through the editSnippet
 * callback while the window is hidden, and the window comes back afterwards. guarded turns store
 * errors into messages, and m_rebuilding stops model signals raised during a rebuild from being
 * treated as user drags.
 */
#include "snippets/snippetmanagerwindow.h"

#include "foundation/jorverror.h"
#include "framework/featurecontext.h"
#include "snippets/core/snippetstore.h"
#include "snippets/core/snippettext.h"
#include "widgets/messagebox.h"

#include <QAbstractItemModel>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

SnippetManagerWindow::SnippetManagerWindow(FeatureContext &context,
                                           std::function<void(int line)> editSnippet)
    : QDialog(context.dialogParent(), Qt::Tool), m_context(context),
      m_editSnippet(std::move(editSnippet)) {
    setObjectName(QStringLiteral("TMACROSFORM"));
    setWindowTitle(QStringLiteral("Управление заготовками"));
    setModal(false);
    setSizeGripEnabled(true);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("MSELECT"));
    // InternalMove lets rows be dragged within the list. The model then emits rowsMoved, which is
    // handled at the end of the constructor.
    m_list->setDragDropMode(QAbstractItemView::InternalMove);
    m_list->setDefaultDropAction(Qt::MoveAction);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter catches Return and Enter on the list; see eventFilter.
    m_list->installEventFilter(this);

    QToolButton *add = toolButton("ADD", "list-add", QStringLiteral("Добавить заготовку"));
    QToolButton *edit =
        toolButton("RED", "document-edit", QStringLiteral("Редактировать выбранную заготовку"));
    QToolButton *remove =
        toolButton("DEL", "list-remove", QStringLiteral("Удалить выбранную заготовку"));
    QToolButton *up =
        toolButton("UP", "go-up", QStringLiteral("Переместить выбранную заготовку выше в списке"));
    QToolButton *down = toolButton("DOWN", "go-down",
                                   QStringLiteral("Переместить выбранную заготовку ниже в списке"));
    auto *help = new QToolButton(this);
    help->setObjectName(QStringLiteral("HELPBUT"));
    help->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    help->setAutoRaise(true);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OK"));

    auto *buttons = new QHBoxLayout;
    for (QToolButton *b : {add, edit, remove, up, down})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(help);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_ok);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_list, 1);
    layout->addLayout(bottom);
    resize(360, 420);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("MACROSPOPUP"));
    m_menu->addAction(QStringLiteral("Редактировать ..."), this,
                      &SnippetManagerWindow::editSelected);
    m_menu->addAction(QStringLiteral("Добавить заготовку ..."), this,
                      &SnippetManagerWindow::addSnippet);
    m_menu->addAction(QStringLiteral("Удалить"), this, &SnippetManagerWindow::deleteSelected);

    connect(add, &QToolButton::clicked, this, &SnippetManagerWindow::addSnippet);
    connect(edit, &QToolButton::clicked, this, &SnippetManagerWindow::editSelected);
    connect(remove, &QToolButton::clicked, this, &SnippetManagerWindow::deleteSelected);
    connect(up, &QToolButton::clicked, this, [this] { moveSelected(-1); });
    connect(down, &QToolButton::clicked, this, [this] { moveSelected(1); });
    connect(help, &QToolButton::clicked, this,
            [this] { showMessage(helpText(), QStringLiteral("[progtitle]"), this); });
    // OK only closes the window, because every change has already been written to the store when
    // it was made.
    connect(m_ok, &QPushButton::clicked, this, &QDialog::close);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &SnippetManagerWindow::editSelected);
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_menu->popup(m_list->viewport()->mapToGlobal(pos)); });
    // With WidgetShortcut, Delete removes a snippet only while the list itself has focus.
    auto *deleteKey = new QShortcut(QKeySequence(Qt::Key_Delete), m_list);
    deleteKey->setContext(Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, &SnippetManagerWindow::deleteSelected);
    // rowsMoved gives the destination as the row before which the item was inserted, counted
    // before it was taken out. Dragging row 0 below row 2 reports row 3, but the item ends at
    // index 2, hence row - 1. A move upward, say from 3 to the top, reports 0, which is already
    // the final index.
    connect(m_list->model(), &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex &, int start, int, const QModelIndex &, int row) {
                onRowMoved(start, row > start ? row - 1 : row);
            });
}

QString SnippetManagerWindow::helpText() {
    return QStringLiteral("В списке можно перетягивать элементы, редактировать заготовку "
                          "двойным кликом\r\nили выполнять иные функции при нажатии правой "
                          "кнопки мыши.");
}

QToolButton *SnippetManagerWindow::toolButton(const char *objectName, const char *iconName,
                                              const QString &tip) {
    auto *button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setIcon(QIcon::fromTheme(QString::fromLatin1(iconName)));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    return button;
}

bool SnippetManagerWindow::guarded(const std::function<void()> &work) {
    // Runs the work and turns a JorvError into a message box. The return value tells whether it
    // succeeded.
    try {
        work();
        return true;
    } catch (const JorvError &e) {
        showMessage(e.message(), QStringLiteral("[progtitle]"), this);
        return false;
    }
}

void SnippetManagerWindow::rebuild(int row) {
    QList<snippetstore::Entry> entries;
    // On an error, entries stays empty and the list ends up cleared.
    guarded([&] { entries = snippetstore::entries(); });
    // Clearing and refilling may make the model emit row signals, and the flag makes onRowMoved
    // ignore them.
    m_rebuilding = true;
    m_list->clear();
    m_lines.clear();
    for (const snippetstore::Entry &e : std::as_const(entries)) {
        auto *item = new QListWidgetItem(e.name, m_list);
        item->setToolTip(snippettext::hint(e.text));
        // Each item must be drag-enabled for InternalMove to pick it up.
        item->setFlags(item->flags() | Qt::ItemIsDragEnabled);
        m_lines << e.line;
    }
    m_rebuilding = false;
    // A row out of range, such as -1 after a delete or 0 on an empty list, leaves no current row.
    if (row >= 0 && row < m_list->count())
        m_list->setCurrentRow(row);
    else
        m_list->setCurrentRow(-1);
}

void SnippetManagerWindow::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // The list is read again each time the window is shown, and the first row is selected.
    rebuild(0);
}

void SnippetManagerWindow::runEditor(int line) {
    // The window is hidden while the editor runs, because m_editSnippet blocks in the editor's
    // exec. show() then fires showEvent, which calls rebuild(0), so the list reflects the edit and
    // the first row is selected.
    hide();
    m_editSnippet(line);
    show();
    raise();
    activateWindow();
}

void SnippetManagerWindow::addSnippet() {
    runEditor(-1);
}

void SnippetManagerWindow::editSelected() {
    const int row = m_list->currentRow();
    // A current row is not enough; the item must also be selected. row >= 0 means currentItem is
    // not null.
    if (row < 0 || row >= m_lines.size() || !m_list->currentItem()->isSelected())
        return;
    runEditor(m_lines.at(row));
}

void SnippetManagerWindow::deleteSelected() {
    const int row = m_list->currentRow();
    if (row < 0 || row >= m_lines.size() || !m_list->currentItem()->isSelected())
        return;
    // The list is rebuilt with nothing selected whether or not the removal succeeded.
    guarded([&] { snippetstore::remove(m_lines.at(row)); });
    rebuild(-1);
}

void SnippetManagerWindow::moveSelected(int step) {
    const int row = m_list->currentRow();
    const int target = row + step;
    // Moving the first row up or the last row down does nothing. With 3 rows, row 2 with step +1
    // gives target 3, which is rejected.
    if (row < 0 || row >= m_lines.size() || target < 0 || target >= m_lines.size())
        return;
    // The store gets the two file lines. Afterwards the target row is selected.
    guarded([&] { snippetstore::move(m_lines.at(row), m_lines.at(target)); });
    rebuild(target);
    // The hint about dragging is logged every time a button move is used.
    m_context.log(
        QStringLiteral("Заготовки можно перетаскивать мышью для изменения их позиции в списке"));
}

void SnippetManagerWindow::onRowMoved(int from, int to) {
    // from == to is not a move. The indices are checked against m_lines, which still holds the
    // order from before the drop.
    if (m_rebuilding || from == to || from < 0 || to < 0 || from >= m_lines.size() ||
        to >= m_lines.size())
        return;
    // m_lines has not been rebuilt yet, so from and to still map to file lines in their order from
    // before the drop.
    const int fromLine = m_lines.at(from);
    const int toLine = m_lines.at(to);
    // The list has moved the row already; it is read again once the drop is over.
    QMetaObject::invokeMethod(
        this,
        [this, fromLine, toLine, to] {
            guarded([&] { snippetstore::move(fromLine, toLine); });
            rebuild(to);
        },
        Qt::QueuedConnection);
}

bool SnippetManagerWindow::eventFilter(QObject *watched, QEvent *event) {
    // The filter acts on the key release, not the press. Return or Enter closes the window and is
    // consumed.
    if (watched == m_list && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            close();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
