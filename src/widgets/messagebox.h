#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

// The program's own message box: the text at 15, 15 in a 10-point font, one "ОК" button
// centred below it, the window sized to the text and centred on the screen.
class MessageBoxDialog : public QDialog {
    Q_OBJECT
public:
    // A title of "[progtitle]" stands for the application's title.
    explicit MessageBoxDialog(const QString &text,
                              const QString &title = QStringLiteral("[progtitle]"),
                              QWidget *parent = nullptr);

    QLabel *textLabel() const { return m_text; }
    QPushButton *okButton() const { return m_ok; }

    // The caption the box shows for a title.
    static QString captionFor(const QString &title);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void centreOnScreen();

    QLabel *m_text;
    QPushButton *m_ok;
};

// Shows the message box modally and returns when the user has closed it.
void showMessage(const QString &text, const QString &title = QStringLiteral("[progtitle]"),
                 QWidget *parent = nullptr);
