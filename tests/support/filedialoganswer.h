#pragma once

#include <QFileDialog>
#include <QLineEdit>

// Puts path into a file dialog as the user would type it. selectFile alone can leave the name
// field empty while that field has the focus, and accepting then finds no file and keeps the
// dialog open.
inline void typeIntoFileDialog(QFileDialog *dialog, const QString &path) {
    dialog->selectFile(path);
    if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        name->setText(path);
}
