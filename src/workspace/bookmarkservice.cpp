/*
 * Builds the bookmarks menu in the menu bar and keeps it in step with the current editor. Each
 * time the menu or its jump submenu opens, its check marks and items are rebuilt from the editor's
 * markers, so no bookmark state is held here. Bookmarks pass around as a bookmarks::Marks array of
 * line numbers, negative for unset: marksOf reads them and apply writes back only the entries that
 * differ. saveFor and loadFor move that array to and from the bookmarks module's storage for a
 * document path when a document closes or opens.
 */
#include "workspace/bookmarkservice.h"

#include "editor/codeeditor.h"
#include "workspace/documentmanager.h"
#include "workspace/messagelog.h"

#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

BookmarkService::BookmarkService(DocumentManager &documents, QMenuBar *menuBar, MessageLog *log,
                                 QObject *parent)
    : QObject(parent), m_documents(documents), m_log(log) {
    m_menu = menuBar->addMenu(QStringLiteral("Закладки"));
    m_menu->setObjectName(QStringLiteral("MSETB"));
    // Each action captures its own n, so clicking item 3 toggles bookmark 3. The actions are
    // checkable so that updateBookmarkMenu can mark the ones that are set.
    for (int n = 0; n < bookmarks::kCount; ++n) {
        m_set[n] = m_menu->addAction(QString::number(n), this, [this, n] { toggleBookmark(n); });
        m_set[n]->setObjectName(QStringLiteral("SET_B%1").arg(n));
        m_set[n]->setCheckable(true);
    }
    m_menu->addSeparator();
    m_goto = m_menu->addMenu(QStringLiteral("Перейти к"));
    m_goto->setObjectName(QStringLiteral("MGOTOB"));
    // Both menus are refreshed just before they appear, rather than on every edit or tab switch.
    connect(m_menu, &QMenu::aboutToShow, this, &BookmarkService::updateBookmarkMenu);
    connect(m_goto, &QMenu::aboutToShow, this, &BookmarkService::updateGotoMenu);
}

// The document manager's first editor never takes bookmarks. When it is current this returns null,
// and every bookmark command then does nothing.
CodeEditor *BookmarkService::editor() const {
    CodeEditor *e = m_documents.currentEditor();
    return e == m_documents.firstEditor() ? nullptr : e;
}

// Gives the line of each bookmark in editor. With a null editor every entry keeps the
// bookmarks::none() value.
bookmarks::Marks BookmarkService::marksOf(const CodeEditor *editor) {
    bookmarks::Marks marks = bookmarks::none();
    if (editor)
        for (int n = 0; n < bookmarks::kCount; ++n)
            marks[n] = editor->bookmarkLine(n);
    return marks;
}

// Only entries whose line differs are changed. A negative line clears that marker, and any other
// line moves it, because setBookmark removes the old marker first. With a null editor nothing
// happens.
void BookmarkService::apply(CodeEditor *editor, const bookmarks::Marks &marks) {
    if (!editor)
        return;
    for (int n = 0; n < bookmarks::kCount; ++n) {
        if (editor->bookmarkLine(n) == marks[n])
            continue;
        if (marks[n] < 0)
            editor->clearBookmark(n);
        else
            editor->setBookmark(n, marks[n]);
    }
}

void BookmarkService::updateBookmarkMenu() {
    CodeEditor *e = editor();
    const bookmarks::Marks marks = marksOf(e);
    for (int n = 0; n < bookmarks::kCount; ++n) {
        m_set[n]->setEnabled(e != nullptr);
        m_set[n]->setChecked(marks[n] >= 0);
    }
    m_goto->menuAction()->setEnabled(bookmarks::anySet(marks));
}

void BookmarkService::toggleBookmark(int n) {
    CodeEditor *e = editor();
    if (!e)
        return;
    const bookmarks::Marks marks = marksOf(e);
    // bookmarks::toggle works out the new set from the old one and the caret line. apply then
    // writes back only the changed entries.
    apply(e, bookmarks::toggle(marks, n, e->caretLine()));
}

void BookmarkService::updateGotoMenu() {
    // The submenu is rebuilt from scratch each time, and clear() drops the old actions.
    m_goto->clear();
    CodeEditor *e = editor();
    const bookmarks::Marks marks = marksOf(e);
    for (int n = 0; n < bookmarks::kCount; ++n) {
        if (marks[n] < 0)
            continue;
        // At most 80 characters of the bookmarked line are shown.
        QString line = e->lineText(marks[n]).left(80);
        // A menu text takes TAB as the start of a shortcut and "&" as a mnemonic.
        line.replace(QLatin1Char('\t'), QLatin1Char(' '));
        // For example "a & b" becomes "a && b", which the menu shows as "a & b".
        line.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction *a = m_goto->addAction(QString::number(n) + QStringLiteral("   ") + line, this,
                                       [this, n] { gotoBookmark(n); });
        a->setObjectName(QStringLiteral("GOTO_B%1").arg(n));
    }
}

void BookmarkService::gotoBookmark(int n) {
    CodeEditor *e = editor();
    // gotoBookmark returns false when bookmark n is unset, and then the view and focus stay as
    // they are.
    if (!e || !e->gotoBookmark(n))
        return;
    e->ensureCursorVisible();
    e->setFocus();
}

void BookmarkService::saveFor(int index) {
    // An out-of-range index, or saving switched off, leaves nothing written.
    if (index < 0 || index >= m_documents.count() || !bookmarks::savingOn())
        return;
    const DocumentList::Record &record = m_documents.list().at(index);
    // A new document's placeholder goes with it; its bookmarks have nowhere to wait.
    if (record.createdNew)
        return;
    const bookmarks::Marks marks = marksOf(m_documents.editorAt(index));
    QString error;
    // A failed save is only written to the log, with the error text that save filled in. When
    // there is no log, nothing is reported.
    if (!bookmarks::save(record.path, marks, &error) && m_log)
        m_log->write(QStringLiteral("Закладки документа не сохранены: ") + error);
}

void BookmarkService::loadFor(CodeEditor *editor, const QString &path) {
    if (!editor)
        return;
    int skipped = 0;
    // load checks each saved line against the editor's line count and counts the lines it drops in
    // skipped.
    const bookmarks::Marks marks = bookmarks::load(path, editor->lineCount(), &skipped);
    // Only set entries are applied, so a bookmark already in the editor stays unless a saved one
    // replaces it.
    for (int n = 0; n < bookmarks::kCount; ++n)
        if (marks[n] >= 0)
            editor->setBookmark(n, marks[n]);
    if (skipped > 0 && m_log)
        m_log->write(QStringLiteral("Часть сохранённых закладок документа %1 не подошла к его "
                                    "тексту и пропущена")
                         .arg(QFileInfo(path).fileName()));
}
