#pragma once

#include "editor/codeeditor.h"
#include "foundation/htmlhelpers.h"
#include "foundation/programfolder.h"
#include "foundation/zkvstore.h"
#include "workspace/documentmanager.h"
#include "workspace/mainwindow.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// One window test's world: a fresh program folder holding the shipped defaults, a folder of
// its own for documents, and the main window over them. Made in init(), dropped in cleanup();
// settings files may be written or changed before showWindow() makes the window.
class WindowFixture {
public:
    WindowFixture() {
        // WebEngine reads it when the first page is made, long after the test started.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        if (!m_program.isValid() || !m_documents.isValid())
            return;
        programfolder::setPath(m_program.path());
        m_ready = programfolder::fillDefaults(m_program.path()).isEmpty();
        // Window tests start without the preview panel, so that only the preview's own tests
        // start the browser engine; they turn the panel option back on where they need it.
        if (m_ready) {
            zkv::select(QStringLiteral("Program"));
            zkv::write(QStringLiteral("BRPANEL"), QStringLiteral("0"));
        }
    }
    ~WindowFixture() {
        closeWindow();
        // The window takes the markup flavour from the settings; the next test starts from
        // plain HTML.
        htmlhelpers::setXhtml(false);
    }
    WindowFixture(const WindowFixture &) = delete;
    WindowFixture &operator=(const WindowFixture &) = delete;

    // Both folders made and every default file in place.
    bool isReady() const { return m_ready; }

    QString programFolder() const { return m_program.path(); }
    QString programFile(const QString &name) const { return m_program.filePath(name); }
    QString writeProgramFile(const QString &name, const QByteArray &bytes) const {
        return write(programFile(name), bytes);
    }

    // The documents' folder; names may hold subfolders, made as needed.
    QString folder() const { return m_documents.path(); }
    QString file(const QString &name) const { return m_documents.filePath(name); }
    QString writeFile(const QString &name, const QByteArray &bytes) const {
        return write(file(name), bytes);
    }

    // Makes the main window, lets beforeShow finish it, shows it and waits until it is on
    // screen. Null when it never appears.
    MainWindow *showWindow(const std::function<void(MainWindow *)> &beforeShow = {}) {
        closeWindow();
        m_window = new MainWindow;
        if (beforeShow)
            beforeShow(m_window);
        m_window->show();
        return QTest::qWaitForWindowExposed(m_window) ? m_window : nullptr;
    }
    MainWindow *window() const { return m_window; }

    // Drops the window; every document is put at its save point first so that nothing asks
    // on the way out.
    void closeWindow() {
        if (!m_window)
            return;
        for (int i = 0; i < m_window->documentTabs()->count(); ++i)
            if (CodeEditor *editor = m_window->documents().editorAt(i))
                editor->setModified(false);
        delete m_window;
        m_window = nullptr;
    }

private:
    static QString write(const QString &path, const QByteArray &bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        return path;
    }

    QTemporaryDir m_program;
    QTemporaryDir m_documents;
    MainWindow *m_window = nullptr;
    bool m_ready = false;
};
