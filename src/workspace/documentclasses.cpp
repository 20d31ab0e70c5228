/*
 * Builds a class collector for the main window's current document and runs it for three queries:
 * sorted selectors or a definition place, the selector lines, and the class choice names. Each
 * query builds a new collector, so it reads the editor text and the open tabs as they are at that
 * moment.
 */
#include "workspace/documentclasses.h"

#include "codeproc/classnames.h"
#include "editor/codeeditor.h"
#include "workspace/documentmanager.h"
#include "workspace/mainwindow.h"

#include <QLabel>

namespace documentclasses {

ClassCollector collectorFor(MainWindow *form) {
    const CodeEditor *editor = form->currentEditor();
    ClassCollector collector(editor ? editor->text() : QString(), form->currentPath());
    // A linked path is looked up among the open documents first. A path that has no tab, or whose
    // tab has no editor, is read from disk instead.
    collector.setReader([form](const QString &path) -> std::optional<QString> {
        // A sheet being edited counts as the user sees it, and its positions are the editor's.
        const int index = form->documents().indexOf(path);
        if (index >= 0)
            if (const CodeEditor *open = form->documents().editorAt(index))
                return open->text();
        return ClassCollector::readDiskFile(path);
    });
    // Each progress message replaces the text of the first status panel. When that panel does not
    // exist, the message is dropped.
    collector.setProgress([form](const QString &message) {
        if (QLabel *panel = form->statusPanel(0))
            panel->setText(message);
    });
    return collector;
}

ClassCollector::Result classNames(MainWindow *form, const QString &search) {
    return collectorFor(form).classNames(search);
}

QString classNamesText(MainWindow *form) {
    return collectorFor(form).classNamesText();
}

// The plain-class names are taken from the selectors of an unfiltered collection.
QStringList choices(MainWindow *form) {
    return classnames::classChoices(classNames(form).selectors);
}

} // namespace documentclasses
