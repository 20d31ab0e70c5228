#include "workspace/documentservices.h"

#include "commands/toolbaricons.h"
#include "workspace/backupservice.h"
#include "workspace/bookmarkservice.h"
#include "workspace/codeeditor.h"
#include "workspace/core/caretinfo.h"
#include "workspace/mainwindow.h"
#include "workspace/messagelog.h"
#include "workspace/recentmenu.h"

#include <QLabel>

DocumentServices::DocumentServices(TForm1 *form) : QObject(form), m_form(form) {
    setObjectName(QStringLiteral("DocumentServices"));
    m_log = new MessageLog(form->HELPLOG(), this);
    // The log's icon numbers are those of the toolbar's image set.
    m_log->setIconProvider(
        [](int icon) { return toolbaricons::icon(QString::number(icon), QString::number(icon)); });
    m_backups = new BackupService(form, this);
    m_recent = new RecentMenu(form, m_log, this);
    m_bookmarks = new BookmarkService(form, m_log, this);

    connect(form, &TForm1::caretMoved, this, &DocumentServices::CARETINFO);
    connect(form, &TForm1::currentDocumentChanged, this,
            &DocumentServices::onCurrentDocumentChanged);
    connect(form, &TForm1::documentOpened, this, &DocumentServices::onDocumentOpened);
    connect(form, &TForm1::documentClosing, m_bookmarks, &BookmarkService::saveFor);
    connect(form, &TForm1::backupRequested, m_backups,
            [backups = m_backups] { backups->MakeBackup(QStringLiteral("[current]")); });
    connect(form, &TForm1::fileAboutToBeReplaced, m_backups, &BackupService::backupReplacedFile);
}

void DocumentServices::CARETINFO() {
    CodeEditor *editor = m_form->currentEditor();
    QLabel *panel = m_form->statusPanel(2);
    if (!editor || editor == m_form->Memo1()) {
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
    if (editor && editor != m_form->Memo1()) {
        noteEditor(editor);
        m_editorPaths[editor] = m_form->currentPath();
    }
    CARETINFO();
}

void DocumentServices::onDocumentOpened(const QString &path) {
    m_recent->AddToRecent_Opening(path);
    CodeEditor *editor = m_form->currentEditor();
    if (!editor || editor == m_form->Memo1())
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
