#pragma once

#include <QString>

// A toolbar button as handed to an editor of buttons: the fields of its definition with the
// action decoded and the hotkey code given in full ("0000" for none).
struct ButtonInfo {
    QString caption;
    QString hint;
    QString action;
    QString hotkey = QStringLiteral("0000");
    QString image;
    int id = 0;
};
