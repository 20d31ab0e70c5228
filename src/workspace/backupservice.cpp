/*
 * Wires the backup commands into the File menu and keeps the menu's items enabled to suit the
 * current document. The constructor registers four command handlers, adds their items under a
 * backups submenu, and finds the export and properties items by caption; updateFileMenu runs each
 * time the File menu opens. Backups come from the editor's text through currentDocumentBytes and
 * are written by backupfiles, which also records the last file written. Failures are shown to the
 * user in a message box. askBackupCleanup stands apart and asks whether to empty a full backup
 * folder.
 */
#include "workspace/backupservice.h"

#include "commands/commandinterpreter.h"
#include "editor/codeeditor.h"
#include "foundation/htmlhelpers.h"
#include "foundation/jorverror.h"
#include "framework/commandmenu.h"
#include "framework/desktopshell.h"
#include "framework/featurecontext.h"
#include "widgets/messagebox.h"
#include "workspace/core/backupfiles.h"
#include "workspace/core/recentlist.h"
#include "workspace/documentmanager.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>

namespace {

QAction *actionByText(QMenu *menu, const QString &text) {
    // Searches only the menu's own actions, not those inside submenus, and the caption must match
    // exactly.
    const auto actions = menu->actions();
    for (QAction *a : actions)
        if (a->text() == text)
            return a;
    return nullptr;
}

} // namespace

BackupService::BackupService(FeatureContext &context, DocumentManager &documents, QMenu *fileMenu,
                             QObject *parent)
    : QObject(parent), m_context(context), m_documents(documents), m_fileMenu(fileMenu) {
    // Without an interpreter the menu items are still added, but no handlers are registered here.
    if (CommandInterpreter *commands = context.interpreter()) {
        commands->setHandler(QStringLiteral("backup_save_dir"),
                             [this](const QString &) { saveBesideDocument(); });
        commands->setHandler(QStringLiteral("backup_save"),
                             [this](const QString &) { makeBackup(QStringLiteral("[current]")); });
        commands->setHandler(QStringLiteral("backup_open"),
                             [this](const QString &) { openBackupFolder(); });
        commands->setHandler(QStringLiteral("backup_clear"),
                             [this](const QString &) { clearBackups(); });
    }
    QMenu *file = fileMenu;
    // A submenu that already has this object name is reused, so no second submenu is made.
    m_menu = file->findChild<QMenu *>(QStringLiteral("MENU_BACKUPS"));
    if (!m_menu) {
        m_menu = file->addMenu(QStringLiteral("Резервные копии"));
        m_menu->setObjectName(QStringLiteral("MENU_BACKUPS"));
    }
    struct Item {
        const char *caption;
        const char *command;
        const char *objectName;
        const char *tip;
    };
    for (const Item &item :
         {Item{"Сохранить в папке документа", "backup_save_dir", "BACKUP_SAVE_DIR",
               "Сохранить копию в папке документа"},
          Item{"Сохранить в резерв", "backup_save", "BACKUP_SAVE",
               "Сохранить копию в резервной папке редактора"},
          Item{"Открыть резерв", "backup_open", "BACKUP_OPEN", "Открыть резервную папку редактора"},
          Item{"Очистить весь резерв", "backup_clear", "BACKUP_CLEAR",
               "Очистить резервную папку редактора"}}) {
        QAction *action = commandmenu::addCommand(m_menu, context, QString::fromUtf8(item.caption),
                                                  QString::fromLatin1(item.command));
        action->setObjectName(QString::fromLatin1(item.objectName));
        action->setStatusTip(QString::fromUtf8(item.tip));
        // The first item, saving beside the document, is the one updateFileMenu enables or
        // disables.
        if (!m_saveDir)
            m_saveDir = action;
    }

    m_export = actionByText(file, QStringLiteral("Экспорт ..."));
    m_properties = actionByText(file, QStringLiteral("Свойства документа"));
    // The enabled state of these items is read once, here; updateFileMenu combines it with whether
    // the document exists on disk.
    m_exportAvailable = m_export && m_export->isEnabled();
    m_propertiesAvailable = m_properties && m_properties->isEnabled();
    // The state is updated just before the menu shows, so it matches the current document.
    connect(file, &QMenu::aboutToShow, this, &BackupService::updateFileMenu);
}

void BackupService::report(const QString &error) {
    showMessage(error, QStringLiteral("[progtitle]"), m_context.dialogParent());
}

bool BackupService::currentDocumentBytes(QByteArray &bytes) const {
    const int i = m_documents.currentIndex();
    CodeEditor *editor = m_documents.currentEditor();
    // Nothing is backed up without a current editor, for the first editor, or when the index lies
    // outside the document list.
    if (!editor || editor == m_documents.firstEditor() || i < 0 || i >= m_documents.count())
        return false;
    // The bytes are the text in the document's encoding, with the line-break style recorded for it
    // in the document list.
    bytes = backupfiles::documentBytes(editor->text(), m_documents.currentEncoding(),
                                       m_documents.list().at(i).breaks);
    return true;
}

bool BackupService::makeBackup(const QString &path) {
    // With the reserve turned off, no backup is made and nothing is reported.
    if (!backupfiles::reserveOn())
        return false;
    QByteArray bytes;
    if (!currentDocumentBytes(bytes))
        return false;
    // The token "[current]", which the backup_save command passes, stands for the current
    // document's path.
    const QString name = path == QStringLiteral("[current]") ? m_documents.currentPath() : path;
    // A path with no file name, either empty or ending in a separator, is skipped silently.
    if (QFileInfo(name).fileName().isEmpty())
        return false;
    QString error;
    // On success m_lastWritten holds the file just written.
    if (!backupfiles::writeBackup(name, bytes, &m_lastWritten, &error)) {
        report(QStringLiteral("Не удалось создать резервную копию.\r\n") + error);
        return false;
    }
    return true;
}

bool BackupService::backupReplacedFile(const QString &path) {
    // Only a file that exists on disk can be backed up before it is replaced; any other path gives
    // false silently.
    if (!backupfiles::reserveOn() || !QFileInfo(path).isFile())
        return false;
    QString error;
    if (!backupfiles::backupExistingFile(path, &m_lastWritten, &error)) {
        report(QStringLiteral("Не удалось создать резервную копию заменяемого файла.\r\n") + error);
        return false;
    }
    return true;
}

bool BackupService::clearBackups() {
    // When some files remain, the user is told which folder still holds them.
    if (backupfiles::clear())
        return true;
    report(QStringLiteral("Не все файлы резервной папки удалось удалить:\r\n") +
           QDir::toNativeSeparators(htmlhelpers::backupFolder()));
    return false;
}

bool BackupService::saveBesideDocument() {
    const QString path = m_documents.currentPath();
    // A new document that was never saved has no folder to save beside.
    if (path.isEmpty() || m_documents.currentIsNew())
        return false;
    QByteArray bytes;
    if (!currentDocumentBytes(bytes))
        return false;
    QString error;
    if (!backupfiles::writeBeside(path, bytes, &m_lastWritten, &error)) {
        report(QStringLiteral("Не удалось сохранить копию документа.\r\n") + error);
        return false;
    }
    return true;
}

void BackupService::openBackupFolder() {
    const QString folder = htmlhelpers::backupFolder();
    // The folder is made first, so the shell opens an empty folder rather than failing on a
    // missing one.
    QDir().mkpath(folder);
    if (!desktopshell::shellOpen(folder))
        report(QStringLiteral("Не удалось открыть папку\r\n") + QDir::toNativeSeparators(folder));
}

void BackupService::updateFileMenu() {
    const QString path = m_documents.currentPath();
    // True only for a saved document whose file still exists on disk.
    const bool existing =
        !path.isEmpty() && !m_documents.currentIsNew() && QFileInfo(path).isFile();
    m_saveDir->setEnabled(existing);
    // The export is installed after this service, so its handler is looked for each time.
    if (m_export)
        m_export->setEnabled(existing && (m_exportAvailable || m_context.commandAvailable(
                                                                   QStringLiteral("doc_export"))));
    // Properties stay off when they were unavailable at construction, whatever the document.
    if (m_properties)
        m_properties->setEnabled(m_propertiesAvailable && existing);
    QWidget *window = m_context.dialogParent();
    // The folder button may be a widget or an action under the dialog parent; the widget is tried
    // first.
    if (QWidget *button =
            window ? window->findChild<QWidget *>(QStringLiteral("FILEPANELCURFOLDER")) : nullptr)
        button->setEnabled(existing);
    else if (QAction *action =
                 window ? window->findChild<QAction *>(QStringLiteral("FILEPANELCURFOLDER"))
                        : nullptr)
        action->setEnabled(existing);
    // The whole backups submenu follows the reserve switch.
    m_menu->menuAction()->setEnabled(backupfiles::reserveOn());
    if (QMenu *recent = m_fileMenu->findChild<QMenu *>(QStringLiteral("MENU_RECENT"))) {
        int entries = 0;
        try {
            // A failure to read the recent list counts as an empty list, so the submenu is
            // disabled and the error goes no further.
            entries = recentlist::count();
        } catch (const JorvError &) {
        }
        recent->menuAction()->setEnabled(entries > 0);
    }
}

bool askBackupCleanup(QWidget *parent) {
    // Asks only when backupfiles reports that the folder is due for cleanup.
    if (!backupfiles::cleanupDue())
        return false;
    QMessageBox box(QMessageBox::Information,
                    MessageBoxDialog::captionFor(QStringLiteral("[progtitle]")),
                    QStringLiteral("Папка резервных копий документов заполнена.\r\n"
                                   "Чтобы очистить папку нажмите Yes,\r\n"
                                   "чтобы спросить при следующем запуске - No"),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName(QStringLiteral("BACKUPQUESTION"));
    // The text names the buttons, so they say exactly that whatever the translation.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Yes"));
    box.button(QMessageBox::No)->setText(QStringLiteral("No"));
    // Any answer but Yes, including closing the box, leaves the folder as it is.
    if (box.exec() != QMessageBox::Yes)
        return false;
    if (!backupfiles::clear()) {
        showMessage(QStringLiteral("Не все файлы резервной папки удалось удалить:\r\n") +
                        QDir::toNativeSeparators(htmlhelpers::backupFolder()),
                    QStringLiteral("[progtitle]"), parent);
        return false;
    }
    // True only when the user agreed and every file was removed.
    return true;
}
