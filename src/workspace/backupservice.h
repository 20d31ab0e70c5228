#pragma once

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QWidget;
class DocumentManager;
class FeatureContext;

// Backup copies of the main window's documents: the "Резервные копии" submenu of the File
// menu with its four commands, the backups the document operations ask for, and the File
// menu's enabled states. Copies are written in the document's own encoding and line breaks;
// the text (its META charset included) is taken exactly as the editor holds it.
class BackupService : public QObject {
    Q_OBJECT
public:
    // Gives the four backup commands their handlers and puts them in fileMenu's
    // "Резервные копии" submenu (made when missing).
    BackupService(FeatureContext &context, DocumentManager &documents, QMenu *fileMenu,
                  QObject *parent = nullptr);

    // When "RESERVE" is on: the current editor's text into the backup folder, named after
    // path's file name ("[current]": the current document's). False when nothing was written.
    bool makeBackup(const QString &path = QStringLiteral("[current]"));
    // When "RESERVE" is on: the bytes of a file about to be replaced into the backup folder.
    bool backupReplacedFile(const QString &path);
    // Deletes every file in the backup folder.
    bool clearBackups();
    // "backup_save_dir": a time-stamped copy beside the current document.
    bool saveBesideDocument();
    // "backup_open": the backup folder in the file manager.
    void openBackupFolder();

    // The enabled states set when the File menu opens.
    void updateFileMenu();

    // Path of the last copy written.
    QString lastWritten() const { return m_lastWritten; }
    QMenu *menu() const { return m_menu; }

private:
    bool currentDocumentBytes(QByteArray &bytes) const;
    void report(const QString &error);

    FeatureContext &m_context;
    DocumentManager &m_documents;
    QMenu *m_fileMenu;
    QMenu *m_menu = nullptr;
    QAction *m_saveDir = nullptr;
    // Items of the File menu whose windows come later are disabled by the window itself;
    // those stay disabled here.
    QAction *m_export = nullptr;
    QAction *m_properties = nullptr;
    bool m_exportAvailable = false;
    bool m_propertiesAvailable = false;
    QString m_lastWritten;
};

// The start-up question: when the backup folder holds more than 50 files, asks whether to
// empty it. True when it was emptied.
bool askBackupCleanup(QWidget *parent);
