#pragma once

#include "installer/core/desktopplaces.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// The installation wizard, and the uninstall wizard when started with an argument. Pages are
// tabs of which only the current one shows; NEXT moves on, CANS asks before giving up.
class InstallerWindow : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Install, Uninstall };

    // payload: the folder holding the editor and its default files; folder: where an uninstall
    // works (the folder of the running installer copy).
    InstallerWindow(Mode mode, const QString &payload, const QString &folder = {},
                    QWidget *parent = nullptr);

    // The copy of itself the installer leaves in the installation folder.
    void setInstallerExecutable(const QString &path) { m_installerExecutable = path; }
    void setPlaces(const DesktopPlaces &places) { m_places = places; }
    // How the finished wizard starts the editor and opens the site; tests record instead.
    void setProgramStarter(std::function<void(const QString &, const QString &)> starter);
    void setAddressOpener(std::function<void(const QString &)> opener);
    // The packages the editor needs and the check that finds the missing ones.
    void setRuntimeCheck(const QStringList &packages,
                         std::function<QStringList(const QStringList &)> missing);

    // "$HOME/.local/opt/JorvHTML 4.5.1", or "/opt/JorvHTML 4.5.1" for root.
    static QString defaultFolder(bool asRoot);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *makeWelcomePage();
    QWidget *makeLicencePage();
    QWidget *makeOptionsPage();
    QWidget *makeFinishPage();
    QWidget *makeUninstallPage();
    QWidget *makeRemovedPage();
    void showPage(QWidget *page);
    void finishLayout(QWidget *page);
    void next();
    void enterOptions();
    void installNow();
    void uninstallNow();
    void finishInstall();
    void chooseFolder();
    void justExtractToggled(bool on);

    Mode m_mode;
    QString m_payload;
    QString m_folder;
    QString m_installerExecutable;
    QString m_modeWord;
    bool m_done = false;
    DesktopPlaces m_places;
    QStringList m_runtimePackages;
    std::function<QStringList(const QStringList &)> m_missingPackages;
    std::function<void(const QString &, const QString &)> m_startProgram;
    std::function<void(const QString &)> m_openAddress;

    QTabWidget *m_pages;
    QPushButton *m_next;
    QPushButton *m_cancel;
    QWidget *m_welcome = nullptr;
    QWidget *m_licence = nullptr;
    QWidget *m_options = nullptr;
    QWidget *m_finish = nullptr;
    QWidget *m_uninstall = nullptr;
    QWidget *m_removed = nullptr;
    QCheckBox *m_accept = nullptr;
    QLineEdit *m_path = nullptr;
    QGroupBox *m_shortcuts = nullptr;
    QCheckBox *m_desktop = nullptr;
    QCheckBox *m_menu = nullptr;
    QCheckBox *m_command = nullptr;
    QCheckBox *m_justExtract = nullptr;
    QLabel *m_packagesNote = nullptr;
    QCheckBox *m_startEditor = nullptr;
    QCheckBox *m_visitSite = nullptr;
};
