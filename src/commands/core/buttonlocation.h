#pragma once

#include <QString>

// Where an entry id lives: "TOOLBAR" with the caption of its tab, "BAR" for the quick
// panel, or an empty place when the id is on no list.
struct ButtonLocation {
    QString place;
    QString tab;

    bool found() const { return !place.isEmpty(); }
};
