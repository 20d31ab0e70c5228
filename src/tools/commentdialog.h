#pragma once

#include <QDialog>
#include <QString>
#include <optional>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class FeatureContext;

// The comment window ("Комментарий"): wraps a text as an HTML comment or as a CSS, JavaScript
// or PHP comment, optionally kept on one line.
class CommentDialog : public QDialog {
    Q_OBJECT
public:
    explicit CommentDialog(QWidget *parent = nullptr);

    // The text the field starts with the next time the window is shown (once). It is kept
    // whole, however long: the typing limit applies to typing only.
    void setPreset(const QString &text) { m_preset = text; }
    QString preset() const { return m_preset; }

    // Shows the window modally; the comment built on OK, nothing when closed without it.
    std::optional<QString> ask();

    // The field's text with CR LF line breaks.
    QString text() const;

    QPlainTextEdit *textEdit() const { return m_txt; }
    QRadioButton *htmlRadio() const { return m_toHtml; }
    QRadioButton *cssRadio() const { return m_toCss; }
    QCheckBox *singleLineBox() const { return m_sl; }
    QToolButton *infoButton() const { return m_info; }
    QPushButton *okButton() const { return m_ok; }

    // OK: an empty comment is explained and the window stays open.
    void onOk();
    static QString infoText();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void onTextChanged();
    void setFieldText(const QString &text, int cursor);

    QPlainTextEdit *m_txt;
    QRadioButton *m_toHtml;
    QRadioButton *m_toCss;
    QCheckBox *m_sl;
    QToolButton *m_info;
    QPushButton *m_ok;
    QString m_preset;
    QString m_before; // the field's text before the last typing step
    std::optional<QString> m_comment;
    bool m_settingText = false;
};

// The tools_comment command: the comment replaces the current editor's selection as one
// undoable edit.
void runCommentTool(FeatureContext &context);
