/*
 * A dialog for the settings profile of the program folder. Save writes the current settings files
 * to a chosen .zpr, load restores a chosen .zpr into the program folder, and reset loads
 * Default.zpr from that folder after a confirmation. A successful load or reset calls the restart
 * callback; any failure shows its message in a box and does not restart.
 */
#include "settings/profiledialog.h"

#include "foundation/programfolder.h"
#include "settings/core/settingsprofile.h"
#include "widgets/filedialogfit.h"
#include "widgets/messagebox.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The same filter serves the save and the open dialog.
const QString kFilter = QStringLiteral("JorvHTML Webmaster Profile (*.zpr)");
const QString kHint = QStringLiteral("Применяет выбранные параметры");

} // namespace

ProfileDialog::ProfileDialog(std::function<void()> restart, QWidget *parent)
    : QDialog(parent), m_restart(std::move(restart)) {
    setObjectName(QStringLiteral("TFPROFILE"));
    setWindowTitle(QStringLiteral("Сохранение и загрузка настроек"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    auto *layout = new QVBoxLayout(this);
    auto *save = new QPushButton(QStringLiteral("Сохранить текущие настройки в файл"), this);
    save->setObjectName(QStringLiteral("SAVEPROFILE"));
    layout->addWidget(save);

    auto *box = new QFrame(this);
    box->setObjectName(QStringLiteral("WARNINGBOX"));
    box->setStyleSheet(QStringLiteral("#WARNINGBOX { border: 1px solid red; }"));
    auto *boxLayout = new QVBoxLayout(box);
    auto *warning = new QLabel(QStringLiteral("Загрузка и сброс настроек требуют критического \n"
                                              "перезапуска редактора, изменения документов не\n"
                                              "сохранятся, а текущие настройки будут потеряны !"),
                               box);
    warning->setStyleSheet(QStringLiteral("color: red"));
    boxLayout->addWidget(warning);
    auto *load = new QPushButton(QStringLiteral("Загрузить настройки из файла"), box);
    load->setObjectName(QStringLiteral("LOADPROFILE"));
    auto *reset = new QPushButton(QStringLiteral("Сбросить настройки"), box);
    reset->setObjectName(QStringLiteral("RESETPROFILE"));
    boxLayout->addWidget(load);
    boxLayout->addWidget(reset);
    layout->addWidget(box);
    for (QPushButton *b : {save, load, reset})
        b->setToolTip(kHint);

    connect(save, &QPushButton::clicked, this, [this] {
        QFileDialog dialog(this, QStringLiteral("Сохранение настроек"), QString(), kFilter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without an extension gets ".zpr".
        dialog.setDefaultSuffix(QStringLiteral("zpr"));
        fitFileDialog(dialog);
        // Accepted with no file selected does nothing.
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            saveProfile(dialog.selectedFiles().constFirst());
    });
    connect(load, &QPushButton::clicked, this, [this] {
        const QString path =
            chooseFileToOpen(this, QStringLiteral("Загрузка настроек"), QString(), kFilter);
        // An empty path means the choice was cancelled.
        if (!path.isEmpty())
            loadProfile(path);
    });
    connect(reset, &QPushButton::clicked, this, [this] {
        // The name is appended directly to programfolder::path(), just as resetToDefaults builds
        // it.
        const QString path = programfolder::path() + QStringLiteral("Default.zpr");
        // The file is checked before the confirmation, so no one is asked to confirm a reset that
        // cannot happen.
        if (!QFileInfo::exists(path)) {
            showMessage(QStringLiteral("Файл начальных настроек отсутствует, сброс невозможен."),
                        QStringLiteral("[progtitle]"), this);
            return;
        }
        // Only an explicit Yes resets; No or closing the box does nothing.
        if (QMessageBox::warning(
                this, MessageBoxDialog::captionFor(QStringLiteral("[progtitle]")),
                QStringLiteral("Редактор будет резко перезапущен, подтверждаете сброс?"),
                QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
            resetToDefaults();
    });
}

bool ProfileDialog::saveProfile(const QString &path) {
    // settingsprofile::save takes the folder first and the profile second, the reverse of load.
    const QString problem = settingsprofile::save(programfolder::path(), path);
    if (problem.isEmpty())
        return true;
    showMessage(problem, QStringLiteral("[progtitle]"), this);
    return false;
}

bool ProfileDialog::loadProfile(const QString &path) {
    const QString problem = settingsprofile::load(path, programfolder::path());
    // A refused profile means no file was written; a failed write may leave the files before it
    // written, and still no restart follows.
    if (!problem.isEmpty()) {
        showMessage(problem, QStringLiteral("[progtitle]"), this);
        return false;
    }
    // Restart runs only after every file of the profile was written.
    if (m_restart)
        m_restart();
    return true;
}

bool ProfileDialog::resetToDefaults() {
    // Reset is a plain load of the default profile with the same checks and restart; called
    // directly with the file missing, it reports load's open failure.
    return loadProfile(programfolder::path() + QStringLiteral("Default.zpr"));
}
