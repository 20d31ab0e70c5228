#pragma once

#include <QMenu>

class FeatureContext;

// The "Заготовки" submenu of the editor's context menu: the three snippet commands, then one
// item per snippet of Macros.ZKV, made afresh each time the menu opens. An item carries its
// line in the file and inserts that snippet.
class SnippetsMenu : public QMenu {
    Q_OBJECT
public:
    SnippetsMenu(FeatureContext &context, QWidget *parent);

    // Refills the snippet items and enables "Создать из выделенного" by the selection.
    void refill();
    // Inserts the snippet on line of Macros.ZKV into the current document at its caret.
    void insertSnippet(int line);

private:
    FeatureContext &m_context;
    QAction *m_fromSelection;
    QList<QAction *> m_items;
};
