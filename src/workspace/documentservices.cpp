/*
 * Creates the services that work on the main window's documents (message log, backups, recent
 * list, bookmarks) as children of this object and connects the document manager's signals to them,
 * so that an opening, a Save As, a closing or a declined save each reaches its own service. It
 * also refreshes the caret panel whenever the caret moves or another document becomes current.
 */
#include "workspace/documentservices.h"

#include "commands/toolbaricons.h"
#include "editor/codeeditor.h"
#include "workspace/backupservice.h"
#include "workspace/bookmarkservice.h"
#include "workspace/core/caretinfo.h"
#include "workspace/documentmanager.h"
#include "workspace/messagelog.h"
#include "workspace/recentmenu.h"

#include <QLabel>

DocumentServices::DocumentServices(FeatureContext &context, DocumentManager &documents,
                                   QListWidget *logList, QLabel *caretPanel, QMenu *fileMenu,
                                   QMenuBar *menuBar, QObject *parent)
    : QObject(parent), m_documents(documents), m_caretPanel(caretPanel) {
    setObjectName(QStringLiteral("DocumentServices"));
    m_log = new MessageLog(logList, this);
    // The log's icon numbers are those of the toolbar's image set; a number the set lacks
    // gets the plain notice picture rather than a box with the number in it.
    m_log->setIconProvider([](int icon) {
        if (!toolbaricons::find(icon))
            return toolbaricons::themed(QStringLiteral("dialog-information-symbolic"));
        return toolbaricons::icon(QString::number(icon), QString());
    });
    // The log is made first because the recent menu and the bookmark service are handed it.
    m_backups = new BackupService(context, documents, fileMenu, this);
    m_recent = new RecentMenu(documents, fileMenu, m_log, this);
    m_bookmarks = new BookmarkService(documents, menuBar, m_log, this);

    DocumentManager *docs = &documents;
    connect(docs, &DocumentManager::caretMoved, this, &DocumentServices::updateCaretInfo);
    connect(docs, &DocumentManager::currentDocumentChanged, this,
            &DocumentServices::updateCaretInfo);
    connect(docs, &DocumentManager::documentOpened, this, &DocumentServices::onDocumentOpened);
    // Only the new path of a Save As goes into the recent list; the old path is ignored.
    connect(docs, &DocumentManager::documentSavedAs, m_recent,
            [recent = m_recent](const QString &, const QString &path) { recent->addOpened(path); });
    // The closing document's bookmarks are saved by its tab index while the tab still exists.
    connect(docs, &DocumentManager::documentClosing, m_bookmarks, &BookmarkService::saveFor);
    connect(docs, &DocumentManager::backupRequested, m_backups,
            [backups = m_backups] { backups->makeBackup(QStringLiteral("[current]")); });
    connect(docs, &DocumentManager::fileAboutToBeReplaced, m_backups,
            &BackupService::backupReplacedFile);
}

void DocumentServices::updateCaretInfo() {
    CodeEditor *editor = m_documents.currentEditor();
    QLabel *panel = m_caretPanel;
    // The hidden template editor is current while no document is open, so the panel is emptied
    // rather than describing it.
    if (!editor || editor == m_documents.firstEditor()) {
        panel->clear();
        return;
    }
    panel->setText(caretinfo::text(*editor));
}

void DocumentServices::onDocumentOpened(const QString &path) {
    m_recent->addOpened(path);
    // The opened document is the current one.
    CodeEditor *editor = m_documents.currentEditor();
    // Bookmarks are loaded only for a real document, never for the template editor.
    if (editor && editor != m_documents.firstEditor())
        m_bookmarks->loadFor(editor, path);
}
