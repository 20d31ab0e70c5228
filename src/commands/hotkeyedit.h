#pragma once

#include <QLineEdit>

// A field that takes a key combination by pressing it and keeps it as a stored hotkey code
// ("4084"; "0000" for none). Backspace or Delete alone clears it.
class HotkeyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit HotkeyEdit(QWidget *parent = nullptr);

    QString code() const { return m_code; }
    void setCode(const QString &code);

signals:
    void codeChanged(const QString &code);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_code = QStringLiteral("0000");
};
