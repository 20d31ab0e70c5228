#pragma once

#include <QString>
#include <QStringList>

// The names the installer and its uninstaller agree on.
namespace installnames {

inline const QString product = QStringLiteral("JorvHTML 4.5.1");
inline const QString siteAddress = QStringLiteral("https://jorvhtml.org/");

// In the installation folder.
inline const QString editor = QStringLiteral("jorvhtml");
inline const QString installerCopy = QStringLiteral("jorvhtml-installer");
inline const QString manifest = QStringLiteral("install-manifest.txt");
inline const QString uninstallEntry = QStringLiteral("Удаление.desktop");
inline const QString backupFolder = QStringLiteral("Backup");
inline const QString icon = QStringLiteral("jorvhtml.svg");
inline const QString licence = QStringLiteral("Licese.txt");
inline const QString runtimePackages = QStringLiteral("runtime-packages.txt");

// Outside it: the desktop, the applications menu and the command folder.
inline const QString desktopShortcut = QStringLiteral("JorvHTML 4.5.1.desktop");
inline const QString menuEntry = QStringLiteral("jorvhtml-4.5.1.desktop");
inline const QString menuSiteEntry = QStringLiteral("jorvhtml-4.5.1-site.desktop");
inline const QString menuUninstallEntry = QStringLiteral("jorvhtml-4.5.1-uninstall.desktop");
inline const QString command = QStringLiteral("jorvhtml");

// What the uninstaller removes from the folder even when no manifest line names it: the files
// the editor and an older installer leave there.
inline const QStringList fixedFiles = {
    QStringLiteral("jorvhtml"),          QStringLiteral("Macros.ZKV"),
    QStringLiteral("Program.ZKV"),       QStringLiteral("StyleHelp.ZKV"),
    QStringLiteral("FontTemplates.ZKV"), QStringLiteral("CSSTree.ZKV"),
    QStringLiteral("Recent.ZKV"),        QStringLiteral("UserLinks.ZKV"),
    QStringLiteral("BigVars.ZKV"),       QStringLiteral("Interface.ZKV"),
    QStringLiteral("Running.ZKV"),       QStringLiteral("url_assigns.ZKV"),
    QStringLiteral("CSSSynt.ini"),       QStringLiteral("HTMLSynt.ini"),
    QStringLiteral("Default.zpr"),       QStringLiteral("Licese.txt"),
    QStringLiteral("Удаление.desktop"),
};

// A shipped file that holds the user's own settings once installed: written only when absent.
inline bool isUserSettingsFile(const QString &name) {
    return name.endsWith(QStringLiteral(".ZKV"), Qt::CaseInsensitive) ||
           name.endsWith(QStringLiteral(".ini"), Qt::CaseInsensitive);
}

} // namespace installnames
