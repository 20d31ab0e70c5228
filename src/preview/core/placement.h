#pragma once

// Where the browser panel is, and what a preview request does to it.
namespace placement {

enum Placement { Closed = 0, Panel = 1, Full = 2 };

struct Decision {
    Placement target = Closed;
    // The document is (re)loaded into the view.
    bool load = false;
    // "BRPANEL" is written with the value below.
    bool writePanelFlag = false;
    bool panelFlag = false;
};

// One request from the current placement. Leaving the full placement goes to the panel when
// the panel option is on, else closes it; a re-run keeps the placement and reloads.
Decision decide(Placement current, Placement request, bool rerun, bool panelOption);

} // namespace placement
