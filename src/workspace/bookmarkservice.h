#pragma once

#include "workspace/core/bookmarks.h"

#include <QObject>
#include <QString>

class CodeEditor;
class MessageLog;
class QAction;
class QMenu;
class DocumentManager;
class QMenuBar;

// The ten bookmarks of each editor: the "Закладки" menu that toggles them, its "Перейти к"
// submenu, and their file beside the document between sessions.
class BookmarkService : public QObject {
    Q_OBJECT
public:
    // The "Закладки" menu goes into menuBar.
    BookmarkService(DocumentManager &documents, QMenuBar *menuBar, MessageLog *log,
                    QObject *parent = nullptr);

    static bookmarks::Marks marksOf(const CodeEditor *editor);
    static void apply(CodeEditor *editor, const bookmarks::Marks &marks);

    // "Закладки" opens: check marks on the set bookmarks, "Перейти к" enabled when any is set.
    void updateBookmarkMenu();
    // Bookmark n toggled on the caret line of the current editor.
    void toggleBookmark(int n);
    // "Перейти к" opens: one item per set bookmark, n + three blanks + its line.
    void updateGotoMenu();
    void gotoBookmark(int n);

    // A document is closing: with "SAVEBOOKMARKS" on, its bookmarks go beside it.
    void saveFor(int index);
    // A document was just opened in editor: its saved bookmarks come back (and their file
    // goes). A bad or out-of-range line is skipped and noted in the log.
    void loadFor(CodeEditor *editor, const QString &path);

    QMenu *menu() const { return m_menu; }
    QMenu *gotoMenu() const { return m_goto; }

private:
    CodeEditor *editor() const;

    DocumentManager &m_documents;
    MessageLog *m_log;
    QMenu *m_menu = nullptr;
    QMenu *m_goto = nullptr;
    QAction *m_set[bookmarks::kCount] = {};
};
