/*
 * Builds a throwaway installer environment under one QTemporaryDir: the constructor writes a small
 * payload like the one the installer carries and a downloaded installer file, creates the desktop
 * folder, and points DesktopPlaces at desktop, applications and command folders inside it.
 * request() gives an InstallRequest aimed at folder(), the payload and that installer file; tests
 * adjust it and pass it together with places() to the installation functions. Results are then
 * checked through path(), inFolder() and read().
 */
#pragma once

#include "installer/core/desktopplaces.h"
#include "installer/core/installation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

// A scratch home for the installer: a payload like the one it carries, a desktop, an
// applications folder and a command folder, all under one temporary folder.
class InstallFixture {
public:
    InstallFixture() {
        write(QStringLiteral("payload/jorvhtml"), "editor 1");
        write(QStringLiteral("payload/Program.ZKV"), "[XHTML]0\r\n");
        write(QStringLiteral("payload/Interface.ZKV"), "[Buttons]1\r\n");
        write(QStringLiteral("payload/Licese.txt"), "licence 1");
        write(QStringLiteral("payload/jorvhtml.svg"), "<svg/>");
        write(QStringLiteral("payload/runtime-packages.txt"), "libqt6core6\n");
        write(QStringLiteral("downloads/jorvhtml-installer"), "installer 1");
        // Only the desktop folder is created; the applications and command folders are left
        // missing, and tests rely on that.
        QDir().mkpath(path(QStringLiteral("home/Desktop")));
        m_places.desktop = path(QStringLiteral("home/Desktop"));
        m_places.applications = path(QStringLiteral("home/.local/share/applications"));
        m_places.commands = path(QStringLiteral("home/.local/bin"));
        m_places.runDesktopTools = false;
    }

    bool isValid() const { return m_root.isValid(); }
    QString path(const QString &relative) const { return m_root.filePath(relative); }
    // The installation folder, deeper than anything that exists yet.
    QString folder() const { return path(QStringLiteral("home/.local/opt/JorvHTML 4.5.1")); }
    QString inFolder(const QString &name) const { return folder() + u'/' + name; }
    const DesktopPlaces &places() const { return m_places; }

    // Returns a fresh copy each time, so a test's changes to it never reach the fixture.
    InstallRequest request() const {
        InstallRequest request;
        request.folder = folder();
        request.payload = path(QStringLiteral("payload"));
        request.installerExecutable = path(QStringLiteral("downloads/jorvhtml-installer"));
        return request;
    }

    void write(const QString &relative, const QByteArray &bytes) const {
        // A path starting with "/" is used as given, so tests can write into inFolder() paths; any
        // other path is taken under the root. Parent folders are created first.
        const QString file = relative.startsWith(u'/') ? relative : path(relative);
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        if (out.open(QIODevice::WriteOnly))
            out.write(bytes);
    }
    static QByteArray read(const QString &file) {
        QFile in(file);
        // A missing or unreadable file gives an empty array, so a comparison then fails instead of
        // the test stopping.
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_root;
    DesktopPlaces m_places;
};
