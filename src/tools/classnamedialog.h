#pragma once

#include <QDialog>
#include <QString>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class FeatureContext;

// The class name window ("Имя класса"): asks for a CSS class name, offering the class names
// of the current document, and can put a rule for a new class on the clipboard.
class ClassNameDialog : public QDialog {
    Q_OBJECT
public:
    explicit ClassNameDialog(FeatureContext &context);

    // Asks modally. With a style text the clipboard choice is offered (enabled and checked)
    // and the rule "." + name + "{" + style + "}" goes to the clipboard on OK; with an empty
    // one it is disabled. Returns the trimmed name, or nothing when the window was closed
    // without OK.
    std::optional<QString> ask(const QString &styleText = QString());
    // The name of the last Ask; empty after a cancelled one.
    QString result() const { return m_result; }

    QComboBox *classList() const { return m_list; }
    QCheckBox *copyToClipboardBox() const { return m_toClip; }
    QPushButton *okButton() const { return m_ok; }

    // OK: an empty name is explained and the window stays open.
    void onOk();

protected:
    void showEvent(QShowEvent *event) override;

private:
    FeatureContext &m_context;
    QLabel *m_label;
    QComboBox *m_list;
    QCheckBox *m_toClip;
    QPushButton *m_ok;
    QString m_style;
    QString m_result;
};
