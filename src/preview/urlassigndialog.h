#pragma once

#include <QDialog>
#include <functional>

class FeatureContext;
class QLineEdit;
class QPushButton;
class QToolButton;

// The window that assigns the current document an address to preview instead of its file,
// for pages that a local web server must serve.
class UrlAssignDialog : public QDialog {
    Q_OBJECT
public:
    explicit UrlAssignDialog(FeatureContext &context);

    QLineEdit *addressField() const { return m_address; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *unassignButton() const { return m_unassign; }
    QPushButton *unassignAllButton() const { return m_unassignAll; }
    QToolButton *helpButton() const { return m_help; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Runs a change of url_assigns.ZKV; a failure is told, and the window stays.
    void change(const std::function<void()> &work);

    FeatureContext &m_context;
    QLineEdit *m_address;
    QPushButton *m_ok;
    QPushButton *m_unassign;
    QPushButton *m_unassignAll;
    QToolButton *m_help;
};
