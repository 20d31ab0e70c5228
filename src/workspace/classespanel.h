#pragma once

#include <QWidget>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class FeatureContext;

// The classes tab of the side panel: the selector texts of the current document's style
// sheets, listed on request, with buttons that insert a class name or open its definition.
// It is emptied every time the tab comes into view.
class ClassesPanel : public QWidget {
    Q_OBJECT
public:
    // Fills page (the side panel's "PCLASS" tab).
    ClassesPanel(FeatureContext &context, QWidget *page);

    QListWidget *classList() const { return m_list; }
    QPushButton *updateButton() const { return m_update; }
    QPushButton *insertButton() const { return m_insert; }
    QPushButton *insertAttributeButton() const { return m_insertAttribute; }
    QPushButton *editButton() const { return m_edit; }

    // Refills the list with the selector texts found for the current document.
    void updateClasses();
    // Replaces the editor's selection with the selected entry's class name.
    void insertClass();
    // The same as class="name".
    void insertClassAttribute();
    // Opens the file that defines the selected selector with the caret at its "{".
    void editClass();
    // While the tab is in view: reloads the list, selects the first entry.
    void refreshIfVisible();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillList();
    void updateButtons();
    QString selectedClassName() const;
    void insertText(const QString &text);

    FeatureContext &m_context;
    QWidget *m_page;
    QListWidget *m_list;
    QPushButton *m_update;
    QPushButton *m_insert;
    QPushButton *m_insertAttribute;
    QPushButton *m_edit;
};
