#pragma once

#include <QWidget>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class TForm1;

// The classes tab of the side panel: the selector texts of the current document's style
// sheets, listed on request, with buttons that insert a class name or open its definition.
// It is emptied every time the tab comes into view.
class ClassesPanel : public QWidget {
    Q_OBJECT
public:
    // Fills page (the side panel's "PCLASS" tab).
    ClassesPanel(TForm1 *form, QWidget *page);

    QListWidget *PCLASSLIST() const { return m_list; }
    QPushButton *PCLASSESUPDATEBUT() const { return m_update; }
    QPushButton *PINSCLASSBUT() const { return m_insert; }
    QPushButton *PINSCLASSBUT2() const { return m_insertAttribute; }
    QPushButton *PCLASSEDITBUT() const { return m_edit; }

    // Refills the list with the selector texts found for the current document.
    void PCLASSESUPDATEBUTClick();
    // Replaces the editor's selection with the selected entry's class name.
    void PINSCLASSBUTClick();
    // The same as class="name".
    void PINSCLASSBUT2Click();
    // Opens the file that defines the selected selector with the caret at its "{".
    void PCLASSEDITBUTClick();
    // While the tab is in view: reloads the list, selects the first entry.
    void refreshIfVisible();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillList();
    void updateButtons();
    QString selectedClassName() const;
    void insertText(const QString &text);

    TForm1 *m_form;
    QWidget *m_page;
    QListWidget *m_list;
    QPushButton *m_update;
    QPushButton *m_insert;
    QPushButton *m_insertAttribute;
    QPushButton *m_edit;
};
