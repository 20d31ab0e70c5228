#pragma once

#include "codeproc/markupchecker.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QListView;
class QPushButton;
class QStringListModel;
class FeatureContext;

// The checker window ("Ошибки"): the findings of the last check of the current document, one
// coloured row each, with a legend of the colours. It stays on top of the main window; a
// double click on a finding selects its character in the editor.
class ErrorsWindow : public QDialog {
    Q_OBJECT
public:
    explicit ErrorsWindow(FeatureContext &context);

    // Checks the current document and shows the findings modally. While the window is
    // already open (the repeat button) it only checks again.
    void checkAndShow();
    // Checks the current document and fills the list, without showing the window.
    void check();

    // The list's rows as stored: kind letter, position, ": ", message.
    QStringList lines() const;
    const QList<MarkupChecker::Finding> &findings() const { return m_findings; }
    QListView *list() const { return m_list; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *repeatButton() const { return m_repeat; }

    // Selects the character of the finding in that row in the current editor; findings about
    // the whole document, and positions no longer in the text, select nothing.
    void selectFindingAt(int row);

private:
    FeatureContext &m_context;
    QListView *m_list;
    QStringListModel *m_model;
    QPushButton *m_ok;
    QPushButton *m_repeat;
    QList<MarkupChecker::Finding> m_findings;
};

// The "code_check" command: checks the current document. Interactive, the window opens
// modally and the call returns when the user closes it; otherwise the window is shown with
// the findings and the call returns at once.
void runCodeCheck(FeatureContext &context, bool interactive);

// Registers the checker window (made on first use) and gives code_check its handler.
void installCodeChecker(FeatureContext &context);
