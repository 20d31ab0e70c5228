#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The snippet editor ("Редактор заготовок кода"): a name, a text and the two markers, written
// to Macros.ZKV on OK. It adds a snippet, or edits the one on a line of the file.
class SnippetEditorDialog : public QDialog {
    Q_OBJECT
public:
    explicit SnippetEditorDialog(QWidget *parent = nullptr);

    // Empty name, the given text, add mode.
    void startAdding(const QString &text = QString());
    // The snippet on line of Macros.ZKV; false when that line holds none.
    bool startEditing(int line);
    bool isEditing() const { return m_editedLine >= 0; }

    // The text with CR LF line breaks.
    QString text() const;

    QLineEdit *nameEdit() const { return m_name; }
    QPlainTextEdit *textEdit() const { return m_text; }
    QPushButton *selectionButton() const { return m_selection; }
    QPushButton *caretButton() const { return m_caret; }
    QPushButton *okButton() const { return m_ok; }

    // OK: writes the snippet and closes, or explains and stays open.
    void onOk();

protected:
    void done(int result) override;

private:
    void onNameChanged(const QString &name);
    void placeCaretMarker();

    QLineEdit *m_name;
    QPlainTextEdit *m_text;
    QPushButton *m_selection;
    QPushButton *m_caret;
    QPushButton *m_ok;
    int m_editedLine = -1;
};
