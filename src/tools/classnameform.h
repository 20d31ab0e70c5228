#pragma once

#include <QDialog>
#include <QString>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TForm1;

// The class name window ("Имя класса"): asks for a CSS class name, offering the class names
// of the current document, and can put a rule for a new class on the clipboard.
class TCLASSNAME : public QDialog {
    Q_OBJECT
public:
    explicit TCLASSNAME(TForm1 *form);

    // Asks modally. With a style text the clipboard choice is offered (enabled and checked)
    // and the rule "." + name + "{" + style + "}" goes to the clipboard on OK; with an empty
    // one it is disabled. Returns the trimmed name, or nothing when the window was closed
    // without OK.
    std::optional<QString> Ask(const QString &styleText = QString());
    // The name of the last Ask; empty after a cancelled one.
    QString result() const { return m_result; }

    QComboBox *CLASSLST() const { return m_list; }
    QCheckBox *CLASSTOCLIP() const { return m_toClip; }
    QPushButton *OKBUT() const { return m_ok; }

    // OK: an empty name is explained and the window stays open.
    void OKBUTClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TForm1 *m_form;
    QLabel *m_label;
    QComboBox *m_list;
    QCheckBox *m_toClip;
    QPushButton *m_ok;
    QString m_style;
    QString m_result;
};

// The main window's class name window (the one created at start-up, else made now).
TCLASSNAME *classNameWindow(TForm1 *form);
