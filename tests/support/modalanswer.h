#pragma once

#include "widgets/messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

// Answers the next modal box that opens: a question with the given button, the program's
// message box with its only button. The text it showed is kept in *seen.
inline void answerNextModal(QMessageBox::StandardButton button, QString *seen = nullptr,
                            int attempts = 200) {
    QTimer::singleShot(10, [=] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            if (seen)
                *seen = box->text();
            box->button(button)->click();
        } else if (auto *mine = qobject_cast<MessageBoxDialog *>(modal)) {
            if (seen)
                *seen = mine->textLabel()->text();
            mine->accept();
        } else if (attempts > 0) {
            answerNextModal(button, seen, attempts - 1);
        }
    });
}
