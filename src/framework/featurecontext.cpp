/*
 * Gives the optional FeatureContext members their defaults for implementations that do not
 * override them: no open-document lookups, "\n" breaks, no backups, and saving that always lets
 * the caller go on.
 */
#include "framework/featurecontext.h"

#include "editor/codeeditor.h"
#include "framework/windowregistry.h"

FeatureContext::~FeatureContext() = default;

EditTarget *FeatureContext::target() const {
    // The current editor serves as the edit target.
    return editor();
}

bool FeatureContext::replaceSelection(const QString &text) {
    CodeEditor *e = editor();
    if (!e)
        return false;
    e->replaceSelection(text);
    e->setFocus();
    return true;
}

QString FeatureContext::documentLineBreak() const {
    return QStringLiteral("\n");
}

bool FeatureContext::askToSaveDocument() {
    return true;
}

QString FeatureContext::backupReplacedFile(const QString &) {
    return QString();
}

WaitWindow *FeatureContext::waitWindow() const {
    // Null when no registry has been set; otherwise the registry makes the wait window if needed.
    return m_windows ? m_windows->waitWindow() : nullptr;
}

CodeEditor *FeatureContext::openDocumentEditor(const QString &) const {
    return nullptr;
}

bool FeatureContext::openDocumentChanged(const QString &) const {
    // True matches the "not open" answer of openDocumentEditor above.
    return true;
}
