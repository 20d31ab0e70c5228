#pragma once

#include "codeproc/stylehelp.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QAction;
class QMenu;
class QWidget;
class FeatureContext;

// The main window's CSS knowledge: the CSS reference menu built from StyleHelp.ZKV, the
// files a document refers to, and the document or picture path at the caret.
class StyleStructure : public QObject {
    Q_OBJECT
public:
    explicit StyleStructure(FeatureContext &context);
    // The one installed in the context, or nullptr.
    static StyleStructure *of(FeatureContext &context);

    // The popup of groups, properties and values; empty until built.
    QMenu *referenceMenu() const { return m_menu; }
    // Fills the popup from StyleHelp.ZKV; only the first call in a run does anything.
    void buildReferenceMenu();
    bool menuBuilt() const { return m_built; }
    // menu_css: builds the popup when needed and pops it up at the mouse.
    void popUpReferenceMenu();
    // The click of a value item of the popup.
    void onValueChosen(QAction *item);
    // What a value click does at the caret of the current editor.
    void insertValue(const QString &property, const QString &value,
                     StyleHelp::Placeholder placeholder);

    // The distinct file references of the current document (see documentresources).
    QStringList documentResources(bool pageResources, bool all) const;

    // A document path at the caret of the current editor. When its file exists: with open,
    // it is opened as a document; without, the message log offers to open it (a click on the
    // line runs m_open_path). True when an existing file was found.
    bool pathUnderCaret(bool open);
    // A picture path at the caret (or at caret when given: the editor's last caret position).
    // True when its file exists; then with info the first status panel shows its name and
    // size (and with Alt held the file manager shows it), without info the picture is shown.
    bool imageUnderCaret(bool info, std::optional<qsizetype> caret = std::nullopt);
    // The picture path last shown.
    QString lastImagePath() const { return m_imagePath; }

    // Who shows a picture (the resource viewer); without one nothing is shown.
    void setImageViewer(std::function<void(const QString &path)> viewer) {
        m_viewer = std::move(viewer);
    }
    // Who shows a file in the file manager.
    void setFolderShower(std::function<bool(const QString &path)> shower) {
        m_folderShower = std::move(shower);
    }

    // The editor's "Стиль и класс" submenu, its two items asking the class name window.
    QMenu *styleClassMenu(QWidget *parent);

private:
    FeatureContext &m_context;
    QMenu *m_menu;
    bool m_built = false;
    QString m_imagePath;
    std::function<void(const QString &)> m_viewer;
    std::function<bool(const QString &)> m_folderShower;
};

// Wires the CSS reference menu, the classes panel and path recognition into the program,
// with the commands menu_css and m_open_path. A second call does nothing.
void installStyleStructure(FeatureContext &context);
