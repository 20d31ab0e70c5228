/*
 * Builds a ClassCollector for the current document and delegates the class queries to it. The
 * collector starts from the editor's text and document path, reads linked sheets through
 * openDocumentText before disk, and reports progress through showHint.
 */
#include "framework/documentclasses.h"

#include "codeproc/classnames.h"
#include "editor/codeeditor.h"
#include "framework/featurecontext.h"

namespace documentclasses {

ClassCollector collectorFor(FeatureContext &context) {
    const CodeEditor *editor = context.editor();
    ClassCollector collector(editor ? editor->text() : QString(), context.documentPath());
    // The reader and progress lambdas keep this raw pointer, so context must outlive any use of
    // the returned collector.
    FeatureContext *ctx = &context;
    collector.setReader([ctx](const QString &path) -> std::optional<QString> {
        // A sheet being edited counts as the user sees it, and its positions are the editor's.
        if (auto open = ctx->openDocumentText(path))
            return open;
        return ClassCollector::readDiskFile(path);
    });
    collector.setProgress([ctx](const QString &message) { ctx->showHint(message); });
    return collector;
}

ClassCollector::Result classNames(FeatureContext &context, const QString &search) {
    return collectorFor(context).classNames(search);
}

QString classNamesText(FeatureContext &context) {
    return collectorFor(context).classNamesText();
}

QStringList choices(FeatureContext &context) {
    // The default empty search makes classNames list every selector.
    return classnames::classChoices(classNames(context).selectors);
}

} // namespace documentclasses
