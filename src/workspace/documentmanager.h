#pragma once

#include "foundation/editorlook.h"
#include "foundation/filetypes.h"
#include "workspace/core/documentlist.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

class CodeEditor;
class QPoint;
class QTabWidget;
class QWidget;

// The open documents: one tab of the given tab widget and one CodeEditor per document, their
// records, and the file operations on them (open, new, save, save as, close, encodings,
// restore of a closed document, the open-document list between sessions). The window builds
// the widgets around it and listens to its signals; so do the services.
class DocumentManager : public QObject {
    Q_OBJECT
public:
    // Dialogs and messages are shown over dialogParent; the template editor is its child and
    // gets its look from the caller, once the caller listens to problemMet.
    DocumentManager(QTabWidget *tabs, QWidget *dialogParent, QObject *parent = nullptr);
    ~DocumentManager() override;

    DocumentList &list() { return m_docs; }
    const DocumentList &list() const { return m_docs; }
    int count() const { return m_docs.count(); }
    int indexOf(const QString &path) const { return m_docs.indexOf(path); }
    int currentIndex() const;

    // ---- Opening and making documents ----
    // Opens a document in a new tab; "[dialog]" asks for it. False when nothing was opened;
    // a path that is no readable file is named in the log with the reason.
    bool openFile(const QString &path);
    bool addDocumentTab(const QString &path, const QString &text, int index, int encoding);
    void newDocument();
    // Runs work now, or after the opening under way when a file is being read (its wait
    // window lets events run, and a drop or hand-over must not start another opening).
    void runWhenIdle(std::function<void()> work);
    bool isOpening() const { return m_openDepth > 0; }

    // ---- Saving ----
    // Writes the current document to path in its encoding; false (after telling the user)
    // when it could not be written.
    bool saveDocument(const QString &path);
    bool saveDocumentAs(const QString &path);
    // The "Сохранить" command.
    void saveCurrent();
    // The changed test: the text differs from its file (ends stripped), the file is gone or
    // the document is new.
    bool isDocumentChanged(const QString &path = QStringLiteral("[current]"));
    bool askToSaveCurrent();
    // The encoding commands: convert and save at once.
    void setDocumentEncoding(int encoding);
    QString textWithCharset(bool keepMeta);

    // ---- Tabs ----
    void setCurrentTab(int index);
    // Closes one document (the save question first); false when the user cancelled.
    bool closeDocument(int target);
    bool closeAll();
    // The window closes: remembers the open documents, then closes them all without making a
    // new one. False when the user cancelled.
    bool closeForQuit();
    void removeDocumentTab(int index);
    void moveDocumentTab(int from, int to);
    // Start-up: the documents of the last session and the command-line file.
    void reopenPreviousDocuments(const QString &commandLineFile);
    bool quietReopening() const { return m_quietReopening; }

    // ---- Editing the current document ----
    void setWordWrap(bool on);
    void updateForDocumentType();
    void copyToClipboard();
    void cutToClipboard();
    void pasteFromClipboard();
    void saveSelection();
    void restoreSelection();
    void redoCurrent();
    // Relative path of a file chosen with the path dialog, or empty.
    QString askRelativePath();
    void insertPathFromDialog();
    // 0: path with file name, 1: file name, 2: folder with a final "/".
    void copyDocumentInfo(int what);
    void duplicateDocument();
    // The document closed last with unsaved changes comes back as a new document.
    void restoreClosedDocument();
    bool canRestoreClosed() const { return !m_closed.text.isNull(); }

    // ---- The current document ----
    CodeEditor *currentEditor() const { return m_current; }
    CodeEditor *editorAt(int index) const;
    // The hidden template editor, current while no document is open.
    CodeEditor *firstEditor() const { return m_firstEditor; }
    QString currentPath() const { return m_currentPath; }
    QString savedPath() const { return m_savedPath; }
    int currentEncoding() const { return m_currentEncoding; }
    // The current document's encoding and line-break style for the status bar
    // ("UTF-8, LF"); empty without a document.
    QString currentFormatText() const;
    bool currentIsNew() const;
    bool currentIsHtml() const { return filetypes::isHtml(m_currentPath); }
    bool currentIsPhp() const { return filetypes::isPhp(m_currentPath); }
    bool currentIsCss() const { return filetypes::isCss(m_currentPath); }
    bool currentIsJs() const { return filetypes::isJs(m_currentPath); }
    bool currentIsXml() const { return filetypes::isXml(m_currentPath); }
    bool currentHasNoExtension() const { return filetypes::hasNoExtension(m_currentPath); }
    int newDocumentCount() const { return m_newCount; }
    // The preview's copy ("temp_" + name) written in this run; only these are ever deleted.
    void notePreviewCopy(const QString &path) {
        if (!m_previewCopies.contains(path))
            m_previewCopies << path;
    }
    bool isPreviewCopy(const QString &path) const { return m_previewCopies.contains(path); }
    // "Закрыть все" or the program's exit is closing every document.
    bool isClosingAll() const { return m_closingAll; }

    // The editors' look from Program.ZKV; the defaults (and problemMet) when it cannot be
    // read.
    EditorLook editorLook();

    // Deletes the empty files this run made for new documents (a restart skips the closing).
    void deleteCreatedPlaceholders();

signals:
    void documentOpened(const QString &path);
    void documentSavedAs(const QString &oldPath, const QString &newPath);
    // The current document was written to path (its own file or another).
    void documentSaved(const QString &path);
    // The document at this tab index is about to close.
    void documentClosing(int index);
    void currentDocumentChanged();
    void currentTextChanged();
    // The current document reached or left the state of its file (the unsaved-changes mark).
    void currentModifiedChanged();
    void caretMoved();
    // Save As is about to replace this existing file (its old content is worth a backup).
    void fileAboutToBeReplaced(const QString &path);
    // The user chose not to save the current document: keep a backup of its text.
    void backupRequested();
    void pasted();
    // A new editor for a tab, before its text is loaded.
    void editorCreated(CodeEditor *editor);
    void editorMenuRequested(CodeEditor *editor, const QPoint &pos);
    // The current document's size as shown in the status bar.
    void currentLengthChanged(qsizetype length);
    void restoreAvailableChanged(bool available);
    // A line for the message log.
    void logRequested(const QString &text);
    // Settings that could not be read or a file that could not be made at start-up.
    void problemMet(const QString &problem);

private:
    // Before converting a document whose file held stray bytes: keep them as bytes or turn
    // them into letters; false when the user cancels.
    bool askAboutStrayBytes(int encoding);
    CodeEditor *createEditor();
    void onCurrentTabChanged();
    void onEditorTextChanged(CodeEditor *editor);
    void renameEditors();
    // The tab's file icon, with a dot while the document has unsaved changes.
    void showChangedMark(CodeEditor *editor);
    bool askBinary(const QString &path);
    bool openFileNow(const QString &path);
    void finishOpening();
    void refreshSavedText(DocumentList::Record &record);
    void rewriteCharsetInEditor(const QString &name);
    QString fileTextForSaving(DocumentList::Record &record, const QString &text,
                              const CodeEditor *editor);
    void saveOpenDocumentList();
    bool closeEvery();
    void forgetClosed();

    QTabWidget *m_tabs;
    QWidget *m_dialogParent;
    DocumentList m_docs;
    CodeEditor *m_firstEditor = nullptr;
    CodeEditor *m_current = nullptr;
    QString m_currentPath;
    QString m_savedPath;
    int m_currentEncoding = 1;
    int m_newCount = 0;
    int m_openDepth = 0;
    QList<std::function<void()>> m_afterOpening;
    bool m_closingAll = false;
    bool m_quietReopening = false;
    bool m_syncingSavePoint = false;
    QStringList m_createdPlaceholders;
    QStringList m_previewCopies;
    qsizetype m_savedSelStart = 0;
    qsizetype m_savedSelLength = 0;
    QTimer m_restoreTimer;
    struct ClosedDocument {
        QString path;
        QString text;
        qsizetype selStart = 0;
        qsizetype selLength = 0;
        int topLine = 0;
        QString bookmarks;
    } m_closed;
};
