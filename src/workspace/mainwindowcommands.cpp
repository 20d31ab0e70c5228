/*
 * Binds the window-wide command names to their handlers and carries out the three commands that
 * take more than one call: a new document from the stored page template, the special-symbols
 * toggle and the word-wrap toggle. Each toggle reports its new state back through the interpreter
 * that installed it.
 */
#include "workspace/mainwindow.h"

#include "commands/commandinterpreter.h"
#include "editor/codeeditor.h"
#include "foundation/jorverror.h"
#include "foundation/programsettings.h"
#include "foundation/zkvstore.h"
#include "widgets/messagebox.h"
#include "workspace/documentmanager.h"

#include <QAction>
#include <QTabWidget>

// The commands that act on the window and its documents as a whole.
void MainWindow::installWindowCommands(CommandInterpreter &commands) {
    const auto set = [&commands](const char *name, auto handler) {
        commands.setHandler(QString::fromLatin1(name), handler);
    };
    // Builds one handler per encoding number. For example, encoding(2) sets encoding 2 on the
    // current document and then refreshes the File menu, so the checked item follows.
    const auto encoding = [this](int number) {
        return [this, number](const QString &) {
            m_documents->setDocumentEncoding(number);
            updateFileMenu();
        };
    };

    set("doc_create_empty", [this](const QString &) { newDocument(); });
    set("doc_create_template", [this](const QString &) { createFromTemplate(); });
    set("doc_open", [this](const QString &argument) {
        // An empty argument is replaced by the "[dialog]" token, which openFile receives as its
        // path. A non-empty argument is opened as given.
        openFile(argument.isEmpty() ? QStringLiteral("[dialog]") : argument);
    });
    set("doc_save", [this](const QString &) { m_documents->saveCurrent(); });
    set("doc_saveas",
        [this](const QString &) { m_documents->saveDocumentAs(QStringLiteral("[dialog]")); });
    set("doc_close",
        [this](const QString &) { m_documents->closeDocument(documentTabs()->currentIndex()); });
    set("doc_closeall", [this](const QString &) { m_documents->closeAll(); });
    set("doc_charset_1251", encoding(1));
    set("doc_charset_utf8", encoding(2));
    set("doc_charset_koi8r", encoding(3));
    set("doc_charset_koi8u", encoding(4));

    set("m_copy", [this](const QString &) { m_documents->copyToClipboard(); });
    set("m_cut", [this](const QString &) { m_documents->cutToClipboard(); });
    set("m_paste", [this](const QString &) { m_documents->pasteFromClipboard(); });
    set("m_specialsymbols", [this, &commands](const QString &) { toggleSpecialSymbols(commands); });
    set("m_wrap", [this, &commands](const QString &) { toggleWrap(commands); });

    set("jorv_close", [this](const QString &) { close(); });
    set("jorv_min", [this](const QString &) { showMinimized(); });
    set("jorv_max", [this](const QString &) { showMaximized(); });
    set("jorv_normal", [this](const QString &) {
        // Raising and activating after showNormal brings the restored window to the front.
        showNormal();
        raise();
        activateWindow();
    });
}

void MainWindow::createFromTemplate() {
    // Makes the new document first. When the MENU_NEWEMPTY action exists, triggering it also runs
    // any other handlers connected to that item.
    if (auto *item = findChild<QAction *>(QStringLiteral("MENU_NEWEMPTY")))
        item->trigger();
    else
        newDocument();
    QString page;
    try {
        // When the BigVars store is missing, the page stays empty and the new document is left as
        // newDocument made it.
        if (zkv::exists(QStringLiteral("BigVars"))) {
            zkv::select(QStringLiteral("BigVars"));
            page = zkv::read(QStringLiteral("NEWPAGE_TEMPLATE"));
        }
    } catch (const JorvError &e) {
        // A store error is shown and ends the command, but the new document has already been
        // created.
        showMessage(e.message(), QStringLiteral("[progtitle]"), this);
        return;
    }
    qsizetype end = page.size();
    // Drops trailing characters with codes up to 32, so "<p>\r\n \t" becomes "<p>". A template
    // made only of such characters ends empty and changes nothing.
    while (end > 0 && page.at(end - 1).unicode() <= 32)
        --end;
    page.truncate(end);
    CodeEditor *e = currentEditor();
    if (!e || page.isEmpty())
        return;
    // Replaces the whole text in one selection replacement.
    e->setSelection(qsizetype(0), e->textLength());
    e->replaceSelection(CodeEditor::normalizeLineBreaks(page));
    m_documents->updateForDocumentType();
}

void MainWindow::toggleSpecialSymbols(CommandInterpreter &commands) {
    CodeEditor *current = currentEditor() ? currentEditor() : m_documents->firstEditor();
    if (!current)
        return;
    // The new state is the opposite of the current (or first) editor's state. Every editor is then
    // set to it, so editors that differed before all end the same.
    const bool on = !current->specialCharsVisible();
    if (m_documents->firstEditor())
        m_documents->firstEditor()->setSpecialCharsVisible(on);
    for (int i = 0; i < documentTabs()->count(); ++i)
        if (CodeEditor *e = m_documents->editorAt(i))
            e->setSpecialCharsVisible(on);
    commands.announceToggle(QStringLiteral("m_specialsymbols"), on);
}

void MainWindow::toggleWrap(CommandInterpreter &commands) {
    CodeEditor *current = currentEditor() ? currentEditor() : m_documents->firstEditor();
    if (!current)
        return;
    // True while wrap is off, so the toggle turns it on. The SCROLL_ONLYVERTICAL flag is stored
    // with the same value.
    const bool on = current->wrapMode() == QsciScintilla::WrapNone;
    try {
        ProgramSettings::instance()->setFlag(QStringLiteral("SCROLL_ONLYVERTICAL"), on);
    } catch (const JorvError &e) {
        // A failure to store the flag is shown, but the wrap still changes.
        showMessage(e.message(), QStringLiteral("[progtitle]"), this);
    }
    m_documents->setWordWrap(on);
    commands.announceToggle(QStringLiteral("m_wrap"), on);
}
