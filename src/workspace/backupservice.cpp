#include "workspace/backupservice.h"

#include "editor/codeeditor.h"
#include "foundation/htmlhelpers.h"
#include "foundation/jorverror.h"
#include "framework/desktopshell.h"
#include "widgets/messagebox.h"
#include "workspace/core/backupfiles.h"
#include "workspace/core/recentlist.h"
#include "workspace/documentmanager.h"
#include "workspace/mainwindow.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>

namespace {

QAction *actionByText(QMenu *menu, const QString &text) {
    const auto actions = menu->actions();
    for (QAction *a : actions)
        if (a->text() == text)
            return a;
    return nullptr;
}

} // namespace

BackupService::BackupService(MainWindow *form, QObject *parent) : QObject(parent), m_form(form) {
    QMenu *file = form->fileMenu();
    m_menu = file->findChild<QMenu *>(QStringLiteral("MENU_BACKUPS"));
    if (!m_menu) {
        m_menu = file->addMenu(QStringLiteral("Резервные копии"));
        m_menu->setObjectName(QStringLiteral("MENU_BACKUPS"));
    }
    m_saveDir = m_menu->addAction(QStringLiteral("Сохранить в папке документа"), this,
                                  [this] { saveBesideDocument(); });
    m_saveDir->setObjectName(QStringLiteral("BACKUP_SAVE_DIR"));
    m_saveDir->setStatusTip(QStringLiteral("Сохранить копию в папке документа"));
    QAction *save = m_menu->addAction(QStringLiteral("Сохранить в резерв"), this,
                                      [this] { makeBackup(QStringLiteral("[current]")); });
    save->setObjectName(QStringLiteral("BACKUP_SAVE"));
    save->setStatusTip(QStringLiteral("Сохранить копию в резервной папке редактора"));
    QAction *open =
        m_menu->addAction(QStringLiteral("Открыть резерв"), this, &BackupService::openBackupFolder);
    open->setObjectName(QStringLiteral("BACKUP_OPEN"));
    open->setStatusTip(QStringLiteral("Открыть резервную папку редактора"));
    QAction *clearAction =
        m_menu->addAction(QStringLiteral("Очистить весь резерв"), this, [this] { clearBackups(); });
    clearAction->setObjectName(QStringLiteral("BACKUP_CLEAR"));
    clearAction->setStatusTip(QStringLiteral("Очистить резервную папку редактора"));

    m_export = actionByText(file, QStringLiteral("Экспорт ..."));
    m_properties = actionByText(file, QStringLiteral("Свойства документа"));
    m_exportAvailable = m_export && m_export->isEnabled();
    m_propertiesAvailable = m_properties && m_properties->isEnabled();
    connect(file, &QMenu::aboutToShow, this, &BackupService::updateFileMenu);
}

void BackupService::report(const QString &error) {
    showMessage(error, QStringLiteral("[progtitle]"), m_form);
}

bool BackupService::currentDocumentBytes(QByteArray &bytes) const {
    const int i = m_form->documentTabs()->currentIndex();
    CodeEditor *editor = m_form->currentEditor();
    if (!editor || editor == m_form->documents().firstEditor() || i < 0 ||
        i >= m_form->documents().count())
        return false;
    bytes = backupfiles::documentBytes(editor->text(), m_form->currentEncoding(),
                                       m_form->documents().list().at(i).breaks);
    return true;
}

bool BackupService::makeBackup(const QString &path) {
    if (!backupfiles::reserveOn())
        return false;
    QByteArray bytes;
    if (!currentDocumentBytes(bytes))
        return false;
    const QString name = path == QStringLiteral("[current]") ? m_form->currentPath() : path;
    if (QFileInfo(name).fileName().isEmpty())
        return false;
    QString error;
    if (!backupfiles::writeBackup(name, bytes, &m_lastWritten, &error)) {
        report(QStringLiteral("Не удалось создать резервную копию.\r\n") + error);
        return false;
    }
    return true;
}

bool BackupService::backupReplacedFile(const QString &path) {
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
    if (backupfiles::clear())
        return true;
    report(QStringLiteral("Не все файлы резервной папки удалось удалить:\r\n") +
           QDir::toNativeSeparators(htmlhelpers::backupFolder()));
    return false;
}

bool BackupService::saveBesideDocument() {
    const QString path = m_form->currentPath();
    if (path.isEmpty() || m_form->currentIsNew())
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
    QDir().mkpath(folder);
    if (!desktopshell::shellOpen(folder))
        report(QStringLiteral("Не удалось открыть папку\r\n") + QDir::toNativeSeparators(folder));
}

void BackupService::updateFileMenu() {
    const QString path = m_form->currentPath();
    const bool existing = !path.isEmpty() && !m_form->currentIsNew() && QFileInfo(path).isFile();
    m_saveDir->setEnabled(existing);
    if (m_export)
        m_export->setEnabled(m_exportAvailable && existing);
    if (m_properties)
        m_properties->setEnabled(m_propertiesAvailable && existing);
    if (QWidget *button = m_form->findChild<QWidget *>(QStringLiteral("FILEPANELCURFOLDER")))
        button->setEnabled(existing);
    else if (QAction *action = m_form->findChild<QAction *>(QStringLiteral("FILEPANELCURFOLDER")))
        action->setEnabled(existing);
    m_menu->menuAction()->setEnabled(backupfiles::reserveOn());
    if (QMenu *recent = m_form->fileMenu()->findChild<QMenu *>(QStringLiteral("MENU_RECENT"))) {
        int entries = 0;
        try {
            entries = recentlist::count();
        } catch (const JorvError &) {
        }
        recent->menuAction()->setEnabled(entries > 0);
    }
}

bool askBackupCleanup(QWidget *parent) {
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
    if (box.exec() != QMessageBox::Yes)
        return false;
    if (!backupfiles::clear()) {
        showMessage(QStringLiteral("Не все файлы резервной папки удалось удалить:\r\n") +
                        QDir::toNativeSeparators(htmlhelpers::backupFolder()),
                    QStringLiteral("[progtitle]"), parent);
        return false;
    }
    return true;
}
