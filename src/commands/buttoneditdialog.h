#pragma once

#include "commands/core/buttoninfo.h"
#include "commands/core/buttonlocation.h"

#include <QDialog>

class HotkeyEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// Edits one toolbar button's definition: caption, hint, picture, action and hotkey.
class ButtonEditDialog : public QDialog {
    Q_OBJECT
public:
    ButtonEditDialog(const ButtonInfo &info, const ButtonLocation &location,
                     QWidget *parent = nullptr);

    // The definition as the fields have it now.
    ButtonInfo info() const;

    QLineEdit *captionEdit() const { return m_caption; }
    QLineEdit *hintEdit() const { return m_hint; }
    QLineEdit *imageEdit() const { return m_image; }
    QPlainTextEdit *actionEdit() const { return m_action; }
    HotkeyEdit *hotkeyEdit() const { return m_hotkey; }

private:
    int m_id;
    QLineEdit *m_caption;
    QLineEdit *m_hint;
    QLineEdit *m_image;
    QPlainTextEdit *m_action;
    HotkeyEdit *m_hotkey;
};
