#pragma once

#include <QApplication>

// The application object. An error that escapes an event handler is shown in the program's
// message box and the program runs on.
class JorvApplication : public QApplication {
    Q_OBJECT
public:
    JorvApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    static void reportError(const QString &message);
};
