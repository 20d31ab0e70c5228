#pragma once

#include <QDialog>
#include <QList>
#include <functional>

class FeatureContext;
class QListWidget;
class QMenu;
class QToolButton;
class QPushButton;

// The snippet manager ("Управление заготовками"): the snippets of Macros.ZKV in file order, to
// be edited, added, deleted and reordered (buttons or dragging). A tool window of the main
// window: it stays above the program's windows, not above other programs.
class SnippetManagerWindow : public QDialog {
    Q_OBJECT
public:
    // editSnippet(line) opens the snippet editor modally, line -1 to add one.
    SnippetManagerWindow(FeatureContext &context, std::function<void(int line)> editSnippet);

    QListWidget *list() const { return m_list; }
    QMenu *listMenu() const { return m_menu; }
    // The line of Macros.ZKV of each row.
    const QList<int> &lines() const { return m_lines; }

    // Reads the list again from the file; row is selected afterwards (-1: none).
    void rebuild(int row);
    void addSnippet();
    void editSelected();
    void deleteSelected();
    // -1 one place up, +1 one place down.
    void moveSelected(int step);
    // The file follows a row dragged from one place to another.
    void onRowMoved(int from, int to);

    static QString helpText();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QToolButton *toolButton(const char *objectName, const char *iconName, const QString &tip);
    // Runs the editor with the manager out of the way, then shows the manager again.
    void runEditor(int line);
    bool guarded(const std::function<void()> &work);

    FeatureContext &m_context;
    std::function<void(int)> m_editSnippet;
    QListWidget *m_list;
    QMenu *m_menu;
    QPushButton *m_ok;
    QList<int> m_lines;
    bool m_rebuilding = false;
};
