#include "workspace/documentservices.h"

#include "commands/toolbaricons.h"
#include "editor/codeeditor.h"
#include "workspace/backupservice.h"
#include "workspace/bookmarkservice.h"
#include "workspace/core/caretinfo.h"
#include "workspace/mainwindow.h"
#include "workspace/messagelog.h"
#include "workspace/recentmenu.h"

#include <QLabel>

DocumentServices::DocumentServices(MainWindow *form) : QObject(form), m_form(form) {
    setObjectName(QStringLiteral("DocumentServices"));
    m_log = new MessageLog(form->logList(), this);
    // The log's icon numbers are those of the toolbar's image set.
    m_log->setIconProvider(
        [](int icon) { return toolbaricons::icon(QString::number(icon), QString::number(icon)); });
    m_backups = new BackupService(form, this);
    m_recent = new RecentMenu(form, m_log, this);
    m_bookmarks = new BookmarkService(form, m_log, this);

    connect(form, &MainWindow::caretMoved, this, &DocumentServices::updateCaretInfo);
    connect(form, &MainWindow::currentDocumentChanged, this,
            &DocumentServices::onCurrentDocumentChanged);
    connect(form, &MainWindow::documentOpened, this, &DocumentServices::onDocumentOpened);
    connect(form, &MainWindow::documentClosing, m_bookmarks, &BookmarkService::saveFor);
    connect(form, &MainWindow::backupRequested, m_backups,
            [backups = m_backups] { backups->makeBackup(QStringLiteral("[current]")); });
    connect(form, &MainWindow::fileAboutToBeReplaced, m_backups,
            &BackupService::backupReplacedFile);
}

void DocumentServices::updateCaretInfo() {
    CodeEditor *editor = m_form->currentEditor();
    QLabel *panel = m_form->statusPanel(2);
    if (!editor || editor == m_form->firstEditor()) {
        panel->clear();
        return;
    }
    panel->setText(caretinfo::text(*editor));
}

void DocumentServices::noteEditor(CodeEditor *editor) {
    if (m_editorPaths.contains(editor))
        return;
    m_editorPaths.insert(editor, QString());
    // An editor freed later must not be mistaken for a new one at the same address.
    connect(editor, &QObject::destroyed, this, [this, editor] {
        m_editorPaths.remove(editor);
        m_opened.remove(editor);
    });
}

void DocumentServices::onCurrentDocumentChanged() {
    CodeEditor *editor = m_form->currentEditor();
    if (editor && editor != m_form->firstEditor()) {
        noteEditor(editor);
        m_editorPaths[editor] = m_form->currentPath();
    }
    updateCaretInfo();
}

void DocumentServices::onDocumentOpened(const QString &path) {
    m_recent->addOpened(path);
    CodeEditor *editor = m_form->currentEditor();
    if (!editor || editor == m_form->firstEditor())
        return;
    noteEditor(editor);
    // Opening shows the new editor with this path first; Save As announces the new path
    // while the editor still shows the old one.
    const bool opened = !m_opened.contains(editor) && m_editorPaths.value(editor) == path;
    m_opened.insert(editor);
    m_editorPaths[editor] = path;
    if (opened)
        m_bookmarks->loadFor(editor, path);
}
